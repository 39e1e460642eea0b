/*
 * Tests the incremental layout solver, first on hand-made systems with known answers and then on
 * random ones. Constraints are added to a solver, updateVariables writes the solution into the
 * shared variables, and the tests read it from there; nothing can be read before that call. Where
 * a system may have several best solutions, the tests compare how far each priority level is
 * violated instead of the values. Random sequences are checked against a fresh solver given the
 * same constraints. Captured reports show whether a refusal was announced, and that nothing else
 * was.
 */
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Layout/Solver.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace ui::layout {
namespace {

// Collects the solver's reports (and keeps them off stderr) for the test's life.
class SolverTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so counting starts at zero. A test that
    // loops over many solvers shares this one list and has to clear it itself if it counts per
    // solver.
    platform::testing::CapturedReports reports{platform::testing::CapturedReports::quiet};
};

constexpr double tolerance = 1e-6;

// The unknowns shared by the case tables. The tables expect 0 for an unknown that no constraint of
// the case touches.
struct Unknowns {
    Variable x{"x"};
    Variable y{"y"};
    Variable z{"z"};
    Variable w{"w"};
};

// MARK: - Small systems

struct SystemCase {
    std::string name;
    // Takes the unknowns as an argument because the table exists before any test does, and the
    // constraints must refer to the variables that the running test will read.
    std::function<std::vector<Constraint>(Unknowns&)> build;
    double x;
    double y;
    double z;
};

// Calls `make` anew for each item, so each one is a constraint of its own. Copies of a single
// constraint would count as the same one, and the solver would refuse them as duplicates.
std::vector<Constraint> repeated(int count, const std::function<Constraint()>& make) {
    std::vector<Constraint> constraints;
    for (int i = 0; i < count; ++i) {
        constraints.push_back(make());
    }
    return constraints;
}

// `first` is taken by value, so the insertion works on a private copy.
std::vector<Constraint> joined(std::vector<Constraint> first, const std::vector<Constraint>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Each row gives a name, the constraints and the expected x, y and z. The names become test names,
// so they must stay unique and hold only letters, digits and spaces. Constraints without
// withStrength are required.
const std::vector<SystemCase> systemCases = {
    {"single equality", [](Unknowns& u) { return std::vector{u.x == 10}; }, 10, 0, 0},
    {"chained equalities",
     [](Unknowns& u) {
         // Listed against the flow of the values: z needs y and y needs x, which is fixed last.
         return std::vector{u.z == 2 * u.y, u.y == u.x + 5, u.x == 10};
     },
     10, 15, 30},
    {"sum of variables",
     [](Unknowns& u) {
         return std::vector{u.x + u.y == 30, u.x == 10};
     },
     10, 20, 0},
    {"repeated variable is merged", [](Unknowns& u) { return std::vector{u.x + u.x - 3 * u.x == -5}; }, 5, 0,
     0},
    {"fractional multipliers",
     [](Unknowns& u) {
         // x is a third, which has no exact binary form, so y == 1 and z == 1/7 hold only within
         // the tolerance.
         return std::vector{3 * u.x == 1, u.y == u.x * 3, u.z == u.y / 7};
     },
     1.0 / 3, 1, 1.0 / 7},
    {"lower bound holds against an optional pull",
     [](Unknowns& u) {
         return std::vector{u.x >= 10, (u.x == 0).withStrength(Strength::low)};
     },
     10, 0, 0},
    {"upper bound holds against an optional pull",
     [](Unknowns& u) {
         return std::vector{u.x <= 5, (u.x == 100).withStrength(Strength::medium)};
     },
     5, 0, 0},
    {"optional value inside a range",
     [](Unknowns& u) {
         // Even the lowest strength decides when the required bounds leave room: 15 lies between
         // 10 and 20.
         return std::vector{u.x >= 10, u.x <= 20, (u.x == 15).withStrength(Strength::lowest)};
     },
     15, 0, 0},
    {"higher priority wins",
     [](Unknowns& u) {
         return std::vector{(u.x == 200).withStrength(Strength::low),
                            (u.x == 100).withStrength(Strength::high)};
     },
     100, 0, 0},
    {"one constraint outweighs many of the next priority",
     [](Unknowns& u) {
         // Priorities are strict levels, not weights. At x = 100 the twelve weaker constraints are
         // off by 100 each, 1200 in total, yet the single one at 251 still wins. Adding up
         // weighted errors would choose 200.
         return joined(repeated(12, [&] { return (u.x == 200).withStrength(250); }),
                       {(u.x == 100).withStrength(251)});
     },
     100, 0, 0},
    {"fractional priorities are levels of their own",
     [](Unknowns& u) {
         // The levels are 0.25 apart. Rounding them to whole numbers could merge them, and the
         // five constraints asking for 7 would then outvote the one asking for 3.
         return joined(repeated(5, [&] { return (u.x == 7).withStrength(998.5); }),
                       {(u.x == 3).withStrength(998.75)});
     },
     3, 0, 0},
    {"same priority minimises the sum of violations",
     [](Unknowns& u) {
         // The error is |x| + 2 * |x - 10|: 20 at x = 0, 15 at x = 5 and 10 at x = 10. Least
         // squares would settle between the two values instead.
         return std::vector{(u.x == 0).withStrength(500), (u.x == 10).withStrength(500),
                            (u.x == 10).withStrength(500)};
     },
     10, 0, 0},
    {"optional inequality gives way to a higher equality",
     [](Unknowns& u) {
         // The higher equality sets x to 20 and leaves the optional bound broken by 10. The next
         // case swaps the strengths, and the bound holds.
         return std::vector{(u.x <= 10).withStrength(Strength::low),
                            (u.x == 20).withStrength(Strength::medium)};
     },
     20, 0, 0},
    {"optional inequality holds over a lower equality",
     [](Unknowns& u) {
         return std::vector{(u.x <= 10).withStrength(Strength::medium),
                            (u.x == 20).withStrength(Strength::low)};
     },
     10, 0, 0},
    {"width takes what the edges leave before the position moves",
     [](Unknowns& u) {
         // x = left, y = width.
         return std::vector{u.x >= 0, u.x + u.y <= 100, (u.y == 150).withStrength(Strength::medium),
                            (u.x == 20).withStrength(Strength::low)};
     },
     0, 100, 0},
    {"many constraints tight at one corner",
     [](Unknowns& u) {
         // At (0, 10) the bound x >= 0 and all forty constraints from the loop are tight together.
         // A solver that walks from corner to corner can make steps there that gain nothing, and
         // it still has to finish.
         std::vector<Constraint> constraints{u.x >= 0, u.y >= 0};
         for (int k = 1; k <= 20; ++k) {
             // With x = 0 this reads k * y <= 10 * k, so y can reach 10 for each k, and at y = 10
             // no room is left for x.
             constraints.push_back(u.x + k * u.y <= 10 * k);
             constraints.push_back(k * u.x + u.y <= 10);
         }
         // The stronger pull lifts y to 10. The weaker pull on x can then do nothing, as any x
         // above 0 would cost height.
         constraints.push_back((u.y == 100).withStrength(Strength::medium));
         constraints.push_back((u.x == 100).withStrength(Strength::low));
         return constraints;
     },
     0, 10, 0},
};

class SystemTest : public SolverTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(SystemTest, SolvesToTheExpectedValues) {
    const auto& param = GetParam();
    Unknowns unknowns;
    // Built once for both orders. The two solvers write to the same variables, so the second pass
    // begins with the values of the first still in place.
    const auto constraints = param.build(unknowns);
    // Added in both orders: the solution must not depend on the order.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        Solver solver;
        for (std::size_t i = 0; i < constraints.size(); ++i) {
            // With three constraints the reversed pass adds indices 2, 1, 0.
            EXPECT_TRUE(solver.addConstraint(constraints[reversed ? constraints.size() - 1 - i : i]));
        }
        solver.updateVariables();
        EXPECT_NEAR(unknowns.x.value(), param.x, tolerance);
        EXPECT_NEAR(unknowns.y.value(), param.y, tolerance);
        EXPECT_NEAR(unknowns.z.value(), param.z, tolerance);
    }
    EXPECT_TRUE(reports.empty());
}

// Google Test allows letters, digits and underscores in these names. Only spaces are replaced
// here, so a case name with other punctuation would not register.
INSTANTIATE_TEST_SUITE_P(Systems, SystemTest, ::testing::ValuesIn(systemCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// MARK: - Aspect fit: the largest centred rectangle of a ratio inside a container

struct AspectFitCase {
    double containerWidth;
    double containerHeight;
    // Width divided by height. It must not be zero, since expectFits divides by it.
    double ratio;
};

// Holds wide and tall containers, an exact fit (200 by 100 at ratio 2) and an empty container,
// where all sizes and offsets are expected to be 0.
const std::vector<AspectFitCase> aspectFitCases = {
    {390, 844, 1},     {844, 390, 1}, {300, 300, 16.0 / 9}, {300, 300, 9.0 / 16}, {1000, 100, 3},
    {100, 1000, 0.25}, {200, 100, 2}, {320, 481, 2.0 / 3},  {0, 0, 1.5},          {57.5, 13.25, 0.1},
};

// A child centred in a container whose size is driven through edit variables. The ratio is fixed
// when the object is built; the container can be resized as often as wanted through expectFits.
struct AspectFit {
    Variable containerWidth{"container.width"};
    Variable containerHeight{"container.height"};
    Variable left{"child.left"};
    Variable top{"child.top"};
    Variable width{"child.width"};
    Variable height{"child.height"};
    Solver solver;

    explicit AspectFit(double ratio) {
        // High outranks the medium pulls below, so the container keeps its suggested size and the
        // child adapts. At equal strength, shrinking the container to meet the child could cost no
        // more than leaving the gap.
        solver.addEditVariable(containerWidth, Strength::high);
        solver.addEditVariable(containerHeight, Strength::high);
        // The medium equalities make the child grow, the required bounds stop it, and the ratio
        // ties both sides together, so growth ends at the first side that touches. No constraint
        // keeps left and top from going negative, because a centred child no larger than its
        // container cannot start before it.
        for (const auto& constraint : {
                 (width == containerWidth).withStrength(Strength::medium),
                 (height == containerHeight).withStrength(Strength::medium),
                 width <= containerWidth,
                 height <= containerHeight,
                 width == height * ratio,
                 left + width / 2 == containerWidth / 2,
                 top + height / 2 == containerHeight / 2,
             }) {
            // The result is not checked here. A refused constraint would leave a report, which the
            // calling tests look for at their end.
            solver.addConstraint(constraint);
        }
    }

    void expectFits(const AspectFitCase& fit) {
        solver.suggestValue(containerWidth, fit.containerWidth);
        solver.suggestValue(containerHeight, fit.containerHeight);
        solver.updateVariables();
        // The height limits the width through the ratio. For 1000 by 100 at ratio 3 this is
        // min(1000, 300) = 300, so the height is 100, left is 350 and top is 0.
        const double expectedWidth = std::min(fit.containerWidth, fit.containerHeight * fit.ratio);
        const double expectedHeight = expectedWidth / fit.ratio;
        EXPECT_NEAR(width.value(), expectedWidth, tolerance);
        EXPECT_NEAR(height.value(), expectedHeight, tolerance);
        EXPECT_NEAR(left.value(), (fit.containerWidth - expectedWidth) / 2, tolerance);
        EXPECT_NEAR(top.value(), (fit.containerHeight - expectedHeight) / 2, tolerance);
        // Confirms that the child adapted to the container and did not push the edited sizes away
        // from their suggestions.
        EXPECT_NEAR(containerWidth.value(), fit.containerWidth, tolerance);
        EXPECT_NEAR(containerHeight.value(), fit.containerHeight, tolerance);
    }
};

TEST_F(SolverTest, AspectFitGivesTheLargestCentredRectangleOfTheRatio) {
    for (const auto& fit : aspectFitCases) {
        SCOPED_TRACE(testing::Message()
                     << fit.containerWidth << "x" << fit.containerHeight << " ratio " << fit.ratio);
        AspectFit layout(fit.ratio);
        layout.expectFits(fit);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SolverTest, AspectFitFollowsTheContainerIncrementally) {
    // One solver per ratio, resized through every container of the table, forth and back.
    for (const double ratio : {1.0, 16.0 / 9, 0.25, 3.0}) {
        AspectFit layout(ratio);
        // The second pass jumps from the last container straight back to the first, so an error
        // left behind by earlier resizing, such as the step through the empty container, would
        // show.
        for (int pass = 0; pass < 2; ++pass) {
            // A copy, because the ratio is overwritten below and the table is const.
            for (auto fit : aspectFitCases) {
                // This layout's ratio was fixed at construction, so the expected size must be
                // worked out from that one and not from the table row.
                fit.ratio = ratio;
                SCOPED_TRACE(testing::Message() << fit.containerWidth << "x" << fit.containerHeight
                                                << " ratio " << ratio << " pass " << pass);
                layout.expectFits(fit);
            }
        }
    }
    EXPECT_TRUE(reports.empty());
}

// MARK: - Edit variables

TEST_F(SolverTest, SuggestedValuesMoveTheSolution) {
    Variable container{"container"};
    Variable child{"child"};
    Solver solver;
    // Too weak to matter while the edit is active. It is what the container returns to when the
    // edit ends.
    solver.addConstraint((container == 300).withStrength(Strength::low));
    solver.addConstraint(child == container - 20);
    solver.addConstraint(child >= 0);
    ASSERT_TRUE(solver.addEditVariable(container, Strength::high));
    EXPECT_TRUE(solver.hasEditVariable(container));

    struct Step {
        double suggested;
        double container;
        double child;
    };
    // A suggestion of 5 would put the child at -15, so the container stays at 20. After -40, the
    // suggestion 99 gives 99 and 79: a suggestion that could not be met leaves nothing behind.
    for (const auto& step :
         std::vector<Step>{{500, 500, 480}, {20, 20, 0}, {5, 20, 0}, {-40, 20, 0}, {99, 99, 79}}) {
        // Below 20 the required child >= 0 holds and the container stops at 20.
        solver.suggestValue(container, step.suggested);
        solver.updateVariables();
        EXPECT_NEAR(container.value(), step.container, tolerance) << step.suggested;
        EXPECT_NEAR(child.value(), step.child, tolerance) << step.suggested;
    }

    solver.removeEditVariable(container);
    EXPECT_FALSE(solver.hasEditVariable(container));
    solver.updateVariables();
    // With the edit gone the low preference decides again: 300, and 300 - 20 for the child.
    EXPECT_NEAR(container.value(), 300, tolerance);
    EXPECT_NEAR(child.value(), 280, tolerance);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SolverTest, AddingAnEditVariableKeepsItsSolvedValue) {
    Variable x{"x"};
    Solver solver;
    solver.addConstraint((x == 50).withStrength(Strength::low));
    // The solution must be in x before the edit starts, because the edit takes over the value it
    // finds there.
    solver.updateVariables();
    ASSERT_TRUE(solver.addEditVariable(x, Strength::high));
    solver.updateVariables();
    // A new edit begins at the current value. If it began at 0, its high strength would pull x
    // away from 50 before anything had been suggested.
    EXPECT_NEAR(x.value(), 50, tolerance);
    // A second edit of the same variable is turned down even with another strength, and without a
    // report.
    EXPECT_FALSE(solver.addEditVariable(x, Strength::medium)) << "already an edit variable";
    EXPECT_TRUE(reports.empty());
}

// Three misuses follow: a required edit, a suggestion for a variable that is not edited, and a
// suggestion that is not a number. Each must leave one report naming the variable, and the
// solution must stay as it was.
TEST_F(SolverTest, MisusedEditVariablesAreReportedAndChangeNothing) {
    Variable x{"x"};
    Variable edited{"edited"};
    Solver solver;
    solver.addConstraint(x == 10);
    solver.addEditVariable(edited, Strength::high);
    // Gives the edit a known value, so that the rejected suggestion below can be seen to leave 4
    // in place.
    solver.suggestValue(edited, 4);

    EXPECT_FALSE(solver.addEditVariable(x, Strength::required));
    solver.suggestValue(x, 99);
    solver.suggestValue(edited, std::nan(""));
    solver.updateVariables();

    EXPECT_FALSE(solver.hasEditVariable(x));
    EXPECT_NEAR(x.value(), 10, tolerance);
    EXPECT_NEAR(edited.value(), 4, tolerance);
    std::vector<std::string> details;
    for (const auto& report : reports) {
        details.push_back(report.details);
    }
    // The order matters too: x for the refused edit, x for the suggestion without an edit, then
    // edited for the NaN.
    EXPECT_EQ(details, (std::vector<std::string>{"x", "x", "edited"}));
    // The rejected suggestion must not have ended the edit, so a proper one still takes effect.
    solver.suggestValue(edited, 6);
    solver.updateVariables();
    EXPECT_NEAR(edited.value(), 6, tolerance);
}

// MARK: - Removing and adding again

TEST_F(SolverTest, RemovingAConstraintRestoresTheSolutionWithoutIt) {
    Variable x{"x"};
    Solver solver;
    const auto strong = (x == 10).withStrength(Strength::high);
    const auto weak = (x == 20).withStrength(Strength::medium);
    // Without withStrength this is required. It lets 10 through and cuts the weak wish for 20 down
    // to 15.
    const auto bound = x <= 15;
    solver.addConstraint(weak);
    solver.addConstraint(strong);
    solver.addConstraint(bound);

    struct Step {
        std::function<void()> change;
        double x;
    };
    // The steps build on each other and must run in this order. Without `strong`, x wants 20 but
    // stops at the bound of 15; without the bound it reaches 20; once `strong` is back it returns
    // to 10.
    const std::vector<Step> steps = {
        {[] {}, 10},
        {[&] { solver.removeConstraint(strong); }, 15},
        {[&] { solver.removeConstraint(bound); }, 20},
        {[&] { solver.addConstraint(strong); }, 10},
        {[&] { solver.removeConstraint(weak); }, 10},
        {[&] { solver.removeConstraint(strong); }, 10}, // no constraint left: keeps its last value
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        solver.updateVariables();
        EXPECT_NEAR(x.value(), steps[i].x, tolerance) << "step " << i;
    }
    // With all constraints removed, the solver must be as small as a new one. Leftover bookkeeping
    // would make a screen that changes often grow without end.
    EXPECT_EQ(solver.footprint(), Solver::Footprint{});
}

TEST_F(SolverTest, ARequiredEqualityImpliedByAnotherStillHoldsWhenTheOtherGoes) {
    Variable x{"x"};
    Variable y{"y"};
    Solver solver;
    const auto first = x == 5;
    const auto chained = y == x;
    const auto second = y == 5; // implied by the two above
    // Shows when x is free: as soon as no required constraint fixes it, x moves to 100.
    solver.addConstraint((x == 100).withStrength(Strength::low));
    solver.addConstraint(first);
    solver.addConstraint(chained);
    ASSERT_TRUE(solver.addConstraint(second));

    // `second` added nothing new when it was accepted, but now it alone holds y, and through
    // `chained` also x, at 5. Had the solver dropped it as redundant, x would jump to 100 here.
    solver.removeConstraint(first);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 5, tolerance);
    solver.removeConstraint(second);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 100, tolerance);
    // Only `chained` and the low pull remain, so y follows x to 100.
    EXPECT_NEAR(y.value(), 100, tolerance);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SolverTest, DuplicatesAndUnknownConstraintsAreIgnoredQuietly) {
    Variable x{"x"};
    Solver solver;
    const auto constraint = x == 10;
    // A copy stands for the same constraint. Identity is what counts for adding, finding and
    // removing, not the form of the expression.
    const auto copy = constraint;
    ASSERT_TRUE(solver.addConstraint(constraint));
    const auto footprint = solver.footprint();

    EXPECT_FALSE(solver.addConstraint(copy));
    solver.removeConstraint(x == 10); // looks the same, but is another constraint
    solver.removeConstraint(x == 20);
    // Neither lookalike was ever added, so removing them must touch nothing, although the first
    // has the same expression as the one held.
    EXPECT_EQ(solver.footprint(), footprint);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, tolerance);

    // Removing through the copy takes out the original. The second removal below then finds
    // nothing and stays silent.
    solver.removeConstraint(copy);
    EXPECT_FALSE(solver.hasConstraint(constraint));
    solver.removeConstraint(constraint);
    EXPECT_EQ(solver.footprint(), Solver::Footprint{});
    EXPECT_TRUE(reports.empty());
}

// A screen-like system: rows stacked in a container, each with an icon, a title and a button.
struct Screen {
    // Not fixed by any constraint of the screen. The test that uses it drives width and height as
    // edit variables.
    Variable width{"screen.width"};
    Variable height{"screen.height"};
    // Ten entries for each row, in the order they are inserted below. The test reads some by
    // index, so a new variable inside a row shifts those indices.
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;

    explicit Screen(int rows) {
        // The edge that the next row hangs from. It starts as the screen's top at 20 and then
        // becomes the bottom of each row in turn. The top itself is not put in `variables`.
        Variable previousBottom = Variable("screen.top");
        constraints.push_back(previousBottom == 20);
        for (int i = 0; i < rows; ++i) {
            const std::string row = "row" + std::to_string(i);
            Variable left(row + ".left"), top(row + ".top"), rowWidth(row + ".width"),
                rowHeight(row + ".height");
            Variable icon(row + ".icon"), title(row + ".title"), titleWidth(row + ".titleWidth");
            Variable button(row + ".button"), buttonWidth(row + ".buttonWidth");
            // These are copies, yet they show the solved values, because copies of a Variable
            // refer to the same unknown. In the first row index 3 is the height and index 6 the
            // title's width.
            variables.insert(variables.end(),
                             {left, top, rowWidth, rowHeight, icon, title, titleWidth, button, buttonWidth});
            // The strengths decide who gives way when space is short: first the title (low), then
            // the button (medium), and the row height (high) last. The required minimums of 0, 44
            // and 44 limit how far each can shrink.
            constraints.insert(constraints.end(), {
                                                      left == 16,
                                                      left + rowWidth == width - 16,
                                                      top == previousBottom + 8,
                                                      (rowHeight == 60).withStrength(Strength::high),
                                                      rowHeight >= 44,
                                                      icon == left + 8,
                                                      title == icon + rowHeight - 16 + 8,
                                                      (titleWidth == 400).withStrength(Strength::low),
                                                      titleWidth >= 0,
                                                      title + titleWidth <= button - 8,
                                                      button + buttonWidth == left + rowWidth - 8,
                                                      (buttonWidth == 80).withStrength(Strength::medium),
                                                      buttonWidth >= 44,
                                                  });
            Variable bottom(row + ".bottom");
            variables.push_back(bottom);
            constraints.push_back(bottom == top + rowHeight);
            previousBottom = bottom;
        }
        // Limits the stack without stretching it, so spare height stays below the last row.
        constraints.push_back(previousBottom <= height - 20);
    }

    std::vector<double> values() const {
        std::vector<double> result;
        for (const auto& variable : variables) {
            result.push_back(variable.value());
        }
        return result;
    }
};

TEST_F(SolverTest, RemovingAndAddingTheSameConstraintsEveryPassNeitherGrowsNorDrifts) {
    // Eight rows of 14 constraints each, plus the top and bottom ones, make 114.
    Screen screen(8);
    Solver solver;
    solver.addEditVariable(screen.width, Strength::high);
    solver.addEditVariable(screen.height, Strength::high);
    solver.suggestValue(screen.width, 390);
    // Eight rows of 60 with gaps of 8 end at 20 + 544 = 564, within the limit of 600 - 20 = 580,
    // so no row has to shrink.
    solver.suggestValue(screen.height, 600);
    for (const auto& constraint : screen.constraints) {
        ASSERT_TRUE(solver.addConstraint(constraint)) << constraint.description();
    }
    solver.updateVariables();
    const auto values = screen.values();
    const auto footprint = solver.footprint();
    // Not too tall: every row keeps 60 points; narrow: the titles shrink.
    EXPECT_NEAR(screen.variables[3].value(), 60, tolerance);
    // The title gets what is left, 202 instead of the 400 it asks for. The button keeps its 80
    // because its strength is higher.
    EXPECT_NEAR(screen.variables[6].value(), 390 - 32 - 8 - 44 - 8 - 80 - 8 - 8, tolerance);

    for (int pass = 0; pass < 30; ++pass) {
        SCOPED_TRACE(pass);
        // Even passes empty the solver of constraints and refill it; odd passes take out half and
        // put it back. The edits and their suggestions stay throughout, so 390 and 600 need not be
        // suggested again.
        if (pass % 2 == 0) {
            for (const auto& constraint : screen.constraints) {
                solver.removeConstraint(constraint);
            }
            for (const auto& constraint : screen.constraints) {
                solver.addConstraint(constraint);
            }
        } else {
            // Every other constraint, last first.
            for (std::size_t i = screen.constraints.size(); i-- > 0;) {
                if (i % 2 == 1) {
                    solver.removeConstraint(screen.constraints[i]);
                }
            }
            for (std::size_t i = 1; i < screen.constraints.size(); i += 2) {
                solver.addConstraint(screen.constraints[i]);
            }
        }
        solver.updateVariables();
        const auto now = screen.values();
        for (std::size_t i = 0; i < values.size(); ++i) {
            ASSERT_NEAR(now[i], values[i], tolerance) << screen.variables[i].name();
        }
        // Compared in each pass, so a single leftover is caught at once and not only as a slow
        // growth over thirty passes.
        ASSERT_EQ(solver.footprint(), footprint);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SolverTest, TiesResolveTheSameWayAfterRemovingAndAddingAgain) {
    Variable x{"x"};
    Variable y{"y"};
    Solver solver;
    // x and y share 10 and both want to be 0, so each split with neither negative costs the same
    // total of 10. The test does not say which one is right, only that the choice is repeatable.
    const std::vector<Constraint> constraints = {x + y == 10, x >= 0, y >= 0,
                                                 (x == 0).withStrength(Strength::low),
                                                 (y == 0).withStrength(Strength::low)};
    for (const auto& constraint : constraints) {
        solver.addConstraint(constraint);
    }
    solver.updateVariables();
    const double first = x.value();
    EXPECT_NEAR(x.value() + y.value(), 10, tolerance);
    for (int pass = 0; pass < 5; ++pass) {
        for (const auto& constraint : constraints) {
            solver.removeConstraint(constraint);
        }
        for (const auto& constraint : constraints) {
            solver.addConstraint(constraint);
        }
        solver.updateVariables();
        // Compared exactly and without a tolerance. Another of the equally good splits would make
        // a layout jump although nothing in it had changed.
        EXPECT_EQ(x.value(), first);
    }
}

// MARK: - Refused constraints

struct ConflictCase {
    std::string name;
    std::function<std::vector<Constraint>(Unknowns&)> existing;
    std::function<Constraint(Unknowns&)> conflicting;
    double x;
    double y;
};

const std::vector<ConflictCase> conflictCases = {
    {"two values", [](Unknowns& u) { return std::vector{u.x == 10}; }, [](Unknowns& u) { return u.x == 20; },
     10, 0},
    {"through a chain",
     [](Unknowns& u) {
         // The conflict shows only through the chain: y is 5 and x equals y, so x cannot be 7.
         return std::vector{u.x == u.y, u.y == 5};
     },
     [](Unknowns& u) { return u.x == 7; }, 5, 5},
    {"empty range", [](Unknowns& u) { return std::vector{u.x >= 10}; }, [](Unknowns& u) { return u.x <= 5; },
     10, 0},
    {"equality outside a bound",
     [](Unknowns& u) {
         // y takes at least 4 of the 10, which leaves x at most 6, so 8 cannot fit. The optional
         // wish for 3 does.
         return std::vector{u.x + u.y <= 10, u.y >= 4, (u.x == 3).withStrength(Strength::low)};
     },
     [](Unknowns& u) { return u.x == 8; }, 3, 4},
    {"nothing equals something", [](Unknowns& u) { return std::vector{u.x == 1}; },
     [](Unknowns& u) { return u.x - u.x == 1; }, 1, 0},
};

class ConflictTest : public SolverTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, IsReportedOnceAndLeftOut) {
    const auto& param = GetParam();
    Unknowns unknowns;
    Solver solver;
    for (const auto& constraint : param.existing(unknowns)) {
        ASSERT_TRUE(solver.addConstraint(constraint));
    }
    // Taken before the refusal, to prove that a failed attempt is undone completely.
    const auto footprint = solver.footprint();
    const auto conflicting = param.conflicting(unknowns);

    EXPECT_FALSE(solver.addConstraint(conflicting));
    // Offered twice on purpose. It is refused both times but reported once, so a layout that
    // offers it in each pass does not flood the log.
    EXPECT_FALSE(solver.addConstraint(conflicting));
    EXPECT_FALSE(solver.hasConstraint(conflicting));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].details, conflicting.description());
    EXPECT_EQ(solver.footprint(), footprint);
    solver.updateVariables();
    EXPECT_NEAR(unknowns.x.value(), param.x, tolerance);
    EXPECT_NEAR(unknowns.y.value(), param.y, tolerance);

    // The solver goes on as if the constraint had never been offered.
    solver.removeConstraint(conflicting);
    // The refused constraint was never held, so removing it has no effect, and a new required
    // constraint still finds its place.
    ASSERT_TRUE(solver.addConstraint(unknowns.z == unknowns.x + 1));
    solver.updateVariables();
    EXPECT_NEAR(unknowns.z.value(), param.x + 1, tolerance);
}

