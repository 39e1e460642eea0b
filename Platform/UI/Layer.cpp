/*
 * Keeps a tree of layers whose stored values can be overlaid by animations, and draws that tree
 * into a canvas. Property setters go through change(), which marks areas in root coordinates and
 * passes them to the host at the top of the tree. Drawing reads presentation() and goes from a
 * layer to its sublayers, and rememberDrawnAreas() records where layers landed so that a later
 * setNeedsDisplay() also covers the old place. The sublayer list owns its layers while the link
 * upwards is a raw pointer, so both must be changed together.
 */
#include "Platform/UI/Layer.hpp"

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/NullCanvas.hpp"
#include "Platform/UI/MediaTime.hpp"
#include "Platform/UI/View.hpp"

#include <algorithm>
#include <typeinfo>

namespace ui {

namespace {

// Notes whether anything is drawn into it: a layer's own content, drawn into it, says whether it has any.
class DrawingProbe final : public NullCanvas {
public:
    // Goes from false to true and is not set back, so a probe answers for one drawing.
    bool drew = false;

    void beginGroup(const Rect&, double) override { drew = true; }
    void fillRect(const Rect&, const Color&) override { drew = true; }
    void fillRoundedRect(const Rect&, double, const Color&) override { drew = true; }
    void strokeRoundedRect(const Rect&, double, double, const Color&) override { drew = true; }
    void fillBlurredRoundedRect(const Rect&, double, double, const Color&) override { drew = true; }
    void drawRaster(const RasterSource&, const Rect&, std::optional<Size>, const ImageDrawOptions&) override {
        drew = true;
    }
    void drawNineSlice(const RasterSource&, Size, const EdgeInsets&, const Rect&,
                       const ImageDrawOptions&) override {
        drew = true;
    }
    void drawRasterShadow(const RasterSource&, const Rect&, double, const Color&) override { drew = true; }
    void drawScaled(const ScaledRasterSource&, const Point&, const Color&) override { drew = true; }
};

// Only a background colour filling the bounds: no rounded corners, border or shadow of its own.
bool hasPlainBackground(const LayerState& state) {
    // A border or shadow whose colour is fully transparent counts as absent, since neither would
    // be painted.
    return state.backgroundColor.alpha > 0 && state.cornerRadius <= 0 &&
           !(state.borderWidth > 0 && state.borderColor.alpha > 0) &&
           !(state.shadowOpacity > 0 && state.shadowColor.alpha > 0);
}

} // namespace

AffineTransform LayerState::toSuperlayer() const {
    // Moves the centre of the bounds to the origin, applies the transform there, then moves the
    // centre to position, so rotation and scale turn about the centre. With bounds 100 by 40 at
    // the origin and position (70, 50), the corner (0, 0) goes to (-50, -20) and ends at (20, 30).
    return AffineTransform::translation(-bounds.midX(), -bounds.midY())
        .concatenating(transform)
        .concatenating(AffineTransform::translation(position.x, position.y));
}

Rect LayerState::frame() const {
    if (transform.isIdentity()) {
        // Without a transform the origin of the bounds cancels out, so the frame follows from
        // position and size alone.
        const Rect b = bounds.standardized();
        return Rect::make(position.x - b.width() / 2, position.y - b.height() / 2, b.width(), b.height());
    }
    return toSuperlayer().apply(bounds);
}

// Uses the host's frame time while there is one, so layers drawn in the same frame are evaluated
// at the same moment; otherwise the clock is read. A layer without animations skips both.
LayerState Layer::presentation() const {
    if (!animations_) {
        return model_;
    }
    const auto* host = rootHost();
    const auto frame = host ? host->frameTime() : std::nullopt;
    return presentationAt(frame ? *frame : currentMediaTime());
}

LayerState Layer::presentationAt(double time) const {
    // Animations change this copy, not the model, so the set value shows again once they are gone.
    LayerState state = model_;
    if (animations_) {
        animations_->apply(state, time);
    }
    return state;
}

LayerAnimations& Layer::animations() {
    // Created on first use. A null pointer means the layer is still, which presentation() and
    // change() use as their short path.
    if (!animations_) {
        animations_ = std::make_unique<LayerAnimations>();
    }
    return *animations_;
}

// Runs after an addition or removal: frees an empty set, makes the animations known to the host,
// and arranges a start time for pending ones.
void Layer::animationsChanged() {
    if (animations_ && animations_->empty()) {
        animations_.reset();
    }
    if (animations_) {
        registerAnimationsWithHost(rootHost());
        // One commit callback is enough however many animations are added before it runs, and they
        // then begin at the same time.
        if (!waitingForCommit_ && animations_->hasPending()) {
            beginAtCommit();
        }
    }
    setNeedsDisplay();
}

void Layer::beginAtCommit() {
    auto loop = platform::RunLoop::main();
    if (!loop) {
        // With no main loop there is no commit to wait for, so pending animations start now.
        animations_->beginPending(currentMediaTime());
        return;
    }
    waitingForCommit_ = true;
    // Holds the layer weakly, so a waiting callback does not keep it alive. Its animations may
    // also have been removed by then, hence the second check.
    loop->atCommit([weak = weak_from_this()](double time) {
        if (auto self = weak.lock()) {
            self->waitingForCommit_ = false;
            if (self->animations_) {
                self->animations_->beginPending(time);
            }
        }
    });
}

void Layer::registerAnimationsWithHost(LayerHost* host) {
    if (host && host != animationHost_) {
        animationHost_ = host;
        host->layerDidStartAnimating(*this);
    }
}

// Climbs to the top and returns the host stored there, or null for a tree that is not attached.
// The walk costs one step per level.
LayerHost* Layer::rootHost() const {
    const Layer* root = this;
    while (root->superlayer_) {
        root = root->superlayer_;
    }
    return root->host_;
}

void Layer::addAnimation(const LayerAnimation& animation, std::optional<std::string> key) {
    animations().add(animation, std::move(key));
    animationsChanged();
}

void Layer::addTransition(const LayerTransition& transition, std::optional<std::string> key) {
    animations().add(transition, std::move(key));
    animationsChanged();
}

std::optional<double> Layer::transitionProgress() const {
    return animations_ ? animations_->transitionProgress(currentMediaTime()) : std::nullopt;
}

void Layer::removeAnimation(const std::string& key) {
    if (animations_) {
        animations_->remove(key);
        animationsChanged();
    }
}

void Layer::removeAllAnimations() {
    if (animations_) {
        animations_->removeAll();
        animationsChanged();
    }
}

std::optional<LayerAnimation> Layer::animation(const std::string& key) const {
    return animations_ ? animations_->animation(key) : std::nullopt;
}

std::vector<std::string> Layer::animationKeys() const {
    return animations_ ? animations_->keys() : std::vector<std::string>{};
}

void Layer::removeFinishedAnimations(double time) {
    if (animations_) {
        animations_->removeFinished(time);
        // Dropping the empty set puts the layer back on the short path for still layers.
        if (animations_->empty()) {
            animations_.reset();
        }
    }
}

void Layer::addPropertyAnimation(PropertyAnimation animation) {
    animations().add(std::move(animation));
    animationsChanged();
}

void Layer::removePropertyAnimation(AnimatableProperty property) {
    if (animations_) {
        animations_->removeProperty(property);
        animationsChanged();
    }
}

void Layer::removeGroupAnimations(const ViewAnimationGroup* group) {
    if (animations_) {
        animations_->removeGroup(group);
        animationsChanged();
    }
}

Layer::~Layer() {
    // Sublayers may outlive this layer through other owners, and their raw link upwards would
    // dangle.
    for (auto& sublayer : sublayers_) {
        sublayer->superlayer_ = nullptr;
    }
}

template <class F>
void Layer::change(F&& apply) {
    // The setter works on a copy, which is compared with the model, so setting an equal value
    // causes no redraw.
    LayerState next = model_;
    apply(next);
    if (next == model_) {
        return;
    }
    // A moving layer has no fixed place to read as its old one, so setNeedsDisplay() falls back on
    // the area last drawn. Without a host there is nothing to mark.
    if (animations_ || !rootHost()) {
        model_ = next;
        setNeedsDisplay();
        return;
    }
    // Still: what changes is where it was and where it is now.
    const Rect before = visibleRectInRoot();
    model_ = next;
    setNeedsDisplayInRoot(before);
    setNeedsDisplayInRoot(visibleRectInRoot());
}

void Layer::setPosition(Point position) {
    change([&](LayerState& s) { s.position = position; });
}

void Layer::setBounds(Rect bounds) {
    change([&](LayerState& s) { s.bounds = bounds; });
}

void Layer::setFrame(Rect frame) {
    const Rect f = frame.standardized();
    // Writes the size and the centre but leaves the origin of the bounds, so scrolled content
    // keeps its offset. A frame at x 100 with width -40 is first turned into x 60 with width 40,
    // centre 80.
    change([&](LayerState& s) {
        s.bounds.size = f.size;
        s.position = f.center();
    });
}

void Layer::setTransform(const AffineTransform& transform) {
    change([&](LayerState& s) { s.transform = transform; });
}

void Layer::setOpacity(double opacity) {
    change([&](LayerState& s) { s.opacity = std::clamp(opacity, 0.0, 1.0); });
}

void Layer::setHidden(bool hidden) {
    change([&](LayerState& s) { s.hidden = hidden; });
}

void Layer::setMasksToBounds(bool masks) {
    change([&](LayerState& s) { s.masksToBounds = masks; });
}

void Layer::setBackgroundColor(Color color) {
    change([&](LayerState& s) { s.backgroundColor = color; });
}

void Layer::setCornerRadius(double radius) {
    change([&](LayerState& s) { s.cornerRadius = std::max(0.0, radius); });
}

void Layer::setBorderWidth(double width) {
    change([&](LayerState& s) { s.borderWidth = std::max(0.0, width); });
}

void Layer::setBorderColor(Color color) {
    change([&](LayerState& s) { s.borderColor = color; });
}

void Layer::setShadowColor(Color color) {
    change([&](LayerState& s) { s.shadowColor = color; });
}

void Layer::setShadowOpacity(double opacity) {
    change([&](LayerState& s) { s.shadowOpacity = std::clamp(opacity, 0.0, 1.0); });
}

void Layer::setShadowOffset(Size offset) {
    change([&](LayerState& s) { s.shadowOffset = offset; });
}

void Layer::setShadowRadius(double radius) {
    change([&](LayerState& s) { s.shadowRadius = std::max(0.0, radius); });
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    // The end of the list is drawn last and therefore lies on top.
    insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
    if (!layer || layer.get() == this) {
        return;
    }
    // A layer that contains this one cannot become its sublayer.
    for (const Layer* up = this; up; up = up->superlayer_) {
        // A cycle would make the walks up the tree, such as rootHost(), run without end.
        if (up == layer.get()) {
            return;
        }
    }
    if (layer->superlayer_ == this) {
        auto found = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const auto current = static_cast<std::size_t>(found - sublayers_.begin());
        sublayers_.erase(found);
        // The index was counted with the layer still in the list. Moving A to index 2 in A, B, C
        // leaves B, C after the erase, so index 1 gives B, A, C.
        if (current < index) {
            --index;
        }
    } else {
        layer->removeFromSuperlayer();
    }
    // Clamped after the removal above, as the list may just have become shorter.
    index = std::min(index, sublayers_.size());
    // Has to be read before the next line sets the link, or no layer would count as moved.
    const bool moved = layer->superlayer_ != this;
    layer->superlayer_ = this;
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    // Animations that were running out of sight show (and keep frames coming) again.
    if (LayerHost* host = rootHost()) {
        // The lambda receives itself as an argument to recurse, since it has no name inside its
        // own body.
        const auto visit = [host](const auto& self, Layer& node) -> void {
            if (node.animations_) {
                node.registerAnimationsWithHost(host);
            }
            for (const auto& sublayer : node.sublayers_) {
                self(self, *sublayer);
            }
        };
        visit(visit, *layer);
    }
    // Only where it shows changes: the layer over (or under) its siblings.
    layer->setNeedsDisplay();
    // A reordering within the same superlayer leaves the window as it was and needs no notice.
    if (moved && !layer->view_) {
        layer->notifyWindowChanged();
    }
}

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
    auto found =
        std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // An unknown sibling puts the layer on top of the list; a layer placed relative to itself
    // stays where it is.
    if (found == sublayers_.end() || found->get() == layer.get()) {
        if (found == sublayers_.end()) {
            addSublayer(std::move(layer));
        }
        return;
    }
    insertSublayer(std::move(layer), static_cast<std::size_t>(found - sublayers_.begin()));
}

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
    auto found =
        std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    if (found == sublayers_.end() || found->get() == layer.get()) {
        if (found == sublayers_.end()) {
            addSublayer(std::move(layer));
        }
        return;
    }
    // One past the sibling, counted before the layer is taken out. Placing A above B in A, B, C
    // passes 2, which insertSublayer() lowers to 1, giving B, A, C.
    insertSublayer(std::move(layer), static_cast<std::size_t>(found - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) {
        return;
    }
    // Keep this layer alive while it leaves: the superlayer may hold the last reference.
    auto self = shared_from_this();
    // What it drew is uncovered; marked while the tree still leads to the host.
    setNeedsDisplay();
    // From here on rootHost() no longer finds the old tree, which is why the area was marked
    // first.
    superlayer_ = nullptr;
    auto found = std::find(parent->sublayers_.begin(), parent->sublayers_.end(), self);
    if (found != parent->sublayers_.end()) {
        parent->sublayers_.erase(found);
    }
    if (!view_) {
        notifyWindowChanged();
    }
}

