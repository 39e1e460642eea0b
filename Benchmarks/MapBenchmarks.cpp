// Frames of the map drawn headless in software at 2×: scrolling through the whole map, and the map at
// rest with only the dust and the fly moving (drawn whole, and as the window draws it).
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/Scenes/Map/MapViewController.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace pellwyn;

struct MapScreen {
    explicit MapScreen(int solvedLevels)
        : loop(platform::RunLoop::makeManual()), scope(loop),
          window(std::make_shared<ui::Window>(platform::DeviceProfile::phone(), loop)) {
        auto levels = std::make_shared<LevelsService>(std::make_shared<InMemoryStorage>());
        for (int index = 0; index < solvedLevels; ++index) {
            levels->setState(Level::State::solved, levels->level(index)->id);
        }
        ScreenServices screens;
        screens.levels = levels;
        screens.loop = loop;
        const MapServices services{screens, Tweaks(Tweaks::makeStore(false, {})), nullptr, nullptr, {}};
        map =
            std::make_shared<MapViewController>(Background::color(ui::Color::whiteColor()), false, services);
        window->setRootViewController(map);
        window->makeKeyAndVisible();
        step();
    }

    void step(double seconds = 1.0 / 60) {
        loop->advance(seconds);
        loop->runUntilIdle();
        window->prepareFrame();
    }

    std::shared_ptr<platform::RunLoop> loop;
    platform::RunLoop::MainScope scope;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MapViewController> map;
};

void renderMapFrame(ui::Window& window, ui::OffscreenTarget& target) {
    auto& canvas = target.canvas();
    canvas.beginFrame(ui::Color::black(), ui::Color::black());
    window.render(canvas);
    canvas.endFrame();
    target.flush();
}

// One frame of a steady scroll (12 points a frame, 720 a second) that sweeps the whole map up and down,
// so cells come into view and are reused all along.
void BM_MapScrollFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    MapScreen screen(12);
    auto& strip = *screen.map->pointsViewController()->collectionView();
    ui::OffscreenTarget target(screen.window->bounds().size, scale);
    // The first frames rasterise the pictures; later frames draw from the caches.
    renderMapFrame(*screen.window, target);
    double direction = -12;
    for (auto _ : state) {
        auto offset = strip.contentOffset();
        offset.y += direction;
        if (offset.y <= strip.minimumContentOffset().y || offset.y >= strip.maximumContentOffset().y) {
            direction = -direction;
        }
        strip.setContentOffset(offset);
        screen.step();
        renderMapFrame(*screen.window, target);
    }
    state.counters["cells"] = static_cast<double>(strip.visibleCells().size());
}
BENCHMARK(BM_MapScrollFrame)->Arg(2)->Unit(benchmark::kMillisecond);

// The map at rest: the dust floats and the fly circles the selected level; nothing else changes.
void BM_StillMapFrame(benchmark::State& state) {
    MapScreen screen(12);
    ui::OffscreenTarget target(screen.window->bounds().size, 2);
    renderMapFrame(*screen.window, target);
    // Let the dust fill the screen first.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        screen.step();
    }
    for (auto _ : state) {
        screen.step();
        renderMapFrame(*screen.window, target);
    }
    state.counters["animating"] = screen.window->isAnimating();
}
BENCHMARK(BM_StillMapFrame)->Unit(benchmark::kMillisecond);

// The map at rest as the window draws it: a frame when something is due (the fly's next picture, a particle's
// next pixel) that draws only what changed. One iteration is one second of the map's time, so milliseconds
// per iteration over ten are the percent of a core the drawing takes.
void BM_StillMapChangedAreasPerSecond(benchmark::State& state) {
    constexpr double refresh = 1.0 / 60;
    MapScreen screen(12);
    ui::OffscreenTarget target(screen.window->bounds().size, 2);
    renderMapFrame(*screen.window, target);
    for (int frame = 0; frame < 60 * 30; ++frame) {
        screen.step();
    }
    renderMapFrame(*screen.window, target);
    double frames = 0, drawn = 0;
    const double screenArea = screen.window->bounds().width() * screen.window->bounds().height();
    for (auto _ : state) {
        const double end = screen.loop->now() + 1;
        while (screen.loop->now() < end - 1e-9) {
            const double now = screen.loop->now();
            const double next = screen.window->nextFrameTime(now, refresh).value_or(end);
            screen.step(std::clamp(next - now, 0.0, end - now));
            auto& canvas = target.canvas();
            canvas.beginPartialFrame();
            for (const auto& area :
                 screen.window->render(canvas, screen.window->takeDirtyRegion(), ui::Color::black())) {
                drawn += area.width() * area.height() / screenArea;
            }
            canvas.endFrame();
            target.flush();
            ++frames;
        }
    }
    const auto seconds = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / seconds;
    state.counters["screens drawn"] = drawn / seconds;
}
BENCHMARK(BM_StillMapChangedAreasPerSecond)->Unit(benchmark::kMillisecond);

} // namespace
