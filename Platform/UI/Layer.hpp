// A node of the drawn tree: geometry, opacity, background, corners, border and shadow, and its sublayers.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Render/Canvas.hpp"
#include "Platform/UI/Color.hpp"

#include <memory>
#include <vector>

namespace ui {

class View;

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
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    const LayerState& model() const { return model_; }
    // What the renderer draws. Animations report their current values here; without any it is the model.
    virtual LayerState presentation() const { return model_; }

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

    // The view this layer backs, if any.
    View* view() const { return view_; }

    // Marks the tree for drawing; a root layer tells its host.
    void setNeedsDisplay();
    void setHost(LayerHost* host) { host_ = host; }

    // Draws this layer and its sublayers (the presentation values) into the canvas, in the superlayer's
    // space.
    void render(Canvas& canvas) const;

protected:
    // The layer's own content in its bounds coordinates, between the background and the sublayers.
    virtual void drawContent(Canvas& canvas, const LayerState& state) const;
    // Image-shaped shadow of the content; true when the content drew one.
    virtual bool drawContentShadow(Canvas& canvas, const LayerState& state, const Color& color,
                                   double blur) const;

private:
    friend class View;
    void drawShadow(Canvas& canvas, const LayerState& state) const;
    void renderContents(Canvas& canvas, const LayerState& state) const;
    // Everything this layer and its sublayers may draw, in its bounds coordinates.
    Rect drawnBounds(const LayerState& state) const;
    bool drawSubtreeShadowShapes(Canvas& canvas, const Color& color, double blur, int depth) const;
    template <class F>
    void change(F&& apply);

    LayerState model_;
    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    View* view_ = nullptr;
    LayerHost* host_ = nullptr;
};

} // namespace ui
