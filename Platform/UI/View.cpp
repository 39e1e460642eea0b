/*
 * Keeps a tree of views in step with a matching tree of layers and carries geometry, window, tint,
 * layout and touch handling through it. Geometry and opacity setters write the layer through
 * changeAnimatably(), which adds animations while a block from animate() runs on the thread; the
 * geometry setters then report to observers. attach() and removeFromSuperview() change both trees
 * and pass the new window down. layoutIfNeeded() solves constraints at the root, then lays out the
 * marked branches. Hooks and handlers may reshape the tree, so code that calls them often walks a
 * copy of the list and holds a reference to its own view.
 */
#include "Platform/UI/View.hpp"

#include "Platform/UI/ConstraintEngine.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/MediaTime.hpp"
#include "Platform/UI/ViewAnimationGroup.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// The animation block being run on this thread, if any: setters inside it animate.
struct AnimationContext {
    // After the commit of the turn that declared the block.
    double delay = 0;
    double duration = 0;
    TimingFunction timingFunction;
    bool allowsUserInteraction = false;
    // Shared by the animations the block adds; it carries the block's completion.
    std::shared_ptr<ViewAnimationGroup> group;
};

// Points at a context on the stack of animate(), so it is valid only while the block runs. Null
// means that setters change the view without animating.
thread_local AnimationContext* currentAnimation = nullptr;

} // namespace

void View::animate(double duration, double delay, AnimationOptions options,
                   const std::function<void()>& animations, std::function<void(bool finished)> completion) {
    auto loop = platform::RunLoop::main();
    // Negative times count as zero. A duration of 0 with a delay of 0.5 still takes the timed path
    // below; only zero for both applies at once.
    duration = std::max(0.0, duration);
    delay = std::max(0.0, delay);
    // Without a loop to time them, or without any time to take, the changes simply apply.
    if (!loop || (duration == 0 && delay == 0)) {
        // The outer context is taken away, so an untimed block nested in a timed one does not pick
        // up the outer block's animation.
        AnimationContext* outer = std::exchange(currentAnimation, nullptr);
        if (animations) {
            animations();
        }
        currentAnimation = outer;
        if (completion) {
            if (loop) {
                // With a loop the completion is handed to it rather than called from here; without
                // one there is nothing to post to, so it is called directly.
                loop->post([completion = std::move(completion)] { completion(true); });
            } else {
                completion(true);
            }
        }
        return;
    }
    AnimationContext context;
    // The block's animations begin when this turn is committed, like the wait for their end.
    context.delay = delay;
    context.duration = duration;
    context.timingFunction = TimingFunction::forCurve(options.curve);
    context.allowsUserInteraction = options.allowUserInteraction;
    context.group = std::make_shared<ViewAnimationGroup>(std::move(completion), loop);
    // Blocks may nest: the inner one uses its own timing, and the outer context is put back once
    // it has run.
    AnimationContext* outer = std::exchange(currentAnimation, &context);
    if (animations) {
        animations();
    }
    currentAnimation = outer;
    // Started after the block, when its animations have joined the group. A delay of 0.2 and a
    // duration of 0.3 give 0.5.
    context.group->start(delay + duration);
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool finished)> completion) {
    animate(duration, 0, {}, animations, std::move(completion));
}

// Applies a change to the layer's model, then compares the model before and after for each listed
// property. A property that differs gets an animation inside a block, or loses its running one
// outside a block. One that kept its value is left alone, with any animation it has.
template <class Apply>
void View::changeAnimatably(std::initializer_list<AnimatableProperty> properties, Apply&& apply) {
    AnimationContext* context = currentAnimation;
    // With no block and no running animations there is nothing to add or cancel, so the copies and
    // comparisons are skipped.
    if (!context && !layer_->hasAnimations()) {
        apply();
        return;
    }
    // Both states must be read before apply(). An animation starts from what is on screen, not
    // from the model: if opacity is on its way from 0 to 1, shows 0.4 and is set to 0, the new
    // animation runs from 0.4 to 0 without a jump.
    const LayerState onScreen = layer_->presentation();
    const LayerState before = layer_->model();
    apply();
    const LayerState& after = layer_->model();
    for (const auto property : properties) {
        const PropertyValue to = LayerAnimations::valueOf(after, property);
        if (LayerAnimations::valueOf(before, property) == to) {
            continue;
        }
        if (!context) {
            // Set without animation: it shows at once.
            layer_->removePropertyAnimation(property);
            continue;
        }
        PropertyAnimation animation;
        animation.property = property;
        animation.from = LayerAnimations::valueOf(onScreen, property);
        animation.to = to;
        animation.delay = context->delay;
        animation.duration = context->duration;
        animation.timingFunction = context->timingFunction;
        animation.allowsUserInteraction = context->allowsUserInteraction;
        animation.group = context->group;
        context->group->memberAdded(layer_);
        layer_->addPropertyAnimation(std::move(animation));
    }
}

