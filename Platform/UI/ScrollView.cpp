/*
 * Scrolls content by moving the origin of the view's bounds, driven by drags, wheel input,
 * animated jumps and the motion that follows a drag. Each change of offset goes through
 * applyOffset, which moves the bounds and then tells the subclass hook and the delegate. Motions
 * run on the window's frame callbacks, one ScrollMotion per axis, and starting one or beginning a
 * drag stops the one before. The offset limits come from the content size and the adjusted insets
 * and are worked out afresh when needed. Indicators are subviews, so they must be placed again
 * whenever the bounds or the content size change.
 */
#include "Platform/UI/ScrollView.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Tolerance for comparing lengths, so rounding never makes content "scroll" by a hair.
constexpr double lengthEpsilon = 1e-6;
// Indicators: thickness, distance from the edges, shortest length, and how long they stay after a move.
constexpr double indicatorThickness = 3;
constexpr double indicatorInset = 3;
constexpr double indicatorMinimumLength = 24;
constexpr double indicatorLinger = 0.5;

// Axis 0 is horizontal and axis 1 vertical, here and in the two-element arrays of the class.
double axisOf(Point p, int axis) {
    return axis == 0 ? p.x : p.y;
}

void setAxis(Point& p, int axis, double value) {
    (axis == 0 ? p.x : p.y) = value;
}

} // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame), pan_(std::make_shared<PanGestureRecognizer>()) {
    setClipsToBounds(true);
    // The recogniser may outlive this view inside a touch; it reaches the view only while attached to it.
    pan_->addAction([this](GestureRecognizer& recognizer) {
        if (recognizer.view() == this) {
            handlePan(static_cast<PanGestureRecognizer&>(recognizer));
        }
    });
    // Refusing makes the recognizer fail once the finger has gone far enough, so a view with
    // nothing to scroll does not take the drag.
    pan_->shouldBegin = [this](const PanGestureRecognizer& recognizer) {
        return recognizer.view() == this && scrollEnabled_ && (scrollsAlong(0) || scrollsAlong(1));
    };
    addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) {
        return;
    }
    contentSize_ = size;
    // The content size decides whether an axis overflows, and with it whether the safe area
    // counts.
    checkAdjustedInset();
    if (indicators_[0] || indicators_[1]) {
        placeIndicators();
    }
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    if (inset == contentInset_) {
        return;
    }
    contentInset_ = inset;
    checkAdjustedInset();
}

void ScrollView::setContentInsetAdjustmentBehavior(ContentInsetAdjustment behavior) {
    if (behavior == adjustment_) {
        return;
    }
    adjustment_ = behavior;
    checkAdjustedInset();
}

// The safe area is added per axis, and only where the axis bounces at all times or its content
// overflows. With a view 800 high and a safe top of 44, content 700 high gets no extra inset,
// while content 900 high gets the 44. The test uses the view's own insets, so adding the safe area
// cannot change its outcome.
EdgeInsets ScrollView::adjustedContentInset() const {
    EdgeInsets inset = contentInset_;
    if (adjustment_ == ContentInsetAdjustment::never) {
        return inset;
    }
    const EdgeInsets safe = safeAreaInsets();
    const Size size = bounds().size;
    if (alwaysBounceVertical_ ||
        contentSize_.height + contentInset_.vertical() > size.height + lengthEpsilon) {
        inset.top += safe.top;
        inset.bottom += safe.bottom;
    }
    if (alwaysBounceHorizontal_ ||
        contentSize_.width + contentInset_.horizontal() > size.width + lengthEpsilon) {
        inset.left += safe.left;
        inset.right += safe.right;
    }
    return inset;
}

Point ScrollView::minimumContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    // An inset shows as empty space before the content, so the lowest offset is negative: a top
    // inset of 44 lets the content rest at -44.
    return {-inset.left, -inset.top};
}

Point ScrollView::maximumContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    const Size size = bounds().size;
    // Content 900 high in a view of 800 with a bottom inset of 34 scrolls up to 134. Content that
    // fits would give a value below the minimum, so the maximum is held at the minimum and the
    // range is a single point.
    return {std::max(-inset.left, contentSize_.width + inset.right - size.width),
            std::max(-inset.top, contentSize_.height + inset.bottom - size.height)};
}

