// The window on the desktop: shows a ui::Window's logical screen scaled to fit, feeds it mouse, touch and
// keys, and runs frames (events → timers → frame callbacks → layout → render) only when something changed,
// at most one per display refresh. Without a GPU it draws in software straight into the window's
// framebuffer and sends the X server only the rectangles that changed; no GL is ever loaded then.
// It tells the application when the window gains or loses the focus, is minimised, restored or closed.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/Window.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace ui {

class SdlCanvas;
class OffscreenTarget;

class SdlScreen {
public:
    struct Options {
        std::string title;
        // Pixels; by default the logical screen scaled to fit the display.
        std::optional<int> width;
        std::optional<int> height;
    };

    // Opens the SDL window (SDL video must be initialised); null with `error` set when it cannot.
    static std::unique_ptr<SdlScreen> open(std::shared_ptr<Window> window,
                                           std::shared_ptr<platform::RunLoop> loop, const Options& options,
                                           std::string& error);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Tells `application` what happens to the window and shows its badge number in the title. Held weakly.
    void setApplication(const std::shared_ptr<Application>& application);
    // The window's title with a badge number: "(3) Title"; the title alone for 0.
    static std::string titleWithBadge(const std::string& title, int badge);
    std::string title() const;

    // Runs frames until the window is closed or `quit` is called. The application (one of the screen's own
    // when none was set) is launched as it starts, unless it was already, and terminates when it ends.
    void run();
    void quit() { running_ = false; }
    // Draws a fresh frame and writes it as a PNG.
    bool saveScreenshot(const std::string& path);
    // Whether drawing is done in software (no GPU, or asked for with PELLWYN_RENDERER=software).
    bool isSoftware() const { return software_; }
    // Frames drawn so far, and how many of them redrew only what changed.
    int framesDrawn() const { return framesDrawn_; }
    int partialFrames() const { return partialFrames_; }

    // Logical-screen point for a position in SDL window coordinates.
    Point toScreen(double x, double y) const;

private:
    SdlScreen(std::shared_ptr<Window> window, std::shared_ptr<platform::RunLoop> loop, SDL_Window* sdlWindow,
              SDL_Renderer* renderer, bool software, std::string title);
    void handleWindowEvent(const SDL_Event& event);
    void handle(const SDL_Event& event);
    void updateGeometry();
    // Draws what changed (everything when `everything`) and shows it (a GPU frame only when `present`).
    void drawFrame(bool everything, bool present = true);
    void drawSoftware(bool everything);
    double now() const;
    int waitTimeout() const;

    std::shared_ptr<Window> window_;
    std::shared_ptr<platform::RunLoop> loop_;
    std::weak_ptr<Application> application_;
    std::string title_;
    SDL_Window* sdlWindow_;
    SDL_Renderer* renderer_;
    bool software_;
    // Accelerated: a canvas over the GPU renderer, redrawn whole each frame.
    std::unique_ptr<SdlCanvas> canvas_;
    // Software: a canvas straight over the window's framebuffer, whose pixels stay between frames.
    SDL_Surface* windowSurface_ = nullptr;
    std::unique_ptr<OffscreenTarget> frame_;
    double scale_ = 1;
    Point origin_;
    bool running_ = false;
    // The whole window must be drawn again (first frame, resized, exposed).
    bool redrawAll_ = true;
    double lastFrame_ = -1;
    int framesDrawn_ = 0;
    int partialFrames_ = 0;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;
    int nextFinger_ = 1;
    std::uint32_t wakeEvent_ = 0;
    // Made by `run` when nobody set an application, so that the program's life is posted all the same.
    std::shared_ptr<Application> ownApplication_;
};

} // namespace ui
