#include "Sources/App/AppDelegate.hpp"

#include "Platform/Core/Device.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <string>

namespace pellwyn {

AppDelegate::Dependencies AppDelegate::Dependencies::standard() {
    return {
        .world = []() -> AppWorld& { return pellwyn::world(); },
        .isTesting = Environment::isTesting(),
        .tweaks = [] { return Tweaks::shared().store(); },
        .makeAppScene =
            [](AppWorld& world) { return std::make_shared<AppScene>(AppScene::Services::from(world)); },
    };
}

AppDelegate::AppDelegate() : AppDelegate(Dependencies::standard()) {}

AppDelegate::AppDelegate(Dependencies dependencies) : dependencies_(std::move(dependencies)) {}

bool AppDelegate::applicationDidFinishLaunching(ui::Application& application,
                                                const ui::LaunchOptions& options) {
    if (dependencies_.isTesting) {
        return false;
    }
    auto& world = dependencies_.world();
    world.start();

    // A window that opens the developer tweaks, over the whole screen.
    window_ = std::make_shared<ui::Window>(platform::Device::current(), world.appPlatform().loop);
    tweakWindow_ = sdk::TweakWindow::make(window_, dependencies_.tweaks ? dependencies_.tweaks() : nullptr);
    // The root scene loads as the window shows it: music, the ad presenter and the consent watch are set
    // before the outside services start.
    window_->setRootViewController(appScene());
    window_->makeKeyAndVisible();
    application.setKeyWindow(window_);
    // The outside services start on the loop's next turn, after the first frame and behind the music;
    // analytics has followed the consent since the world started, so nothing tracked before is lost.
    const auto& loop = world.appPlatform().loop;
    loop->post([thirdParty = std::weak_ptr(world.thirdParty),
                social = std::weak_ptr(world.appPlatform().socialSdk),
                launch = socialLaunchOptions(options)] {
        if (auto held = thirdParty.lock()) {
            held->start();
        }
        if (auto held = social.lock()) {
            held->applicationDidFinishLaunching(launch);
        }
    });
    return true;
}

void AppDelegate::applicationDidBecomeActive(ui::Application& application) {
    dependencies_.world();
    application.setIconBadgeNumber(0);
}

const std::shared_ptr<AppScene>& AppDelegate::appScene() {
    if (!appScene_) {
        appScene_ = dependencies_.makeAppScene(dependencies_.world());
    }
    return appScene_;
}

sdk::LaunchOptions AppDelegate::socialLaunchOptions(const ui::LaunchOptions& options) {
    sdk::LaunchOptions converted;
    if (!options) {
        return converted;
    }
    for (const auto& [key, value] : *options) {
        if (const auto* flag = std::get_if<bool>(&value.storage)) {
            converted[key] = *flag ? "true" : "false";
        } else if (const auto text = value.asString()) {
            converted[key] = *text;
        } else if (const auto integer = value.asInt()) {
            converted[key] = std::to_string(*integer);
        } else if (const auto number = value.asDouble()) {
            converted[key] = std::to_string(*number);
        }
    }
    return converted;
}

} // namespace pellwyn
