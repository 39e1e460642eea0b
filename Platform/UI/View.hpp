// A rectangle on screen: geometry, look, subviews in z-order, layout, hit testing and touches.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/ContentMode.hpp"
#include "Platform/UI/KeyValueObservation.hpp"
#include "Platform/UI/Layer.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/Responder.hpp"
#include "Platform/UI/TimingFunction.hpp"
#include "Platform/UI/TraitCollection.hpp"
#include "Platform/UI/ViewOwner.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Window;
class GestureRecognizer;
class ConstraintEngine;

// How a view animation block runs.
struct AnimationOptions {
    AnimationCurve curve = AnimationCurve::easeInOut;
    // Animating views take no touches unless this is set.
    bool allowUserInteraction = false;

    bool operator==(const AnimationOptions&) const = default;
};

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    // An intrinsic size component that the view does not have.
    static constexpr double noIntrinsicMetric = -1;

    explicit View(const Rect& frame = {});
    // A view backed by a layer of its own kind.
    View(const Rect& frame, std::shared_ptr<Layer> layer);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // ---- Geometry ----
    Rect frame() const { return layer_->frame(); }
    void setFrame(const Rect& frame);
    Rect bounds() const { return layer_->bounds(); }
    void setBounds(const Rect& bounds);
    Point center() const { return layer_->position(); }
    void setCenter(Point center);
    // Applied about the centre.
    const AffineTransform& transform() const { return layer_->transform(); }
    void setTransform(const AffineTransform& transform);

    // ---- Observation ----
    // Reports every change of the frame or the bounds, whatever made it (code, the constraint solver,
    // scrolling, an animation block's model change), until the returned token ends or the view goes. The
    // frames the solver sets are reported once it has set them all.
    [[nodiscard]] KeyValueObservation observe(ObservedGeometry key, KeyValueObservingOptions options,
                                              KeyValueObservation::Handler handler);
    // The same, ending also when `observer` goes.
    [[nodiscard]] KeyValueObservation observe(ObservedGeometry key, KeyValueObservingOptions options,
                                              std::weak_ptr<const void> observer,
                                              KeyValueObservation::Handler handler);

    // ---- Animation ----
    // Changes that `animations` makes to frame, bounds, center, transform and alpha take effect in the model
    // at once and move on screen over `duration` after `delay`, starting from what is on screen now. The
    // completion runs once on a later turn: `finished` is false when an animation was replaced or removed
    // before its end. A block that animates nothing completes on the next turn, finished.
    static void animate(double duration, double delay, AnimationOptions options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    // What is on screen now (the model while nothing animates).
    LayerState presentation() const { return layer_->presentation(); }

    // ---- Look ----
    // Applies to the view and everything in it.
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double alpha);
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips);
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    // The own tint colour, or the nearest ancestor's, or the window's default.
    Color tintColor() const;
    std::optional<Color> ownTintColor() const { return tintColor_; }
    // Views that hand their tint on to parts of their own extend this.
    virtual void setTintColor(std::optional<Color> color);
    // The appearance the view is shown in: its window's, the default outside a window.
    TraitCollection traitCollection() const;
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    Layer& layer() const { return *layer_; }
    const std::shared_ptr<Layer>& layerPointer() const { return layer_; }

    // ---- Interaction ----
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // While a touch is on this view no other view gets one, and the reverse.
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    // ---- Hierarchy ----
    View* superview() const { return superview_; }
    // Back to front: later subviews draw above earlier ones and are hit first.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const { return window_; }
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;

    // ---- Layout ----
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its subtree now when anything in it asked for layout.
    void layoutIfNeeded();
    // The size the content wants, `noIntrinsicMetric` for a free component.
    virtual Size intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    // The content's size changed: layout that depends on it runs again.
    void invalidateIntrinsicContentSize();
    // The size that best fits the content within `size`; by default the current size.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // The part of the view covered by the window's unsafe edges (status area, home indicator).
    EdgeInsets safeAreaInsets() const;

    // ---- Constraint layout ----
    // Edges, centres and sizes for constraints: `a->anchors().top == b->safeArea().top + 20`.
    LayoutAnchors anchors() { return LayoutAnchors(this, false); }
    // The same inside the safe area.
    LayoutAnchors safeArea() { return LayoutAnchors(this, true); }
    // True: the frame is set in code and constraints treat it as fixed. False: constraints place the view.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesFrame_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    // How strongly the view keeps to its intrinsic size: hugging resists growing, compression resistance
    // resists shrinking (250 and 750 unless set).
    double contentHuggingPriority(LayoutAxis axis) const;
    void setContentHuggingPriority(double priority, LayoutAxis axis);
    double contentCompressionResistancePriority(LayoutAxis axis) const;
    void setContentCompressionResistancePriority(double priority, LayoutAxis axis);
    // The active constraints that name this view.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }

    // ---- Drawing ----
    void setNeedsDisplay() { layer_->setNeedsDisplay(); }
    // Draws the content in bounds coordinates, above the background; must not change state.
    virtual void draw(Canvas& canvas, const Rect& bounds) const;
    // Draws the content's shape for a layer shadow; false when the content has no shape of its own.
    virtual bool drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const;
    // Where `draw` may paint, in bounds coordinates: the bounds unless the content spills past them.
    virtual Rect drawnExtent(const Rect& bounds) const { return bounds; }

    // ---- Coordinates ----
    // Maps bounds coordinates to the window's (or the topmost ancestor's).
    AffineTransform transformToRoot() const;
    // `view` null means the window (root) coordinates.
    Point convert(Point point, const View* to) const;
    Point convertFrom(Point point, const View* from) const;
    Rect convert(const Rect& rect, const View* to) const;
    Rect convertFrom(const Rect& rect, const View* from) const;

    // ---- Hit testing ----
    // The deepest visible, interactive view at the point (in this view's coordinates), or null.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    // Whether the point (in bounds coordinates) counts as inside; subclasses enlarge tap areas here.
    virtual bool pointInside(Point point, const Event* event) const;
    // The mouse wheel or a touchpad asks to move the content under the pointer by `delta` points; true when
    // this view used it (the window offers it to the hit view, then up the superviews).
    virtual bool scrollWheel(Point /*delta*/) { return false; }

    // ---- Gestures ----
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Text focus: only views that can take it (text fields) and are in a window get it.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    Responder* nextResponder() const override;
    // A responder that stands between this view and its superview (the controller that owns it).
    void setOwningResponder(Responder* responder) { owningResponder_ = responder; }
    // The controller whose root view this is; it also stands next in the responder chain.
    ViewOwner* owner() const { return owner_; }
    void setOwner(ViewOwner* owner) { owner_ = owner; }

    // Lays out this subtree where needed; run by the window each frame.
    void layoutSubtreeIfNeeded();

