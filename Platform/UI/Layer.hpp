// A node of the drawn tree: geometry, opacity, background, corners, border and shadow, and its sublayers.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Render/Canvas.hpp"
#include "Platform/UI/LayerAnimation.hpp"
#include "Platform/UI/LayerAnimations.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;
class Layer;
class Window;

// The values a layer is drawn with; the model holds what was set, the presentation what is on screen.
struct LayerState {
    // The centre of the bounds in the superlayer's coordinates.
    Point position;
    Rect bounds;
    // Applied about the centre.
    AffineTransform transform;
    double opacity = 1;
    bool hidden = false;
    bool masksToBounds = false;
    Color backgroundColor = Color::clear();
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    Size shadowOffset{0, -3};
    double shadowRadius = 3;

    bool operator==(const LayerState&) const = default;

    // The upright box of the transformed bounds, in the superlayer's coordinates.
    Rect frame() const;
    // Maps the layer's bounds coordinates into the superlayer's.
    AffineTransform toSuperlayer() const;
};

// Told when something under a root layer changed and needs drawing (the window).
class LayerHost {
public:
    virtual ~LayerHost() = default;
    virtual void layerTreeNeedsDisplay() = 0;
    // Only `rect` (in the root layer's coordinates) needs drawing again.
    virtual void layerTreeNeedsDisplay(const Rect& /*rect*/) { layerTreeNeedsDisplay(); }
    // A layer under the root has animations now; the host keeps frames coming while they run.
    virtual void layerDidStartAnimating(Layer& /*layer*/) {}
    // While a frame is drawn, the time it shows: every layer in it is drawn as it is at that one time.
    virtual std::optional<double> frameTime() const { return std::nullopt; }
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    const LayerState& model() const { return model_; }
    // What the renderer draws: the model with the running animations applied at the current media time.
    virtual LayerState presentation() const;
    // The same at a given media time.
    LayerState presentationAt(double time) const;

    Point position() const { return model_.position; }
    void setPosition(Point position);
    Rect bounds() const { return model_.bounds; }
    void setBounds(Rect bounds);
    Rect frame() const { return model_.frame(); }
    void setFrame(Rect frame);
    const AffineTransform& transform() const { return model_.transform; }
    void setTransform(const AffineTransform& transform);
    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return model_.hidden; }
    void setHidden(bool hidden);
    bool masksToBounds() const { return model_.masksToBounds; }
    void setMasksToBounds(bool masks);
    Color backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(Color color);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return model_.borderColor; }
    void setBorderColor(Color color);
    Color shadowColor() const { return model_.shadowColor; }
    void setShadowColor(Color color);
    double shadowOpacity() const { return model_.shadowOpacity; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double radius);

    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
    void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
    void removeFromSuperlayer();

    // ---- Animations ----
    // Adds a copy; under a key it replaces the animation that key held. Several transform animations
    // (rotation, scale, translation) combine into one transform.
    void addAnimation(const LayerAnimation& animation, std::optional<std::string> key = std::nullopt);
    void removeAnimation(const std::string& key);
    // Also ends the view animations running here (their completions learn they did not finish).
    void removeAllAnimations();
    std::optional<LayerAnimation> animation(const std::string& key) const;
    // The keys in the order added; view animations are filed under their property's name ("position").
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return animations_ != nullptr; }
    // Drops layer animations that have played all their cycles.
    void removeFinishedAnimations(double time);
    // Shows the next content change over time; under a key it replaces the transition that key held.
    void addTransition(const LayerTransition& transition, std::optional<std::string> key = std::nullopt);
    // How far the newest running transition has come (0…1, eased), or nothing when none runs.
    std::optional<double> transitionProgress() const;
    // For views: a block animation of one property, replacing the one it had.
    void addPropertyAnimation(PropertyAnimation animation);
    void removePropertyAnimation(AnimatableProperty property);
    void removeGroupAnimations(const ViewAnimationGroup* group);
    // Whether a running view animation keeps touches away from the view.
    bool blocksUserInteraction() const { return animations_ && animations_->blocksUserInteraction(); }
    // The host of the tree this layer is in, if any.
    LayerHost* rootHost() const;

    // The view this layer backs, if any.
    View* view() const { return view_; }
    // The window showing this layer: its own view's, or that of the nearest ancestor layer with a view.
    Window* window() const;

    // Marks where this layer and its sublayers show now and where they were last drawn (which differ once it
    // moved, hid or left while animating) for drawing.
    void setNeedsDisplay();
    // The content changed but not where it draws (a new frame of a film): marks only where the layer and its
    // sublayers show now.
    void setContentNeedsDisplay() const { setNeedsDisplayInRoot(visibleRectInRoot()); }
    // Marks only these rectangles (in this layer's bounds coordinates) for drawing, as they show now.
    void setNeedsDisplayInRects(const std::vector<Rect>& rects);
    // Where this layer and everything it draws shows now, in the root layer's coordinates, within the
    // bounds of every ancestor that masks to them; empty while it or an ancestor is hidden or fully
    // transparent.
    Rect visibleRectInRoot() const;
    void setHost(LayerHost* host) { host_ = host; }

    // Draws this layer and its sublayers (the presentation values) into the canvas, in the superlayer's
    // space.
    void render(Canvas& canvas) const;
    // After a root's frame is drawn (whole or only what changed, the picture is then the whole tree as it
    // stands): every layer under it remembers where it shows, as what it last drew.
    void rememberDrawnAreas() const;

