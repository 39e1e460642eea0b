// Frame cost of the screens that move by themselves, drawn headless in software at 2×: a solved board
// (about 300 views, three particle emitters and the fireworks playing over it) and the level map
// scrolling under a finger with its dust and the animation over the selected level.
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Platform/UI/Window.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace ui;

// Measures whole frames of two moving screens without a display, by stepping a manual run loop a
// sixtieth of a second at a time. A shared base owns the loop, window and drawing target; each
// screen fills the window with views and the benchmark calls frame() to advance, prepare and draw.
// Before timing, both screens run longer than their particles live, so that the number of
// particles has levelled off, and then draw one frame to warm the caches.
constexpr double frameTime = 1.0 / 60.0;

// Birth rate times lifetime gives the steady number of particles: 0.5 × 20 = 10 for a glow on the
// board, 1 × 60 = 60 for the map's dust. The alpha speed fits the lifetime too: -0.05 a second
// over 20 seconds takes a glow particle from opaque to clear.
std::shared_ptr<EmitterCell> particle(Color color, double birthRate, double lifetime, double velocity,
                                      double alphaSpeed) {
    auto cell = EmitterCell::make();
    cell->contents = Image::named("dust_particle");
    cell->contentsScale = 2;
    cell->birthRate = birthRate;
    cell->lifetime = lifetime;
    cell->velocity = velocity;
    cell->velocityRange = velocity / 2;
    cell->emissionLatitude = std::numbers::pi;
    // A full circle, so particles leave in all directions.
    cell->emissionRange = 2 * std::numbers::pi;
    cell->alphaSpeed = alphaSpeed;
    cell->scale = 1.5;
    cell->scaleRange = 1;
    cell->color = color;
    return cell;
}

std::shared_ptr<View> emitterView(const Rect& frame, std::shared_ptr<EmitterCell> cell, EmitterShape shape) {
    auto host = std::make_shared<View>(frame);
    // Emitters lie over other views, and on the map the touches must reach the collection
    // underneath.
    host->setUserInteractionEnabled(false);
    // The fixed seed gives the same particles on each run, which keeps timings comparable.
    auto layer = EmitterLayer::make(std::make_shared<platform::SeededRandom>(1));
    layer->setFrame(host->bounds());
    // The position is the centre of the emitting area, so with the size of the whole frame
    // particles are born all over it.
    layer->setEmitterPosition({frame.width() / 2, frame.height() / 2});
    layer->setEmitterSize(frame.size);
    layer->setEmitterShape(shape);
    layer->setEmitterCells({std::move(cell)});
    host->layer().addSublayer(layer);
    return host;
}

std::shared_ptr<VectorAnimationView> animation(const std::string& name) {
    auto path = platform::Bundle::main().path(name, "json", "Animations");
    // Without the file the view stays empty and the benchmark still runs, but its time then leaves
    // out that animation.
    auto view = path ? VectorAnimationView::fromFile(*path) : std::make_shared<VectorAnimationView>();
    view->setContentMode(ContentMode::scaleAspectFit);
    view->setLoopMode(VectorAnimationLoopMode::loop);
    view->play();
    return view;
}

struct Headless {
    // The order of these members matters: the window is made from the loop and the target from the
    // window's bounds, and they are destroyed in reverse.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    platform::RunLoop::MainScope scope{loop};
    std::shared_ptr<Window> window = std::make_shared<Window>(platform::DeviceProfile::phone(), loop);
    OffscreenTarget target{window->bounds().size, 2.0};

    // Time moves first, so that prepareFrame() and render() see the same new moment. The flush
    // keeps the drawing work inside the measured frame.
    void frame() {
        loop->advance(frameTime);
        window->prepareFrame();
        auto& canvas = target.canvas();
        canvas.beginFrame(Color::black(), Color::black());
        window->render(canvas);
        canvas.endFrame();
        target.flush();
    }
};

// The game screen on a solved board: backdrop and creature, a 7 × 7 board of cells with tiles and pieces
// and labels around, three finish cells glowing, the fireworks over the board.
struct SolvedBoard : Headless {
    int views = 0;

