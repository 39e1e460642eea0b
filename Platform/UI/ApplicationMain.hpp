// The program's way in, as the platform runs it: the command line is read, the application is launched
// with the program's delegate (whose launch makes the window), and the window is shown on the desktop
// until it closes; or, for tests, the same launch without a display.
//
//     int main(int argc, char** argv) {
//         return ui::applicationMain(argc, argv, {.makeDelegate = [] { return std::make_shared<MyDelegate>();
//         }});
//     }
#pragma once

#include "Platform/Core/CommandLine.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/ApplicationDelegate.hpp"
#include "Platform/UI/Window.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// What the program hands the platform.
struct ApplicationMainParts {
    // The application object on the main loop; by default one whose links open on the desktop.
    std::function<std::shared_ptr<Application>(const std::shared_ptr<platform::RunLoop>& loop)>
        makeApplication;
    // The application's delegate, made once the loop and the application exist.
    std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate;
    // Started once the command line is accepted, just before the display opens (tens of milliseconds on a
    // desktop): work that can go on beside it. Optional.
    std::function<void()> beforeDisplay = {};
    // Whether the program takes typed text. One that does not opens an X display without the locale's
    // compose table (dead keys and compose sequences), which the display's input method otherwise reads whole
    // as it opens: about 15 ms of the start and 0.6 MB.
    bool takesTypedText = true;
};

// Runs the program on the desktop and answers its exit code: 0, 64 for a bad command line, 2 without a
// display, 1 when the screenshot asked for could not be written.
int applicationMain(int argc, char** argv, const ApplicationMainParts& parts);

// The program launched as `applicationMain` launches it, on the installed main loop, without a display:
// tests drive its window and loop. Presents the device the command line names while it lives.
class HeadlessApplication {
public:
    // Null, with `error` set, when the command line cannot be read.
    static std::unique_ptr<HeadlessApplication> launch(const std::vector<std::string>& arguments,
                                                       const ApplicationMainParts& parts, std::string& error);
    ~HeadlessApplication();
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

    const std::shared_ptr<Application>& application() const { return application_; }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    // The delegate's window; none when launching made none (a test run).
    std::shared_ptr<Window> window() const { return delegate_ ? delegate_->window() : nullptr; }
    // What launching answered.
    bool didHandleLaunch() const { return handled_; }

private:
    HeadlessApplication() = default;

    std::optional<platform::ScopedDevice> device_;
    std::shared_ptr<Application> application_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    bool handled_ = false;
};

} // namespace ui
