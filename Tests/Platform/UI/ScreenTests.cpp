#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/SdlScreen.hpp"
#include "Platform/UI/Window.hpp"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace ui {
namespace {

// The desktop window through SDL's dummy video driver: letterboxing, input mapping and screenshots.
class SdlScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The SDL window goes before the video subsystem does.
        screen.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Opens the phone window's screen, `width` × `height` pixels.
    void open(const std::string& title = "test", int width = 390, int height = 844) {
        std::string error;
        screen = SdlScreen::open(window, loop, {title, width, height}, error);
        ASSERT_NE(screen, nullptr) << error;
    }

    // Records the names of the program's life notifications as the loop posts them.
    std::vector<platform::ObserverToken> recordLife(std::vector<std::string>& posted) const {
        std::vector<platform::ObserverToken> tokens;
        for (const char* name :
             {platform::AppNotification::didBecomeActive, platform::AppNotification::willResignActive,
              platform::AppNotification::didEnterBackground, platform::AppNotification::willEnterForeground,
              platform::AppNotification::willTerminate}) {
            tokens.push_back(loop->notifications().observe(
                name, [&posted](const platform::Notification& n) { posted.push_back(n.name); }));
        }
        return tokens;
    }

    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<Window> window = std::make_shared<Window>(platform::DeviceProfile::phone(), loop);
    std::unique_ptr<SdlScreen> screen;
};

TEST_F(SdlScreenTest, TheLogicalScreenIsScaledToFitAndCentred) {
    // Twice as wide as the phone's proportions: the screen is letterboxed left and right.
    ASSERT_NO_FATAL_FAILURE(open("test", 1000, 422));
    const Point topLeft = screen->toScreen((1000 - 195) / 2.0, 0);
    EXPECT_NEAR(topLeft.x, 0, 1);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
    const Point middle = screen->toScreen(500, 211);
    EXPECT_NEAR(middle.x, 195, 1);
    EXPECT_NEAR(middle.y, 422, 1);
}

TEST_F(SdlScreenTest, ScreenshotsShowTheWindowsContent) {
    window->setBackgroundColor(Color::rgb255(150, 198, 208));
    ASSERT_NO_FATAL_FAILURE(open());
    const auto path =
        std::filesystem::temp_directory_path() / ("pellwyn-screen-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(screen->saveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

TEST_F(SdlScreenTest, WindowEventsDriveTheApplicationAndItsBadgeShowsInTheTitle) {
    auto application = std::make_shared<Application>(std::make_shared<platform::RecordingUrlOpener>(),
                                                     "store.example", loop);
    std::vector<std::string> posted;
    const auto tokens = recordLife(posted);
    ASSERT_NO_FATAL_FAILURE(open("Pellwyn"));
    application->launch();
    screen->setApplication(application);
    EXPECT_EQ(screen->title(), "Pellwyn");
    application->setIconBadgeNumber(4);
    EXPECT_EQ(screen->title(), "(4) Pellwyn");
    application->setIconBadgeNumber(0);
    EXPECT_EQ(screen->title(), "Pellwyn");

    // Whatever the driver queued on its own comes first; then the desktop's events as a player makes them.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    posted.clear();
    for (const auto kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                            SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(kind);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    screen->run();
    EXPECT_EQ(posted,
              (std::vector<std::string>{
                  platform::AppNotification::willResignActive, platform::AppNotification::didBecomeActive,
                  platform::AppNotification::willResignActive, platform::AppNotification::didEnterBackground,
                  platform::AppNotification::willEnterForeground, platform::AppNotification::didBecomeActive,
                  platform::AppNotification::willResignActive, platform::AppNotification::didEnterBackground,
                  platform::AppNotification::willTerminate}));
    EXPECT_EQ(application->state(), Application::State::terminated);
}

TEST_F(SdlScreenTest, RunningWithoutAnApplicationStillPostsTheProgramsLife) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::vector<std::string> posted;
    const auto tokens = recordLife(posted);
    bool lastWorkRan = false;
    loop->post([&] {
        screen->quit();
        // Handed over while closing: still runs before run returns.
        loop->post([&] { lastWorkRan = true; });
    });
    screen->run();
    EXPECT_EQ(posted, (std::vector<std::string>{platform::AppNotification::didBecomeActive,
                                                platform::AppNotification::willResignActive,
                                                platform::AppNotification::didEnterBackground,
                                                platform::AppNotification::willTerminate}));
    EXPECT_TRUE(lastWorkRan);
}

TEST_F(SdlScreenTest, AFrameThatDrawsNothingStillWaitsForTheNextRefresh) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Something that runs on every frame but has nothing to draw yet (a slow particle between two pixels).
    int frames = 0;
    auto observer = window->addFrameCallback([&](double) {
        if (++frames == 4) {
            screen->quit();
        }
    });
    // The clock moves past a refresh twice, a turn apart: one frame is due after each (the first may still
    // draw what the window's first picture left), and no other while the clock stands still.
    loop->post([&] {
        loop->manualClock()->advance(1);
        loop->post([&] { loop->manualClock()->advance(1); });
    });
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        loop->post([&] { screen->quit(); });
    });
    screen->run();
    later.join();
    EXPECT_EQ(frames, 3) << "the first frame, then one each time the clock moved";
}

TEST_F(SdlScreenTest, F12StandsInForShakingTheDevice) {
    ASSERT_NO_FATAL_FAILURE(open());
    int shakes = 0;
    window->onShake = [&shakes] { ++shakes; };
    for (const SDL_Keycode key : {SDLK_F12, SDLK_F11}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    loop->post([&] { screen->quit(); });
    screen->run();
    EXPECT_EQ(shakes, 1);
}

} // namespace
} // namespace ui
