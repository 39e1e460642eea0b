#include "Platform/UI/ApplicationMain.hpp"

#include "BuildInfo.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/SdlScreen.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace ui {

namespace {

struct LaunchedProgram {
    std::shared_ptr<Application> application;
    std::shared_ptr<ApplicationDelegate> delegate;
    bool handled = false;
};

// Makes the application and its delegate and launches it: the delegate makes the window, which becomes
// the key window.
LaunchedProgram launchProgram(const platform::CommandLine& options,
                              const std::shared_ptr<platform::RunLoop>& loop,
                              const ApplicationMainParts& parts) {
    LaunchedProgram program;
    program.application =
        parts.makeApplication
            ? parts.makeApplication(loop)
            : std::make_shared<Application>(std::make_shared<platform::SystemUrlOpener>(), "", loop);
    program.delegate = parts.makeDelegate ? parts.makeDelegate() : nullptr;
    program.application->setDelegate(program.delegate);
    const LaunchOptions launchOptions =
        options.openNotification ? Application::notificationLaunchOptions(*options.openNotification)
                                 : std::nullopt;
    program.handled = program.application->launch(launchOptions);
    if (auto window = program.delegate ? program.delegate->window() : nullptr) {
        program.application->setKeyWindow(window);
    }
    return program;
}

std::string programName(int argc, char** argv) {
    if (argc > 0 && argv[0] && *argv[0]) {
        return std::filesystem::path(argv[0]).filename().string();
    }
    return platform::build::bundleName;
}

// Left to itself SDL falls back to an invisible off-screen window; a player needs a real display.
void chooseVideoDriver() {
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        return;
    }
    std::string drivers;
    if (SDL_getenv("WAYLAND_DISPLAY")) {
        drivers = "wayland";
    }
    if (SDL_getenv("DISPLAY")) {
        drivers += drivers.empty() ? "x11" : ",x11";
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

// A desktop ends its session with SIGTERM, a terminal the program with SIGINT: either must end the game as
// closing its window does, so that what the player earned is kept. SDL turns both into a quit event unless
// its hint says not to, and an environment that says so would let them kill the game outright; the hint is
// set here above whatever the environment holds.
void quitOnTerminationSignals() {
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "0", SDL_HINT_OVERRIDE);
}

int runOnDesktop(const std::string& name, const platform::CommandLine& options,
                 const ApplicationMainParts& parts) {
    auto loop = platform::RunLoop::make(std::make_shared<platform::SystemClock>());
    platform::RunLoop::MainScope mainScope(loop);
    auto program = launchProgram(options, loop, parts);
    const auto window = program.delegate ? program.delegate->window() : nullptr;
    if (!window) {
        std::fprintf(stderr, "%s: launching made no window to show.\n", name.c_str());
        return 1;
    }
    std::string error;
    auto screen = SdlScreen::open(
        window, loop, {platform::build::displayName, options.windowWidth, options.windowHeight}, error);
    if (!screen) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return 2;
    }
    // The window's focus, minimise, restore and close events become the application's life, and its badge
    // number shows in the title.
    screen->setApplication(program.application);
    int exitCode = 0;
    platform::TimerHandle screenshotTimer;
    if (options.screenshot) {
        screenshotTimer = loop->schedule(options.after, [&] {
            if (!screen->saveScreenshot(*options.screenshot)) {
                std::fprintf(stderr, "%s: cannot save %s: %s\n", name.c_str(), options.screenshot->c_str(),
                             SDL_GetError());
                exitCode = 1;
            }
            screen->quit();
        });
    }
    screen->run();
    return exitCode;
}

} // namespace

int applicationMain(int argc, char** argv, const ApplicationMainParts& parts) {
    const auto name = programName(argc, argv);
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = platform::CommandLine::parse(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s", name.c_str(), parsed.error.c_str(),
                     platform::CommandLine::usage(name).c_str());
        return 64;
    }
    const auto& options = *parsed.options;
    if (options.help) {
        std::printf("%s", platform::CommandLine::usage(name).c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s (%s)\n", platform::build::displayName, platform::build::shortVersion,
                    platform::build::buildNumber);
        return 0;
    }
    // Without its images, sounds and boards the program could show nothing but an empty window.
    if (const auto problem = platform::Bundle::main().problem()) {
        std::fprintf(
            stderr,
            "%s: %s.\nThe program looks for its Resources folder beside itself, then in the source tree "
            "it was built from; build it again or run it from its build folder.\n",
            name.c_str(), problem->c_str());
        return 66;
    }
    platform::Device::setCurrent(
        platform::DeviceProfile::named(options.device).value_or(platform::DeviceProfile::phone()));

    if (parts.beforeDisplay) {
        parts.beforeDisplay();
    }
    chooseVideoDriver();
    quitOnTerminationSignals();
    {
        // Only while the display opens: programs started later (a browser, the art drawer) keep the user's.
        std::optional<platform::ScopedEnvironmentVariable> noComposeTable;
        if (!parts.takesTypedText) {
            noComposeTable.emplace("XCOMPOSEFILE", "/dev/null");
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr,
                         "%s: no display available (%s).\n"
                         "Run it in a desktop session, or without one under Xvfb: xvfb-run -a scripts/run\n",
                         name.c_str(), SDL_GetError());
            return 2;
        }
    }
    const int exitCode = runOnDesktop(name, options, parts);
    SDL_Quit();
    return exitCode;
}

std::unique_ptr<HeadlessApplication> HeadlessApplication::launch(const std::vector<std::string>& arguments,
                                                                 const ApplicationMainParts& parts,
                                                                 std::string& error) {
    const auto parsed = platform::CommandLine::parse(arguments);
    if (!parsed.options) {
        error = parsed.error;
        return nullptr;
    }
    const auto loop = platform::RunLoop::main();
    if (!loop) {
        error = "no main loop is installed";
        return nullptr;
    }
    std::unique_ptr<HeadlessApplication> headless(new HeadlessApplication());
    if (const auto device = platform::DeviceProfile::named(parsed.options->device)) {
        headless->device_.emplace(*device);
    }
    auto program = launchProgram(*parsed.options, loop, parts);
    headless->application_ = std::move(program.application);
    headless->delegate_ = std::move(program.delegate);
    headless->handled_ = program.handled;
    return headless;
}

HeadlessApplication::~HeadlessApplication() {
    if (application_) {
        application_->terminate();
    }
}

} // namespace ui
