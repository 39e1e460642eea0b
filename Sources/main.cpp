// Program entry: parses the command line, opens the window and runs the main loop until it closes.
#include "BuildInfo.hpp"
#include "Platform/Core/CommandLine.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A GPU-less machine runs OpenGL in software, which costs far more than SDL's own software renderer.
bool preferSoftwareRenderer() {
    if (const char* choice = SDL_getenv("PELLWYN_RENDERER")) {
        return std::string(choice) == "software";
    }
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error);
}

bool savePng(SDL_Renderer* renderer, const std::string& file) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        return false;
    }
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                         surface->pitch) == 0 &&
                    IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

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

    SDL_DisplayMode display{};
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDesktopDisplayMode(0, &display) == 0) {
        SDL_GetDisplayUsableBounds(0, &usable);
    }
    const double fit = std::min(usable.w * 0.95 / device.screenWidth, usable.h * 0.9 / device.screenHeight);
    const double scale = std::max(0.25, fit);
    const int width = options.windowWidth.value_or(static_cast<int>(std::lround(device.screenWidth * scale)));
    const int height =
        options.windowHeight.value_or(static_cast<int>(std::lround(device.screenHeight * scale)));

    SDL_Window* window =
        SDL_CreateWindow(platform::build::displayName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "pellwyn: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_Renderer* renderer = nullptr;
    if (!preferSoftwareRenderer()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "pellwyn: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 2;
    }

    auto loop = platform::RunLoop::make(std::make_shared<platform::SystemClock>());
    platform::RunLoop::MainScope mainScope(loop);
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    loop->setWakeUp([wakeEvent] {
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    });

    bool running = true;
    bool dirty = true;
    int exitCode = 0;
    platform::TimerHandle screenshotTimer;
    if (options.screenshot) {
        screenshotTimer = loop->schedule(options.after, [&] {
            if (!savePng(renderer, *options.screenshot)) {
                std::fprintf(stderr, "pellwyn: cannot save %s: %s\n", options.screenshot->c_str(),
                             SDL_GetError());
                exitCode = 1;
            }
            running = false;
        });
    }

    while (running) {
        if (dirty) {
            int outputWidth = 0, outputHeight = 0;
            SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
            // The logical screen, scaled to fit and centred; the rest of the window stays dark.
            const double s = std::min(outputWidth / device.screenWidth, outputHeight / device.screenHeight);
            SDL_Rect screen{static_cast<int>((outputWidth - device.screenWidth * s) / 2),
                            static_cast<int>((outputHeight - device.screenHeight * s) / 2),
                            static_cast<int>(std::lround(device.screenWidth * s)),
                            static_cast<int>(std::lround(device.screenHeight * s))};
            SDL_SetRenderDrawColor(renderer, 0, 12, 36, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, 150, 198, 208, 255);
            SDL_RenderFillRect(renderer, &screen);
            SDL_RenderPresent(renderer);
            dirty = false;
        }
        int timeout = -1;
        if (loop->hasPostedWork()) {
            timeout = 0;
        } else if (auto deadline = loop->nextDeadline()) {
            timeout = static_cast<int>(std::ceil(std::max(0.0, *deadline - loop->now()) * 1000.0));
        }
        SDL_Event event;
        const bool got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
        if (got) {
            do {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT) {
                    dirty = true;
                }
            } while (SDL_PollEvent(&event));
        }
        loop->runOnce();
    }

    loop->setWakeUp({});
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
