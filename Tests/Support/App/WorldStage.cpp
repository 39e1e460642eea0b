/*
 * Joins the fake platform, a test screen and a world into one stage, with helpers that act on the
 * screen and read the recorded events. Screen and fakes share a loop, so advancing the screen also
 * moves the world's queued work. Tests usually act, settle, then read.
 */
#include "Tests/Support/App/WorldStage.hpp"

#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/Button.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellwyn::testing {

// The members initialize in declaration order: `fake` must exist before the screen takes its loop
// and the world its pieces.
WorldStage::WorldStage(const platform::DeviceProfile& device)
    : deviceScope(device), screen(device, 2.0, fake.loop), world(std::make_unique<AppWorld>(fake.pieces())) {}

WorldStage::~WorldStage() {
    // Transitions under way finish first: their timers hold the screens, which hold the loop.
    screen.advance(teardownTime);
    // Screens let go of the world's services before the world goes.
    screen.window().setRootViewController(nullptr);
    // Removing the root may itself queue work, so the loop gets time again while the world still
    // exists.
    screen.advance(teardownTime);
}

SettingsServices WorldStage::settingsServices() const {
    auto services = SettingsServices::from(*world);
    services.target = [] {
        return Target([](const std::string& key) -> std::optional<std::string> {
            if (key == "CFBundleShortVersionString") {
                return "1.2";
            }
            if (key == "CFBundleVersion") {
                return "7";
            }
            return std::nullopt;
        });
    };
    return services;
}

std::vector<std::string> WorldStage::eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : fake.socialSdk->events()) {
        names.push_back(event.name);
    }
    return names;
}

std::map<std::string, std::string> WorldStage::lastParameters(const std::string& name) const {
    const auto& events = fake.socialSdk->events();
    // Searching from the back finds the newest event first, so with two events of one name the
    // later one's parameters are returned.
    const auto found =
        std::find_if(events.rbegin(), events.rend(), [&](const auto& e) { return e.name == name; });
    if (found == events.rend()) {
        return {};
    }
    return found->parameters;
}

std::size_t WorldStage::count(const std::string& eventName) const {
    const auto names = eventNames();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), eventName));
}

void WorldStage::settle(double seconds) {
    // Layout comes first so that views have their frames before time passes, and again afterwards
    // for whatever changed meanwhile.
    screen.layout();
    screen.advance(seconds);
    screen.layout();
}

void WorldStage::tap(const ui::View& view) {
    screen.tap(view.convert(view.bounds().center(), nullptr));
}

void WorldStage::choose(const ui::AlertController& alert, const std::string& title) {
    const auto& actions = alert.actions();
    for (std::size_t index = 0; index < actions.size(); ++index) {
        // Actions and buttons are paired by index, and the bound skips an action that has no
        // button yet. With equal titles the first one is tapped.
        if (actions[index]->title() == title && index < alert.buttons().size()) {
            tap(*alert.buttons()[index]);
            settle();
            return;
        }
    }
    ADD_FAILURE() << "the alert has no button " << title;
}

} // namespace pellwyn::testing
