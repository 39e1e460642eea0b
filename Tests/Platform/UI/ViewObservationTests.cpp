/*
 * Checks that a watch on a view's frame or bounds reports real changes, with the values its
 * options ask for, and ends when it should. The tests register a handler through View::observe,
 * then change geometry directly, through the constraint solver or by dragging a scroll view, and
 * compare what the handler recorded. The token returned by observe controls the watch, so the
 * tests hold on to it while they expect reports. The later tests cover handlers that reshape the
 * hierarchy or end watches while a report is being delivered.
 */
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/ScrollView.hpp"
#include "Platform/UI/View.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ui {

// GoogleTest finds this by argument-dependent lookup, so it stands in ui itself; inside the
// unnamed namespace below it would be missed. An absent value prints as "-", which keeps it apart
// from an empty rectangle in a failure message.
void PrintTo(const KeyValueChange& change, std::ostream* out) {
    const auto print = [out](const std::optional<Rect>& rect) {
        if (rect) {
            *out << "(" << rect->minX() << ", " << rect->minY() << ", " << rect->width() << ", "
                 << rect->height() << ")";
        } else {
            *out << "-";
        }
    };
    *out << (change.isInitial ? "initial " : "") << "old ";
    print(change.oldValue);
    *out << " new ";
    print(change.newValue);
}