void ScrollView::checkAdjustedInset() {
    const EdgeInsets inset = adjustedContentInset();
    if (lastAdjustedInset_ == inset) {
        return;
    }
    // Stored before the hook runs, so a hook that leads back here with the same insets stops at
    // the comparison above.
    lastAdjustedInset_ = inset;
    adjustedContentInsetDidChange();
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
    // Turning the indicator on does not show it yet; the next showIndicators() call does.
    showsIndicators_[1] = shows;
    if (!shows && indicators_[1]) {
        indicators_[1]->setHidden(true);
    }
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    showsIndicators_[0] = shows;
    if (!shows && indicators_[0]) {
        indicators_[0]->setHidden(true);
    }
}

// An axis that bounces at all times can be dragged even when its range is empty; the rubber band
// then gives the movement.
bool ScrollView::scrollsAlong(int axis) const {
    if (axis == 0 ? alwaysBounceHorizontal_ : alwaysBounceVertical_) {
        return true;
    }
    return axisOf(maximumContentOffset(), axis) > axisOf(minimumContentOffset(), axis) + lengthEpsilon;
}

double ScrollView::viewLength(int axis) const {
    return axis == 0 ? bounds().width() : bounds().height();
}

// Animation needs a window to supply frames, so without one the offset is set at once. The offset
// is not clamped to the limits here. Setting it directly also ends a running motion, even when the
// value is the current one.
void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated && window() && offset != contentOffset()) {
        const Point from = contentOffset();
        startMotion(ScrollMotion::animate(from.x, offset.x), ScrollMotion::animate(from.y, offset.y), true);
        return;
    }
    stopMotion();
    applyOffset(offset);
}

void ScrollView::applyOffset(Point offset) {
    if (offset == contentOffset()) {
        return;
    }
    // The delegate may let go of this view while it hears of the change.
    auto self = weak_from_this().lock();
    // The bounds' origin is the content offset, so moving it shifts all subviews together without
    // touching their frames.
    setBounds({offset, bounds().size});
    if (indicators_[0] || indicators_[1]) {
        placeIndicators();
    }
    contentOffsetDidChange();
    if (auto delegate = delegate_.lock()) {
        delegate->scrollViewDidScroll(*this);
    }
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    // Both limits are taken once per event, so the band and the motions made below agree on the
    // edges.
    const Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    const auto band = [&](double raw, int axis) {
        const double low = axisOf(minimum, axis), high = axisOf(maximum, axis);
        // Within the limits the content follows the finger exactly. Beyond them, with bouncing on,
        // a raw offset of -100 against an edge at 0 shows as about -49.5 in a view 500 long; with
        // bouncing off it stays at the edge.
        if (raw >= low && raw <= high) {
            return raw;
        }
        const double edge = raw < low ? low : high;
        return bounces_ ? edge + ScrollMotion::rubberBand(raw - edge, viewLength(axis)) : edge;
    };
    switch (pan.state()) {
    case GestureRecognizerState::began: {
        // Stopped before the offset is read, so the content is caught where it is and no further
        // frame moves it under the finger.
        stopMotion();
        dragging_ = true;
        // Resume from what shows: a bounce under way counts as the drag distance that would show it.
        const Point shown = contentOffset();
        for (int axis = 0; axis < 2; ++axis) {
            const double value = axisOf(shown, axis);
            const double low = axisOf(minimum, axis), high = axisOf(maximum, axis);
            double raw = value;
            if (value < low || value > high) {
                const double edge = value < low ? low : high;
                raw = edge + ScrollMotion::rubberBandInverse(value - edge, viewLength(axis));
            }
            // The start is kept as a raw offset, before the rubber band, because `band` is applied
            // again on each move. Storing the shown value would damp it twice and make the content
            // jump.
            setAxis(dragStart_, axis, raw);
        }
        // The finger has already travelled the recognizer's threshold, so that travel is applied
        // at once.
        [[fallthrough]];
    }
    case GestureRecognizerState::changed: {
        // The flag is cleared when the view changes windows, and the rest of that gesture is then
        // ignored.
        if (!dragging_) {
            return;
        }
        const Point travel = pan.translationIn(this);
        Point offset = contentOffset();
        for (int axis = 0; axis < 2; ++axis) {
            if (scrollsAlong(axis)) {
                // Subtracted because content follows the finger: moving down 30 points lowers the
                // vertical offset by 30.
                setAxis(offset, axis, band(axisOf(dragStart_, axis) - axisOf(travel, axis), axis));
            }
        }
        applyOffset(offset);
        showIndicators();
        return;
    }
    case GestureRecognizerState::recognized:
    case GestureRecognizerState::cancelled: {
        if (!dragging_) {
            return;
        }
        dragging_ = false;
        const bool lifted = pan.state() == GestureRecognizerState::recognized;
        // A cancelled drag has no speed, but it still goes through decelerate, so content left
        // beyond an edge springs back.
        const Point velocity = lifted ? pan.velocityIn(this) : Point{};
        const Point offset = contentOffset();
        std::array<ScrollMotion, 2> motions;
        for (int axis = 0; axis < 2; ++axis) {
            const double position = axisOf(offset, axis);
            // The speed is negated for the same reason as the travel. An axis that cannot scroll
            // gets a resting motion, so both axes can share one callback.
            motions[static_cast<std::size_t>(axis)] =
                scrollsAlong(axis)
                    ? ScrollMotion::decelerate(position, -axisOf(velocity, axis), axisOf(minimum, axis),
                                               axisOf(maximum, axis), bounces_)
                    : ScrollMotion::still(position);
        }
        startMotion(motions[0], motions[1], false);
        return;
    }
    default:
        return;
    }
}