View::View(const Rect& frame) : View(frame, Layer::make()) {}

// A null layer is replaced with a new one, so the other methods can use layer_ without a check.
View::View(const Rect& frame, std::shared_ptr<Layer> layer)
    : layer_(layer ? std::move(layer) : Layer::make()) {
    // A plain back pointer that owns nothing; the destructor clears it, since the layer may be
    // held elsewhere and live longer.
    layer_->view_ = this;
    layer_->setFrame(frame);
}

View::~View() {
    // The solver was built on this view as its root, so it goes first, while the tree below is
    // still whole.
    engine_.reset();
    // Constraints that name this view end with it; the other views stop holding them.
    const auto referencing = std::move(referencing_);
    for (const auto& weak : referencing) {
        if (auto constraint = weak.lock()) {
            constraint->forget(this);
        }
    }
    layer_->view_ = nullptr;
    // Subviews held elsewhere outlive this view, so their pointers to it and their layers' links
    // are cut here.
    for (auto& subview : subviews_) {
        subview->superview_ = nullptr;
        subview->window_ = nullptr;
        subview->layer_->superlayer_ = nullptr;
        auto& sublayers = layer_->sublayers_;
        sublayers.erase(std::remove(sublayers.begin(), sublayers.end(), subview->layer_), sublayers.end());
    }
    // A recognizer may also be held elsewhere; it must not keep pointing at a view that is gone.
    for (auto& recognizer : recognizers_) {
        recognizer->view_ = nullptr;
    }
}

// Takes the values from before a change that has already been made. A move alone asks for no
// layout, because subviews are placed relative to the bounds; only a new size does. The solver is
// told of either, but only when it has this view pinned.
void View::geometryChanged(Size oldSize, Point oldCenter) {
    if (pinnedInSolver_ && (bounds().size != oldSize || center() != oldCenter)) {
        constraintsChanged();
    }
    if (bounds().size != oldSize) {
        setNeedsLayout();
        boundsSizeDidChange();
    }
}

void View::setFrame(const Rect& frame) {
    // The old geometry is read before the change, and the report goes out last, so that handlers
    // run when the layout and constraint marks are already set.
    const auto watched = observedGeometry();
    const Size old = bounds().size;
    const Point oldCenter = center();
    // A frame is stored as a position and bounds, so those are the two properties that may
    // animate.
    changeAnimatably({AnimatableProperty::position, AnimatableProperty::bounds},
                     [&] { layer_->setFrame(frame); });
    geometryChanged(old, oldCenter);
    reportGeometry(watched);
}

void View::setBounds(const Rect& bounds) {
    const auto watched = observedGeometry();
    const Size old = this->bounds().size;
    changeAnimatably({AnimatableProperty::bounds}, [&] { layer_->setBounds(bounds); });
    // The current center is passed as the old one, so only a change of size counts here.
    geometryChanged(old, center());
    reportGeometry(watched);
}

void View::setCenter(Point center) {
    if (center == this->center()) {
        return;
    }
    const auto watched = observedGeometry();
    changeAnimatably({AnimatableProperty::position}, [&] { layer_->setPosition(center); });
    // A move cannot change the size, so the solver is told directly and no layout is asked for.
    if (pinnedInSolver_) {
        constraintsChanged();
    }
    reportGeometry(watched);
}