protected:
    // The layer may have joined or left a window (through its view, an ancestor's view or a new superlayer);
    // layers that run on the window's frames start or stop here.
    virtual void windowDidChange() {}

    // The layer's own content in its bounds coordinates, between the background and the sublayers.
    virtual void drawContent(Canvas& canvas, const LayerState& state) const;
    // Maps this layer's bounds coordinates to the root's, as shown now; nothing when a layer on the way is
    // hidden or transparent.
    std::optional<AffineTransform> transformToRoot() const;
    // The area the content draws in, in bounds coordinates; the bounds unless the content overflows them.
    virtual Rect contentExtent(const LayerState& state) const;
    // Image-shaped shadow of the content; true when the content drew one.
    virtual bool drawContentShadow(Canvas& canvas, const LayerState& state, const Color& color,
                                   double blur) const;

private:
    friend class View;
    friend class Window;
    // Tells this layer and its sublayers without views (views tell their own layers).
    void notifyWindowChanged();
    void drawShadow(Canvas& canvas, const LayerState& state) const;
    void renderContents(Canvas& canvas, const LayerState& state) const;
    // Renders a translucent layer with a plain background that reaches far past its sublayers; false when
    // the background does not. `sublayers` is what they draw, in its bounds coordinates.
    bool renderAroundBackdrop(Canvas& canvas, const LayerState& state, const Rect& sublayers) const;
    // `toRoot` maps the superlayer's space to the root's; `clip` is the masks above, in root coordinates.
    void rememberDrawnArea(const AffineTransform& toRoot, const std::optional<Rect>& clip) const;
    // What this layer itself may draw (not its sublayers), in its bounds coordinates.
    Rect ownDrawnBounds(const LayerState& state) const;
    // Everything this layer and its sublayers may draw, in its bounds coordinates.
    Rect drawnBounds(const LayerState& state) const;
    // The same, given what the sublayers draw.
    Rect drawnBounds(const LayerState& state, const Rect& sublayers) const;
    // Everything the shown sublayers and theirs may draw, in this layer's bounds coordinates.
    Rect sublayersDrawnBounds() const;
    void setNeedsDisplayInRoot(const Rect& rect) const;
    bool drawSubtreeShadowShapes(Canvas& canvas, const Color& color, double blur, int depth) const;
    template <class F>
    void change(F&& apply);
    LayerAnimations& animations();
    void animationsChanged();
    // Animations added in this turn begin when it is committed.
    void beginAtCommit();
    void registerAnimationsWithHost(LayerHost* host);

    LayerState model_;
    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    View* view_ = nullptr;
    LayerHost* host_ = nullptr;
    // Null while nothing animates, so a still layer pays nothing.
    std::unique_ptr<LayerAnimations> animations_;
    bool waitingForCommit_ = false;
    // The host this layer's animations were last reported to.
    LayerHost* animationHost_ = nullptr;
    // Where the root's last frame drew this layer and its sublayers, in root coordinates: what must be
    // drawn again once the layer changes, whatever it shows now.
    mutable Rect drawnInRoot_;
};

} // namespace ui
