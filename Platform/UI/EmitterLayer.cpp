#include "Platform/UI/EmitterLayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ui {

namespace {

// Particles fade in this many steps: each step is a picture of its own.
constexpr int alphaSteps = 32;

int emitterAlphaStep(double alpha) {
    return static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * alphaSteps));
}

// A particle's picture in its cell's colour at one opacity step, made once per size. Baking the colour in
// lets the canvas copy it with plain blending, which costs a fraction of colouring it on every draw.
class TintedRaster final : public RasterSource {
public:
    TintedRaster(const RasterSource& base, const Color& color, int step)
        : base_(base), color_(color), step_(step) {
        std::uint64_t h = base.rasterKey() ^ 0x6c8e9cf570932bd5ull;
        const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (const double component : {color.red, color.green, color.blue}) {
            mix(static_cast<std::uint64_t>(std::lround(component * 255)));
        }
        mix(static_cast<std::uint64_t>(step));
        key_ = h;
    }
    std::uint64_t rasterKey() const override { return key_; }
    std::shared_ptr<const Bitmap> rasterize(int pixelWidth, int pixelHeight) const override {
        auto base = base_.rasterize(pixelWidth, pixelHeight);
        if (!base) {
            return nullptr;
        }
        auto tinted = std::make_shared<Bitmap>(*base);
        const double alpha = static_cast<double>(step_) / alphaSteps;
        const auto scale = [](std::uint32_t c, double factor) {
            return static_cast<std::uint32_t>(std::lround(static_cast<double>(c) * factor));
        };
        std::uint32_t* pixels = tinted->data();
        const std::size_t count = static_cast<std::size_t>(tinted->width()) * tinted->height();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = pixels[i];
            pixels[i] = scale(p >> 24, alpha) << 24 | scale((p >> 16) & 0xFF, color_.red) << 16 |
                        scale((p >> 8) & 0xFF, color_.green) << 8 | scale(p & 0xFF, color_.blue);
        }
        return tinted;
    }

private:
    const RasterSource& base_;
    Color color_;
    int step_;
    std::uint64_t key_ = 0;
};

// Particles take random sizes, so a later run would meet sizes no earlier run drew, and load the vector
// renderer for a speck; the pictures of every size a cell's particles can take are made ready at once.
void prepareParticleSizes(const EmitterCell& cell, double density) {
    // Past this many pixels a particle is no speck, and too many sizes would be made up front.
    constexpr double largestPrepared = 96;
    const Size size = cell.contents->size();
    const double lowest = std::max(0.0, cell.scale - std::abs(cell.scaleRange));
    const double highest = cell.scale + std::abs(cell.scaleRange);
    const double longest = std::max(size.width, size.height) * density;
    if (!(longest * highest <= largestPrepared) || highest <= 0) {
        return;
    }
    // Half-pixel steps of the longer side meet every whole-pixel size between the two ends.
    const int steps = std::max(1, static_cast<int>(std::ceil((highest - lowest) * longest * 2)));
    std::pair<long, long> last{-1, -1};
    for (int i = 0; i <= steps; ++i) {
        const double scale = lowest + (highest - lowest) * i / steps;
        if (scale <= 0) {
            continue;
        }
        const std::pair pixels{std::max(1L, std::lround(size.width * scale * density)),
                               std::max(1L, std::lround(size.height * scale * density))};
        if (pixels != last) {
            cell.contents->raster().prepare(static_cast<int>(pixels.first), static_cast<int>(pixels.second));
            last = pixels;
        }
    }
}

} // namespace

EmitterLayer::EmitterLayer(std::shared_ptr<platform::RandomSource> random)
    : random_(random ? std::move(random) : std::make_shared<platform::SystemRandom>()) {}

void EmitterLayer::setRandomSource(std::shared_ptr<platform::RandomSource> random) {
    random_ = random ? std::move(random) : std::make_shared<platform::SystemRandom>();
}

void EmitterLayer::setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells) {
    std::erase(cells, nullptr);
    std::vector<CellState> states;
    for (const auto& cell : cells) {
        // A cell that stays keeps its particles and its rhythm.
        auto found =
            std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.cell == cell; });
        if (found != states_.end()) {
            states.push_back(std::move(*found));
            continue;
        }
        CellState state;
        state.cell = cell;
        if (everRan_) {
            start(state, localNow());
        }
        states.push_back(std::move(state));
    }
    cells_ = std::move(cells);
    states_ = std::move(states);
    setNeedsDisplay();
    updateRunning();
}

