// What the program answers to the application's life: the end of launching and the changes between
// active, inactive, background and terminated. Every handler is optional.
#pragma once

#include "Platform/Core/Value.hpp"

#include <memory>
#include <optional>

namespace ui {

class Application;
class Window;

// Why and how the program was started; none for a plain start.
using LaunchOptions = std::optional<platform::Value::Dictionary>;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Launching is over; the answer tells whether the program could handle what it was launched for.
    virtual bool applicationDidFinishLaunching(Application& /*application*/,
                                               const LaunchOptions& /*options*/) {
        return true;
    }
    virtual void applicationDidBecomeActive(Application& /*application*/) {}
    virtual void applicationWillResignActive(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}

    // The window the program shows, once launching has made it; the desktop screen shows this one.
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

} // namespace ui