Window* Layer::window() const {
    // The nearest layer with a view decides, starting with this one; a tree without views has no
    // window.
    for (const Layer* layer = this; layer; layer = layer->superlayer_) {
        if (layer->view_) {
            return layer->view_->window();
        }
    }
    return nullptr;
}

void Layer::notifyWindowChanged() {
    // The hook may change the sublayers; keep them alive and walk a copy.
    auto self = weak_from_this().lock();
    // Called before the list is copied, so sublayers that the hook adds are visited too.
    windowDidChange();
    const auto sublayers = sublayers_;
    for (const auto& sublayer : sublayers) {
        // Skips sublayers that an earlier hook moved elsewhere, and those with a view, which are
        // not notified from this walk.
        if (!sublayer->view_ && sublayer->superlayer_ == this) {
            sublayer->notifyWindowChanged();
        }
    }
}

void Layer::setNeedsDisplay() {
    if (!rootHost()) {
        return;
    }
    // Two areas are needed: where it was last drawn, to uncover what lies behind, and where it
    // stands now.
    setNeedsDisplayInRoot(drawnInRoot_);
    setNeedsDisplayInRoot(visibleRectInRoot());
}

void Layer::setNeedsDisplayInRoot(const Rect& rect) const {
    if (rect.isEmpty()) {
        return;
    }
    if (LayerHost* host = rootHost()) {
        host->layerTreeNeedsDisplay(rect);
    }
}