void EmitterLayer::setBirthRate(double rate) {
    birthRate_ = std::max(0.0, rate);
    updateRunning();
}

std::size_t EmitterLayer::particleCount() const {
    std::size_t count = 0;
    for (const auto& state : states_) {
        count += state.particles.size();
    }
    return count;
}

double EmitterLayer::localNow() const {
    if (auto shown = window_.lock()) {
        return static_cast<const Window&>(*shown).now() - clockOffset_;
    }
    return lastLocal_;
}

void EmitterLayer::start(CellState& state, double local) const {
    const EmitterCell& cell = *state.cell;
    state.beginSeen = cell.beginTime;
    state.segmentStart = std::max(local, cell.beginTime - clockOffset_);
    state.segmentRate = cell.birthRate * birthRate_;
    state.segmentBirths = 0;
}

bool EmitterLayer::wantsFrames() const {
    if (!cells_.empty() && birthRate_ > 0) {
        return true;
    }
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return !s.particles.empty(); });
}

void EmitterLayer::windowDidChange() {
    Window* shown = window();
    auto current = window_.lock();
    if (current.get() != shown) {
        // Leaving a window stops the emitter's time; it goes on from there in the next one.
        if (current) {
            lastLocal_ = static_cast<const Window&>(*current).now() - clockOffset_;
        }
        window_.reset();
        frameObserver_.reset();
        if (shown) {
            window_ = shown->weak_from_this();
            const double now = shown->now();
            if (!everRan_) {
                everRan_ = true;
                clockOffset_ = 0;
                lastLocal_ = now;
                for (auto& state : states_) {
                    start(state, now);
                }
            } else {
                clockOffset_ = now - lastLocal_;
            }
        }
    }
    updateRunning();
}

void EmitterLayer::updateRunning() {
    auto shown = window_.lock();
    if (!shown || !wantsFrames()) {
        frameObserver_.reset();
        return;
    }
    if (frameObserver_) {
        return;
    }
    std::weak_ptr<Layer> weak = weak_from_this();
    frameObserver_ = static_cast<Window&>(*shown).addFrameCallback([weak](double now) {
        if (auto self = weak.lock()) {
            static_cast<EmitterLayer&>(*self).tick(now);
        }
    });
}

void EmitterLayer::tick(double now) {
    // Out of sight (hidden, transparent or off the window) the emitter stands still and lets the loop
    // sleep; a frame run for another reason (the change that shows it again) wakes it, and the particles
    // then go on as if they had kept moving.
    auto shown = window_.lock();
    if (!shown) {
        return;
    }
    auto& window = static_cast<Window&>(*shown);
    const auto transform = transformToRoot();
    const bool visible =
        transform && transform->apply(contentExtent(presentation())).intersects(window.bounds());
    window.setFrameCallbackResting(frameObserver_, !visible);
    if (!visible) {
        return;
    }
    const double local = now - clockOffset_;
    std::vector<Rect> dirty;
    for (auto& state : states_) {
        update(state, local, dirty);
    }
    lastLocal_ = local;
    // Slow particles cross a pixel now and then: only those that moved a pixel or faded a step are drawn
    // again, where they were and where they are. Before the first draw the screen's scale is unknown and
    // every particle counts as moved.
    const double scale = drawnScale_;
    for (auto& state : states_) {
        if (!state.cell->contents) {
            continue;
        }
        const Size size = state.cell->contents->size();
        for (auto& p : state.particles) {
            const double age = local - p.born;
            const Point at = p.origin + p.velocity * age;
            const int step = p.scale > 0 ? emitterAlphaStep(p.alpha + p.alphaSpeed * age) : 0;
            const Point pixel = transform->apply(at) * scale;
            const long x = std::lround(pixel.x), y = std::lround(pixel.y);
            const bool samePixel = scale > 0 && x == p.shownPixelX && y == p.shownPixelY;
            if (p.shown && step == p.shownStep && (step == 0 || samePixel)) {
                continue;
            }
            if (p.shown && p.shownStep > 0) {
                dirty.push_back(shownRect(size, p));
            }
            p.shown = true;
            p.shownAt = at;
            p.shownStep = step;
            p.shownPixelX = x;
            p.shownPixelY = y;
            if (step > 0) {
                dirty.push_back(shownRect(size, p));
            }
        }
    }
    setNeedsDisplayInRects(dirty);
    if (!wantsFrames()) {
        frameObserver_.reset();
        return;
    }
    window.setFrameCallbackInterval(frameObserver_, restInterval(*transform, local));
}

