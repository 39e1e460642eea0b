// Program entry: parses the command line, opens the window and runs the main loop until it closes.
#include "BuildInfo.hpp"
#include "Platform/Core/CommandLine.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/TweakWindow.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/SdlScreen.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/UrlExtensions.hpp"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pellwyn;

// Plays the levels one after another on the board screen, with a restart button in the bar; what the
// program shows until the map and the game screens take over.
class LevelPlayer final : public BarViewController, public BoardViewControllerDelegate {
public:
    LevelPlayer() : BarViewController(true, Background::image(ui::Image::named("blue_background"))) {}

    void boardViewControllerDidSolve(BoardViewController&, const BoardHistory&) override {
        world().levels->setState(Level::State::solved, levels_[index_].id);
        // The next board replaces this one on a later turn, not inside the report.
        const std::weak_ptr<LevelPlayer> weak = std::static_pointer_cast<LevelPlayer>(shared_from_this());
        platform::RunLoop::main()->post([weak] {
            if (auto self = weak.lock()) {
                self->show((self->index_ + 1) % self->levels_.size());
            }
        });
    }
    void boardViewControllerDidTap(BoardViewController&, const Point&) override {}

protected:
    void viewDidLoad() override {
        BarViewController::viewDidLoad();
        const auto self = std::static_pointer_cast<LevelPlayer>(shared_from_this());
        navigationBar()->setRightItem(
            SoundyNavigationItem::restart(self, &LevelPlayer::restart, world().sounds));
        show(firstUnsolved());
    }

private:
    void restart() {
        if (board_) {
            board_->restart();
        }
    }

    // Where the player left off: the first level not yet solved, or the first one when all are.
    std::size_t firstUnsolved() const {
        for (std::size_t index = 0; index < levels_.size(); ++index) {
            const auto level = world().levels->level(static_cast<std::int64_t>(index));
            if (!level || level->state != Level::State::solved) {
                return index;
            }
        }
        return 0;
    }

    void show(std::size_t index) {
        index_ = index;
        if (board_) {
            board_->willMoveToParent(nullptr);
            board_->view()->removeFromSuperview();
            board_->removeFromParent();
        }
        // A level that cannot be read shows an empty board rather than stopping the game.
        const Board board = levels_[index_].board.board().value_or(Board{});
        board_ = std::make_shared<BoardViewController>(board, Background::clear());
        board_->setDelegate(std::static_pointer_cast<LevelPlayer>(shared_from_this()));
        addChild(board_);
        pinEdges(*contentView(), board_->view());
        board_->didMoveToParent(this);
    }

    const std::vector<Level> levels_ = Level::all();
    std::size_t index_ = 0;
    std::shared_ptr<BoardViewController> board_;
};

} // namespace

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
    const auto device =
        platform::DeviceProfile::named(options.device).value_or(platform::DeviceProfile::phone());
    platform::Device::setCurrent(device);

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
            window->setRootViewController(std::make_shared<LevelPlayer>());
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
        // Launched as the screen starts running; the window's focus, minimise, restore and close events
        // become its life, and its badge number shows in the title.
        const auto application = std::make_shared<ui::Application>(
            std::make_shared<platform::SystemUrlOpener>(), pellwyn::LinkSettings().appStoreHost, loop);
        application->keepIconBadgeNumberIn(platform::UserDefaults::standard());
        screen->setApplication(application);
        if (launchesWorld) {
            auto& world = pellwyn::world();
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
