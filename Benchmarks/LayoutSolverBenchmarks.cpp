// Layout solver cost for a typical screen: about 40 views placed by about 170 constraints.
#include "Platform/Layout/Solver.hpp"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using ui::layout::Constraint;
using ui::layout::Expression;
using ui::layout::Solver;
using ui::layout::Strength;
using ui::layout::Variable;

// Times the constraint solver on one phone screen that is described once, then loaded, resized, or
// emptied and refilled. A view is four solver variables; its far edges and centre are expressions
// over them and add no unknowns. The screen lists its constraints as it is built, and build()
// feeds the root size and then that list to a solver. Results are read back through the screen's
// own variables, after updateVariables() has run.
struct Frame {
    Variable left;
    Variable top;
    Variable width;
    Variable height;

    explicit Frame(const std::string& name)
        : left(name + ".left"), top(name + ".top"), width(name + ".width"), height(name + ".height") {}

    Expression right() const { return left + width; }
    Expression bottom() const { return top + height; }
    Expression centerX() const { return left + width / 2; }
    Expression centerY() const { return top + height / 2; }
};

// A screen: a header with a back button and a title, a content area, and a list of cards, each with
// an icon, a title and a button. The screen size comes from two edit variables.
struct Screen {
    static constexpr int cards = 8;

    Frame root{"root"};
    // A vector would move its elements as it grows and leave card dangling once its icon is
    // appended.
    std::deque<Frame> frames; // stable references while the screen is built
    std::vector<Constraint> constraints;

    Screen() {
        auto add = [this](Constraint constraint) { constraints.push_back(std::move(constraint)); };
        add(root.left == 0);
        add(root.top == 0);

        Frame& header = frames.emplace_back("header");
        add(header.left == root.left);
        add(header.top == root.top);
        add(header.width == root.width);
        add(header.height == 47 + 84);

        Frame& back = frames.emplace_back("back");
        add(back.left == header.left + 20);
        // The header is 131 high with its centre at 65.5, so the button's centre falls at 88.5 and
        // its top at 66.5.
        add(back.centerY() == header.centerY() + 23);
        add(back.width == 44);
        add(back.height == 44);

        Frame& title = frames.emplace_back("title");
        // Centring is the weakest wish, so the title slides off centre before it gives up width.
        // At 390 wide both wishes hold: it runs from 75 to 315, within the limits of 72 and 326.
        add((title.centerX() == header.centerX()).withStrength(Strength::low));
        add(title.centerY() == back.centerY());
        add(title.height == 30);
        add((title.width == 240).withStrength(Strength::medium));
        add(title.left >= back.right() + 8);
        add(title.right() <= header.right() - 64);

        Frame& content = frames.emplace_back("content");
        add(content.left == root.left);
        add(content.top == header.bottom());
        add(content.width == root.width);
        add(content.bottom() == root.bottom() - 34);

        // Holds the edge the next card hangs from. With an 844-high screen the first card spans
        // 139 to 211, the second starts at 219 and the last ends at 771, within the limit of 802.
        Expression above = content.top;
        for (int i = 0; i < cards; ++i) {
            const std::string name = "card" + std::to_string(i);
            Frame& card = frames.emplace_back(name);
            add(card.left == content.left + 16);
            add(card.right() == content.right() - 16);
            add(card.top == above + 8);
            add((card.height == 72).withStrength(Strength::high));
            add(card.height >= 44);

            Frame& icon = frames.emplace_back(name + ".icon");
            add(icon.left == card.left + 8);
            add(icon.centerY() == card.centerY());
            add(icon.width == icon.height);
            add(icon.height == card.height - 16);

            Frame& button = frames.emplace_back(name + ".button");
            add(button.right() == card.right() - 8);
            add(button.centerY() == card.centerY());
            add((button.width == 80).withStrength(Strength::medium));
            add(button.width >= 44);
            add(button.height == 36);

            Frame& label = frames.emplace_back(name + ".label");
            add(label.left == icon.right() + 8);
            add(label.centerY() == card.centerY());
            add(label.height == 20);
            add(label.right() <= button.left - 8);
            // At 390 wide the label can only run from 88 to 278, so it gets 190 and the button
            // keeps its stronger 80. At 820 it gets the full 400, so a resize changes which
            // constraints bind.
            add((label.width == 400).withStrength(Strength::low));
            above = card.bottom();
        }
        add(above <= content.bottom() - 8);
    }