TEST_P(ConflictTest, IsAcceptedOnceTheConflictIsGone) {
    const auto& param = GetParam();
    Unknowns unknowns;
    Solver solver;
    const auto existing = param.existing(unknowns);
    for (const auto& constraint : existing) {
        solver.addConstraint(constraint);
    }
    const auto conflicting = param.conflicting(unknowns);
    ASSERT_FALSE(solver.addConstraint(conflicting));
    for (const auto& constraint : existing) {
        // Optional constraints may stay, because they give way and cannot keep a required one out.
        if (constraint.isRequired()) {
            solver.removeConstraint(constraint);
        }
    }
    // In x - x == 1 the terms cancel and 0 == 1 remains. That can never hold, whatever else is
    // removed.
    const bool satisfiable = conflicting.expression().terms().size() > 0;
    EXPECT_EQ(solver.addConstraint(conflicting), satisfiable);
    // Still the single report from the first refusal, even for the case that is refused a second
    // time here.
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RequiredConflicts, ConflictTest, ::testing::ValuesIn(conflictCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(SolverTest, ConstraintsWithoutFiniteNumbersAreRefused) {
    Variable x{"x"};
    Solver solver;
    const double infinity = std::numeric_limits<double>::infinity();
    // An infinite constant, a NaN factor and an infinite factor from dividing by zero. The last
    // one is optional, which does not help it: these are refused for their numbers and not for a
    // conflict.
    for (const auto& constraint : {x == infinity, x * std::nan("") >= 0, (x / 0.0 <= 4).withStrength(500)}) {
        EXPECT_FALSE(solver.addConstraint(constraint));
    }
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(solver.footprint(), Solver::Footprint{});
}

// MARK: - Incremental changes agree with solving from scratch

double violation(const Constraint& constraint) {
    const double value = constraint.expression().value();
    switch (constraint.relation()) {
    case Relation::equal:
        return std::abs(value);
    case Relation::lessOrEqual:
        return std::max(0.0, value);
    case Relation::greaterOrEqual:
        return std::max(0.0, -value);
    }
    return 0;
}

// How far the current values break each priority level, highest first. Optimal solutions of one system
// may differ in their values, never in this.
std::map<double, double, std::greater<>> violationsByPriority(const std::vector<Constraint>& constraints) {
    // Sorted from the highest priority down, so a comparison that stops at the first difference
    // names the most important level.
    std::map<double, double, std::greater<>> sums;
    for (const auto& constraint : constraints) {
        // The level is entered even when its violation is 0. Two maps made from the same
        // constraints therefore have the same keys, which the later lookup with at() needs.
        sums[constraint.strength().priority()] += violation(constraint);
    }
    return sums;
}

// A random system that its seed reproduces. Its constraints may contradict each other, so a solver
// is allowed to refuse some of them.
struct RandomSystem {
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;
    std::vector<std::pair<Variable, Strength>> edits;

    explicit RandomSystem(platform::RandomSource& random) {
        const auto count = random.uniformInt(3, 6);
        for (int i = 0; i < count; ++i) {
            variables.emplace_back("v" + std::to_string(i));
        }
        const std::vector<double> coefficients = {-2, -1, -0.5, 0.5, 1, 1, 2, 3};
        // Repeated entries set the odds: three of the eight are 1000, so about three in eight
        // constraints are required.
        const std::vector<double> priorities = {1000, 1000, 1000, 750, 500, 500, 250, 1};
        const auto constraintCount = random.uniformInt(4, 14);
        for (int i = 0; i < constraintCount; ++i) {
            Expression expression(static_cast<double>(random.uniformInt(-300, 300)));
            // The same variable can be drawn more than once. Its terms then merge, and they may
            // cancel and leave a bare constant.
            for (auto terms = random.uniformInt(1, 3); terms > 0; --terms) {
                expression += pick(random, variables) * pick(random, coefficients);
            }
            // Relies on the three relations having the values 0 to 2.
            const auto relation = static_cast<Relation>(random.uniformInt(0, 2));
            constraints.emplace_back(expression, relation, pick(random, priorities));
        }
        // At least three variables exist, so the first two can be edited. The strengths stay below
        // 1000, since a required edit would be refused.
        edits.emplace_back(variables[0], pick(random, std::vector<double>{750, 500, 250}));
        edits.emplace_back(variables[1], pick(random, std::vector<double>{999, 500, 2}));
    }

    template <typename T>
    static const T& pick(platform::RandomSource& random, const std::vector<T>& items) {
        // uniformInt includes both ends, hence the size minus 1; the list must not be empty. The
        // result refers into `items`, so when a temporary list is passed it has to be used or
        // copied within the same statement.
        return items[static_cast<std::size_t>(
            random.uniformInt(0, static_cast<std::int64_t>(items.size()) - 1))];
    }
};

struct Edit {
    Variable variable;
    Strength strength;
    double suggested;
};

// Builds the held constraints from scratch with the edits as plain constraints and checks that the
// incremental solver's solution is as good at every priority level.
void expectAsGoodAsFromScratch(Solver& solver, const std::vector<Constraint>& held,
                               const std::vector<Edit>& edits) {
    // Each edit joins as an optional equality with its suggested value, so both solvers are
    // measured by one list. A suggestion of 40 for x becomes x - 40 == 0 at the strength of the
    // edit.
    std::vector<Constraint> measured = held;
    for (const auto& edit : edits) {
        measured.push_back(Constraint(edit.variable - edit.suggested, Relation::equal, edit.strength));
    }
    solver.updateVariables();
    // Must be read before the fresh solver runs: both write to the same variables, and
    // fresh.updateVariables below overwrites these values.
    const auto incremental = violationsByPriority(measured);

    Solver fresh;
    for (const auto& constraint : measured) {
        // What the incremental solver holds together must also fit in a new one. A refusal here
        // means it accepted a contradiction.
        ASSERT_TRUE(fresh.addConstraint(constraint))
            << "held together incrementally: " << constraint.description();
    }
    fresh.updateVariables();
    const auto scratch = violationsByPriority(measured);
    for (const auto& [priority, sum] : scratch) {
        // The tolerance grows with the sum, as rounding does: for a sum of 999 it is 0.001. Values
        // are not compared, because two optimal solutions may differ in them.
        ASSERT_NEAR(incremental.at(priority), sum, 1e-6 * (1 + sum)) << "priority " << priority;
    }
    if (scratch.contains(Strength::requiredPriority)) {
        // The comparison above would also pass if both solvers broke a required constraint by the
        // same amount, so this sum has to be near 0 by itself.
        EXPECT_NEAR(scratch.at(Strength::requiredPriority), 0, 1e-6);
    }
    // The incremental values stay in the variables for the caller.
    solver.updateVariables();
}

void expectAsGoodAsFromScratch(Solver& solver, const RandomSystem& system,
                               const std::vector<double>& suggested) {
    // Constraints that the solver refused are left out, since the fresh solver would have to
    // refuse them as well.
    std::vector<Constraint> held;
    for (const auto& constraint : system.constraints) {
        if (solver.hasConstraint(constraint)) {
            held.push_back(constraint);
        }
    }
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < system.edits.size(); ++i) {
        // `suggested` runs parallel to system.edits, with one value for each edit in the same
        // order.
        edits.push_back({system.edits[i].first, system.edits[i].second, suggested[i]});
    }
    expectAsGoodAsFromScratch(solver, held, edits);
}

TEST_F(SolverTest, IncrementalChangesAreAsGoodAsSolvingFromScratch) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        platform::SeededRandom random(seed);
        RandomSystem system(random);
        Solver solver;
        for (const auto& [variable, strength] : system.edits) {
            ASSERT_TRUE(solver.addEditVariable(variable, strength));
        }
        for (const auto& constraint : system.constraints) {
            // The result is ignored because random required constraints may conflict. For the same
            // reason this test does not look at the reports.
            solver.addConstraint(constraint);
        }
        std::vector<double> suggested(system.edits.size(), 0.0);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            for (std::size_t i = 0; i < system.edits.size(); ++i) {
                suggested[i] = static_cast<double>(random.uniformInt(-500, 1500));
                solver.suggestValue(system.edits[i].first, suggested[i]);
            }
            expectAsGoodAsFromScratch(solver, system, suggested);
            // A failed assertion in the helper ends only the helper. Without this check the loop
            // would go on and bury the first failure under later ones.
            if (HasFatalFailure()) {
                return;
            }
            // May pick a constraint that was refused earlier. Removing that one must change
            // nothing, which the following check also covers.
            const auto& removed = RandomSystem::pick(random, system.constraints);
            const bool held = solver.hasConstraint(removed);
            solver.removeConstraint(removed);
            expectAsGoodAsFromScratch(solver, system, suggested);
            if (HasFatalFailure()) {
                return;
            }
            // The constraint was part of this system a moment ago and nothing has been added
            // since, so it must fit again. One that was refused before carries no such promise.
            if (held) {
                EXPECT_TRUE(solver.addConstraint(removed));
            }
        }
    }
}