    // Returns the view with its own type, so the caller can go on to set a frame or font, and
    // counts it for the reported total. With both options on that is 3 + 49 × 5 + 50 + 3 + 1 = 302
    // views.
    template <class T>
    std::shared_ptr<T> add(View& parent, std::shared_ptr<T> view) {
        parent.addSubview(view);
        ++views;
        return view;
    }

    explicit SolvedBoard(bool emitters = true, bool fireworks = true) {
        add(*window, std::make_shared<ImageView>(Image::named("orange_background")))
            ->setFrame(window->bounds());
        add(*window, std::make_shared<ImageView>(Image::named("creature")))
            ->setFrame(Rect::make(17.5, 47, 355, 420));
        auto board = add(*window, std::make_shared<View>(Rect::make(17.5, 300, 355, 355)));
        const auto tile = Image::named("tool_background");
        const std::string pieces[] = {"grid_circle", "static_rotator", "portal", "orange_figure",
                                      "blue_figure"};
        const double side = 355.0 / 7;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                auto cell =
                    add(*board, std::make_shared<View>(Rect::make(column * side, row * side, side, side)));
                add(*cell, std::make_shared<ImageView>(tile))->setFrame(cell->bounds());
                // Seven columns against five pictures shift the pattern from row to row: row 1
                // starts at 7 % 5 = 2, the portal.
                auto piece =
                    add(*cell, std::make_shared<ImageView>(Image::named(pieces[(row * 7 + column) % 5])));
                piece->setFrame(cell->bounds().insetBy(6, 6));
                // Quarter turns by diagonal: row 2, column 3 gives 5 % 4 = 1, a turn of 90
                // degrees.
                piece->setTransform(AffineTransform::rotation((row + column) % 4 * std::numbers::pi / 2));
                auto mark = add(*cell, std::make_shared<View>(Rect::make(side - 10, 4, 6, 6)));
                mark->setBackgroundColor(Color::white(1, 0.6));
                // Half the 6-point side, which turns the square into a disc.
                mark->layer().setCornerRadius(3);
                auto number = add(*cell, std::make_shared<Label>(std::to_string(row * 7 + column + 1)));
                number->setFont(Font::named("Montserrat-Bold", 9));
                number->setFrame(Rect::make(3, side - 13, 20, 11));
            }
        }
        for (int i = 0; i < 50; ++i) {
            auto label = add(*window, std::make_shared<Label>("Key " + std::to_string(i)));
            label->setFont(Font::named("Montserrat-SemiBold", 11));
            // Ten rows of five below the board; the last label ends at 384 across and 828 down,
            // still inside a 390 × 844 window.
            label->setFrame(Rect::make(8 + (i % 5) * 76, 670 + (i / 5) * 16, 72, 14));
        }
        const Color colours[] = {Color::rgb255(242, 106, 69), Color::rgb255(12, 118, 116),
                                 Color::rgb255(131, 114, 191)};
        for (int i = 0; emitters && i < 3; ++i) {
            // The glows sit on columns 1, 3 and 5 of rows 2, 3 and 4.
            add(*board, emitterView(Rect::make((1 + 2 * i) * side, (2 + i) * side, side, side),
                                    particle(colours[i], 0.5, 20, 3, -0.05), EmitterShape::rectangle));
        }
        if (fireworks) {
            // Added after the cells and glows, so it is drawn over them.
            add(*board, animation("fireworks"))->setFrame(board->bounds());
        }
        window->layoutIfNeeded();
        // Run into the steady state: the glows full of particles, the caches warm.
        for (int i = 0; i < 60 * 25; ++i) {
            // 1500 steps make 25 seconds, more than the 20 a glow particle lives. Nothing is drawn
            // here, which keeps the setup short.
            loop->advance(frameTime);
            window->prepareFrame();
        }
        frame();
    }
};

