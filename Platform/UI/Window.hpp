// The root view: a device's logical screen, touch delivery, text focus, the frame step and rendering.
#pragma once

#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Geometry/DirtyRegion.hpp"
#include "Platform/Render/Bitmap.hpp"
#include "Platform/UI/View.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ui {

class OffscreenTarget;
class TransitionQueue;
class ViewController;

class Window : public View, public LayerHost {
public:
    // Called on every frame while it is kept alive, with the clock's time; keeps frames coming.
    using FrameCallback = std::function<void(double now)>;
    using FrameObserver = std::shared_ptr<FrameCallback>;

    // A window covering the device's screen, on `loop`'s clock (the main loop when none is given).
    explicit Window(const platform::DeviceProfile& device = platform::Device::current(),
                    std::shared_ptr<platform::RunLoop> loop = nullptr);
    ~Window() override;

    const platform::DeviceProfile& device() const { return device_; }
    // The screen's unsafe edges, in points.
    EdgeInsets screenSafeAreaInsets() const { return safeInsets_; }
    double now() const;
    // Light or dark: every view in the window hears of a change.
    void setTraitCollection(const TraitCollection& traits);
    // The loop whose clock and timers the window's views use.
    const std::shared_ptr<platform::RunLoop>& runLoop() const { return loop_; }

    // ---- Screens ----
    // The screen that fills the window under everything presented; its view is loaded and sized at once.
    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    // Shows the window with its root screen laid out.
    void makeKeyAndVisible();
    // Screen transitions run one at a time; touches that begin while one runs are ignored.
    TransitionQueue& transitions() { return *transitions_; }

    // ---- Input ----
    // A finger (or the mouse, id 0) at a point in window coordinates.
    void sendTouch(int id, TouchPhase phase, Point location);
    // A tap: down and up at the same point.
    void tap(Point location, int id = 0);
    // The mouse wheel over `location`: `delta` points of content to move by (positive y: towards the end).
    void sendWheel(Point location, Point delta);
    void sendText(const std::string& text);
    void sendKey(Key key);
    // The device was shaken (a function key stands in on a desktop): `onShake` hears of it, when set.
    void sendShake();
    std::function<void()> onShake;
    bool hasActiveTouches() const { return !touches_.empty(); }
    // Every finger still down is cancelled (the window lost the pointer or the focus).
    void cancelAllTouches();

    // ---- Text focus ----
    Responder* firstResponder() const;
    // Moves the focus to `view` (null: nobody); the old holder resigns first.
    bool makeFirstResponder(View* view);
    // Told whether text input should be on (a text field took or lost the focus).
    std::function<void(bool active)> onTextInputChanged;

    // ---- Frames ----
    FrameObserver addFrameCallback(FrameCallback callback);
    // A callback with nothing to do for now (what it moves is out of sight) lets the loop sleep. It is still
    // called on frames that run for other reasons (the change that brings it into sight is one) and wakes
    // itself by passing false.
    void setFrameCallbackResting(const FrameObserver& observer, bool resting);
    // A callback whose changes come at most this often (seconds; 0: on every refresh) lets the loop wait
    // that long after calling it. It is still called on frames that run for other reasons.
    void setFrameCallbackInterval(const FrameObserver& observer, double interval);
    bool isAnimating() const;
    // When the next frame is due, given when the last began and the display's refresh interval; nothing
    // while nothing animates.
    std::optional<double> nextFrameTime(double lastFrame, double refresh) const;
    // One frame's work after events and timers: frame callbacks, then layout. True when a render is due.
    bool prepareFrame();
    bool needsDisplay() const { return displayDirty_; }
    // What changed since the last render, in window coordinates; taking it leaves nothing to draw.
    const DirtyRegion& dirtyRegion() const { return dirty_; }
    DirtyRegion takeDirtyRegion();
    // Draws the whole tree into the canvas (which the caller has begun).
    void render(Canvas& canvas);
    // Draws only the dirty region, widened to whole pixels of the canvas (whose screen must start on a whole
    // pixel), each area cleared to `background` first. Returns the areas drawn, in window coordinates.
    std::vector<Rect> render(Canvas& canvas, const DirtyRegion& region, const Color& background);
    // Lays out and renders headless at `scale` pixels per point.
    Bitmap snapshot(double scale = 2.0);

    void layerTreeNeedsDisplay() override;
    void layerTreeNeedsDisplay(const Rect& rect) override;
    void layerDidStartAnimating(Layer& layer) override;
    std::optional<double> frameTime() const override { return drawingAt_; }

protected:
    void boundsSizeDidChange() override;

private:
    friend class View;
    friend class ViewController;
    void viewWillLeaveWindow(View* view);
    void deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase);
    void cancelViewTouchesIfRecognized(const std::shared_ptr<Touch>& touch, const Event& event);

    platform::DeviceProfile device_;
    EdgeInsets safeInsets_;
    TraitCollection traitCollection_;
    std::shared_ptr<platform::RunLoop> loop_;
    // When the frame about to be drawn was prepared, and while it is drawn, the time it shows.
    std::optional<double> preparedAt_;
    std::optional<double> drawingAt_;

    // For one drawing, every layer shows the time the frame was prepared at (or begun at, unprepared).
    class DrawingFrame {
    public:
        explicit DrawingFrame(Window& window) : window_(window) {
            window_.drawingAt_ = std::exchange(window_.preparedAt_, std::nullopt);
            if (!window_.drawingAt_) {
                window_.drawingAt_ = window_.now();
            }
        }
        ~DrawingFrame() { window_.drawingAt_.reset(); }
        DrawingFrame(const DrawingFrame&) = delete;
        DrawingFrame& operator=(const DrawingFrame&) = delete;

    private:
        Window& window_;
    };
    std::map<int, std::shared_ptr<Touch>> touches_;
    // Every recogniser that saw a touch since the first finger went down; all start afresh together.
    std::vector<std::shared_ptr<GestureRecognizer>> engaged_;
    std::weak_ptr<View> firstResponder_;
    std::vector<std::weak_ptr<FrameCallback>> frameCallbacks_;
    // Callbacks resting now, by identity.
    std::vector<const FrameCallback*> restingCallbacks_;
    // Callbacks that need frames less often than the display refreshes, by identity.
    struct FramePace {
        double interval = 0;
        double lastCalled = 0;
    };
    std::map<const FrameCallback*, FramePace> paces_;
    // The callback while it lives and is not resting; null otherwise.
    std::shared_ptr<FrameCallback> awake(const std::weak_ptr<FrameCallback>& weak) const;
    // Layers in this window with running animations; frames keep coming while any is left. Each frame
    // redraws where they were and where they are.
    struct AnimatingLayer {
        std::weak_ptr<Layer> layer;
        Rect shown;
    };
    std::vector<AnimatingLayer> animatingLayers_;
    DirtyRegion dirty_;
    std::shared_ptr<ViewController> rootViewController_;
    std::unique_ptr<TransitionQueue> transitions_;
    std::map<double, std::unique_ptr<OffscreenTarget>> offscreen_;
    bool displayDirty_ = true;
    // Set while screens covered by a full-screen one leave or rejoin the window: they hear nothing of it.
    bool movingCoveredScreens_ = false;
    double lastTapTime_ = -1;
    Point lastTapLocation_;
    int lastTapCount_ = 0;
};

} // namespace ui