protected:
    // Positions subviews; the default does nothing.
    virtual void layoutSubviews() {}
    virtual void willMoveToSuperview(View* /*superview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* /*window*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* /*subview*/) {}
    virtual void willRemoveSubview(View* /*subview*/) {}
    // The effective tint changed (own, or an ancestor's while this view inherits it).
    virtual void tintColorDidChange() {}
    // The bounds size changed.
    virtual void boundsSizeDidChange() {}
    // The appearance changed: the window's changed, or the view moved to a window with another one.
    virtual void traitCollectionDidChange(const TraitCollection& /*previous*/) {}
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

    void setWindowRecursive(Window* window);

private:
    friend class Window;
    friend class LayoutConstraint;
    friend class ConstraintEngine;
    View* root();
    // Something that constraints depend on changed: the solver runs again before the next layout.
    void constraintsChanged();
    // Solves the constraints of this view's hierarchy when they changed; true when frames moved.
    bool updateConstraintsIfNeeded();
    // Ends the constraints between the subtree and views outside it; true when some stay inside.
    static bool dropConstraintsLeaving(View* subtree);
    void attach(std::shared_ptr<View> view, std::size_t index);
    void detachFromSuperview();
    void markSubtreeNeedsLayout();
    void notifyTintChanged();
    void notifyTraitsChanged(const TraitCollection& previous);
    void geometryChanged(Size oldSize, Point oldCenter);
    struct Geometry {
        Rect frame;
        Rect bounds;
    };
    // The frame and bounds before a change, when anything watches them.
    std::optional<Geometry> observedGeometry() const;
    // Reports the change from `before` to the current values (later, while the solver sets frames).
    void reportGeometry(const std::optional<Geometry>& before);
    void dispatchGeometry(const Geometry& before);
    KeyValueObservation addObservation(std::shared_ptr<KeyValueObservation::Entry> entry);
    // Holds back geometry reports until the outermost batch ends.
    class GeometryReportBatch;
    template <class Apply>
    void changeAnimatably(std::initializer_list<AnimatableProperty> properties, Apply&& apply);

    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::vector<std::weak_ptr<KeyValueObservation::Entry>> observations_;
    // A report of this view waits for the end of a batch.
    bool geometryReportPending_ = false;
    Responder* owningResponder_ = nullptr;
    ViewOwner* owner_ = nullptr;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    ContentMode contentMode_ = ContentMode::scaleToFill;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = true;
    bool translatesFrame_ = true;
    // Set while a solver treats this view's frame as fixed: a new frame must reach it.
    bool pinnedInSolver_ = false;
    bool intrinsicChanged_ = true;
    double hugging_[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
    double compression_[2] = {LayoutPriority::defaultHigh, LayoutPriority::defaultHigh};
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<std::weak_ptr<LayoutConstraint>> referencing_;
    // Held by the root of a hierarchy that has constraints.
    std::unique_ptr<ConstraintEngine> engine_;
};

} // namespace ui
