// What the program does when the application launches and becomes active: start the world, make the
// window with the root scene, start the outside services, hand the launch to the social SDK; clear the
// icon badge on every activation. The rest of the application's life belongs to the world's services.
#pragma once

#include "Platform/Sdk/SocialSdk.hpp"
#include "Platform/Sdk/TweakStore.hpp"
#include "Platform/Sdk/TweakWindow.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/ApplicationDelegate.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/App/AppScene.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class AppWorld;

class AppDelegate final : public ui::ApplicationDelegate {
public:
    // What the delegate is made over; tests hand in their own world and scenes.
    struct Dependencies {
        // The world, made on its first use.
        std::function<AppWorld&()> world;
        // A test run launches nothing.
        bool isTesting = false;
        // The developer tweaks the window opens (changeable only in debug builds).
        std::function<std::shared_ptr<sdk::TweakStore>()> tweaks;
        // The root scene over the world.
        std::function<std::shared_ptr<AppScene>(AppWorld& world)> makeAppScene;

        // The global world, the harness's test-run mark, the program's tweaks and the root scene over
        // the world's services.
        static Dependencies standard();
    };

    AppDelegate();
    explicit AppDelegate(Dependencies dependencies);

    // False at once in a test run: no world, no window, no outside service. Otherwise true, with the world
    // started, the window showing the root scene, the outside services started and the social SDK told.
    bool applicationDidFinishLaunching(ui::Application& application,
                                       const ui::LaunchOptions& options) override;
    // The icon badge goes back to 0.
    void applicationDidBecomeActive(ui::Application& application) override;

    std::shared_ptr<ui::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }
    // The root scene, made on first read (with it, the notification centre's delegate) and kept.
    const std::shared_ptr<AppScene>& appScene();
    // Opens the developer tweaks over the window; none before launch.
    const std::shared_ptr<sdk::TweakWindow>& tweakWindow() const { return tweakWindow_; }

    // The launch options as the social SDK takes them: each text, number or flag as text.
    static sdk::LaunchOptions socialLaunchOptions(const ui::LaunchOptions& options);

private:
    Dependencies dependencies_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<sdk::TweakWindow> tweakWindow_;
    std::shared_ptr<AppScene> appScene_;
};

} // namespace pellwyn
