/*
 * Turns touches, wheel, text and key input into calls on views and gesture recognisers, and works
 * out when the tree is drawn and which parts of it. A touch is hit tested once, when it begins,
 * and then stays with the view and recognisers found there. For drawing, views and layers mark
 * areas in one dirty region; prepareFrame moves animations on, runs frame callbacks and lays out;
 * a render then draws and empties the region. Prepare comes before render, because the time it
 * stores is the time the drawing shows.
 */
#include "Platform/UI/Window.hpp"

#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/TransitionContainerView.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/ViewController.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Successive taps closer than this in time and space count up (double taps).
constexpr double multiTapInterval = 0.35;
// Measured from where the last touch lifted to where the next lands, limit included: from (100,
// 100) to (112, 116) is exactly 20 and still counts.
constexpr double multiTapDistance = 20;

} // namespace

Window::Window(const platform::DeviceProfile& device, std::shared_ptr<platform::RunLoop> loop)
    : View(Rect::make(0, 0, device.screenWidth, device.screenHeight)),
      device_(device), safeInsets_{device.safeAreaTop, 0, device.safeAreaBottom, 0},
      loop_(loop ? std::move(loop) : platform::RunLoop::main()),
      transitions_(std::make_unique<TransitionQueue>()) {
    // The window is the root of its own tree, so it is its own window and hosts its own layer;
    // layer changes below it are reported here.
    window_ = this;
    layer().setHost(this);
}

// Layers point back at their host with a raw pointer, which must not outlive the window. A layer
// that has since gone to another host keeps that one, hence the comparison with this.
Window::~Window() {
    layer().setHost(nullptr);
    for (const auto& entry : animatingLayers_) {
        if (auto animating = entry.layer.lock(); animating && animating->animationHost_ == this) {
            animating->animationHost_ = nullptr;
        }
    }
}

// ---- Screens ----

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_) {
        return;
    }
    // Keeps the window alive while controller and view code runs below. It is null, and harmless,
    // when no shared pointer owns the window.
    auto self = weak_from_this().lock();
    if (controller) {
        controller->loadViewIfNeeded();
    }
    // The new root is in place before the old view goes, so code that runs during the removal
    // already sees the new one. The old view is removed only if it still sits directly in this
    // window.
    auto old = std::exchange(rootViewController_, controller);
    if (old && old->isViewLoaded() && old->viewIfLoaded()->superview() == this) {
        old->viewIfLoaded()->removeFromSuperview();
    }
    if (old) {
        // Whoever still holds the old root, what it presents must not stay over the new one.
        old->presentationsLeaveWindow();
    }
    if (controller) {
        const auto& view = controller->view();
        view->setFrame(bounds());
        // Below whatever is presented.
        insertSubview(view, 0);
    }
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    layoutIfNeeded();
}

// The area is recorded at the start so that the first frame can repaint the place the layer
// leaves. The weak reference lets the layer die in mid-animation.
void Window::layerDidStartAnimating(Layer& layer) {
    animatingLayers_.push_back({layer.weak_from_this(), layer.visibleRectInRoot()});
}

void Window::layerTreeNeedsDisplay() {
    displayDirty_ = true;
    dirty_.addAll();
}

// A rectangle at (10, 10) of 20 by 20 marks (9, 9) of 22 by 22, cut to the window. One wholly
// outside marks nothing and asks for no render.
void Window::layerTreeNeedsDisplay(const Rect& rect) {
    // A point around it for antialiased edges and pixel rounding.
    const Rect area = rect.insetBy(-1, -1).intersection(bounds());
    if (area.isEmpty()) {
        return;
    }
    displayDirty_ = true;
    dirty_.add(area);
}

DirtyRegion Window::takeDirtyRegion() {
    // A moved-from region has no promised content, so it is cleared explicitly. The display flag
    // goes with it: whoever takes the region has to draw it.
    DirtyRegion taken = std::move(dirty_);
    dirty_.clear();
    displayDirty_ = false;
    return taken;
}

double Window::now() const {
    return loop_ ? loop_->now() : 0.0;
}

void Window::setTraitCollection(const TraitCollection& traits) {
    if (traits == traitCollection_) {
        return;
    }
    // The old traits are kept for the notification, and the new ones are set first so that views
    // asking during it get the new values.
    const TraitCollection previous = traitCollection_;
    traitCollection_ = traits;
    notifyTraitsChanged(previous);
    // Colours may change anywhere, also where no view marked itself.
    layerTreeNeedsDisplay();
}

