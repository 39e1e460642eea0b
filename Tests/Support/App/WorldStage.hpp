// A world over fakes on a headless test screen: one manual loop for both, recorded analytics, links and
// notification requests, and the services the app's scenes take, made from this world.
#pragma once

#include "Platform/Core/Device.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Sources/Scenes/Settings/SettingsServices.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pellwyn::testing {

struct WorldStage {
    // Longer than any transition or animation of the screens.
    static constexpr double teardownTime = 5.0;

    explicit WorldStage(const platform::DeviceProfile& device = platform::DeviceProfile::phone());
    ~WorldStage();

    platform::ScopedDevice deviceScope;
    FakeAppPlatform fake;
    ui::testing::TestScreen screen;
    std::unique_ptr<AppWorld> world;

    // The world's services for the settings screen, on this stage's loop, with the
    // configured links and version 1.2 (7).
    SettingsServices settingsServices() const;

    // Analytics lets events through (as agreement would).
    void enableAnalytics() const { world->analytics->setEnabled(true); }
    // The names of the plain events the analytics back ends received, in order (as the app-events back
    // end keeps them, unchanged).
    std::vector<std::string> eventNames() const;
    // The parameters of the last event with that name; empty when there was none.
    std::map<std::string, std::string> lastParameters(const std::string& name) const;
    std::size_t count(const std::string& eventName) const;

    // Lays out, lets queued work and presentations run, and lays out again.
    void settle(double seconds = 1.0);
    // Taps the view's centre through the window's hit testing.
    void tap(const ui::View& view);
    // Taps the alert's button of the action with that title, and lets the alert close.
    void choose(const ui::AlertController& alert, const std::string& title);
};

} // namespace pellwyn::testing
