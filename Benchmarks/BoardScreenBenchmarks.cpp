// Frames of the board screen drawn headless in software at 2×: the busiest shipped board (three figures,
// turning portals, glowing finishes) inside a fully bloomed creature, drawn whole and drawn as the window
// does (only what changed), and the same screen once nothing on it moves.
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"
#include "Sources/Services/Levels/Level.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace pellwyn;

// Three figures first, then the most portals, then the most tools.
Board busiestBoard() {
    std::optional<Board> busiest;
    const auto weight = [](const Board& board) {
        std::size_t portals = 0;
        for (const auto& tool : board.tools) {
            portals += tool.portal() != nullptr;
        }
        return std::tuple(board.figures.size(), portals, board.tools.size());
    };
    for (const Level& level : Level::all()) {
        if (auto board = level.board.board(); board && (!busiest || weight(*board) > weight(*busiest))) {
            busiest = std::move(board);
        }
    }
    return *busiest;
}

// A board with tools but no figure, as the builder starts one: no portal turns and no finish glows.
Board stillBoard() {
    Board board;
    board.size = {5, 7};
    board.tools = {Tool{Rotator{{1, 1}, Direction::left, Rotator::Type::dynamic}}, Tool{Barrier{{3, 4}}},
                   Tool{Gate{{0, 6}, {4, 6}}}};
    return board;
}

struct BoardScreen {
    explicit BoardScreen(const Board& board)
        : loop(platform::RunLoop::makeManual()), scope(loop),
          window(std::make_shared<ui::Window>(platform::DeviceProfile::phone(), loop)),
          controller(std::make_shared<BoardViewController>(
              board, Background::image(ui::Image::named("blue_background")),
              BoardViewController::Services{
                  nullptr,
                  Percent(1.0),
                  {std::make_shared<platform::SeededRandom>(1), loop->notificationCenter()}})) {
        window->setRootViewController(controller);
        window->prepareFrame();
    }

    std::shared_ptr<platform::RunLoop> loop;
    platform::RunLoop::MainScope scope;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<BoardViewController> controller;
};

// One frame at 60 frames a second: time moves on, timers fire, animations step, layout, render.
void BM_BusiestBoardScreenFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    BoardScreen screen(busiestBoard());
    ui::OffscreenTarget target(screen.window->bounds().size, scale);
    auto& canvas = target.canvas();
    // The first frame rasterises every picture; later frames draw from the caches.
    canvas.beginFrame(ui::Color::black(), ui::Color::black());
    screen.window->render(canvas);
    canvas.endFrame();
    target.flush();
    for (auto _ : state) {
        screen.loop->advance(1.0 / 60);
        screen.loop->runUntilIdle();
        screen.window->prepareFrame();
        canvas.beginFrame(ui::Color::black(), ui::Color::black());
        screen.window->render(canvas);
        canvas.endFrame();
        target.flush();
    }
    state.counters["figures"] = static_cast<double>(screen.controller->board().figures.size());
    state.counters["animating"] = screen.window->isAnimating();
}
BENCHMARK(BM_BusiestBoardScreenFrame)->Arg(2)->Unit(benchmark::kMillisecond);

// The same frames as the window draws them in software: over the last picture, only where something changed
// (the finishes' dust, the turning portals). `drawn` is the share of the screen redrawn per frame.
void BM_BusiestBoardScreenChangedAreas(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    BoardScreen screen(busiestBoard());
    const ui::Color background = ui::Color::black();
    ui::OffscreenTarget target(screen.window->bounds().size, scale);
    auto& canvas = target.canvas();
    canvas.beginFrame(background, background);
    screen.window->render(canvas);
    canvas.endFrame();
    target.flush();
    double drawn = 0;
    std::int64_t frames = 0;
    const ui::Size size = screen.window->bounds().size;
    for (auto _ : state) {
        screen.loop->advance(1.0 / 60);
        screen.loop->runUntilIdle();
        screen.window->prepareFrame();
        canvas.beginPartialFrame();
        for (const ui::Rect& area :
             screen.window->render(canvas, screen.window->takeDirtyRegion(), background)) {
            drawn += area.width() * area.height();
        }
        canvas.endFrame();
        target.flush();
        ++frames;
    }
    state.counters["drawn"] = frames ? drawn / frames / (size.width * size.height) : 0;
    state.counters["animating"] = screen.window->isAnimating();
}
BENCHMARK(BM_BusiestBoardScreenChangedAreas)->Arg(2)->Unit(benchmark::kMillisecond);

// The work a frame tick does on a board screen where nothing moves: it should find nothing to draw.
void BM_StillBoardScreenBetweenFrames(benchmark::State& state) {
    BoardScreen screen(stillBoard());
    ui::OffscreenTarget target(screen.window->bounds().size, 2);
    screen.window->render(target.canvas());
    std::int64_t redraws = 0;
    for (auto _ : state) {
        screen.loop->advance(1.0 / 60);
        screen.loop->runUntilIdle();
        redraws += screen.window->prepareFrame();
    }
    state.counters["redraws"] = static_cast<double>(redraws);
    state.counters["animating"] = screen.window->isAnimating();
    state.counters["timers"] = screen.loop->nextDeadline().has_value();
}
BENCHMARK(BM_StillBoardScreenBetweenFrames)->Unit(benchmark::kMicrosecond);

} // namespace
