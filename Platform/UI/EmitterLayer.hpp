// A layer that gives off particles of its cells from a point, line, rectangle or circle. It runs on the
// frames of the window it is shown in, and stands still (costing nothing) while out of one.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/EmitterCell.hpp"
#include "Platform/UI/Layer.hpp"
#include "Platform/UI/Window.hpp"

#include <memory>
#include <vector>

namespace ui {

// Where on the shape particles are born.
enum class EmitterMode { points, outline, surface, volume };
enum class EmitterShape { point, line, rectangle, circle };

class EmitterLayer : public Layer {
public:
    // Null: the system's randomness.
    explicit EmitterLayer(std::shared_ptr<platform::RandomSource> random = nullptr);
    static std::shared_ptr<EmitterLayer> make(std::shared_ptr<platform::RandomSource> random = nullptr) {
        return std::make_shared<EmitterLayer>(std::move(random));
    }

    // The cells are shared: changes to them show from the next frame.
    const std::vector<std::shared_ptr<EmitterCell>>& emitterCells() const { return cells_; }
    void setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells);
    // The shape's centre, in the layer's coordinates.
    Point emitterPosition() const { return position_; }
    void setEmitterPosition(Point position) { position_ = position; }
    // The rectangle's or line's size; a circle's diameter is the width.
    Size emitterSize() const { return size_; }
    void setEmitterSize(Size size) { size_ = size; }
    EmitterMode emitterMode() const { return mode_; }
    void setEmitterMode(EmitterMode mode) { mode_ = mode; }
    EmitterShape emitterShape() const { return shape_; }
    void setEmitterShape(EmitterShape shape) { shape_ = shape; }
    // Multiplies every cell's birth rate; 0 stops new particles, and once the last one is gone the layer
    // leaves the frames alone.
    double birthRate() const { return birthRate_; }
    void setBirthRate(double rate);
    void setRandomSource(std::shared_ptr<platform::RandomSource> random);

    // Particles alive now.
    std::size_t particleCount() const;
    // Whether the layer is on a window's frames.
    bool isRunning() const { return frameObserver_ != nullptr; }

    // A bound on the particles of one cell, so a careless rate cannot exhaust memory.
    static constexpr std::size_t maximumParticlesPerCell = 5000;

protected:
    void windowDidChange() override;
    void drawContent(Canvas& canvas, const LayerState& state) const override;
    Rect contentExtent(const LayerState& state) const override;

private:
    struct Particle {
        Point origin;
        Point velocity;
        double born = 0;
        double lifetime = 0;
        double alpha = 1;
        double alphaSpeed = 0;
        double scale = 1;
        // What was last drawn: the particle is drawn there until it moves a pixel or fades a step, so a
        // frame redraws only the particles that changed visibly, and any redraw shows them where they were.
        bool shown = false;
        Point shownAt;
        int shownStep = 0;
        // The pixel it landed on, on the screen it was last drawn at.
        long shownPixelX = 0;
        long shownPixelY = 0;
    };
    struct CellState {
        std::shared_ptr<EmitterCell> cell;
        // Births are counted from the start of the current rate: birth i comes at start + i / rate.
        double segmentStart = 0;
        double segmentRate = 0;
        long long segmentBirths = 0;
        double beginSeen = 0;
        std::vector<Particle> particles;
        // The screen density the pictures of every particle size were prepared for.
        mutable double preparedDensity = 0;
    };

    // Emitter time: the window's clock with the time spent out of a window taken out.
    double localNow() const;
    void start(CellState& state, double local) const;
    void tick(double now);
    // Particles past their lifetime go; the places they were drawn are added to `gone`.
    void update(CellState& state, double local, std::vector<Rect>& gone);
    Particle spawn(const EmitterCell& cell, double born);
    Point birthPlace();
    bool wantsFrames() const;
    // How long the loop may wait before the particles change visibly, in seconds (0: every refresh).
    double restInterval(const AffineTransform& toRoot, double local) const;
    // Where each particle shows now, in the layer's coordinates.
    std::vector<Rect> particleRects() const;
    static Rect shownRect(const Size& size, const Particle& particle);
    void updateRunning();

    std::vector<std::shared_ptr<EmitterCell>> cells_;
    std::vector<CellState> states_;
    Point position_;
    Size size_;
    EmitterMode mode_ = EmitterMode::volume;
    EmitterShape shape_ = EmitterShape::point;
    double birthRate_ = 1;
    std::shared_ptr<platform::RandomSource> random_;

    std::weak_ptr<View> window_;
    Window::FrameObserver frameObserver_;
    bool everRan_ = false;
    double clockOffset_ = 0;
    double lastLocal_ = 0;
    // Pixels per point of the screen the layer was last drawn on; 0 before the first draw.
    mutable double drawnScale_ = 0;
};

} // namespace ui