void Window::boundsSizeDidChange() {
    layerTreeNeedsDisplay();
    // The root screen and the presentation containers fill the window.
    const auto children = subviews();
    // Walks a copy of the list, since resizing a child can run code that adds or removes subviews.
    for (const auto& subview : children) {
        const bool root = rootViewController_ && subview == rootViewController_->viewIfLoaded();
        if (root || dynamic_cast<TransitionContainerView*>(subview.get())) {
            subview->setFrame(bounds());
        }
    }
}

// ---- Input ----

void Window::sendTouch(int id, TouchPhase phase, Point location) {
    auto self = std::static_pointer_cast<Window>(weak_from_this().lock());
    const double time = now();
    // A touch refused anywhere in this branch gets no entry in touches_, so its later moves and
    // its end are dropped by the lookup further down.
    if (phase == TouchPhase::began) {
        // Nothing takes a new touch while screens change.
        if (touches_.contains(id) || transitions_->isBusy()) {
            return;
        }
        auto hit = hitTest(location, nullptr);
        if (!hit) {
            return;
        }
        // An exclusive view takes no touch alongside others, and blocks others while it has one.
        for (const auto& [otherId, other] : touches_) {
            // This also refuses a second finger on the very view that is exclusive, as its first
            // touch is already listed.
            if (other->view_ && (other->view_->isExclusiveTouch() || hit->isExclusiveTouch())) {
                return;
            }
        }
        auto touch = std::make_shared<Touch>();
        touch->timestamp_ = time;
        touch->location_ = touch->previous_ = location;
        touch->view_ = hit;
        touch->window_ = this;
        // The count runs from the end of the last touch. After a lift at 1.00 s, a touch nearby at
        // 1.30 s makes tap 2, while one at 1.40 s is past 0.35 s and starts again at 1. A negative
        // lastTapTime_ means no touch has ended yet.
        const bool repeat =
            lastTapTime_ >= 0 && time - lastTapTime_ <= multiTapInterval &&
            std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= multiTapDistance;
        touch->tapCount_ = repeat ? lastTapCount_ + 1 : 1;
        // Collected once, from the hit view outwards, and that order is the delivery order. A
        // recogniser added or enabled later does not join a touch already under way.
        for (View* view = hit.get(); view; view = view->superview()) {
            for (const auto& recognizer : view->gestureRecognizers()) {
                if (recognizer->isEnabled()) {
                    touch->recognizers_.push_back(recognizer);
                }
            }
        }
        // Listed before delivery, so that a handler asking for active touches, or cancelling them
        // all, finds this one.
        touches_[id] = touch;
        for (const auto& recognizer : touch->recognizers_) {
            // A recogniser shared by two fingers is listed once and so is reset once.
            if (std::find(engaged_.begin(), engaged_.end(), recognizer) == engaged_.end()) {
                engaged_.push_back(recognizer);
            }
        }
        deliver(touch, TouchPhase::began);
        return;
    }
    auto found = touches_.find(id);
    if (found == touches_.end()) {
        return;
    }
    auto touch = found->second;
    touch->previous_ = touch->location_;
    touch->location_ = location;
    touch->timestamp_ = time;
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
        // Removed before delivery, so a handler that cancels all touches cannot end this one
        // twice. The local shared pointer keeps the touch alive.
        touches_.erase(found);
        if (phase == TouchPhase::ended) {
            // Only a lifted finger counts towards a double tap; a cancelled touch leaves the
            // previous tap's record as it was.
            lastTapTime_ = time;
            lastTapLocation_ = location;
            lastTapCount_ = touch->tapCount_;
        }
    }
    deliver(touch, phase);
    if (touches_.empty()) {
        // Every finger is up: recognisers start afresh for the next gesture.
        const auto engaged = std::move(engaged_);
        // The list is emptied before any reset runs, so a touch begun from within a reset collects
        // its recognisers in a fresh list.
        engaged_.clear();
        for (const auto& recognizer : engaged) {
            recognizer->reset();
        }
    }
}