void Layer::setNeedsDisplayInRects(const std::vector<Rect>& rects) {
    LayerHost* host = rootHost();
    if (!host || rects.empty()) {
        return;
    }
    // One walk up the tree for all of them.
    const auto transform = transformToRoot();
    // A hidden or fully transparent layer on the way up means that none of the rectangles shows.
    if (!transform) {
        return;
    }
    for (const Rect& rect : rects) {
        // Rectangles come in this layer's coordinates. Masks of ancestors are not applied, so the
        // marked area may be larger than what shows.
        const Rect mapped = transform->apply(rect);
        if (!mapped.isEmpty()) {
            host->layerTreeNeedsDisplay(mapped);
        }
    }
}

std::optional<AffineTransform> Layer::transformToRoot() const {
    AffineTransform transform;
    for (const Layer* layer = this; layer; layer = layer->superlayer_) {
        const LayerState state = layer->presentation();
        if (state.hidden || state.opacity <= 0) {
            return std::nullopt;
        }
        // The layer's own transform comes first and the outer ones follow; the order matters once
        // a layer rotates or scales.
        transform = transform.concatenating(state.toSuperlayer());
    }
    return transform;
}

// Gives the box in root coordinates that this layer and its sublayers can cover, cut by masking
// ancestors, or an empty one if nothing shows.
Rect Layer::visibleRectInRoot() const {
    const LayerState own = presentation();
    if (own.hidden || own.opacity <= 0) {
        return {};
    }
    // Transforms are combined up to each masking ancestor, so a box is taken only where a clip needs one.
    Rect rect = drawnBounds(own);
    AffineTransform pending = own.toSuperlayer();
    for (const Layer* layer = superlayer_; layer; layer = layer->superlayer_) {
        const LayerState state = layer->presentation();
        if (state.hidden || state.opacity <= 0) {
            return {};
        }
        // A masking ancestor draws nothing of it past its bounds.
        if (state.masksToBounds) {
            rect = pending.apply(rect).intersection(state.bounds.standardized());
            if (rect.isEmpty()) {
                return {};
            }
            // The rectangle is now in this ancestor's coordinates, so the transforms gathered so
            // far are used up and must not be applied again.
            pending = AffineTransform();
        }
        pending = pending.concatenating(state.toSuperlayer());
    }
    return pending.apply(rect);
}

