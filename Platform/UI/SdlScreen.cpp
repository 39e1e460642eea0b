#include "Platform/UI/SdlScreen.hpp"

#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/Render/SdlCanvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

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
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdlWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    bool software = preferSoftwareRenderer();
    if (!software) {
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && isSoftwareGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        software = true;
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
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
    canvas_ = std::make_unique<SdlCanvas>(renderer_, 1.0, Point{}, window_->bounds().size);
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
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
    }
    SDL_DestroyRenderer(renderer_);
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
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Size logical = window_->bounds().size;
    scale_ = std::max(0.01, std::min(width / logical.width, height / logical.height));
    origin_ = {std::round((width - logical.width * scale_) / 2),
               std::round((height - logical.height * scale_) / 2)};
    canvas_->setGeometry(scale_, origin_, logical);
    if (software_) {
        const int w = std::max(1, static_cast<int>(std::lround(logical.width * scale_)));
        const int h = std::max(1, static_cast<int>(std::lround(logical.height * scale_)));
        if (!frame_ || frame_->pixelWidth() != w || frame_->pixelHeight() != h) {
            frame_ = std::make_unique<OffscreenTarget>(logical, scale_);
            if (frameTexture_) {
                SDL_DestroyTexture(frameTexture_);
            }
            frameTexture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (frameTexture_) {
                SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
            }
        }
    }
    dirty_ = true;
}

Point SdlScreen::toScreen(double x, double y) const {
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(sdlWindow_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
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
    dirty_ = true;
}

void SdlScreen::drawFrame() {
    const Color background = window_->backgroundColor().value_or(Color::black());
    if (frame_ && frame_->isValid() && frameTexture_) {
        auto& canvas = frame_->canvas();
        canvas.beginFrame(background, ink);
        window_->render(canvas);
        canvas.endFrame();
        frame_->flush();
        SDL_UpdateTexture(frameTexture_, nullptr, frame_->pixels(), frame_->pitch());
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 12, 36, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect screen{static_cast<int>(origin_.x), static_cast<int>(origin_.y), frame_->pixelWidth(),
                              frame_->pixelHeight()};
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, &screen);
        dirty_ = false;
        return;
    }
    canvas_->beginFrame(background, ink);
    window_->render(*canvas_);
    canvas_->endFrame();
    dirty_ = false;
}

int SdlScreen::waitTimeout() const {
    if (!loop_) {
        return window_->isAnimating() ? static_cast<int>(frameInterval * 1000) : -1;
    }
    if (loop_->hasPostedWork()) {
        return 0;
    }
    std::optional<double> wait;
    if (auto deadline = loop_->nextDeadline()) {
        wait = std::max(0.0, *deadline - loop_->now());
    }
    if (window_->isAnimating()) {
        wait = std::min(wait.value_or(frameInterval), frameInterval);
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
        if (loop_) {
            loop_->runOnce();
        }
        if (!running_) {
            break;
        }
        if (window_->prepareFrame() || dirty_) {
            drawFrame();
            SDL_RenderPresent(renderer_);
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
    drawFrame();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        return false;
    }
    Bitmap bitmap(width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.data(), bitmap.pitch()) !=
        0) {
        return false;
    }
    // The frame stays on screen too.
    SDL_RenderPresent(renderer_);
    // Pixels read back from the screen are opaque.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setArgb(x, y, bitmap.argb(x, y) | 0xFF000000u);
        }
    }
    return bitmap.savePng(path);
}

} // namespace ui