// MARK: - Required constraints that repeat others

// A required constraint may be accepted although it only repeats others (a multiple of one, a sum of
// several); it has to take over when those others go.
struct RepeatCase {
    std::string name;
    // The required constraints it repeats; the repeat itself; optional ones pulling against them.
    std::function<std::vector<Constraint>(Unknowns&)> originals;
    std::function<Constraint(Unknowns&)> repeat;
    std::function<std::vector<Constraint>(Unknowns&)> pulls;
    // Which originals go, in this order; the repeat must hold after each.
    std::vector<std::size_t> removed;
    // Added before the repeat, or after it.
    bool pullsFirst = true;
};

// In each row the repeat follows from the originals, and the pulls ask for something else. If the
// solver forgets the repeat when an original goes, a pull moves the variables and the test sees
// it.
const std::vector<RepeatCase> repeatCases = {
    // Twice the first, with a weaker constraint pulling against both.
    {"multiple",
     [](Unknowns& u) { return std::vector{u.x - u.y == 12}; },
     [](Unknowns& u) { return 2 * u.x - 2 * u.y == 24; },
     [](Unknowns& u) {
         // Once the original is gone this wants x - y to be 30, but the doubled constraint must
         // keep it at 12.
         return std::vector{(u.z == 0).withStrength(500), (u.x - u.y == 30).withStrength(500)};
     },
     {0}},
    {"negative fraction",
     [](Unknowns& u) { return std::vector{u.x - u.y == 12}; },
     [](Unknowns& u) { return -0.5 * u.x + 0.5 * u.y == -6; },
     [](Unknowns& u) {
         // The scaled form still says x - y == 12. With x pulled to 100 by the stronger wish, y
         // ends at 88.
         return std::vector{(u.x == 100).withStrength(Strength::high),
                            (u.y == 0).withStrength(Strength::low)};
     },
     {0}},
    {"multiple with the pull added last",
     [](Unknowns& u) { return std::vector{u.x - u.y == 12}; },
     [](Unknowns& u) { return 3 * u.x - 3 * u.y == 36; },
     [](Unknowns& u) { return std::vector{(u.x - u.y == -40).withStrength(Strength::high)}; },
     {0},
     false},
    {"same constraint made again",
     [](Unknowns& u) { return std::vector{u.x == u.y + 12}; },
     [](Unknowns& u) { return u.x == u.y + 12; },
     [](Unknowns& u) { return std::vector{(u.x - u.y == 30).withStrength(Strength::medium)}; },
     {0}},
    {"sum of two",
     [](Unknowns& u) {
         return std::vector{u.x - u.y == 12, u.y - u.z == 5};
     },
     [](Unknowns& u) { return u.x - u.z == 17; },
     [](Unknowns& u) {
         // With the first original gone, 17 - 5 still keeps x - y at 12. With both gone only x - z
         // == 17 is left: the pull to 100 misses by 83, x - y reaches 30, and y - z becomes -13.
         return std::vector{(u.x - u.y == 30).withStrength(500), (u.y - u.z == 0).withStrength(250),
                            (u.x - u.z == 100).withStrength(750)};
     },
     {0, 1}},
    {"sum of two, the other one first",
     [](Unknowns& u) {
         // The same sum with the removals the other way round, so the repeat has to stand in for
         // the second original first: y - z stays at 17 - 12 = 5.
         return std::vector{u.x - u.y == 12, u.y - u.z == 5};
     },
     [](Unknowns& u) { return u.x - u.z == 17; },
     [](Unknowns& u) {
         return std::vector{(u.x - u.z == 0).withStrength(750), (u.y == 40).withStrength(500)};
     },
     {1, 0}},
    {"chain of three",
     [](Unknowns& u) {
         // The differences 1, 2 and 3 add up to 6. The middle one goes first, and y - z must still
         // be 6 - 1 - 3 = 2 against the pull to 50.
         return std::vector{u.x - u.y == 1, u.y - u.z == 2, u.z - u.w == 3};
     },
     [](Unknowns& u) { return u.x - u.w == 6; },
     [](Unknowns& u) {
         return std::vector{(u.x == 100).withStrength(750), (u.w == 0).withStrength(500),
                            (u.y - u.z == 50).withStrength(250)};
     },
     {1, 0, 2}},
    {"leading, trailing and width",
     [](Unknowns& u) {
         // x = leading, y = trailing, z = width.
         return std::vector{u.x == 16, u.y == u.x + u.z, u.y == 300};
     },
     [](Unknowns& u) { return u.z == 284; },
     [](Unknowns& u) {
         // After y == 300 is removed, y is still 16 + 284 = 300. After x == 16 is removed as well,
         // the width stays at 284 and the pair can slide until y is 0.
         return std::vector{(u.z == 50).withStrength(Strength::high), (u.y == 0).withStrength(Strength::low)};
     },
     {2, 0}},
};

