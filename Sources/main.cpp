// Program entry: parses the command line, opens the window and runs the main loop until it closes.
#include "BuildInfo.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/CommandLine.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/Sdk/ReviewPromptPresenter.hpp"
#include "Platform/Sdk/TweakWindow.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/SdlScreen.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/App/LevelPlayer.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = platform::CommandLine::parse(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "pellwyn: %s\n%s", parsed.error.c_str(),
                     platform::CommandLine::usage("pellwyn").c_str());
        return 64;
    }
    const auto& options = *parsed.options;
    if (options.help) {
        std::printf("%s", platform::CommandLine::usage("pellwyn").c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s (%s)\n", platform::build::displayName, platform::build::shortVersion,
                    platform::build::buildNumber);
        return 0;
    }
    // Without its images, sounds and boards the game could show nothing but an empty window.
    if (const auto problem = platform::Bundle::main().problem()) {
        std::fprintf(stderr,
                     "pellwyn: %s.\nThe game looks for its Resources folder beside the program, then in the "
                     "source tree it was built from; build it again or run it from its build folder.\n",
                     problem->c_str());
        return 66;
    }
    const auto device =
        platform::DeviceProfile::named(options.device).value_or(platform::DeviceProfile::phone());
    platform::Device::setCurrent(device);
    // Art drawn in an earlier run is read back instead of drawn again.
    ui::Image::keepRastersIn(ui::RasterCache::inCachesDirectory());

    // Left to itself SDL falls back to an invisible off-screen window; a player needs a real display.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (SDL_getenv("WAYLAND_DISPLAY")) {
            drivers = "wayland";
        }
        if (SDL_getenv("DISPLAY")) {
            drivers += drivers.empty() ? "x11" : ",x11";
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "pellwyn: no display available (%s).\n"
                     "Run it in a desktop session, or without one under Xvfb: xvfb-run -a scripts/run\n",
                     SDL_GetError());
        return 2;
    }
    // No sound card is no reason to stop: the dummy driver keeps every sound path running, silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
    }

    auto loop = platform::RunLoop::make(std::make_shared<platform::SystemClock>());
    int exitCode = 0;
    {
        platform::RunLoop::MainScope mainScope(loop);
        // A test run builds no world: the tests build their own.
        const bool launchesWorld = !pellwyn::Environment::isTesting();
        if (launchesWorld) {
            // The services start once the first screen shows (the loop's first turn comes after the first
            // frame): opening the sound device and rescheduling reminders need no frame.
            loop->post([] { pellwyn::world().start(); });
        }
        auto window = std::make_shared<ui::Window>(device, loop);
        window->setBackgroundColor(ui::Color::rgb255(150, 198, 208));
        if (launchesWorld) {
            // Until the map and the game screens exist: the levels one after another.
            auto& shared = pellwyn::world();
            window->setRootViewController(
                std::make_shared<pellwyn::LevelPlayer>(shared.levels, shared.sounds));
        }
        // In debug builds F12 opens the developer tweaks; elsewhere the store is disabled and it does
        // nothing.
        const auto tweakWindow = sdk::TweakWindow::make(window, pellwyn::Tweaks::shared().store());

        std::string error;
        auto screen = ui::SdlScreen::open(
            window, loop, {platform::build::displayName, options.windowWidth, options.windowHeight}, error);
        if (!screen) {
            std::fprintf(stderr, "pellwyn: %s\n", error.c_str());
            SDL_Quit();
            return 2;
        }
        // The world's application, launched as the screen starts running; the window's focus, minimise,
        // restore and close events become its life, and its badge number shows in the title. A test run
        // has no world and makes its own.
        auto application = launchesWorld ? pellwyn::world().application() : nullptr;
        if (!application) {
            application =
                std::make_shared<ui::Application>(std::make_shared<platform::SystemUrlOpener>(),
                                                  pellwyn::LinkSettings::configured().appStoreHost, loop);
            application->keepIconBadgeNumberIn(platform::UserDefaults::standard());
        }
        application->setKeyWindow(window);
        screen->setApplication(application);
        std::shared_ptr<sdk::ReviewPromptPresenter> reviewPrompt;
        if (launchesWorld) {
            auto& world = pellwyn::world();
            // Store reviews asked through the world show as a prompt over the window, a few times a year.
            reviewPrompt = std::make_shared<sdk::ReviewPromptPresenter>(
                window, platform::UserDefaults::standard(), platform::build::displayName);
            world.storeReview()->setPresenter(reviewPrompt);
            world.thirdParty->start();
            world.appPlatform().socialSdk->applicationDidFinishLaunching({});
            if (options.openNotification) {
                // Launched from a notification: its tap reaches the centre's delegate once one is set.
                world.appPlatform().notificationCenter->deliverTap(*options.openNotification);
            }
        }
        platform::TimerHandle screenshotTimer;
        if (options.screenshot) {
            screenshotTimer = loop->schedule(options.after, [&] {
                if (!screen->saveScreenshot(*options.screenshot)) {
                    std::fprintf(stderr, "pellwyn: cannot save %s: %s\n", options.screenshot->c_str(),
                                 SDL_GetError());
                    exitCode = 1;
                }
                screen->quit();
            });
        }
        screen->run();
    }
    SDL_Quit();
    return exitCode;
}