Rect Layer::contentExtent(const LayerState& state) const {
    return view_ ? view_->drawnExtent(state.bounds) : state.bounds;
}

void Layer::drawContent(Canvas& canvas, const LayerState& state) const {
    if (view_) {
        view_->draw(canvas, state.bounds);
    }
}

bool Layer::drawContentShadow(Canvas& canvas, const LayerState& state, const Color& color,
                              double blur) const {
    return view_ && view_->drawShadowShape(canvas, state.bounds, color, blur);
}

// Adds the blurred shapes of the sublayers and returns whether something was drawn. The depth
// counts further levels below the direct sublayers, so 3 reaches four levels down.
bool Layer::drawSubtreeShadowShapes(Canvas& canvas, const Color& color, double blur, int depth) const {
    bool drew = false;
    for (const auto& sublayer : sublayers_) {
        const LayerState state = sublayer->presentation();
        if (state.hidden || state.opacity <= 0) {
            continue;
        }
        CanvasStateSaver saver(canvas);
        canvas.concatenate(state.toSuperlayer());
        if (state.backgroundColor.alpha > 0) {
            canvas.fillBlurredRoundedRect(state.bounds, state.cornerRadius, blur, color);
            drew = true;
        }
        // The call stands before the || so that it runs even when something was drawn already.
        drew = sublayer->drawContentShadow(canvas, state, color, blur) || drew;
        if (depth > 0) {
            drew = sublayer->drawSubtreeShadowShapes(canvas, color, blur, depth - 1) || drew;
        }
    }
    return drew;
}