// Google Test finds this through the namespace of RepeatCase. Without it, a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatTest : public SolverTest, public ::testing::WithParamInterface<RepeatCase> {};

// Reads the values now in the variables, so updateVariables of the solver under test must have run
// last.
void expectHeld(const std::vector<Constraint>& constraints) {
    for (const auto& constraint : constraints) {
        EXPECT_NEAR(violation(constraint), 0, tolerance) << constraint.description();
    }
}

TEST_P(RepeatTest, HoldsOnceWhatItRepeatsIsRemoved) {
    const auto& param = GetParam();
    Unknowns u;
    Solver solver;
    const auto originals = param.originals(u);
    const auto repeat = param.repeat(u);
    const auto pulls = param.pulls(u);
    for (const auto& constraint : originals) {
        ASSERT_TRUE(solver.addConstraint(constraint));
    }
    // The order changes what the solver is working with when the repeat arrives: either the pulls
    // already act on the variables, or they come after it was accepted as redundant.
    if (param.pullsFirst) {
        for (const auto& constraint : pulls) {
            ASSERT_TRUE(solver.addConstraint(constraint));
        }
    }
    ASSERT_TRUE(solver.addConstraint(repeat)) << "it fits: it only repeats";
    if (!param.pullsFirst) {
        for (const auto& constraint : pulls) {
            ASSERT_TRUE(solver.addConstraint(constraint));
        }
    }

    // Tracks what must hold at this moment. It shrinks with each removal but keeps the repeat.
    std::vector<Constraint> held = originals;
    held.push_back(repeat);
    for (const std::size_t index : param.removed) {
        SCOPED_TRACE(originals[index].description());
        solver.removeConstraint(originals[index]);
        // Compares by identity and not by form. In the case of the constraint made again, the
        // repeat looks just like the original and must stay in the list.
        std::erase_if(held, [&](const Constraint& c) { return c.sameAs(originals[index]); });
        solver.updateVariables();
        expectHeld(held);
        std::vector<Constraint> all = held;
        all.insert(all.end(), pulls.begin(), pulls.end());
        // No edits take part, so the list is empty; the pulls are already among the constraints.
        expectAsGoodAsFromScratch(solver, all, {});
    }
    // What was removed fits again, and the repeat can go now that it is the only one of its kind.
    for (const std::size_t index : param.removed) {
        // The repeat is still held, so the originals now come back as constraints that add nothing
        // new. They have to be accepted all the same.
        EXPECT_TRUE(solver.addConstraint(originals[index]));
    }
    solver.removeConstraint(repeat);
    solver.updateVariables();
    // The roles are now swapped: the repeat leaves and the originals must carry the system alone.
    expectHeld(originals);
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(RequiredRepeats, RepeatTest, ::testing::ValuesIn(repeatCases), [](const auto& info) {
    std::string name = info.param.name;
    // These names contain commas as well as spaces, and neither is allowed in a test name.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == ','; }, '_');
    return name;
});

// MARK: - Random sequences of changes

// Adds, removes, re-adds, edits and suggestions in random order, with required constraints that repeat
// active ones (multiples, sums, the same one made again) or contradict them among the new ones.
class ChangeSequence {
public:
    // Only references are kept, so the random source and the solver must outlive this object. The
    // lists here mirror the solver's content, so the solver should not be changed from outside.
    ChangeSequence(platform::RandomSource& random, Solver& solver) : random_(random), solver_(solver) {
        for (int i = 0; i < 5; ++i) {
            variables_.emplace_back("v" + std::to_string(i));
        }
    }

    // One random change; its name for the trace.
    std::string step() {
        // Twelve equally likely draws. New constraints, required or optional, take four of them,
        // repeats and contradictions three, removals two, and adding again, toggling an edit and
        // suggesting one each.
        switch (random_.uniformInt(0, 11)) {
        case 0:
        case 1:
            return offer(randomConstraint(true)) + " new required";
        case 2:
        case 3:
            return offer(randomConstraint(false)) + " new optional";
        case 4:
            return withRequired([&](const Constraint& c) { return offer(multiple(c)) + " multiple"; });
        case 5:
            // The two draws are independent, so both may be the same constraint, which makes the
            // sum a doubled copy of it.
            return withRequired([&](const Constraint& c) {
                return withRequired([&](const Constraint& d) { return offer(sum(c, d)) + " sum"; });
            });
        case 6:
            return withRequired(
                [&](const Constraint& c) { return offer(contradiction(c)) + " contradiction"; });
        case 7:
        case 8:
            return removeOne();
        case 9:
            return readdOne();
        case 10:
            return edit();
        default:
            return suggest();
        }
    }

    const std::vector<Constraint>& active() const { return active_; }
    const std::vector<Edit>& edits() const { return edits_; }
    std::size_t refusedCount() const { return refused_.size(); }

private:
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(
            random_.uniformInt(0, static_cast<std::int64_t>(items.size()) - 1))];
    }

    Constraint randomConstraint(bool required) {
        Expression expression(static_cast<double>(random_.uniformInt(-300, 300)));
        for (auto terms = random_.uniformInt(1, 3); terms > 0; --terms) {
            expression += pick(variables_) * pick(std::vector<double>{-2, -1, 1, 1, 2, 3});
        }
        const auto relation = static_cast<Relation>(random_.uniformInt(0, 2));
        // Optional strengths stay below the required level, so these constraints can be broken but
        // are not refused.
        return Constraint(expression, relation,
                          required ? Strength::required : pick(std::vector<double>{750, 500, 250, 1}));
    }

    // Multiplying by a negative number turns an inequality round; an equality keeps its form.
    static Relation flipped(Relation relation) {
        return relation == Relation::lessOrEqual      ? Relation::greaterOrEqual
               : relation == Relation::greaterOrEqual ? Relation::lessOrEqual
                                                      : relation;
    }

    // The same relation scaled (1: the same constraint made again).
    Constraint multiple(const Constraint& c) {
        // With -1, x - 5 <= 0 becomes -x + 5 >= 0, which says the same. With 1 the result looks
        // like `c` but is a new constraint, so it does not count as a duplicate.
        const double factor = pick(std::vector<double>{1, 2, -1, 0.5, 3});
        return Constraint(c.expression() * factor, factor < 0 ? flipped(c.relation()) : c.relation());
    }

    // Implied by the two: equal plus equal is equal, an inequality plus an equality or the same
    // inequality keeps its direction; opposite inequalities imply nothing and are summed as the first.
    static Constraint sum(const Constraint& c, const Constraint& d) {
        // From a <= 0 and b >= 0 nothing follows for a + b, so the first is made again instead. It
        // is still a repeat that has to be accepted.
        if (c.relation() != Relation::equal && d.relation() != Relation::equal &&
            c.relation() != d.relation()) {
            return Constraint(c.expression(), c.relation());
        }
        // An equality takes on the direction of its partner: a == 0 and b <= 0 give a + b <= 0.
        // Two equalities give an equality.
        const Relation relation = c.relation() == Relation::equal ? d.relation() : c.relation();
        return Constraint(c.expression() + d.expression(), relation);
    }

    // Cannot hold while `c` does.
    static Constraint contradiction(const Constraint& c) {
        // Shifting by 7 leaves a gap that no value can bridge. For e <= 0 the new constraint is e
        // - 7 >= 0, so e would have to be at least 7.
        switch (c.relation()) {
        case Relation::equal:
            return Constraint(c.expression() + 7, Relation::equal);
        case Relation::lessOrEqual:
            return Constraint(c.expression() - 7, Relation::greaterOrEqual);
        case Relation::greaterOrEqual:
            return Constraint(c.expression() + 7, Relation::lessOrEqual);
        }
        return c;
    }

    std::string withRequired(const std::function<std::string(const Constraint&)>& use) {
        // A list of copies, because `use` may offer a constraint and so append to active_. That
        // can move the elements of active_, and a reference into it would dangle.
        std::vector<Constraint> required;
        std::copy_if(active_.begin(), active_.end(), std::back_inserter(required),
                     [](const Constraint& c) { return c.isRequired(); });
        // With no required constraint to build on, a new one is offered, so the step still does
        // something.
        return required.empty() ? offer(randomConstraint(true)) + " new required" : use(pick(required));
    }

    std::string offer(const Constraint& constraint) {
        offered_.push_back(constraint); // kept alive, as a screen keeps its constraints
        if (solver_.addConstraint(constraint)) {
            active_.push_back(constraint);
            std::erase_if(removed_, [&](const Constraint& c) { return c.sameAs(constraint); });
        } else {
            EXPECT_TRUE(constraint.isRequired()) << "an optional constraint always fits";
            // Holds each refused constraint once, however often it is offered, to match the
            // solver's single report for each.
            if (std::none_of(refused_.begin(), refused_.end(),
                             [&](const Constraint& c) { return c.sameAs(constraint); })) {
                refused_.push_back(constraint);
            }
            // Refused constraints wait here with the removed ones, so readdOne can offer them
            // again when the conflict may have gone.
            removed_.push_back(constraint);
        }
        return "add " + constraint.description();
    }

    std::string removeOne() {
        if (active_.empty()) {
            return "nothing to remove";
        }
        // A copy and not a reference, since the element it comes from is erased two statements
        // later.
        const auto constraint = pick(active_);
        solver_.removeConstraint(constraint);
        std::erase_if(active_, [&](const Constraint& c) { return c.sameAs(constraint); });
        removed_.push_back(constraint);
        return "remove " + constraint.description();
    }

    std::string readdOne() {
        if (removed_.empty()) {
            return "nothing to add again";
        }
        const auto constraint = pick(removed_);
        // Taken out first, because offer files it again under active_ or removed_ depending on the
        // answer.
        std::erase_if(removed_, [&](const Constraint& c) { return c.sameAs(constraint); });
        return offer(constraint) + " again";
    }

    // Works as a toggle: a variable that is being edited stops, any other starts. edits_ changes
    // along with the solver in both branches.
    std::string edit() {
        const auto& variable = pick(variables_);
        if (solver_.hasEditVariable(variable)) {
            solver_.removeEditVariable(variable);
            std::erase_if(edits_, [&](const Edit& e) { return e.variable.sameAs(variable); });
            return "end edit of " + variable.name();
        }
        const Strength strength = pick(std::vector<double>{999, 750, 500, 2});
        EXPECT_TRUE(solver_.addEditVariable(variable, strength));
        // The solver starts an edit at the variable's current value, so the record does too. This
        // needs updateVariables to have run since the last change, which the test does after each
        // step.
        edits_.push_back({variable, strength, variable.value()});
        return "edit " + variable.name();
    }

    std::string suggest() {
        if (edits_.empty()) {
            return edit();
        }
        // Indexed by hand because pick returns a const reference and the stored suggestion has to
        // change.
        auto& edit = edits_[static_cast<std::size_t>(
            random_.uniformInt(0, static_cast<std::int64_t>(edits_.size()) - 1))];
        // Recorded as well as suggested, so that the check from scratch can use it as a plain
        // constraint.
        edit.suggested = static_cast<double>(random_.uniformInt(-500, 1500));
        solver_.suggestValue(edit.variable, edit.suggested);
        return "suggest " + std::to_string(edit.suggested) + " for " + edit.variable.name();
    }

    platform::RandomSource& random_;
    Solver& solver_;
    std::vector<Variable> variables_;
    std::vector<Constraint> offered_;
    std::vector<Constraint> active_;
    // Candidates for adding again: constraints taken out and constraints refused.
    std::vector<Constraint> removed_;
    // Only grows. Its size is the number of reports the test expects.
    std::vector<Constraint> refused_;
    std::vector<Edit> edits_;
};