// Arguments: with the emitters, with the fireworks (the full frame has both; the others show their share).
void BM_SolvedBoardFrame(benchmark::State& state) {
    SolvedBoard screen(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        screen.frame();
    }
    state.counters["views"] = screen.views;
}
BENCHMARK(BM_SolvedBoardFrame)
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// The level map: 40 points in a scrolling collection, dust over it, the animation over the selected point.
struct ScrollingMap : Headless, CollectionViewDataSource {
    std::shared_ptr<CollectionView> collection;
    std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();

    class PointCell : public CollectionViewCell {
    public:
        explicit PointCell(const Rect& frame) : CollectionViewCell(frame) {
            icon->setFrame(Rect::make(0, 0, 59, 59));
            contentView()->addSubview(icon);
            number->setFont(Font::named("Montserrat-Regular", 22));
            number->setFrame(Rect::make(10, 15, 40, 30));
            contentView()->addSubview(number);
        }
        std::shared_ptr<ImageView> icon = std::make_shared<ImageView>(Image::named("not_solved_level"));
        std::shared_ptr<Label> number = std::make_shared<Label>();
        std::shared_ptr<VectorAnimationView> fly;
    };

    // 40 rows of 59 points make 2360, far more than the window's height, so there is plenty to
    // scroll.
    int numberOfItemsInSection(CollectionView&, int) override { return 40; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                               const IndexPath& path) override {
        // The cast holds because this identifier is registered for PointCell alone.
        auto cell = std::static_pointer_cast<PointCell>(view.dequeueReusableCell("PointCell", path));
        cell->number->setText(std::to_string(path.item + 1));
        // A reused cell may still carry the animation from its earlier row, so it is taken off
        // before the row is looked at.
        if (cell->fly) {
            cell->fly->removeFromSuperview();
            cell->fly.reset();
        }
        if (path.item == 12) {
            cell->fly = animation("map_fly");
            cell->fly->setFrame(Rect::make(15, -25, 32, 32));
            // Goes on the cell itself, above its content view, and sticks out 25 points over the
            // cell's top edge.
            cell->addSubview(cell->fly);
        }
        return cell;
    }

    ScrollingMap() {
        window->addSubview(std::make_shared<ImageView>(Image::named("map_background")));
        window->subviews().front()->setFrame(window->bounds());
        layout->setItemSize({390, 59});
        layout->setMinimumLineSpacing(0);
        collection = std::make_shared<CollectionView>(window->bounds(), layout);
        collection->registerCell<PointCell>("PointCell");
        window->addSubview(collection);
        // Added last, so the dust floats over the collection.
        window->addSubview(emitterView(window->bounds(),
                                       particle(Color::rgb255(252, 240, 177, 0), 1, 60, 10, 5.0 / 60),
                                       EmitterShape::rectangle));
        window->subviews().back()->setUserInteractionEnabled(false);
        window->layoutIfNeeded();
    }
};

void BM_ScrollingMapFrame(benchmark::State& state) {
    auto screen = std::make_shared<ScrollingMap>();
    // The screen is its own data source. It is set here because the shared pointer exists only
    // after the constructor has finished.
    screen->collection->setDataSource(screen);
    // 70 seconds, more than the 60 a dust particle lives.
    for (int i = 0; i < 60 * 70; ++i) {
        screen->loop->advance(frameTime);
        screen->window->prepareFrame();
    }
    screen->frame();
    // A finger drags the map up and down by 6 points a frame.
    screen->window->sendTouch(1, TouchPhase::began, {200, 600});
    double y = 600;
    double step = -6;
    for (auto _ : state) {
        y += step;
        // The turn comes one step past the limit: y falls to 144, the step flips, and the next
        // move is back at 150, which is not below the limit, so it does not flip again. The upper
        // turn is at 756.
        if (y < 150 || y > 750) {
            step = -step;
        }
        screen->window->sendTouch(1, TouchPhase::moved, {200, y});
        screen->frame();
    }
    // Lifts the same finger, number 1, that began the drag.
    screen->window->sendTouch(1, TouchPhase::ended, {200, y});
}
BENCHMARK(BM_ScrollingMapFrame)->Unit(benchmark::kMillisecond);

} // namespace