void Window::deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase) {
    touch->phase_ = phase;
    Event event{touch->timestamp_, {}};
    for (const auto& [id, active] : touches_) {
        event.allTouches.push_back(active);
    }
    // An ended or cancelled touch has already left touches_, but the event must still include it.
    if (std::find(event.allTouches.begin(), event.allTouches.end(), touch) == event.allTouches.end()) {
        event.allTouches.push_back(touch);
    }
    const TouchSet touches{touch};
    // Recognisers see the touch first; one that recognises takes it from the view.
    for (const auto& recognizer : touch->recognizers_) {
        // Asked again in every phase, because a handler may have disabled the recogniser since the
        // touch began.
        if (!recognizer->isEnabled()) {
            continue;
        }
        switch (phase) {
        case TouchPhase::began:
            recognizer->touchesBegan(touches, event);
            break;
        case TouchPhase::moved:
        case TouchPhase::stationary:
            recognizer->touchesMoved(touches, event);
            break;
        case TouchPhase::ended:
            recognizer->touchesEnded(touches, event);
            break;
        case TouchPhase::cancelled:
            recognizer->touchesCancelled(touches, event);
            break;
        }
        // Checked after each recogniser, so the view hears of the cancellation before the next
        // recogniser runs. The remaining recognisers still get the touch.
        cancelViewTouchesIfRecognized(touch, event);
    }
    if (touch->cancelledForView_ || !touch->view_) {
        return;
    }
    // The view is held by the touch for the whole dispatch, so a handler may remove it safely.
    const auto view = touch->view_;
    switch (phase) {
    case TouchPhase::began:
        view->touchesBegan(touches, event);
        break;
    case TouchPhase::moved:
    case TouchPhase::stationary:
        view->touchesMoved(touches, event);
        break;
    case TouchPhase::ended:
        view->touchesEnded(touches, event);
        break;
    case TouchPhase::cancelled:
        view->touchesCancelled(touches, event);
        break;
    }
}

void Window::cancelViewTouchesIfRecognized(const std::shared_ptr<Touch>& touch, const Event& event) {
    if (touch->cancelledForView_) {
        return;
    }
    for (const auto& recognizer : touch->recognizers_) {
        const auto state = recognizer->state();
        if ((state == GestureRecognizerState::began || state == GestureRecognizerState::recognized) &&
            recognizer->cancelsTouchesInView()) {
            // Set before the view is called, so the view is cancelled only once for this touch.
            // The phase reads as cancelled only during that call and is then restored for the
            // recognisers still to come.
            touch->cancelledForView_ = true;
            const auto phase = touch->phase_;
            touch->phase_ = TouchPhase::cancelled;
            if (const auto view = touch->view_) {
                view->touchesCancelled({touch}, event);
            }
            touch->phase_ = phase;
            return;
        }
    }
}

void Window::cancelAllTouches() {
    while (!touches_.empty()) {
        // Copies the entry, because sendTouch erases it from the map. Starting from the beginning
        // each time holds up even if a handler changes the map, and each pass removes the touch it
        // took.
        const auto [id, touch] = *touches_.begin();
        sendTouch(id, TouchPhase::cancelled, touch->location_);
    }
}

void Window::tap(Point location, int id) {
    sendTouch(id, TouchPhase::began, location);
    sendTouch(id, TouchPhase::ended, location);
}

void Window::sendWheel(Point location, Point delta) {
    auto self = weak_from_this().lock();
    // The view under the pointer first, then its superviews, each held while it is asked.
    for (auto view = hitTest(location, nullptr); view;
         view = view->superview() ? view->superview()->weak_from_this().lock() : nullptr) {
        // The first view that returns true consumes the wheel; otherwise the search climbs to the
        // window and the movement is dropped.
        if (view->scrollWheel(delta)) {
            return;
        }
    }
}

void Window::sendText(const std::string& text) {
    // The locked pointer holds the responder during the call, even if the text makes it leave the
    // window. With no focus the text is dropped.
    if (auto responder = firstResponder_.lock()) {
        responder->insertText(text);
    }
}

void Window::sendKey(Key key) {
    if (auto responder = firstResponder_.lock()) {
        responder->keyPressed(key);
    }
}

void Window::sendShake() {
    if (onShake) {
        onShake();
    }
}

// ---- Text focus ----

Responder* Window::firstResponder() const {
    // The strong reference ends with this statement, so the raw pointer is good only while
    // something else owns the view.
    return firstResponder_.lock().get();
}