TEST_F(SolverTest, RequiredConstraintsHoldThroughRandomSequencesOfChanges) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The fixture's list outlives each seed's solver, while the count of refusals starts again
        // at 0 with each new sequence.
        reports.clear();
        platform::SeededRandom random(seed);
        Solver solver;
        ChangeSequence sequence(random, solver);
        for (int step = 0; step < 40; ++step) {
            const std::string change = sequence.step();
            SCOPED_TRACE(testing::Message() << "step " << step << ": " << change);
            // Needed before the violations are read, and also for the next step, which may start
            // an edit from a variable's value.
            solver.updateVariables();
            for (const auto& constraint : sequence.active()) {
                if (constraint.isRequired()) {
                    ASSERT_NEAR(violation(constraint), 0, 1e-6) << constraint.description();
                }
            }
            expectAsGoodAsFromScratch(solver, sequence.active(), sequence.edits());
            if (HasFatalFailure()) {
                return;
            }
            // Each refused constraint was reported once, and nothing else went wrong.
            ASSERT_EQ(reports.size(), sequence.refusedCount());
            for (const auto& report : reports) {
                ASSERT_EQ(report.message, "Unable to satisfy a required layout constraint; it is left out");
            }
        }
    }
}

// MARK: - Building blocks

TEST(LayoutExpressionTest, ConstraintsMergeTermsAndDescribeThemselves) {
    Variable x{"x"};
    Variable y{"y"};
    struct Case {
        Constraint constraint;
        std::string description;
    };
    // All terms move to the left side and merge there. In the first row 1 - 0.5 leaves 0.5*x and 2
    // - 0.5 leaves 1.5*y. In the second and third rows terms cancel and vanish from the text, and
    // the third has none left.
    const std::vector<Case> cases = {
        {x + 2 * y - 0.5 * x - 10 <= 0.5 * y, "0.5*x + 1.5*y - 10 <= 0 (required)"},
        {(-x == y - y + 3).withStrength(Strength::medium), "-x - 3 == 0 (priority 500)"},
        {x - x >= -(2 * y) / 4 + 0.5 * y, "0 >= 0 (required)"},
        {(y / 2 == x).withStrength(999.5), "0.5*y - x == 0 (priority 999.5)"},
    };
    for (const auto& [constraint, description] : cases) {
        EXPECT_EQ(constraint.description(), description);
    }
}

TEST(LayoutExpressionTest, EvaluatesWithTheVariablesValues) {
    Variable x;
    Solver solver;
    solver.addConstraint(x == 4);
    solver.updateVariables();
    // With x at 4 this is (12 - 2) / 2 + 4 = 9.
    EXPECT_DOUBLE_EQ(((3 * x - 2) / 2 + x).value(), 9);
}

TEST(LayoutStrengthTest, PrioritiesAreBroughtIntoRange) {
    struct Case {
        double given;
        double priority;
        bool required;
    };
    // The range is 1 to 1000, and values outside it move to the nearer end. Only 1000 counts as
    // required, so 999.9 is still optional. NaN becomes 1, the weakest level, and not a required
    // one.
    for (const auto& [given, priority, required] : std::vector<Case>{{1000, 1000, true},
                                                                     {5000, 1000, true},
                                                                     {999.9, 999.9, false},
                                                                     {1, 1, false},
                                                                     {0, 1, false},
                                                                     {-30, 1, false},
                                                                     {std::nan(""), 1, false}}) {
        const Strength strength(given);
        EXPECT_EQ(strength.priority(), priority) << given;
        EXPECT_EQ(strength.isRequired(), required) << given;
    }
}

} // namespace
} // namespace ui::layout