void Layer::drawShadow(Canvas& canvas, const LayerState& state) const {
    if (state.shadowOpacity <= 0 || state.shadowColor.alpha <= 0) {
        return;
    }
    // Both factors apply: a colour alpha of 0.5 at shadow opacity 0.4 paints at 0.2.
    const Color color = state.shadowColor.withAlpha(state.shadowColor.alpha * state.shadowOpacity);
    CanvasStateSaver saver(canvas);
    canvas.concatenate(AffineTransform::translation(state.shadowOffset.width, state.shadowOffset.height));
    if (state.backgroundColor.alpha > 0) {
        // With a background, even a translucent one, its rounded rectangle is the whole shadow and
        // the content is not asked.
        canvas.fillBlurredRoundedRect(state.bounds, state.cornerRadius, state.shadowRadius, color);
        return;
    }
    // Without a background the shadow follows what is drawn: the content and the sublayers' shapes.
    drawContentShadow(canvas, state, color, state.shadowRadius);
    constexpr int depth = 3;
    drawSubtreeShadowShapes(canvas, color, state.shadowRadius, depth);
}

// Expects the canvas in the superlayer's coordinates and leaves its state as it was. Opacity is
// applied once, by the group or by the alpha factor.
void Layer::render(Canvas& canvas) const {
    const LayerState state = presentation();
    if (state.hidden || state.opacity <= 0) {
        return;
    }
    CanvasStateSaver saver(canvas);
    canvas.concatenate(state.toSuperlayer());
    // A translucent layer with sublayers fades as one picture; a lone layer just multiplies its alpha.
    const bool group = state.opacity < 1 && !sublayers_.empty();
    if (group) {
        const bool backdrop = hasPlainBackground(state);
        // Measured once for either way of fading the layer, and only when one needs it: it walks the
        // whole subtree.
        const Rect sublayers = backdrop || !state.masksToBounds ? sublayersDrawnBounds() : Rect{};
        // A false result comes before anything is painted, so the plain group below can still draw
        // the whole layer.
        if (backdrop && renderAroundBackdrop(canvas, state, sublayers)) {
            return;
        }
        canvas.beginGroup(drawnBounds(state, sublayers), state.opacity);
    } else {
        canvas.multiplyAlpha(state.opacity);
    }
    renderContents(canvas, state);
    if (group) {
        canvas.endGroup();
    }
}