// Asks for neither layout nor a new solve; observers hear of it only if the frame or the bounds
// came out different.
void View::setTransform(const AffineTransform& transform) {
    const auto watched = observedGeometry();
    changeAnimatably({AnimatableProperty::transform}, [&] { layer_->setTransform(transform); });
    reportGeometry(watched);
}

void View::setAlpha(double alpha) {
    changeAnimatably({AnimatableProperty::opacity}, [&] { layer_->setOpacity(alpha); });
}

// Goes straight to the layer and not through changeAnimatably(), so an animation block adds no
// animation for it. The same holds for clipping and the background color below.
void View::setHidden(bool hidden) {
    layer_->setHidden(hidden);
}

void View::setClipsToBounds(bool clips) {
    layer_->setMasksToBounds(clips);
}

void View::setBackgroundColor(std::optional<Color> color) {
    // The optional is kept as given, so an unset color can still be told from a clear one, though
    // the layer gets clear for both.
    backgroundColor_ = color;
    layer_->setBackgroundColor(color.value_or(Color::clear()));
}

// The nearest view with a color of its own decides, starting with this one; if none up to the root
// has one, the default blue is used.
Color View::tintColor() const {
    for (const View* view = this; view; view = view->superview_) {
        if (view->tintColor_) {
            return *view->tintColor_;
        }
    }
    return Color::rgb255(0, 122, 255);
}

void View::setTintColor(std::optional<Color> color) {
    if (color == tintColor_) {
        return;
    }
    tintColor_ = color;
    notifyTintChanged();
}

// Walks down the views that inherit their tint and stops at a subview with its own color, as
// nothing changes for it or below it.
void View::notifyTintChanged() {
    tintColorDidChange();
    setNeedsDisplay();
    // A copy, because tintColorDidChange() in a subclass may add or remove subviews.
    const auto children = subviews_;
    for (const auto& subview : children) {
        if (!subview->tintColor_) {
            subview->notifyTintChanged();
        }
    }
}

void View::setContentMode(ContentMode mode) {
    if (mode == contentMode_) {
        return;
    }
    contentMode_ = mode;
    setNeedsDisplay();
}

// ---- Observation ----

// Reports held back while the solver writes its frames: a handler that lays out or reshapes the hierarchy
// must not run in the middle of that.
class View::GeometryReportBatch {
public:
    static void begin() { ++depth_; }
    static void end() {
        // Batches may nest; only the outermost end sends the reports.
        if (--depth_ > 0) {
            return;
        }
        // Reports made by the handlers below are new ones and go out at once.
        auto pending = std::exchange(pending_, {});
        for (const auto& [weak, before] : pending) {
            if (auto view = weak.lock()) {
                // Cleared before the handlers run, so that a batch begun by one of them can hold
                // this view again.
                view->geometryReportPending_ = false;
                view->dispatchGeometry(before);
            }
        }
    }
    static bool isHolding() { return depth_ > 0; }
    // Keeps one report per view however often its frame is written. If x goes from 0 to 10 to 20
    // in a batch, observers hear of one change, from 0 to 20; if it returns to 0,
    // dispatchGeometry() finds no difference and sends nothing.
    static void hold(View& view, const Geometry& before) {
        // The first value before the batch is what the report compares with.
        if (!view.geometryReportPending_) {
            view.geometryReportPending_ = true;
            pending_.push_back({view.weak_from_this(), before});
        }
    }

private:
    static thread_local int depth_;
    static thread_local std::vector<std::pair<std::weak_ptr<View>, Geometry>> pending_;
};

thread_local int View::GeometryReportBatch::depth_ = 0;
thread_local std::vector<std::pair<std::weak_ptr<View>, View::Geometry>> View::GeometryReportBatch::pending_;

// The view keeps only a weak reference to the entry, and the returned object holds it: the watch
// ends once nothing holds the entry any more.
KeyValueObservation View::observe(ObservedGeometry key, KeyValueObservingOptions options,
                                  KeyValueObservation::Handler handler) {
    auto entry = std::make_shared<KeyValueObservation::Entry>();
    entry->key = key;
    entry->options = options;
    entry->handler = std::move(handler);
    return addObservation(std::move(entry));
}