void ScrollView::startMotion(const ScrollMotion& x, const ScrollMotion& y, bool animation) {
    stopMotion();
    // Both axes are at rest already, so no frame callback is needed. The resting position may
    // still differ from the current offset, as when an edge is enforced without bouncing.
    if (x.sample(0).done && y.sample(0).done) {
        applyOffset({x.restingPosition(), y.restingPosition()});
        return;
    }
    Window* shownIn = window();
    if (!shownIn) {
        applyOffset({x.restingPosition(), y.restingPosition()});
        return;
    }
    motions_ = {x, y};
    animatingOffset_ = animation;
    // Taken from the window, as are the times passed to step(), so that their difference is the
    // elapsed time.
    motionStart_ = shownIn->now();
    // The callback holds the view weakly, so a running motion does not keep it alive. The cast
    // back is valid because the pointer was taken from this very object.
    std::weak_ptr<View> weak = weak_from_this();
    frameObserver_ = shownIn->addFrameCallback([weak](double now) {
        if (auto self = weak.lock()) {
            static_cast<ScrollView&>(*self).step(now);
        }
    });
}

void ScrollView::step(double now) {
    const Window::FrameObserver running = frameObserver_;
    const double elapsed = now - motionStart_;
    const auto x = motions_[0].sample(elapsed), y = motions_[1].sample(elapsed);
    // An axis that finishes early goes on reporting its resting position until the other is done.
    if (x.done && y.done) {
        // Released before the last offset is applied, so a motion the delegate starts in response
        // is not thrown away afterwards.
        frameObserver_.reset();
        animatingOffset_ = false;
    }
    applyOffset({x.position, y.position});
    // The delegate may have started something new; that is no longer this motion's business.
    if (frameObserver_ == running && running) {
        showIndicators();
    }
}

void ScrollView::stopMotion() {
    frameObserver_.reset();
    animatingOffset_ = false;
}

void ScrollView::finishMotion() {
    if (!motionRunning()) {
        return;
    }
    const Point rest{motions_[0].restingPosition(), motions_[1].restingPosition()};
    // Stopped before the jump to the resting point, so a delegate that hears of it can start a new
    // motion and keep it.
    stopMotion();
    applyOffset(rest);
}

// Returns whether the wheel was used. An axis with room to scroll counts as used even when it is
// already at its limit and the offset stays the same.
bool ScrollView::scrollWheel(Point delta) {
    if (!scrollEnabled_) {
        return false;
    }
    const Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    Point target = contentOffset();
    bool used = false;
    for (int axis = 0; axis < 2; ++axis) {
        const double amount = axisOf(delta, axis);
        const double low = axisOf(minimum, axis), high = axisOf(maximum, axis);
        // Bouncing at all times does not help here: the wheel needs a real range, as it never goes
        // past the edges.
        if (amount == 0 || high <= low + lengthEpsilon) {
            continue;
        }
        // Clamping also brings content caught in mid-bounce back inside the limits.
        setAxis(target, axis, std::clamp(axisOf(target, axis) + amount, low, high));
        used = true;
    }
    if (!used) {
        return false;
    }
    stopMotion();
    applyOffset(target);
    showIndicators();
    return true;
}

void ScrollView::layoutSubviews() {
    View::layoutSubviews();
    // A new size or safe area can change the adjusted insets without any setter being called.
    checkAdjustedInset();
    if (indicators_[0] || indicators_[1]) {
        placeIndicators();
    }
}

void ScrollView::didMoveToWindow() {
    View::didMoveToWindow();
    // Motion runs on a window's frames; elsewhere it lands where it was heading.
    finishMotion();
    // Later events of a drag begun before the move are then ignored by handlePan.
    dragging_ = false;
    hideIndicators();
}