namespace {

using testing::TestScreen;
using Changes = std::vector<KeyValueChange>;

// Builds an expected report; std::nullopt stands for a value that the options leave out.
KeyValueChange change(std::optional<Rect> oldValue, std::optional<Rect> newValue, bool initial = false) {
    return {oldValue, newValue, initial};
}

TEST(ViewObservationTest, ReportsWhatTheOptionsAskForOnEveryRealChange) {
    const Rect start = Rect::make(10, 20, 100, 50);
    struct Case {
        const char* name;
        ObservedGeometry key;
        KeyValueObservingOptions options;
        std::function<void(View&)> act;
        Changes expected;
    };
    // The expectations also pin the defaults: with empty options a report carries the new value,
    // no old value, and there is no initial report. The transform case scales about the centre
    // (60, 45), so 100 by 50 becomes 200 by 100 with its origin at (60 - 100, 45 - 50) = (-40,
    // -5).
    const std::vector<Case> cases = {
        {"initial and new values of the bounds",
         ObservedGeometry::bounds,
         {.initial = true},
         [](View& v) { v.setBounds(Rect::make(0, 0, 80, 50)); },
         {change(std::nullopt, Rect::make(0, 0, 100, 50), true),
          change(std::nullopt, Rect::make(0, 0, 80, 50))}},
        {"old and new frame of a move",
         ObservedGeometry::frame,
         {.oldValue = true},
         [](View& v) {
             // Half the size is taken off the new centre: (100 - 50, 100 - 25) gives the origin
             // (50, 75).
             v.setCenter({100, 100});
         },
         {change(Rect::make(10, 20, 100, 50), Rect::make(50, 75, 100, 50))}},
        {"a move leaves the bounds alone",
         ObservedGeometry::bounds,
         {},
         [](View& v) { v.setFrame(Rect::make(0, 0, 100, 50)); },
         {}},
        {"a new size changes both",
         ObservedGeometry::bounds,
         {},
         [](View& v) { v.setFrame(Rect::make(10, 20, 60, 50)); },
         {change(std::nullopt, Rect::make(0, 0, 60, 50))}},
        {"a transform changes the frame",
         ObservedGeometry::frame,
         {},
         [](View& v) { v.setTransform(AffineTransform::scale(2)); },
         {change(std::nullopt, Rect::make(-40, -5, 200, 100))}},
        {"setting the same values reports nothing",
         ObservedGeometry::frame,
         {.oldValue = true},
         [&start](View& v) {
             // Each setter receives the value the view already has, so a report here would mean
             // that calls are being reported and not changes.
             v.setFrame(start);
             v.setBounds(v.bounds());
             v.setCenter(v.center());
             v.setTransform(v.transform());
         },
         {}},
        {"neither value asked for",
         ObservedGeometry::frame,
         {.newValue = false},
         [](View& v) {
             // The frame does change, so the handler still runs; the report merely carries no
             // values.
             v.setCenter({0, 0});
         },
         {change(std::nullopt, std::nullopt)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<View>(start);
        Changes seen;
        // The initial report shows the bounds from before act, so it has to arrive ahead of the
        // change. That is why seen is declared before this call.
        auto observation = view->observe(c.key, c.options, [&](View& v, const KeyValueChange& change) {
            EXPECT_EQ(&v, view.get());
            seen.push_back(change);
        });
        c.act(*view);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(ViewObservationTest, SolvedFramesAreReportedOnceWithTheirFinalValue) {
    TestScreen screen;
    auto parent = std::make_shared<View>(Rect::make(0, 0, 300, 300));
    screen.window().addSubview(parent);
    auto child = std::make_shared<View>();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(child);
    auto c = child->anchors(), p = parent->anchors();
    // Kept in a variable so that its constant can be changed after activation.
    auto width = c.width == 100;
    LayoutConstraint::activate({c.left == p.left + 10, c.top == p.top, c.height == 40, width});
    // Places the child at (10, 0, 100, 40) before anyone watches, so this first placement stays
    // out of the recorded changes.
    screen.layout();

    Changes frames, bounds;
    auto frameWatch = child->observe(ObservedGeometry::frame, {.oldValue = true},
                                     [&](View&, const KeyValueChange& change) { frames.push_back(change); });
    auto boundsWatch = child->observe(ObservedGeometry::bounds, {},
                                      [&](View&, const KeyValueChange& change) { bounds.push_back(change); });
    // Wider: the solver sets the size and the centre; the report comes once, with both in place.
    width->setConstant(200);
    screen.layout();
    // A report between the two steps would show up here: the new width of 200 around the old
    // centre x of 60 would give a minX of -40 instead of 10.
    EXPECT_EQ(frames, (Changes{change(Rect::make(10, 0, 100, 40), Rect::make(10, 0, 200, 40))}));
    EXPECT_EQ(bounds, (Changes{change(std::nullopt, Rect::make(0, 0, 200, 40))}));
    // The parent moves: the child's frame in it stays, so nothing is reported.
    parent->setCenter({200, 200});
    screen.layout();
    // Still the one report from the widening, since a frame is expressed in the superview's
    // coordinates.
    EXPECT_EQ(frames.size(), 1u);
}

TEST(ViewObservationTest, AHandlerMayLayOutAndReshapeTheHierarchyTheSolverIsPlacing) {
    TestScreen screen;
    auto parent = std::make_shared<View>(Rect::make(0, 0, 300, 300));
    screen.window().addSubview(parent);
    std::vector<std::shared_ptr<View>> children;
    // Pins each child to the parent's full width at a height of 20, so the first solve gives it
    // new bounds and sets off the watch.
    auto add = [&] {
        auto child = std::make_shared<View>();
        child->setTranslatesAutoresizingMaskIntoConstraints(false);
        parent->addSubview(child);
        auto c = child->anchors(), p = parent->anchors();
        LayoutConstraint::activate({c.left == p.left, c.right == p.right, c.top == p.top, c.height == 20});
        children.push_back(child);
    };
    add();
    add();
    int reports = 0;
    // The first child's report drops both children (the second one is still to be placed) and lays
    // the window out again from inside the solver's pass.
    auto watch = children[0]->observe(ObservedGeometry::bounds, {}, [&](View&, const KeyValueChange&) {
        ++reports;
        for (const auto& child : children) {
            child->removeFromSuperview();
        }
        // Cleared only after the loop, which is still iterating over the vector. The superview has
        // already let go of the children, so this drops the test's own references to them,
        // including the one to the view being reported.
        children.clear();
        screen.window().layoutIfNeeded();
    });
    screen.layout();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(parent->subviews().empty());
    // Nobody called invalidate; the watch ended because its view is gone.
    EXPECT_FALSE(watch.isActive());
}

TEST(ViewObservationTest, ScrollingReportsTheBounds) {
    TestScreen screen;
    auto scroll = std::make_shared<ScrollView>(Rect::make(0, 100, 390, 400));
    scroll->setContentSize({390, 2000});
    screen.window().addSubview(scroll);
    screen.layout();
    std::vector<double> offsets;
    auto watch = scroll->observe(ObservedGeometry::bounds, {}, [&](View&, const KeyValueChange& change) {
        // Dereferencing newValue relies on the default options, which include it. The origin of
        // the bounds is the content offset, so minY is the vertical scroll position.
        offsets.push_back(change.newValue->minY());
    });
    scroll->setContentOffset({0, 300});
    EXPECT_EQ(offsets, std::vector<double>{300});
    // A drag upwards scrolls further down, one report per movement.
    screen.touchDown({200, 400});
    screen.touchMove({200, 380});
    screen.touchMove({200, 300});
    screen.touchUp({200, 300});
    // The first entry came from setContentOffset, so at least one more must come from the drag.
    // How much of the finger's 100 points turns into scrolling is left open.
    ASSERT_GE(offsets.size(), 2u);
    EXPECT_GT(offsets.back(), 300);
    EXPECT_EQ(offsets.back(), scroll->contentOffset().y);
}

TEST(ViewObservationTest, EndsWithItsTokenOrEitherSideAndKeepsNeitherAlive) {
    struct Case {
        const char* name;
        // Ends the watch one way; gets the view and a stand-in for the observer.
        std::function<void(KeyValueObservation&, std::shared_ptr<View>&, std::shared_ptr<int>&)> end;
        // True if the token itself was ended, which releases the handler at once. When the
        // observer goes, the handler stays in memory until the token is replaced, although it is
        // no longer called.
        bool tokenEnds;
    };
    const Case cases[] = {
        {"the token ends", [](KeyValueObservation& token, auto&, auto&) { token.invalidate(); }, true},
        {"the token is replaced", [](KeyValueObservation& token, auto&, auto&) { token = {}; }, true},
        {"the observer goes", [](KeyValueObservation&, auto&, std::shared_ptr<int>& owner) { owner.reset(); },
         false},
        {"the view goes", [](KeyValueObservation&, std::shared_ptr<View>& view, auto&) { view.reset(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
        std::weak_ptr<View> weakView = view;
        auto owner = std::make_shared<int>(0);
        auto captured = std::make_shared<int>(0);
        // After captured.reset() below, the handler's copy is the only owner, so this pointer
        // expires exactly when the handler is destroyed.
        std::weak_ptr<int> weakCaptured = captured;
        int reports = 0;
        auto token = view->observe(ObservedGeometry::frame, {}, owner,
                                   [&reports, captured](View&, const KeyValueChange&) { ++reports; });
        captured.reset();
        view->setCenter({1, 1});
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(token.isActive());

        c.end(token, view, owner);
        EXPECT_FALSE(token.isActive());
        // Null in the case where the view itself was the side that went away.
        if (view) {
            view->setCenter({2, 2});
            // The view holds no watch of its own: once the token ends, what the handler held is let go.
            EXPECT_EQ(weakCaptured.expired(), c.tokenEnds);
        }
        EXPECT_EQ(reports, 1);
        // The token never keeps the view alive.
        view.reset();
        EXPECT_TRUE(weakView.expired());
        token = {};
        EXPECT_TRUE(weakCaptured.expired());
    }
}

TEST(ViewObservationTest, AHandlerMayEndItsOwnWatchOrAnotherOne) {
    auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    std::vector<std::string> heard;
    // Declared before the handlers because the first one captures two of them by reference and
    // uses them once all three are assigned.
    KeyValueObservation first, second, third;
    first = view->observe(ObservedGeometry::frame, {}, [&](View&, const KeyValueChange&) {
        heard.push_back("first");
        // Ends the watch whose handler is running, while later watches still wait for the same
        // change.
        first.invalidate();
        second.invalidate();
    });
    second = view->observe(ObservedGeometry::frame, {},
                           [&](View&, const KeyValueChange&) { heard.push_back("second"); });
    third = view->observe(ObservedGeometry::frame, {},
                          [&](View&, const KeyValueChange&) { heard.push_back("third"); });
    view->setCenter({3, 3});
    view->setCenter({4, 4});
    // The first move reaches "first", skips "second", which was ended before its turn, and still
    // reaches "third". The second move finds only "third".
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

} // namespace
} // namespace ui