// As above, but the watch also ends when the observer is gone, even if the returned object is
// still held.
KeyValueObservation View::observe(ObservedGeometry key, KeyValueObservingOptions options,
                                  std::weak_ptr<const void> observer, KeyValueObservation::Handler handler) {
    auto entry = std::make_shared<KeyValueObservation::Entry>();
    entry->key = key;
    entry->options = options;
    entry->handler = std::move(handler);
    entry->observer = std::move(observer);
    return addObservation(std::move(entry));
}

KeyValueObservation View::addObservation(std::shared_ptr<KeyValueObservation::Entry> entry) {
    entry->view = weak_from_this();
    std::erase_if(observations_, [](const auto& weak) { return weak.expired(); });
    observations_.push_back(entry);
    if (entry->options.initial && entry->handler && !entry->observerGone()) {
        // Keeps the view alive should the handler drop the last other reference to it.
        auto self = weak_from_this().lock();
        KeyValueChange change;
        change.isInitial = true;
        if (entry->options.newValue) {
            change.newValue = entry->key == ObservedGeometry::frame ? frame() : bounds();
        }
        // A copy: the handler may end the watch it belongs to.
        auto handler = entry->handler;
        handler(*this, change);
    }
    return KeyValueObservation(std::move(entry));
}

// Without watches this gives nothing, which makes reportGeometry() return at once and spares an
// unwatched view the comparison.
std::optional<View::Geometry> View::observedGeometry() const {
    if (observations_.empty()) {
        return std::nullopt;
    }
    return Geometry{frame(), bounds()};
}

void View::reportGeometry(const std::optional<Geometry>& before) {
    if (!before) {
        return;
    }
    if (GeometryReportBatch::isHolding()) {
        GeometryReportBatch::hold(*this, *before);
        return;
    }
    dispatchGeometry(*before);
}

void View::dispatchGeometry(const Geometry& before) {
    // Read once, so each handler gets the values of this change even if an earlier handler moves
    // the view again; that move sends its own report.
    const Rect frameNow = frame(), boundsNow = bounds();
    const bool frameChanged = frameNow != before.frame, boundsChanged = boundsNow != before.bounds;
    if (!frameChanged && !boundsChanged) {
        return;
    }
    auto self = weak_from_this().lock();
    std::erase_if(observations_, [](const auto& weak) {
        auto entry = weak.lock();
        return !entry || entry->observerGone();
    });
    // A copy of the weak references: handlers may add or end watches while the loop runs. A watch
    // added now first hears of the next change.
    const auto watching = observations_;
    for (const auto& weak : watching) {
        // Checked again for each: an earlier handler may have ended this watch or let its observer go.
        auto entry = weak.lock();
        if (!entry || entry->observerGone() || !entry->handler) {
            continue;
        }
        const bool isFrame = entry->key == ObservedGeometry::frame;
        if (!(isFrame ? frameChanged : boundsChanged)) {
            continue;
        }
        KeyValueChange change;
        if (entry->options.oldValue) {
            change.oldValue = isFrame ? before.frame : before.bounds;
        }
        if (entry->options.newValue) {
            change.newValue = isFrame ? frameNow : boundsNow;
        }
        auto handler = entry->handler;
        // The strong reference is let go before the call, so a handler that ends its own watch
        // really frees the entry.
        entry.reset();
        handler(*this, change);
    }
}

// ---- Hierarchy ----

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) {
            return true;
        }
    }
    return false;
}

