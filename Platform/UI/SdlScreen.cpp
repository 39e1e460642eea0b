#include "Platform/UI/SdlScreen.hpp"

#include "Platform/Core/PagePopulation.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/Render/SdlCanvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace ui {

namespace {

const Color ink = Color::rgb255(0, 12, 36);
constexpr double frameInterval = 1.0 / 60.0;

// GL drivers that draw on the CPU cost far more than SDL's own software renderer.
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return false;
    }
    if (std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) {
        return false;
    }
    constexpr unsigned int glRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
    if (!name) {
        return false;
    }
    const std::string text(name);
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software") != std::string::npos || text.find("SwiftShader") != std::string::npos;
}

// Without a GPU even SDL's default renderer would draw on the CPU, through GL, at many times the cost of
// drawing in software; deciding before any renderer exists keeps GL out of the process entirely.
bool preferSoftwareRenderer() {
    if (const char* choice = SDL_getenv("PELLWYN_RENDERER")) {
        return std::string(choice) == "software";
    }
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error);
}

} // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(std::shared_ptr<Window> window,
                                           std::shared_ptr<platform::RunLoop> loop, const Options& options,
                                           std::string& error) {
    const Size logical = window->bounds().size;
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(0, &display) == 0) {
        SDL_GetDisplayUsableBounds(0, &usable);
    }
    const double fit = std::min(usable.w * 0.95 / logical.width, usable.h * 0.9 / logical.height);
    const double scale = std::max(0.25, fit);
    const int width = options.width.value_or(static_cast<int>(std::lround(logical.width * scale)));
    const int height = options.height.value_or(static_cast<int>(std::lround(logical.height * scale)));
    // Mouse and touch arrive separately; touches must not come twice as synthetic mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    bool software = preferSoftwareRenderer();
    if (software) {
        // Otherwise SDL puts even a software window's pixels through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdlWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && isSoftwareGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (!renderer) {
            software = true;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (software && !SDL_GetWindowSurface(sdlWindow)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    return std::unique_ptr<SdlScreen>(
        new SdlScreen(std::move(window), std::move(loop), sdlWindow, renderer, software, options.title));
}

SdlScreen::SdlScreen(std::shared_ptr<Window> window, std::shared_ptr<platform::RunLoop> loop,
                     SDL_Window* sdlWindow, SDL_Renderer* renderer, bool software, std::string title)
    : window_(std::move(window)), loop_(std::move(loop)), title_(std::move(title)), sdlWindow_(sdlWindow),
      renderer_(renderer), software_(software) {
    if (renderer_) {
        canvas_ = std::make_unique<SdlCanvas>(renderer_, 1.0, Point{}, window_->bounds().size);
    }
    updateGeometry();
    // Text input is on only while a text field has the focus.
    SDL_StopTextInput();
    window_->onTextInputChanged = [](bool active) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
    wakeEvent_ = SDL_RegisterEvents(1);
    if (loop_ && wakeEvent_ != static_cast<std::uint32_t>(-1)) {
        const std::uint32_t type = wakeEvent_;
        loop_->setWakeUp([type] {
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        });
    }
}

SdlScreen::~SdlScreen() {
    if (auto application = application_.lock()) {
        application->onIconBadgeNumberChanged = nullptr;
    }
    if (loop_) {
        loop_->setWakeUp({});
    }
    window_->onTextInputChanged = nullptr;
    canvas_.reset();
    frame_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_DestroyWindow(sdlWindow_);
}

void SdlScreen::setApplication(const std::shared_ptr<Application>& application) {
    if (auto old = application_.lock(); old && old != application) {
        old->onIconBadgeNumberChanged = nullptr;
    }
    application_ = application;
    if (!application) {
        SDL_SetWindowTitle(sdlWindow_, title_.c_str());
        return;
    }
    application->onIconBadgeNumberChanged = [this](int badge) {
        SDL_SetWindowTitle(sdlWindow_, titleWithBadge(title_, badge).c_str());
    };
    SDL_SetWindowTitle(sdlWindow_, titleWithBadge(title_, application->iconBadgeNumber()).c_str());
}

std::string SdlScreen::titleWithBadge(const std::string& title, int badge) {
    // In front, so that a title cut short on a crowded task bar still shows it.
    return badge > 0 ? "(" + std::to_string(badge) + ") " + title : title;
}

std::string SdlScreen::title() const {
    const char* title = SDL_GetWindowTitle(sdlWindow_);
    return title ? title : "";
}

void SdlScreen::updateGeometry() {
    int width = 0, height = 0;
    if (software_) {
        // A resized window has a new framebuffer.
        windowSurface_ = SDL_GetWindowSurface(sdlWindow_);
        if (windowSurface_) {
            width = windowSurface_->w;
            height = windowSurface_->h;
            // A new framebuffer is drawn whole next: its pages come in at once, not a fault each.
            platform::populatePagesForWriting(windowSurface_->pixels,
                                              static_cast<std::size_t>(windowSurface_->pitch) * height);
        }
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    const Size logical = window_->bounds().size;
    scale_ = std::max(0.01, std::min(width / logical.width, height / logical.height));
    origin_ = {std::round((width - logical.width * scale_) / 2),
               std::round((height - logical.height * scale_) / 2)};
    if (canvas_) {
        canvas_->setGeometry(scale_, origin_, logical);
    }
    if (software_) {
        frame_.reset();
        if (windowSurface_) {
            frame_ = std::make_unique<OffscreenTarget>(windowSurface_, logical, scale_, origin_);
        }
    }
    redrawAll_ = true;
}

Point SdlScreen::toScreen(double x, double y) const {
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(sdlWindow_, &windowWidth, &windowHeight);
    if (software_) {
        SDL_GetWindowSizeInPixels(sdlWindow_, &outputWidth, &outputHeight);
    } else {
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    }
    const double px = x * outputWidth / std::max(1, windowWidth);
    const double py = y * outputHeight / std::max(1, windowHeight);
    return {(px - origin_.x) / scale_, (py - origin_.y) / scale_};
}

void SdlScreen::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            window_->sendTouch(0, TouchPhase::began, toScreen(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            window_->sendTouch(0, TouchPhase::moved, toScreen(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (mouseDown_ && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = false;
            window_->sendTouch(0, TouchPhase::ended, toScreen(event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int windowWidth = 1, windowHeight = 1;
        SDL_GetWindowSize(sdlWindow_, &windowWidth, &windowHeight);
        const Point at = toScreen(event.tfinger.x * windowWidth, event.tfinger.y * windowHeight);
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            fingers_[finger] = nextFinger_++;
            window_->sendTouch(fingers_[finger], TouchPhase::began, at);
        } else if (auto found = fingers_.find(finger); found != fingers_.end()) {
            const int id = found->second;
            if (event.type == SDL_FINGERUP) {
                fingers_.erase(found);
                window_->sendTouch(id, TouchPhase::ended, at);
            } else {
                window_->sendTouch(id, TouchPhase::moved, at);
            }
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // One notch of a wheel moves the content by a few lines; touchpads report fractions of a notch.
        constexpr double pointsPerNotch = 40;
        const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
        window_->sendWheel(
            toScreen(event.wheel.mouseX, event.wheel.mouseY),
            {flip * event.wheel.preciseX * pointsPerNotch, -flip * event.wheel.preciseY * pointsPerNotch});
        break;
    }
    case SDL_TEXTINPUT:
        window_->sendText(event.text.text);
        break;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            window_->sendKey(Key::backspace);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            window_->sendKey(Key::enter);
            break;
        case SDLK_ESCAPE:
            window_->sendKey(Key::escape);
            break;
        case SDLK_LEFT:
            window_->sendKey(Key::left);
            break;
        case SDLK_RIGHT:
            window_->sendKey(Key::right);
            break;
        case SDLK_HOME:
            window_->sendKey(Key::home);
            break;
        case SDLK_END:
            window_->sendKey(Key::end);
            break;
        case SDLK_DELETE:
            window_->sendKey(Key::deleteForward);
            break;
        case SDLK_TAB:
            window_->sendKey(Key::tab);
            break;
        case SDLK_F12:
            // A desktop cannot be shaken: this key stands in for the gesture that opens developer panels.
            window_->sendShake();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlScreen::handleWindowEvent(const SDL_Event& event) {
    auto application = application_.lock();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        updateGeometry();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        // A press whose release will never arrive here is cancelled, not left hanging.
        mouseDown_ = false;
        fingers_.clear();
        window_->cancelAllTouches();
        if (application) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                application->windowDidMinimize();
            } else {
                application->windowDidLoseFocus();
            }
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (application) {
            application->windowDidGainFocus();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (application) {
            application->windowDidRestore();
        }
        break;
    default:
        break;
    }
    redrawAll_ = true;
}

void SdlScreen::drawFrame(bool everything, bool present) {
    ++framesDrawn_;
    if (software_) {
        drawSoftware(everything);
        return;
    }
    // The GPU's buffers do not keep the last frame: every frame is drawn whole.
    canvas_->beginFrame(window_->backgroundColor().value_or(Color::black()), ink);
    window_->render(*canvas_);
    canvas_->endFrame();
    if (present) {
        SDL_RenderPresent(renderer_);
    }
}

void SdlScreen::drawSoftware(bool everything) {
    if (!frame_ || !frame_->isValid()) {
        return;
    }
    const Color background = window_->backgroundColor().value_or(Color::black());
    auto& canvas = frame_->canvas();
    const DirtyRegion region = window_->takeDirtyRegion();
    if (everything || region.isAll()) {
        canvas.beginFrame(background, ink);
        window_->render(canvas);
        canvas.endFrame();
        frame_->flush();
        SDL_UpdateWindowSurface(sdlWindow_);
        return;
    }
    if (region.isEmpty()) {
        return;
    }
    // Only the changed rectangles are drawn and sent to the X server.
    canvas.beginPartialFrame();
    const std::vector<Rect> areas = window_->render(canvas, region, background);
    canvas.endFrame();
    frame_->flush();
    if (areas.empty()) {
        return;
    }
    ++partialFrames_;
    std::vector<SDL_Rect> pixels;
    for (const Rect& area : areas) {
        pixels.push_back({static_cast<int>(std::lround(area.minX() * scale_ + origin_.x)),
                          static_cast<int>(std::lround(area.minY() * scale_ + origin_.y)),
                          static_cast<int>(std::lround(area.width() * scale_)),
                          static_cast<int>(std::lround(area.height() * scale_))});
    }
    SDL_UpdateWindowSurfaceRects(sdlWindow_, pixels.data(), static_cast<int>(pixels.size()));
}

double SdlScreen::now() const {
    return loop_ ? loop_->now() : static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

int SdlScreen::waitTimeout() const {
    std::optional<double> wait;
    if (loop_) {
        if (loop_->hasPostedWork()) {
            return 0;
        }
        if (auto deadline = loop_->nextDeadline()) {
            wait = std::max(0.0, *deadline - loop_->now());
        }
    }
    if (auto next = window_->nextFrameTime(lastFrame_, frameInterval)) {
        // At the earliest one refresh after the last frame began; later while only slow things move.
        const double due = std::max(0.0, *next - now());
        wait = std::min(wait.value_or(due), due);
    }
    if (!wait) {
        return -1;
    }
    return static_cast<int>(std::ceil(*wait * 1000.0));
}

void SdlScreen::run() {
    running_ = true;
    if (!application_.lock()) {
        ownApplication_ =
            std::make_shared<Application>(std::make_shared<platform::SystemUrlOpener>(), "", loop_);
        setApplication(ownApplication_);
    }
    // The first screen shows before the launch is announced: what services do when the program becomes
    // active (opening the sound device, rescheduling reminders) can wait for the first frame.
    window_->prepareFrame();
    lastFrame_ = now();
    drawFrame(true);
    redrawAll_ = false;
    if (auto application = application_.lock(); application->state() == Application::State::notLaunched) {
        application->launch();
    }
    while (running_) {
        // Events first, then timers and posted work, then one layout pass and at most one render.
        SDL_Event event;
        const int timeout = waitTimeout();
        const bool got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
        if (got) {
            do {
                handle(event);
            } while (SDL_PollEvent(&event));
        }
        const bool ranWork = loop_ && loop_->runOnce();
        if (!running_) {
            break;
        }
        // While something animates, frames follow the display's rate however many events come; while only
        // slow things move they come at their pace, unless input or work changed something.
        const double frameStart = now();
        std::optional<double> due = window_->nextFrameTime(lastFrame_, frameInterval);
        if (due && (got || ranWork || window_->needsDisplay())) {
            due = std::min(*due, lastFrame_ + frameInterval);
        }
        if (!redrawAll_ && due && frameStart < *due - 0.001) {
            continue;
        }
        // A frame that finds nothing to draw (slow particles between two pixels) still sets the pace: the
        // next one waits for the next refresh instead of spinning.
        if (window_->isAnimating()) {
            lastFrame_ = frameStart;
        }
        if (window_->prepareFrame() || redrawAll_) {
            lastFrame_ = frameStart;
            drawFrame(std::exchange(redrawAll_, false));
        }
    }
    if (auto application = application_.lock()) {
        application->terminate();
    }
    if (loop_) {
        // Work the last notifications handed over still runs before the program ends.
        loop_->runOnce();
    }
}

bool SdlScreen::saveScreenshot(const std::string& path) {
    window_->prepareFrame();
    // In software the window's pixels are what the player sees: only what changed is drawn first, as in any
    // frame. A GPU frame is drawn whole.
    drawFrame(std::exchange(redrawAll_, false) || !software_, software_);
    Bitmap bitmap;
    if (software_) {
        if (!windowSurface_) {
            return false;
        }
        bitmap = Bitmap(windowSurface_->w, windowSurface_->h);
        SDL_LockSurface(windowSurface_);
        for (int y = 0; y < windowSurface_->h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(windowSurface_->pixels) +
                                                       static_cast<std::size_t>(y) * windowSurface_->pitch);
            std::copy(row, row + windowSurface_->w,
                      bitmap.data() + static_cast<std::size_t>(y) * windowSurface_->w);
        }
        SDL_UnlockSurface(windowSurface_);
    } else {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
            return false;
        }
        bitmap = Bitmap(width, height);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.data(),
                                 bitmap.pitch()) != 0) {
            return false;
        }
        SDL_RenderPresent(renderer_);
    }
    // Pixels read back from the screen are opaque.
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            bitmap.setArgb(x, y, bitmap.argb(x, y) | 0xFF000000u);
        }
    }
    return bitmap.savePng(path);
}

} // namespace ui