    void build(Solver& solver, double width, double height) const {
        // A size is registered as an edit variable before a value is suggested for it, and stays
        // editable for the resize loops.
        solver.addEditVariable(root.width, Strength::high);
        solver.addEditVariable(root.height, Strength::high);
        solver.suggestValue(root.width, width);
        solver.suggestValue(root.height, height);
        for (const auto& constraint : constraints) {
            solver.addConstraint(constraint);
        }
        solver.updateVariables();
    }

    void count(benchmark::State& state) const {
        // Root is not in frames, hence the extra one: 4 + 8 × 4 + 1 = 37 views, with 20 + 8 × 19 +
        // 1 = 173 constraints.
        state.counters["views"] = static_cast<double>(frames.size() + 1);
        state.counters["constraints"] = static_cast<double>(constraints.size());
    }
};

void BM_LayoutBuildAndSolve(benchmark::State& state) {
    // Made outside the loop, so building names and expressions is not timed.
    const Screen screen;
    for (auto _ : state) {
        Solver solver;
        screen.build(solver, 390, 844);
        benchmark::DoNotOptimize(screen.frames.back().width.value());
    }
    screen.count(state);
}
BENCHMARK(BM_LayoutBuildAndSolve)->Unit(benchmark::kMicrosecond);

// One layout pass after the screen size changed (as on rotation or resize).
void BM_LayoutResolveAfterEdit(benchmark::State& state) {
    const Screen screen;
    Solver solver;
    screen.build(solver, 390, 844);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // The width flips on each pass, so the solver never gets the size it already has: first
        // 820, then 390.
        solver.suggestValue(screen.root.width, wide ? 820 : 390);
        solver.updateVariables();
        benchmark::DoNotOptimize(screen.frames.back().width.value());
    }
    screen.count(state);
}
BENCHMARK(BM_LayoutResolveAfterEdit)->Unit(benchmark::kMicrosecond);

// Both screen dimensions change at once.
void BM_LayoutResolveAfterResize(benchmark::State& state) {
    const Screen screen;
    Solver solver;
    screen.build(solver, 390, 844);
    bool pad = false;
    for (auto _ : state) {
        pad = !pad;
        solver.suggestValue(screen.root.width, pad ? 820 : 390);
        solver.suggestValue(screen.root.height, pad ? 1180 : 844);
        solver.updateVariables();
        benchmark::DoNotOptimize(screen.frames.back().width.value());
    }
    screen.count(state);
}
BENCHMARK(BM_LayoutResolveAfterResize)->Unit(benchmark::kMicrosecond);

// A layout pass that removes every constraint and makes it again.
void BM_LayoutRemoveAllAddAll(benchmark::State& state) {
    const Screen screen;
    Solver solver;
    screen.build(solver, 390, 844);
    for (auto _ : state) {
        // The edit variables stay registered, so the size need not be suggested again. Each
        // iteration ends with the full set in place, ready for the next removal.
        for (const auto& constraint : screen.constraints) {
            solver.removeConstraint(constraint);
        }
        for (const auto& constraint : screen.constraints) {
            solver.addConstraint(constraint);
        }
        solver.updateVariables();
        benchmark::DoNotOptimize(screen.frames.back().width.value());
    }
    screen.count(state);
}
BENCHMARK(BM_LayoutRemoveAllAddAll)->Unit(benchmark::kMicrosecond);

} // namespace
