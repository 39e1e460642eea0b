// A view whose content is larger than itself: the player drags it (with deceleration and bounces at the
// edges) or turns the mouse wheel; code sets the offset, at once or animated.
#pragma once

#include "Platform/UI/PanGestureRecognizer.hpp"
#include "Platform/UI/ScrollMotion.hpp"
#include "Platform/UI/ScrollViewDelegate.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/Window.hpp"

#include <array>
#include <memory>
#include <optional>

namespace ui {

class ScrollView : public View {
public:
    // Whether the safe area adds to the content inset.
    enum class ContentInsetAdjustment {
        // Along the axes that scroll, the parts of the view under the screen's unsafe edges.
        automatic,
        never
    };

    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    // The point of the content at the view's top left: the bounds origin.
    Point contentOffset() const { return bounds().origin; }
    // Animated offsets move on the window's clock; out of a window they apply at once.
    void setContentOffset(Point offset, bool animated = false);

    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    ContentInsetAdjustment contentInsetAdjustmentBehavior() const { return adjustment_; }
    void setContentInsetAdjustmentBehavior(ContentInsetAdjustment behavior);
    // The content inset with the safe area added as the adjustment behaviour says.
    EdgeInsets adjustedContentInset() const;
    // The range the content rests in.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    // Whether a drag may pull the content past its edges, which then springs back.
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Drags (and bounces) along an axis even when the content fits.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool always) { alwaysBounceVertical_ = always; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool always) { alwaysBounceHorizontal_ = always; }
    // Thin bars along the right and bottom edges that show where the offset is while it moves.
    bool showsVerticalScrollIndicator() const { return showsIndicators_[1]; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return showsIndicators_[0]; }
    void setShowsHorizontalScrollIndicator(bool shows);

    // A finger is moving the content.
    bool isDragging() const { return dragging_; }
    // The content moves on by itself after a drag (slowing down or bouncing back).
    bool isDecelerating() const { return motionRunning() && !animatingOffset_; }

    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    PanGestureRecognizer& panGestureRecognizer() const { return *pan_; }

    bool scrollWheel(Point delta) override;

protected:
    // The offset changed; the delegate hears of it after this.
    virtual void contentOffsetDidChange() {}
    // The adjusted content inset changed (content inset, safe area or the adjustment behaviour).
    virtual void adjustedContentInsetDidChange() {}
    void layoutSubviews() override;
    void didMoveToWindow() override;
    // Places the scroll indicators (when showing) above everything else in the view.
    void placeIndicators();

private:
    // Along x (0) or y (1): whether the content can move.
    bool scrollsAlong(int axis) const;
    double viewLength(int axis) const;
    void applyOffset(Point offset);
    void handlePan(PanGestureRecognizer& pan);
    void startMotion(const ScrollMotion& x, const ScrollMotion& y, bool animation);
    void stopMotion();
    // Jumps to where a running motion would come to rest.
    void finishMotion();
    void step(double now);
    bool motionRunning() const { return frameObserver_ != nullptr; }
    void checkAdjustedInset();
    // Shows the indicators of the axes that scroll, until a moment after the content last moved.
    void showIndicators();
    void hideIndicators();

    Size contentSize_;
    EdgeInsets contentInset_;
    ContentInsetAdjustment adjustment_ = ContentInsetAdjustment::automatic;
    std::optional<EdgeInsets> lastAdjustedInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    std::array<bool, 2> showsIndicators_{true, true};
    bool dragging_ = false;
    // The unbounded offset a drag has reached, before the rubber band.
    Point dragStart_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;

    std::array<ScrollMotion, 2> motions_;
    double motionStart_ = 0;
    bool animatingOffset_ = false;
    Window::FrameObserver frameObserver_;
    std::array<std::shared_ptr<View>, 2> indicators_;
    platform::TimerHandle indicatorTimer_;
};

} // namespace ui