// Subviews are ordered from back to front, so the index past the last one puts the view in front.
void View::addSubview(std::shared_ptr<View> view) {
    attach(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    attach(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    // If the sibling is not a subview here, found is the end and the view goes in front of the
    // others.
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    attach(std::move(view), static_cast<std::size_t>(found - subviews_.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    const auto index = static_cast<std::size_t>(found - subviews_.begin());
    // At the end there is nothing to step past, so one is added only for a sibling that was found.
    attach(std::move(view), found == subviews_.end() ? index : index + 1);
}

void View::bringSubviewToFront(const View* view) {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (found == subviews_.end()) {
        return;
    }
    // Holds the view while it is out of the list; the erased entry may have been the last
    // reference.
    auto held = *found;
    subviews_.erase(found);
    subviews_.push_back(held);
    layer_->addSublayer(held->layer_);
}

void View::sendSubviewToBack(const View* view) {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (found == subviews_.end()) {
        return;
    }
    auto held = *found;
    subviews_.erase(found);
    subviews_.insert(subviews_.begin(), held);
    layer_->insertSublayer(held->layer_, 0);
}

// Adds a view or moves it within this one. The index counts positions in the list as it stands
// before the call. Hooks, window, tint and layout are handled only for a view that comes from
// elsewhere; a reorder changes just the two lists.
void View::attach(std::shared_ptr<View> view, std::size_t index) {
    // A view cannot hold itself or one of its ancestors.
    if (!view || isDescendantOf(view.get())) {
        return;
    }
    if (view->superview_ == this) {
        auto found = std::find(subviews_.begin(), subviews_.end(), view);
        const auto current = static_cast<std::size_t>(found - subviews_.begin());
        // Both indexes leave the view where it is: in A, B, C, putting B at 1 or before C at 2
        // changes nothing.
        if (index == current || index == current + 1) {
            return;
        }
        subviews_.erase(found);
        // Taking the view out shifts the later ones down. Moving A to index 2 in A, B, C first
        // leaves B, C, so the index becomes 1 and the result is B, A, C.
        if (current < index) {
            --index;
        }
    } else {
        view->willMoveToSuperview(this);
        // The view's constraints join this hierarchy's solver.
        if (view->engine_) {
            // constraintsChanged() looks for the solver at the root, so a view that stops being a
            // root gives up its own. The solver here is only marked; the solving waits for the
            // next layout.
            view->engine_.reset();
            constraintsChanged();
        }
        if (View* old = view->superview_) {
            old->willRemoveSubview(view.get());
            // The old window is left in place here, so a move within one window sends no window
            // hooks.
            view->detachFromSuperview();
            old->setNeedsLayout();
        }
    }
    // Caps an index past the end, and one that no longer fits because a hook above removed
    // subviews.
    index = std::min(index, subviews_.size());
    const bool moved = view->superview_ != this;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (index + 1 < subviews_.size()) {
        // Placed by the next sibling's layer and not by the index, so the order holds whatever
        // other sublayers there are.
        layer_->insertSublayerBelow(view->layer_, subviews_[index + 1]->layer_.get());
    } else {
        layer_->addSublayer(view->layer_);
    }
    if (!moved) {
        return;
    }
    view->superview_ = this;
    view->setWindowRecursive(window_);
    // Marks set before the view joined went no further than its old ancestors; the new ones must
    // learn of them, or layout could pass this branch by.
    if (view->needsLayout_ || view->subtreeNeedsLayout_) {
        view->markSubtreeNeedsLayout();
    }
    // A view without its own color inherits from its new ancestors, so its tint may have changed.
    if (!view->tintColor_) {
        view->notifyTintChanged();
    }
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
}

// Cuts the links to the superview in both trees and nothing more: the callers see to hooks,
// window, constraints and layout.
void View::detachFromSuperview() {
    View* parent = superview_;
    if (!parent) {
        return;
    }
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    auto& siblings = parent->subviews_;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& v) { return v.get() == this; });
    if (found != siblings.end()) {
        siblings.erase(found);
    }
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) {
        return;
    }
    // The superview may hold the last reference; keep this view alive until it has left.
    auto self = weak_from_this().lock();
    willMoveToSuperview(nullptr);
    parent->willRemoveSubview(this);
    // Constraints tying this subtree to views outside it end; those inside it stay with it.
    const bool keeps = dropConstraintsLeaving(this);
    detachFromSuperview();
    if (keeps) {
        // The view is a root by now, so the constraints it keeps get a solver of its own.
        constraintsChanged();
    }
    setWindowRecursive(nullptr);
    if (!tintColor_) {
        notifyTintChanged();
    }
    didMoveToSuperview();
    parent->setNeedsLayout();
}

// Moves a whole branch to another window, or out of one when null. The hooks before the change run
// from the top down; didMoveToWindow() runs after the subviews have moved, so from the bottom up.
// A view already in that window stops the descent, which also keeps a move within a window silent.
void View::setWindowRecursive(Window* window) {
    if (window_ == window) {
        return;
    }
    auto self = weak_from_this().lock();
    // Read before window_ changes, since the traits come from the window; they are compared once
    // the branch has moved.
    const TraitCollection previous = traitCollection();
    if (owner_) {
        owner_->ownedViewWillMoveToWindow(window);
    }
    willMoveToWindow(window);
    if (window_) {
        window_->viewWillLeaveWindow(this);
    }
    window_ = window;
    layer_->notifyWindowChanged();
    const auto children = subviews_;
    for (const auto& subview : children) {
        subview->setWindowRecursive(window);
    }
    didMoveToWindow();
    if (owner_) {
        owner_->ownedViewDidMoveToWindow(window);
    }
    if (traitCollection() != previous) {
        traitCollectionDidChange(previous);
    }
}

TraitCollection View::traitCollection() const {
    return window_ ? window_->traitCollection_ : TraitCollection{};
}

void View::notifyTraitsChanged(const TraitCollection& previous) {
    traitCollectionDidChange(previous);
    const auto children = subviews_;
    for (const auto& subview : children) {
        subview->notifyTraitsChanged(previous);
    }
}

// ---- Layout ----

void View::markSubtreeNeedsLayout() {
    // Stops at the first marked ancestor, counting on those above it being marked too. This keeps
    // repeated requests cheap, and attach() has to keep the rule when it joins two trees.
    for (View* view = superview_; view && !view->subtreeNeedsLayout_; view = view->superview_) {
        view->subtreeNeedsLayout_ = true;
    }
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    markSubtreeNeedsLayout();
}

void View::layoutSubtreeIfNeeded() {
    if (!needsLayout_ && !subtreeNeedsLayout_) {
        return;
    }
    auto self = weak_from_this().lock();
    // Both marks are cleared before the work they stand for, so a request made during layout is
    // not lost but leads to another pass.
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        if (owner_) {
            owner_->ownedViewWillLayoutSubviews();
        }
        layoutSubviews();
        if (owner_) {
            owner_->ownedViewDidLayoutSubviews();
        }
    }
    const auto children = subviews_;
    for (const auto& subview : children) {
        // The loop walks a copy, and an earlier sibling's layout may have moved this subview
        // elsewhere.
        if (subview->superview_ == this) {
            subview->layoutSubtreeIfNeeded();
        }
    }
}

