// Cost of constraint layout passes: a settings-like list of rows, about 150 constraints, solved from
// scratch, re-solved after the container changes size, and re-made identically (as bar screens do).
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/Window.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

// Times layout passes through real views and labels rather than the bare solver. The constructor
// builds a chain of rows inside a container and activates their constraints together, once the
// views are in the tree; layoutIfNeeded() on the window then does the solving. The loops rebuild
// all of this, alternate the container's size, or switch the same constraints off and on.
struct ListScreen {
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<Window> window = std::make_shared<Window>(platform::DeviceProfile::phone(), loop);
    std::shared_ptr<View> container = std::make_shared<View>(Rect::make(0, 0, 390, 844));
    std::vector<std::shared_ptr<LayoutConstraint>> constraints;

    ListScreen() {
        window->addSubview(container);
        auto c = container->safeArea();
        std::shared_ptr<View> previous;
        // 25 rows × 6 constraints = 150.
        for (int row = 0; row < 25; ++row) {
            auto cell = std::make_shared<View>();
            auto title = std::make_shared<Label>("Row " + std::to_string(row));
            for (const auto& view : std::vector<std::shared_ptr<View>>{cell, title}) {
                // Leaves the placing to the constraints below, with none derived from the views'
                // initial frames.
                view->setTranslatesAutoresizingMaskIntoConstraints(false);
            }
            container->addSubview(cell);
            cell->addSubview(title);
            auto a = cell->anchors(), t = title->anchors();
            constraints.push_back(a.left == c.left + 16);
            constraints.push_back(a.right == c.right - 16);
            // The first row has no predecessor and hangs from the safe area's top; later rows hang
            // 4 points below the one before.
            constraints.push_back(a.top == (previous ? previous->anchors().bottom : c.top) + 4);
            // The height follows the container, so a new size moves the whole chain: at a safe
            // height of 800 a row is 24 points high.
            constraints.push_back((a.height == c.height * 0.03)->withPriority(750));
            constraints.push_back(t.left == a.left + 80);
            constraints.push_back(t.centerY == a.centerY);
            previous = cell;
        }
        LayoutConstraint::activate(constraints);
    }
};

void BM_SolveFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        // Views, labels and constraints are made inside the loop, so their cost is part of the
        // result.
        ListScreen screen;
        screen.window->layoutIfNeeded();
    }
}
BENCHMARK(BM_SolveFromScratch)->Unit(benchmark::kMicrosecond);

void BM_ResolveAfterResize(benchmark::State& state) {
    ListScreen screen;
    screen.window->layoutIfNeeded();
    int frame = 0;
    for (auto _ : state) {
        // Even frames give 390 × 844 and odd ones 350 × 744. The first iteration therefore sets
        // the size the container already has; changes start with the second.
        screen.container->setFrame(Rect::make(0, 0, 390 - frame % 2 * 40, 844 - frame % 2 * 100));
        screen.window->layoutIfNeeded();
        ++frame;
    }
}
BENCHMARK(BM_ResolveAfterResize)->Unit(benchmark::kMicrosecond);

void BM_RemadeIdenticalConstraints(benchmark::State& state) {
    ListScreen screen;
    screen.window->layoutIfNeeded();
    for (auto _ : state) {
        LayoutConstraint::deactivate(screen.constraints);
        LayoutConstraint::activate(screen.constraints);
        screen.window->layoutIfNeeded();
    }
}
BENCHMARK(BM_RemadeIdenticalConstraints)->Unit(benchmark::kMicrosecond);

} // namespace