double EmitterLayer::restInterval(const AffineTransform& toRoot, double local) const {
    // Before the first draw the screen's scale is unknown: every refresh.
    const double scale = drawnScale_;
    if (scale <= 0) {
        return 0;
    }
    // Until the next birth or death...
    double interval = std::numeric_limits<double>::infinity();
    for (const auto& state : states_) {
        if (state.segmentRate > 0 && state.cell->lifetime > 0) {
            interval =
                std::min(interval, state.segmentStart + state.segmentBirths / state.segmentRate - local);
        }
        for (const auto& p : state.particles) {
            interval = std::min(interval, p.born + p.lifetime - local);
            // ...or until the quickest particle may reach its next pixel or alpha step, so that each still
            // moves a pixel at most between two of its frames: the same pixels, a moment later at most.
            const double dx = std::abs(toRoot.a * p.velocity.x + toRoot.c * p.velocity.y);
            const double dy = std::abs(toRoot.b * p.velocity.x + toRoot.d * p.velocity.y);
            const double changes = std::max({dx * scale, dy * scale, std::abs(p.alphaSpeed) * alphaSteps});
            if (changes > 0) {
                interval = std::min(interval, 1 / changes);
            }
        }
    }
    // Something changes at least this often anyway; a longer sleep would save nothing worth the risk.
    constexpr double longest = 0.5;
    return std::clamp(interval, 0.0, longest);
}

void EmitterLayer::update(CellState& state, double local, std::vector<Rect>& gone) {
    const EmitterCell& cell = *state.cell;
    if (cell.beginTime != state.beginSeen) {
        start(state, local);
    }
    const double rate = cell.birthRate * birthRate_;
    if (rate != state.segmentRate) {
        // A new rate takes over from the birth that was due next.
        const double next =
            state.segmentRate > 0 ? state.segmentStart + state.segmentBirths / state.segmentRate : local;
        state.segmentStart = next;
        state.segmentBirths = 0;
        state.segmentRate = rate;
    }
    std::erase_if(state.particles, [&](const Particle& p) {
        if (local - p.born < p.lifetime) {
            return false;
        }
        if (p.shown && p.shownStep > 0 && cell.contents) {
            gone.push_back(shownRect(cell.contents->size(), p));
        }
        return true;
    });
    if (rate <= 0 || cell.lifetime <= 0) {
        return;
    }
    // Births that would already be gone are skipped without being made.
    const double earliest = local - cell.lifetime;
    if (state.segmentStart + state.segmentBirths / rate < earliest) {
        state.segmentBirths = static_cast<long long>(std::ceil((earliest - state.segmentStart) * rate));
    }
    for (;;) {
        const double born = state.segmentStart + state.segmentBirths / rate;
        if (born > local) {
            break;
        }
        ++state.segmentBirths;
        if (local - born >= cell.lifetime || state.particles.size() >= maximumParticlesPerCell) {
            continue;
        }
        state.particles.push_back(spawn(cell, born));
    }
}

Point EmitterLayer::birthPlace() {
    const Point c = position_;
    const double w = size_.width, h = size_.height;
    auto& r = *random_;
    if (mode_ == EmitterMode::points) {
        return c;
    }
    switch (shape_) {
    case EmitterShape::point:
        return c;
    case EmitterShape::line:
        return {c.x + r.uniform(-w / 2, w / 2), c.y};
    case EmitterShape::rectangle: {
        if (mode_ == EmitterMode::outline) {
            double along = r.uniform(0, 2 * (w + h));
            if (along < w) {
                return {c.x - w / 2 + along, c.y - h / 2};
            }
            along -= w;
            if (along < h) {
                return {c.x + w / 2, c.y - h / 2 + along};
            }
            along -= h;
            if (along < w) {
                return {c.x + w / 2 - along, c.y + h / 2};
            }
            along -= w;
            return {c.x - w / 2, c.y + h / 2 - along};
        }
        return {c.x + r.uniform(-w / 2, w / 2), c.y + r.uniform(-h / 2, h / 2)};
    }
    case EmitterShape::circle: {
        const double radius = w / 2;
        const double angle = r.uniform(0, 2 * std::numbers::pi);
        const double distance = mode_ == EmitterMode::outline ? radius : radius * std::sqrt(r.unit());
        return {c.x + distance * std::cos(angle), c.y + distance * std::sin(angle)};
    }
    }
    return c;
}