// A dimmed backdrop fading in under a panel: as one picture it would be as large as the screen, although
// around the panel it holds nothing but its background, which a plain fill at the layer's opacity shows the
// same. Only the part where sublayers draw becomes a picture, its edges on whole pixels so that the fills
// beside it neither overlap it nor leave a gap.
bool Layer::renderAroundBackdrop(Canvas& canvas, const LayerState& state, const Rect& sublayers) const {
    const Rect bounds = state.bounds.standardized();
    const Rect inner = state.masksToBounds ? sublayers.intersection(bounds) : sublayers;
    const auto picture = inner.isEmpty() ? std::nullopt : canvas.pixelAligned(inner);
    if (!picture) {
        return false;
    }
    // The picture may reach past the bounds where sublayers do; the background has to leave out
    // just the shared part.
    const Rect core = picture->intersection(bounds);
    // Not worth two passes when the picture would be nearly as large anyway.
    if (core.width() * core.height() > 0.75 * bounds.width() * bounds.height()) {
        return false;
    }
    // Content of its own may draw anywhere in the bounds. A view's drawing changes nothing, so it can be
    // asked whether it draws; a layer of another kind is not asked.
    if (typeid(*this) != typeid(Layer)) {
        return false;
    }
    // A view that draws content of its own needs the ordinary group, since the plain fills around
    // the picture would leave that content out.
    DrawingProbe probe;
    drawContent(probe, state);
    if (probe.drew) {
        return false;
    }
    {
        // This scope ends before the group begins; otherwise the opacity would act twice on the
        // picture.
        CanvasStateSaver around(canvas);
        canvas.multiplyAlpha(state.opacity);
        if (core.isEmpty()) {
            canvas.fillRect(bounds, state.backgroundColor);
        } else {
            const double x0 = bounds.minX(), x1 = bounds.maxX();
            // The strips above and below take the full width and those at the sides just the
            // height of the core, so no translucent fill overlaps another. With bounds 100 by 100
            // and a core of 60 by 40 at (20, 30), the areas are 3000, 3000, 800 and 800, which
            // leaves exactly the core's 2400.
            canvas.fillRect(Rect::make(x0, bounds.minY(), x1 - x0, core.minY() - bounds.minY()),
                            state.backgroundColor);
            canvas.fillRect(Rect::make(x0, core.maxY(), x1 - x0, bounds.maxY() - core.maxY()),
                            state.backgroundColor);
            canvas.fillRect(Rect::make(x0, core.minY(), core.minX() - x0, core.height()),
                            state.backgroundColor);
            canvas.fillRect(Rect::make(core.maxX(), core.minY(), x1 - core.maxX(), core.height()),
                            state.backgroundColor);
        }
    }
    canvas.beginGroup(*picture, state.opacity);
    // Paints the background again for the picture's part, which the strips left open.
    renderContents(canvas, state);
    canvas.endGroup();
    return true;
}

