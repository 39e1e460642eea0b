/*
 * Launches a program without a desktop window from command-line arguments, then checks what the
 * delegate saw during the launch and what remains after the end. HeadlessRun hands its application
 * and delegate over through ApplicationMainParts but keeps its own references, so both can still
 * be inspected once the headless program has been destroyed. Its loop is the main one for as long
 * as the run lives.
 */
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/ApplicationMain.hpp"
#include "Platform/UI/Window.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// Makes its window while launching, as a program's delegate does, on the device of the moment.
class WindowMakingDelegate final : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching(Application&, const LaunchOptions& options) override {
        given = options;
        // Noted during the call, to show that the device option takes effect before the delegate
        // makes its window.
        deviceAtLaunch = platform::Device::current().name;
        window_ = std::make_shared<Window>(platform::Device::current());
        return true;
    }
    std::shared_ptr<Window> window() const override { return window_; }

    LaunchOptions given;
    std::string deviceAtLaunch;

private:
    std::shared_ptr<Window> window_;
};

struct HeadlessRun {
    // Declared first because the scope and the application below are both initialised from it.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    platform::RunLoop::MainScope scope{loop};
    std::shared_ptr<WindowMakingDelegate> delegate = std::make_shared<WindowMakingDelegate>();
    std::shared_ptr<Application> application =
        std::make_shared<Application>(std::make_shared<platform::RecordingUrlOpener>(), "", loop);

    // Both lambdas capture this, so the run has to outlive any use of the parts.
    ApplicationMainParts parts() {
        return {.makeApplication =
                    [this](const std::shared_ptr<platform::RunLoop>& given) {
                        EXPECT_EQ(given, loop) << "the application runs on the main loop";
                        return application;
                    },
                .makeDelegate = [this] { return delegate; }};
    }
};

TEST(HeadlessApplication, LaunchesAsTheDesktopDoesWithTheCommandLinesOptions) {
    HeadlessRun run;
    // Starting from a phone makes both the switch to "pad" and the return afterwards visible.
    platform::ScopedDevice phone(platform::DeviceProfile::phone());
    std::string error;
    {
        // Leaving the block destroys the headless program, which terminates the application and
        // restores the device.
        auto headless = HeadlessApplication::launch(
            {"--device", "pad", "--open-notification", "daily_local_monday_20:30"}, run.parts(), error);
        ASSERT_NE(headless, nullptr) << error;
        EXPECT_TRUE(headless->didHandleLaunch());
        EXPECT_EQ(run.delegate->deviceAtLaunch, "pad");
        EXPECT_EQ(platform::Device::current().name, "pad");
        EXPECT_EQ(run.delegate->given, Application::notificationLaunchOptions("daily_local_monday_20:30"));
        ASSERT_NE(headless->window(), nullptr);
        EXPECT_EQ(run.application->keyWindow(), headless->window())
            << "the delegate's window is the key window";
        EXPECT_EQ(run.application->state(), Application::State::active);
    }
    EXPECT_EQ(run.application->state(), Application::State::terminated);
    EXPECT_EQ(platform::Device::current().name, "phone") << "the device comes back when the program ends";
}

TEST(HeadlessApplication, ABadCommandLineLaunchesNothing) {
    HeadlessRun run;
    std::string error;
    // "--device" lacks its value, so the launch fails with a text in error before the application
    // is started.
    EXPECT_EQ(HeadlessApplication::launch({"--device"}, run.parts(), error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(run.application->state(), Application::State::notLaunched);
}

} // namespace
} // namespace ui