void View::layoutIfNeeded() {
    auto self = weak_from_this().lock();
    // A layout that asks for more layout gets a few more passes, never an endless loop.
    constexpr int maxPasses = 8;
    // A pass that finds no marks after solving ends the loop, so a layout that settles at once
    // runs one time. After 8 passes any marks left wait for the next call.
    for (int pass = 0; pass < maxPasses; ++pass) {
        // Constraints are solved for the whole hierarchy first; the frames they set lay their views out.
        root()->updateConstraintsIfNeeded();
        if (!needsLayout_ && !subtreeNeedsLayout_) {
            break;
        }
        layoutSubtreeIfNeeded();
    }
}

View* View::root() {
    View* view = this;
    while (view->superview_) {
        view = view->superview_;
    }
    return view;
}

// One solver serves a whole tree and sits at its root, made on first need. This only marks it, so
// many changes in a row cost one solve.
void View::constraintsChanged() {
    View* top = root();
    if (!top->engine_) {
        top->engine_ = std::make_unique<ConstraintEngine>(*top);
    }
    top->engine_->markDirty();
}

bool View::updateConstraintsIfNeeded() {
    // A report's handler may change the hierarchy, this view's place in it included.
    auto self = weak_from_this().lock();
    bool moved = false;
    constexpr int maxRounds = 4;
    // engine_ is tested anew each round, as a handler may put this view into another tree, which
    // drops its solver.
    for (int round = 0; round < maxRounds && engine_ && engine_->isDirty(); ++round) {
        GeometryReportBatch::begin();
        // The update comes first in the condition: the other way round, it would be skipped once
        // moved is true.
        moved = engine_->update() || moved;
        GeometryReportBatch::end();
    }
    return moved;
}