void Layer::rememberDrawnAreas() const {
    // Meant for the root: it starts with no transform and no clip.
    rememberDrawnArea(AffineTransform(), std::nullopt);
}

void Layer::rememberDrawnArea(const AffineTransform& toRoot, const std::optional<Rect>& clip) const {
    const LayerState state = presentation();
    if (state.hidden || state.opacity <= 0) {
        // Nothing was drawn, so there is no old place to uncover later.
        drawnInRoot_ = {};
        return;
    }
    const AffineTransform mine = state.toSuperlayer().concatenating(toRoot);
    // Cut by the ancestors' clip but not by this layer's own mask, because its shadow lies outside
    // that mask.
    Rect drawn = mine.apply(ownDrawnBounds(state));
    if (clip) {
        drawn = drawn.intersection(*clip);
    }
    std::optional<Rect> inner = clip;
    if (state.masksToBounds) {
        const Rect mask = mine.apply(state.bounds.standardized());
        // Nested masks narrow each other: 0 to 100 and 50 to 150 leave 50 to 100 for the
        // sublayers.
        inner = clip ? clip->intersection(mask) : mask;
    }
    for (const auto& sublayer : sublayers_) {
        // The sublayer has to record its area first, as the next line adds it to this one.
        sublayer->rememberDrawnArea(mine, inner);
        drawn = drawn.united(sublayer->drawnInRoot_);
    }
    drawnInRoot_ = drawn;
}

Rect Layer::ownDrawnBounds(const LayerState& state) const {
    Rect box = state.bounds.standardized().united(contentExtent(state));
    if (state.shadowOpacity > 0 && state.shadowColor.alpha > 0) {
        // The blur is given room of twice its radius. Bounds of 100 by 50 with offset (0, 4) and
        // radius 8 give a shadow box from (-16, -12) to (116, 70).
        box = box.united(box.offsetBy(state.shadowOffset.width, state.shadowOffset.height)
                             .insetBy(-2 * state.shadowRadius, -2 * state.shadowRadius));
    }
    return box;
}

Rect Layer::drawnBounds(const LayerState& state) const {
    // A masking layer ignores the sublayers' box, so the walk through its subtree is saved.
    return drawnBounds(state, state.masksToBounds ? Rect{} : sublayersDrawnBounds());
}

Rect Layer::drawnBounds(const LayerState& state, const Rect& sublayers) const {
    const Rect own = ownDrawnBounds(state);
    return state.masksToBounds ? own : own.united(sublayers);
}

// Unites the boxes of the visible sublayers in this layer's coordinates. It recurses through
// drawnBounds() and stops at masking layers, whose own box is enough.
Rect Layer::sublayersDrawnBounds() const {
    Rect box;
    for (const auto& sublayer : sublayers_) {
        const LayerState sub = sublayer->presentation();
        if (!sub.hidden && sub.opacity > 0) {
            box = box.united(sub.toSuperlayer().apply(sublayer->drawnBounds(sub)));
        }
    }
    return box;
}

void Layer::renderContents(Canvas& canvas, const LayerState& state) const {
    // Painted before the clip is set, since it falls outside the bounds; for the same reason the
    // early return below comes after it.
    drawShadow(canvas, state);
    if (state.masksToBounds && canvas.isClippedOut(state.bounds)) {
        return;
    }
    if (state.backgroundColor.alpha > 0) {
        canvas.fillRoundedRect(state.bounds, state.cornerRadius, state.backgroundColor);
    }
    {
        CanvasStateSaver inner(canvas);
        if (state.masksToBounds) {
            canvas.clip(state.bounds);
        }
        drawContent(canvas, state);
        for (const auto& sublayer : sublayers_) {
            sublayer->render(canvas);
        }
    }
    // Drawn after the inner state is restored, so it lies over the sublayers and is not cut by the
    // mask.
    if (state.borderWidth > 0 && state.borderColor.alpha > 0) {
        canvas.strokeRoundedRect(state.bounds, state.cornerRadius, state.borderWidth, state.borderColor);
    }
}

} // namespace ui