EmitterLayer::Particle EmitterLayer::spawn(const EmitterCell& cell, double born) {
    auto& r = *random_;
    Particle particle;
    particle.origin = birthPlace();
    particle.born = born;
    particle.lifetime = cell.lifetime;
    const double speed = cell.velocity + cell.velocityRange * r.uniform(-1, 1);
    // A direction within the cone around the emission axis, uniform over the sphere's cap.
    const double lat = cell.emissionLatitude, lon = cell.emissionLongitude;
    const double axis[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // Two unit vectors square to the axis and to each other.
    const double east[3] = {-std::sin(lon), std::cos(lon), 0};
    const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const double half = std::min(std::numbers::pi, std::abs(cell.emissionRange) / 2);
    const double cosTheta = 1 - r.unit() * (1 - std::cos(half));
    const double sinTheta = std::sqrt(std::max(0.0, 1 - cosTheta * cosTheta));
    const double phi = r.uniform(0, 2 * std::numbers::pi);
    double direction[2];
    for (int i = 0; i < 2; ++i) {
        direction[i] = cosTheta * axis[i] + sinTheta * (std::cos(phi) * east[i] + std::sin(phi) * north[i]);
    }
    particle.velocity = {speed * direction[0], speed * direction[1]};
    particle.alpha = std::clamp(cell.color.alpha + cell.alphaRange * r.uniform(-1, 1), 0.0, 1.0);
    particle.alphaSpeed = cell.alphaSpeed;
    particle.scale = std::max(0.0, cell.scale + cell.scaleRange * r.uniform(-1, 1));
    return particle;
}

std::vector<Rect> EmitterLayer::particleRects() const {
    std::vector<Rect> rects;
    for (const auto& state : states_) {
        const EmitterCell& cell = *state.cell;
        if (!cell.contents) {
            continue;
        }
        const Size size = cell.contents->size();
        for (const auto& p : state.particles) {
            if (p.shown && p.shownStep > 0) {
                rects.push_back(shownRect(size, p));
            }
        }
    }
    return rects;
}

Rect EmitterLayer::shownRect(const Size& size, const Particle& particle) {
    // Drawn at whole pixels, so up to a pixel larger than its size in points.
    const double w = size.width * particle.scale + 1, h = size.height * particle.scale + 1;
    return Rect::make(particle.shownAt.x - w / 2, particle.shownAt.y - h / 2, w, h);
}

Rect EmitterLayer::contentExtent(const LayerState& state) const {
    Rect extent = state.bounds;
    for (const Rect& rect : particleRects()) {
        extent = extent.united(rect);
    }
    return extent;
}

void EmitterLayer::drawContent(Canvas& canvas, const LayerState& /*state*/) const {
    const double screen = canvas.pixelsPerPoint().width;
    drawnScale_ = canvas.scale();
    for (const auto& state : states_) {
        const EmitterCell& cell = *state.cell;
        if (!cell.contents || state.particles.empty()) {
            continue;
        }
        const Size size = cell.contents->size();
        // Particles are drawn from pictures made at their size in whole pixels, so drawing one is a plain
        // copy rather than a stretch; a contents scale finer than the screen's makes them finer still.
        const double density = cell.contentsScale ? std::max(screen, *cell.contentsScale) : screen;
        const bool exact = density == screen && screen > 0;
        if (state.preparedDensity != density) {
            state.preparedDensity = density;
            prepareParticleSizes(cell, density);
        }
        for (const auto& p : state.particles) {
            const int step = p.shownStep;
            if (!p.shown || step <= 0 || p.scale <= 0) {
                continue;
            }
            const Point at = p.shownAt;
            const Size pixels{std::max(1.0, std::round(size.width * p.scale * density)),
                              std::max(1.0, std::round(size.height * p.scale * density))};
            const double w = exact ? pixels.width / screen : size.width * p.scale;
            const double h = exact ? pixels.height / screen : size.height * p.scale;
            const TintedRaster picture(cell.contents->raster(), cell.color, step);
            canvas.drawRaster(picture, Rect::make(at.x - w / 2, at.y - h / 2, w, h), pixels);
        }
    }
}

} // namespace ui