bool View::dropConstraintsLeaving(View* subtree) {
    // The list grows while it is walked, so it is read by index; an iterator would not survive
    // push_back().
    std::vector<View*> views{subtree};
    for (std::size_t i = 0; i < views.size(); ++i) {
        for (const auto& child : views[i]->subviews_) {
            views.push_back(child.get());
        }
    }
    bool keeps = false;
    for (View* view : views) {
        // A copy, because deactivating a constraint may change the view's own list.
        const auto constraints = view->constraints_;
        for (const auto& constraint : constraints) {
            View* a = constraint->first().view;
            View* b = constraint->second().anchor ? constraint->second().anchor->view : nullptr;
            // A side without a view counts as inside: a constraint that sets a width to a constant
            // stays, while one to the edge of an outside view ends.
            const bool inside = (!a || a->isDescendantOf(subtree)) && (!b || b->isDescendantOf(subtree));
            if (inside) {
                keeps = true;
            } else {
                constraint->setActive(false);
            }
        }
    }
    return keeps;
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translates == translatesFrame_) {
        return;
    }
    translatesFrame_ = translates;
    constraintsChanged();
}

namespace {

// The one of a pair of per-axis values that belongs to the axis.
template <typename T>
T& forAxis(T (&values)[2], LayoutAxis axis) {
    // Returns a reference, so the setters below can store through it.
    return values[axis == LayoutAxis::horizontal ? 0 : 1];
}

// Keeps a priority within its range; false when the value already was that.
bool storePriority(double& value, double priority) {
    // A priority of 0 is stored as 1. If 1 was there already, the result is false and no new solve
    // is asked for.
    priority = std::clamp(priority, 1.0, LayoutPriority::required);
    if (priority == value) {
        return false;
    }
    value = priority;
    return true;
}

} // namespace

double View::contentHuggingPriority(LayoutAxis axis) const {
    return forAxis(hugging_, axis);
}

void View::setContentHuggingPriority(double priority, LayoutAxis axis) {
    if (storePriority(forAxis(hugging_, axis), priority)) {
        // The flag is set even when translatesFrame_ is on, but then no solve is asked for.
        intrinsicChanged_ = true;
        if (!translatesFrame_) {
            constraintsChanged();
        }
    }
}

double View::contentCompressionResistancePriority(LayoutAxis axis) const {
    return forAxis(compression_, axis);
}

void View::setContentCompressionResistancePriority(double priority, LayoutAxis axis) {
    if (storePriority(forAxis(compression_, axis), priority)) {
        intrinsicChanged_ = true;
        if (!translatesFrame_) {
            constraintsChanged();
        }
    }
}

void View::invalidateIntrinsicContentSize() {
    intrinsicChanged_ = true;
    if (!translatesFrame_) {
        constraintsChanged();
    }
    setNeedsLayout();
    // The superview may have placed this view by its old size, so it lays out again too.
    if (superview_) {
        superview_->setNeedsLayout();
    }
}

// By default the current size fits, so sizeToFit() keeps the size unless a subclass answers
// otherwise.
Size View::sizeThatFits(Size /*size*/) const {
    return bounds().size;
}

void View::sizeToFit() {
    const Size size = sizeThatFits(bounds().size);
    setFrame({frame().origin, size});
}

EdgeInsets View::safeAreaInsets() const {
    if (!window_) {
        return {};
    }
    const EdgeInsets screen = window_->screenSafeAreaInsets();
    const Rect windowBounds = window_->bounds();
    const Rect mine = convert(bounds(), nullptr);
    const double height = bounds().height(), width = bounds().width();
    EdgeInsets insets;
    // Each inset is how far the screen's unsafe strip reaches into this view. With a window
    // starting at 0 and a top strip of 44, a view at y 20 gets 24; one at y 100 gets -56, held at
    // 0. No inset exceeds the view's own extent.
    insets.top = std::clamp(windowBounds.minY() + screen.top - mine.minY(), 0.0, height);
    insets.bottom = std::clamp(mine.maxY() - (windowBounds.maxY() - screen.bottom), 0.0, height);
    insets.left = std::clamp(windowBounds.minX() + screen.left - mine.minX(), 0.0, width);
    insets.right = std::clamp(mine.maxX() - (windowBounds.maxX() - screen.right), 0.0, width);
    return insets;
}

// ---- Drawing ----