bool Window::makeFirstResponder(View* view) {
    auto current = firstResponder_.lock();
    if (current.get() == view) {
        return true;
    }
    std::shared_ptr<View> next;
    if (view) {
        next = view->weak_from_this().lock();
        // A refusal happens before anything changes, so the current holder keeps the focus.
        if (!next || next->window() != this || !next->canBecomeFirstResponder()) {
            return false;
        }
    }
    // Cleared before the old holder is told, so that during its resignation nobody has the focus.
    firstResponder_.reset();
    if (current) {
        current->didResignFirstResponder();
    }
    firstResponder_ = next;
    if (next) {
        next->didBecomeFirstResponder();
    }
    // Reported only when focus goes between nobody and somebody. Moving from one field to another
    // stays silent, so text input is not switched off and on in between.
    if (static_cast<bool>(current) != static_cast<bool>(next) && onTextInputChanged) {
        onTextInputChanged(static_cast<bool>(next));
    }
    return true;
}

void Window::viewWillLeaveWindow(View* view) {
    auto current = firstResponder_.lock();
    if (current && current->isDescendantOf(view)) {
        makeFirstResponder(nullptr);
    }
}

// ---- Frames ----

Window::FrameObserver Window::addFrameCallback(FrameCallback callback) {
    // The list holds the callback weakly; the returned observer is the owner, and letting go of it
    // ends the calls.
    auto observer = std::make_shared<FrameCallback>(std::move(callback));
    // A new callback may live where a resting or paced one that has gone lived.
    std::erase(restingCallbacks_, observer.get());
    paces_.erase(observer.get());
    frameCallbacks_.push_back(observer);
    return observer;
}

void Window::setFrameCallbackResting(const FrameObserver& observer, bool resting) {
    if (!observer) {
        return;
    }
    const auto found = std::find(restingCallbacks_.begin(), restingCallbacks_.end(), observer.get());
    if (resting && found == restingCallbacks_.end()) {
        restingCallbacks_.push_back(observer.get());
    } else if (!resting && found != restingCallbacks_.end()) {
        restingCallbacks_.erase(found);
    }
}

void Window::setFrameCallbackInterval(const FrameObserver& observer, double interval) {
    if (!observer) {
        return;
    }
    // Written as a negation so that NaN also removes the pace.
    if (!(interval > 0)) {
        paces_.erase(observer.get());
        return;
    }
    // An existing entry keeps its lastCalled, so a changed interval still counts from the last
    // call.
    auto& pace = paces_[observer.get()];
    pace.interval = interval;
}

std::optional<double> Window::nextFrameTime(double lastFrame, double refresh) const {
    const double next = lastFrame + refresh;
    if (!animatingLayers_.empty()) {
        return next;
    }
    std::optional<double> due;
    for (const auto& weak : frameCallbacks_) {
        const auto callback = awake(weak);
        if (!callback) {
            continue;
        }
        // With a last frame at 10.0, a refresh of 0.016 and a callback last called at 10.0 with
        // interval 0.5, the wish is 10.5. An unpaced callback beside it wants 10.016, and the
        // earliest wish wins.
        const auto pace = paces_.find(callback.get());
        const double wanted =
            pace == paces_.end() ? next : std::max(next, pace->second.lastCalled + pace->second.interval);
        due = std::min(due.value_or(wanted), wanted);
    }
    return due;
}

std::shared_ptr<Window::FrameCallback> Window::awake(const std::weak_ptr<FrameCallback>& weak) const {
    auto callback = weak.lock();
    if (callback && std::find(restingCallbacks_.begin(), restingCallbacks_.end(), callback.get()) !=
                        restingCallbacks_.end()) {
        return nullptr;
    }
    return callback;
}

// A paced callback counts as animating even while it waits for its interval; only resting ones are
// left out.
bool Window::isAnimating() const {
    return !animatingLayers_.empty() ||
           std::any_of(frameCallbacks_.begin(), frameCallbacks_.end(),
                       [this](const auto& weak) { return awake(weak) != nullptr; });
}