void ScrollView::showIndicators() {
    Window* shownIn = window();
    if (!shownIn) {
        return;
    }
    bool shown = false;
    for (int axis = 0; axis < 2; ++axis) {
        auto& indicator = indicators_[static_cast<std::size_t>(axis)];
        const Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
        // The bar needs a real range, so an axis that merely bounces shows none.
        if (!showsIndicators_[static_cast<std::size_t>(axis)] ||
            axisOf(maximum, axis) <= axisOf(minimum, axis) + lengthEpsilon) {
            continue;
        }
        // Made on first use, so a view that has never scrolled carries no extra subviews.
        if (!indicator) {
            indicator = std::make_shared<View>();
            indicator->setUserInteractionEnabled(false);
            indicator->setBackgroundColor(Color::white(0, 0.35));
            indicator->layer().setCornerRadius(indicatorThickness / 2);
        }
        indicator->setHidden(false);
        shown = true;
    }
    if (!shown) {
        return;
    }
    // Placed after the hidden flags are cleared, since placeIndicators skips hidden bars.
    placeIndicators();
    std::weak_ptr<View> weak = weak_from_this();
    indicatorTimer_ = shownIn->runLoop()->schedule(indicatorLinger, [weak] {
        if (auto self = weak.lock()) {
            auto& view = static_cast<ScrollView&>(*self);
            // When the delay runs out during a drag or a motion, the bars are shown again with a
            // new timer. They thus stay up while a finger rests on the content.
            if (view.dragging_ || view.motionRunning()) {
                view.showIndicators();
            } else {
                view.hideIndicators();
            }
        }
    });
}

void ScrollView::hideIndicators() {
    indicatorTimer_.cancel();
    for (auto& indicator : indicators_) {
        if (indicator) {
            indicator->setHidden(true);
        }
    }
}

void ScrollView::placeIndicators() {
    const Rect visible = bounds();
    const EdgeInsets inset = adjustedContentInset();
    const Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    // The bars keep above the content that scrolls in under them.
    std::vector<std::shared_ptr<View>> shown;
    for (const auto& indicator : indicators_) {
        if (indicator && !indicator->isHidden()) {
            shown.push_back(indicator);
        }
    }
    const auto& views = subviews();
    // The bars are added again only when they are not already the last subviews, so an ordinary
    // scroll step leaves the hierarchy alone.
    if (views.size() < shown.size() ||
        !std::equal(shown.begin(), shown.end(), views.end() - static_cast<std::ptrdiff_t>(shown.size()))) {
        for (const auto& indicator : shown) {
            addSubview(indicator);
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        const auto& indicator = indicators_[static_cast<std::size_t>(axis)];
        if (!indicator || indicator->isHidden()) {
            continue;
        }
        // Measured in the scrolled coordinates, so it moves with the offset and the bar appears
        // fixed to the view.
        const double start = axis == 0 ? visible.minX() + inset.left : visible.minY() + inset.top;
        const double track = std::max(
            0.0, (axis == 0 ? visible.width() - inset.horizontal() : visible.height() - inset.vertical()) -
                     2 * indicatorInset);
        const double content =
            axis == 0 ? contentSize_.width + inset.horizontal() : contentSize_.height + inset.vertical();
        // The bar's share of the track is the view's share of the content: 800 of 3200 on a track
        // of 794 gives 198.5. The minimum length keeps it visible for long content, and the track
        // itself is the upper limit in tiny views.
        const double length = std::min(
            track, std::max(indicatorMinimumLength, track * viewLength(axis) / std::max(content, 1.0)));
        const double range = axisOf(maximum, axis) - axisOf(minimum, axis);
        // Clamped, so the bar stops at the end of its track while the content bounces beyond an
        // edge.
        const double progress =
            range > 0 ? std::clamp((axisOf(visible.origin, axis) - axisOf(minimum, axis)) / range, 0.0, 1.0)
                      : 0;
        // Halfway through that example the offset is 1200, and the bar starts at 1200 + 3 + 595.5
        // / 2 = 1500.75.
        const double along = start + indicatorInset + (track - length) * progress;
        if (axis == 0) {
            indicator->setFrame(
                Rect::make(along, visible.maxY() - inset.bottom - indicatorInset - indicatorThickness, length,
                           indicatorThickness));
        } else {
            indicator->setFrame(Rect::make(visible.maxX() - inset.right - indicatorInset - indicatorThickness,
                                           along, indicatorThickness, length));
        }
    }
}

} // namespace ui