void View::draw(Canvas& /*canvas*/, const Rect& /*bounds*/) const {}

bool View::drawShadowShape(Canvas& /*canvas*/, const Rect& /*bounds*/, const Color& /*color*/,
                           double /*blur*/) const {
    return false;
}

// ---- Coordinates ----

AffineTransform View::transformToRoot() const {
    AffineTransform transform;
    // Ends at the root without applying the root's own transform, so the result is in the root's
    // coordinates.
    for (const View* view = this; view->superview_; view = view->superview_) {
        transform = transform.concatenating(view->layer_->model().toSuperlayer());
    }
    return transform;
}

Point View::convert(Point point, const View* to) const {
    const Point root = transformToRoot().apply(point);
    if (!to) {
        return root;
    }
    // A transform without an inverse, such as a scale of 0, is treated as identity, which gives
    // the point back in the root's coordinates.
    return to->transformToRoot().inverted().value_or(AffineTransform{}).apply(root);
}

Point View::convertFrom(Point point, const View* from) const {
    // Without a view to convert from, the point is taken to be in the root's coordinates already.
    const Point root = from ? from->transformToRoot().apply(point) : point;
    return transformToRoot().inverted().value_or(AffineTransform{}).apply(root);
}

Rect View::convert(const Rect& rect, const View* to) const {
    AffineTransform t = transformToRoot();
    if (to) {
        t = t.concatenating(to->transformToRoot().inverted().value_or(AffineTransform{}));
    }
    return t.apply(rect);
}

Rect View::convertFrom(const Rect& rect, const View* from) const {
    AffineTransform t = from ? from->transformToRoot() : AffineTransform{};
    t = t.concatenating(transformToRoot().inverted().value_or(AffineTransform{}));
    return t.apply(rect);
}

// ---- Hit testing ----

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    // A view this close to transparent counts as hidden, and its subviews are passed over with it.
    if (!userInteractionEnabled_ || isHidden() || alpha() < 0.01 || layer_->blocksUserInteraction()) {
        return nullptr;
    }
    // A point outside this view never reaches its subviews, even where they stick out of it.
    if (!pointInside(point, event)) {
        return nullptr;
    }
    // From the last to the first, so that the view drawn in front is asked before those behind it.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto inverse = (*it)->layer_->model().toSuperlayer().inverted();
        if (!inverse) {
            // A subview scaled to nothing covers no point that could be hit.
            continue;
        }
        if (auto hit = (*it)->hitTest(inverse->apply(point), event)) {
            return hit;
        }
    }
    // The view must be owned by a shared_ptr, or shared_from_this() throws.
    return shared_from_this();
}

bool View::pointInside(Point point, const Event* /*event*/) const {
    return bounds().contains(point);
}

// ---- Gestures ----

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer || recognizer->view_ == this) {
        return;
    }
    // A recognizer serves one view at a time, so it leaves the old one first; the parameter keeps
    // it alive in between.
    if (recognizer->view_) {
        recognizer->view_->removeGestureRecognizer(recognizer.get());
    }
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto found = std::find_if(recognizers_.begin(), recognizers_.end(),
                              [&](const auto& r) { return r.get() == recognizer; });
    if (found == recognizers_.end()) {
        return;
    }
    (*found)->view_ = nullptr;
    // Its back pointer is cleared before this, as erasing may destroy the recognizer.
    recognizers_.erase(found);
}

bool View::becomeFirstResponder() {
    if (!window_ || !canBecomeFirstResponder()) {
        return false;
    }
    return window_->makeFirstResponder(this);
}

bool View::resignFirstResponder() {
    if (!isFirstResponder()) {
        // A view that is not the first responder has nothing to give up, which counts as success.
        return true;
    }
    // isFirstResponder() is true only inside a window, so window_ is set here.
    return window_->makeFirstResponder(nullptr);
}

bool View::isFirstResponder() const {
    return window_ && window_->firstResponder() == this;
}

// The owner comes before the superview, so an event passes through it on the way up. At a root
// without either owner the result is null and the chain ends.
Responder* View::nextResponder() const {
    if (owner_) {
        return owner_;
    }
    if (owningResponder_) {
        return owningResponder_;
    }
    return superview_;
}

} // namespace ui