bool Window::prepareFrame() {
    // What the turn changed is committed before it is drawn: animations it made begin with this frame.
    preparedAt_ = now();
    if (loop_) {
        loop_->commit(*preparedAt_);
    }
    std::erase_if(frameCallbacks_, [](const auto& weak) { return weak.expired(); });
    // Resting marks and paces are keyed by raw address, so they are matched against living
    // callbacks and dropped with their owner.
    const auto gone = [this](const FrameCallback* callback) {
        return std::none_of(frameCallbacks_.begin(), frameCallbacks_.end(), [callback](const auto& weak) {
            const auto alive = weak.lock();
            return alive && alive.get() == callback;
        });
    };
    std::erase_if(restingCallbacks_, gone);
    std::erase_if(paces_, [&gone](const auto& entry) { return gone(entry.first); });
    if (!animatingLayers_.empty()) {
        const double time = *preparedAt_;
        // Animations change what is on screen every frame: where each layer was and where it is now.
        std::erase_if(animatingLayers_, [&](AnimatingLayer& entry) {
            auto animating = entry.layer.lock();
            if (!animating) {
                // The layer has died, but the place it was last shown still has to be repainted.
                layerTreeNeedsDisplay(entry.shown);
                return true;
            }
            // Finished animations go before the layer is measured, so the area recorded is where
            // it came to rest.
            animating->removeFinishedAnimations(time);
            const bool inHere = animating->rootHost() == this;
            const Rect shown = inHere ? animating->visibleRectInRoot() : Rect{};
            // One box over both: what is drawn a moment after this frame began lies between them.
            layerTreeNeedsDisplay(entry.shown.united(shown));
            entry.shown = shown;
            if (animating->hasAnimations() && inHere) {
                return false;
            }
            if (animating->animationHost_ == this) {
                animating->animationHost_ = nullptr;
            }
            return true;
        });
    }
    if (!frameCallbacks_.empty()) {
        const double time = now();
        // Runs over a copy, since a callback may add another and reallocate the list. Resting
        // callbacks are called too, and one released earlier in this pass is skipped.
        const auto callbacks = frameCallbacks_;
        for (const auto& weak : callbacks) {
            if (auto callback = weak.lock()) {
                (*callback)(time);
                // Also when the callback set its pace just now.
                if (const auto pace = paces_.find(callback.get()); pace != paces_.end()) {
                    pace->second.lastCalled = time;
                }
            }
        }
        // A callback that changes what is shown marks it through its views and layers; a tick that changed
        // nothing draws nothing.
    }
    // Layout comes last so that it takes in what the callbacks changed, and anything it marks
    // counts in the result.
    layoutIfNeeded();
    return displayDirty_;
}

void Window::render(Canvas& canvas) {
    // Cleared before drawing, so that a mark made while drawing survives for the next frame.
    displayDirty_ = false;
    dirty_.clear();
    const DrawingFrame frame(*this);
    layer().render(canvas);
    layer().rememberDrawnAreas();
}

std::vector<Rect> Window::render(Canvas& canvas, const DirtyRegion& region, const Color& background) {
    displayDirty_ = false;
    // The region passed in must not be the reference from dirtyRegion(), which this line would
    // empty before it is read; pass the result of takeDirtyRegion().
    dirty_.clear();
    const DrawingFrame frame(*this);
    const double scale = std::max(canvas.scale(), 1e-6);
    // A hair inside the pixel edges, so that rounding cannot take in a pixel next to an area: pixels drawn
    // over without being cleared first would blend twice.
    const double hair = 1e-6 / scale;
    std::vector<Rect> drawn;
    for (const Rect& area : region.within(bounds())) {
        // Edges go outwards to whole pixels: at scale 2, an area from x 10.3 to 20.2 covers pixels
        // 20 to 41, which is 10.0 to 20.5 in points.
        const double x0 = std::floor(area.minX() * scale), y0 = std::floor(area.minY() * scale);
        const double x1 = std::ceil(area.maxX() * scale), y1 = std::ceil(area.maxY() * scale);
        const Rect aligned = Rect::make(x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale);
        CanvasStateSaver saver(canvas);
        canvas.clip(aligned.insetBy(hair, hair));
        canvas.fillRect(aligned, background);
        // The whole tree is drawn once per area, with the clip limiting what lands on the canvas.
        layer().render(canvas);
        drawn.push_back(aligned);
    }
    layer().rememberDrawnAreas();
    return drawn;
}

Bitmap Window::snapshot(double scale) {
    // Runs a real frame step, so callbacks are called and animations advance even if no target can
    // be made below.
    prepareFrame();
    // One target is kept per scale and rebuilt when the window's pixel size no longer matches: a
    // width of 375 at scale 2 needs 750 pixels.
    auto& target = offscreen_[scale];
    if (!target || target->pixelWidth() != static_cast<int>(std::lround(bounds().width() * scale)) ||
        target->pixelHeight() != static_cast<int>(std::lround(bounds().height() * scale))) {
        target = std::make_unique<OffscreenTarget>(bounds().size, scale);
    }
    if (!target->isValid()) {
        return {};
    }
    auto& canvas = target->canvas();
    canvas.beginFrame(Color::black(), Color::black());
    render(canvas);
    canvas.endFrame();
    return target->read();
}

} // namespace ui
