/*
 * Checks the behaviour of View and several of its subclasses: geometry, hierarchy, layout passes,
 * redrawing, inherited tint and safe areas. Most tests that need a window take one from
 * TestScreen, make a change, then run layout or rendering and look at the result. RecordingView
 * writes its hook calls into a log that several views can share, so one list shows the order
 * across a subtree. Tests clear that log after their setup, so that it holds just the step under
 * test.
 */
#include "Platform/UI/Button.hpp"
#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/ScrollView.hpp"
#include "Platform/UI/StackView.hpp"
#include "Platform/UI/TextField.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

TEST(ViewGeometryTest, FrameCenterAndBoundsFollowEachOther) {
    auto view = std::make_shared<View>(Rect::make(10, 20, 100, 50));
    // The centre is the origin plus half the size: (10 + 50, 20 + 25).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), Rect::make(0, 0, 100, 50));

    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), Rect::make(50, 75, 100, 50));

    view->setBounds(Rect::make(5, 5, 20, 10));
    // A new bounds size grows or shrinks around the centre, which stays at (100, 100): (100 - 10,
    // 100 - 5) gives (90, 95). The bounds origin of (5, 5) moves the view's own coordinate system
    // and has no effect on the frame.
    EXPECT_EQ(view->frame(), Rect::make(90, 95, 20, 10));
    EXPECT_EQ(view->bounds().origin, (Point{5, 5}));
}

TEST(ViewGeometryTest, TransformTurnsAndScalesAboutTheCentre) {
    auto view = std::make_shared<View>(Rect::make(0, 0, 100, 40));
    view->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    const Rect frame = view->frame();
    // A quarter turn about the centre (50, 20) swaps the sides to 40 by 100, so the frame starts
    // at (50 - 20, 20 - 50). The comparison allows a tolerance because the sine and cosine of a
    // rounded pi / 2 are not exact.
    EXPECT_NEAR(frame.minX(), 30, 1e-9);
    EXPECT_NEAR(frame.minY(), -30, 1e-9);
    EXPECT_NEAR(frame.width(), 40, 1e-9);
    EXPECT_NEAR(frame.height(), 100, 1e-9);
    EXPECT_EQ(view->center(), (Point{50, 20}));
    EXPECT_EQ(view->bounds().size, (Size{100, 40}));

    view->setTransform(AffineTransform::scale(0.5));
    // The new transform replaces the rotation instead of adding to it: 50 by 20 around (50, 20)
    // starts at (25, 10).
    EXPECT_EQ(view->frame(), Rect::make(25, 10, 50, 20));
}

TEST(ViewGeometryTest, PointsConvertThroughTransformedAncestors) {
    auto root = std::make_shared<View>(Rect::make(0, 0, 400, 400));
    auto parent = std::make_shared<View>(Rect::make(100, 100, 200, 200));
    auto child = std::make_shared<View>(Rect::make(10, 10, 20, 20));
    root->addSubview(parent);
    parent->addSubview(child);
    EXPECT_EQ(child->convert(Point{0, 0}, root.get()), (Point{110, 110}));

    parent->setTransform(AffineTransform::scale(2));
    // The parent's centre (200, 200) stays; its content doubles around it.
    const Point p = child->convert(Point{0, 0}, nullptr);
    // The child's corner (10, 10) lies 90 points from the parent's inner centre (100, 100) on each
    // axis. Doubled, that is 180, and 200 - 180 = 20.
    EXPECT_NEAR(p.x, 20, 1e-9);
    EXPECT_NEAR(p.y, 20, 1e-9);
    // Goes back through the same ancestors with the inverse transforms, so it must return to the
    // starting point.
    const Point back = child->convertFrom(p, nullptr);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

// Logs its hooks as "name.event". The log is a plain pointer that the view does not own, so the
// vector has to outlive the view; the tests declare it first for that reason.
class RecordingView : public View {
public:
    explicit RecordingView(std::string name, std::vector<std::string>* log, const Rect& frame = {})
        : View(frame), name_(std::move(name)), log_(log) {}
    int layouts = 0;
    // Runs inside layoutSubviews, after the call has been counted and logged, so a test can act in
    // the middle of a layout pass.
    std::function<void(RecordingView&)> onLayout;

protected:
    void layoutSubviews() override {
        ++layouts;
        log_->push_back(name_ + ".layout");
        if (onLayout) {
            onLayout(*this);
        }
    }
    // A null window means that the view is leaving one.
    void willMoveToWindow(Window* window) override {
        log_->push_back(name_ + (window ? ".willEnter" : ".willLeave"));
    }
    // This hook gets no argument, so it reads window(), which must already give the new state by
    // now.
    void didMoveToWindow() override { log_->push_back(name_ + (window() ? ".didEnter" : ".didLeave")); }
    // Logs the same line for being added and for being removed.
    void didMoveToSuperview() override { log_->push_back(name_ + ".superview"); }
    // Writes the old style from the argument and the new one from the view itself, so the view's
    // traits must be updated before the hook runs.
    void traitCollectionDidChange(const TraitCollection& previous) override {
        const auto style = [](const TraitCollection& t) {
            return t.userInterfaceStyle == UserInterfaceStyle::dark ? "dark" : "light";
        };
        log_->push_back(name_ + ".traits " + style(previous) + ">" + style(traitCollection()));
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

TEST(ViewHierarchyTest, SubviewOrderIsZOrderAndLayerOrder) {
    auto parent = std::make_shared<View>();
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubviewBelow(c, a.get());
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
    parent->bringSubviewToFront(c.get());
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
    parent->sendSubviewToBack(b.get());
    // Starts from b, a, c, since b has just gone to the back. Inserting a view that is already a
    // subview moves it, which gives b, c, a without a second entry for a.
    parent->insertSubviewAbove(a, c.get());
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{b, c, a}));
    parent->insertSubview(a, 0);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
    // The layers must have followed every move above, or drawing order would differ from subview
    // order.
    const auto& layers = parent->layer().sublayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].get(), &a->layer());
    EXPECT_EQ(layers[1].get(), &b->layer());
    EXPECT_EQ(layers[2].get(), &c->layer());
}

TEST(ViewHierarchyTest, MovingBetweenParentsAndIntoItselfIsSafe) {
    auto first = std::make_shared<View>(), second = std::make_shared<View>(),
         child = std::make_shared<View>();
    first->addSubview(child);
    // No removal from the first parent is needed beforehand; adding to a new one takes the child
    // out of the old one, and its layer goes along.
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->superview(), second.get());
    EXPECT_EQ(child->layer().superlayer(), &second->layer());
    // A view never holds itself or an ancestor.
    child->addSubview(second);
    child->addSubview(child);
    // At this point second is the child's superview, so accepting it as a subview would have
    // closed a loop of views that own each other.
    EXPECT_TRUE(child->subviews().empty());
    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->layer().superlayer(), nullptr);
}

TEST(ViewHierarchyTest, AddingASubviewThatIsAlreadyThereChangesNothing) {
    TestScreen screen;
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>("parent", &log, Rect::make(0, 0, 100, 100));
    auto child = std::make_shared<RecordingView>("child", &log, Rect::make(0, 0, 10, 10));
    screen.window().addSubview(parent);
    parent->addSubview(child);
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto c = child->anchors(), p = parent->anchors();
    LayoutConstraint::activate({c.left == p.left + 5, c.top == p.top, c.width == 20, c.height == 20});
    screen.layout();
    // Drops the hooks from setup and first layout, so that whatever is logged from here on comes
    // from the repeated addSubview.
    log.clear();

    parent->addSubview(child);
    EXPECT_TRUE(log.empty()); // no hooks
    EXPECT_FALSE(parent->needsLayout());
    // The four constraints activated above must survive; a removal followed by a fresh insertion
    // could lose them.
    EXPECT_EQ(child->constraints().size(), 4u);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{child}));
    screen.layout();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(child->frame(), Rect::make(5, 0, 20, 20));
}

TEST(ViewHierarchyTest, WindowHooksReachTheWholeSubtree) {
    TestScreen screen;
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>("parent", &log);
    auto child = std::make_shared<RecordingView>("child", &log);
    parent->addSubview(child);
    // Drops the child's superview line, logged when it joined a parent that was not yet in a
    // window.
    log.clear();
    screen.window().addSubview(parent);
    // The "will" hooks run from the parent down and the "did" hooks from the child up, so a parent
    // hears that it has entered after its whole subtree has. Its superview hook comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willEnter", "child.willEnter", "child.didEnter",
                                             "parent.didEnter", "parent.superview"}));
    EXPECT_EQ(child->window(), &screen.window());
    log.clear();
    parent->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willLeave", "child.willLeave", "child.didLeave",
                                             "parent.didLeave", "parent.superview"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewHierarchyTest, AppearanceChangesReachViewsWhoseAppearanceChanged) {
    TestScreen light, dark;
    dark.window().setTraitCollection({UserInterfaceStyle::dark});
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>("parent", &log);
    auto child = std::make_shared<RecordingView>("child", &log);
    parent->addSubview(child);
    light.window().addSubview(parent);

    // The cases build on each other and must keep their order: each one starts with the parent
    // where the previous one left it. Outside a window the style falls back to light, so leaving
    // the dark window is a change, while going from one dark window to another is not. A window's
    // own change is heard by the parent first, a removal by the child first.
    const struct {
        std::string name;
        std::function<void()> change;
        std::vector<std::string> heard;
    } cases[] = {
        {"same style again", [&] { light.window().setTraitCollection({UserInterfaceStyle::light}); }, {}},
        {"window turns dark",
         [&] { light.window().setTraitCollection({UserInterfaceStyle::dark}); },
         {"parent.traits light>dark", "child.traits light>dark"}},
        {"moved to another dark window", [&] { dark.window().addSubview(parent); }, {}},
        {"moved out of any window",
         [&] { parent->removeFromSuperview(); },
         {"child.traits dark>light", "parent.traits dark>light"}},
        {"back into a light window",
         [&] {
             // The second case left this window dark. It is turned back before the parent returns,
             // so the light views meet the same style and hear nothing.
             light.window().setTraitCollection({UserInterfaceStyle::light});
             light.window().addSubview(parent);
         },
         {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.change();
        // Moves between windows also log window and superview hooks; just the trait lines are
        // compared.
        std::erase_if(log, [](const std::string& line) { return line.find(".traits") == std::string::npos; });
        EXPECT_EQ(log, c.heard) << c.name;
    }
}

TEST(ViewLayoutTest, LayoutRunsOncePerRequestTopDown) {
    TestScreen screen;
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>("parent", &log, Rect::make(0, 0, 100, 100));
    auto child = std::make_shared<RecordingView>("child", &log, Rect::make(0, 0, 10, 10));
    parent->addSubview(child);
    screen.window().addSubview(parent);
    log.clear();
    screen.layout();
    // The parent goes first because its layout may still resize the child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.layout", "child.layout"}));

    log.clear();
    screen.layout();
    EXPECT_TRUE(log.empty());

    // Two requests before a pass are merged into one layout. The parent did not ask, so it is not
    // laid out again.
    child->setNeedsLayout();
    child->setNeedsLayout();
    screen.layout();
    EXPECT_EQ(log, (std::vector<std::string>{"child.layout"}));

    // A size change lays the view out again; a move does not.
    log.clear();
    child->setCenter({50, 50});
    screen.layout();
    EXPECT_TRUE(log.empty());
    child->setFrame(Rect::make(0, 0, 20, 20));
    screen.layout();
    EXPECT_EQ(log, (std::vector<std::string>{"child.layout"}));
}

TEST(ViewLayoutTest, LayoutThatAsksForMoreLayoutStopsAfterAFewPasses) {
    TestScreen screen;
    std::vector<std::string> log;
    auto restless = std::make_shared<RecordingView>("restless", &log);
    // Asks again during every layout, so without a limit on passes screen.layout() would never
    // return.
    restless->onLayout = [](RecordingView& view) { view.setNeedsLayout(); };
    screen.window().addSubview(restless);
    screen.layout();
    // More than one pass shows that a request made during layout is honoured. The 8 below is the
    // most this test tolerates, not the exact limit.
    EXPECT_GT(restless->layouts, 1);
    EXPECT_LE(restless->layouts, 8);
}

TEST(ViewLayoutTest, LayoutIfNeededOnAViewOutsideAWindow) {
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>("parent", &log);
    auto child = std::make_shared<RecordingView>("child", &log);
    parent->addSubview(child);
    log.clear();
    // No window or screen takes part here: the call itself lays out the view and then its subtree.
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.layout", "child.layout"}));
}

TEST(ViewLayoutTest, UnchangedValuesDoNotAskForLayout) {
    struct Case {
        const char* name;
        // Builds the view with its values already set; setAgain then repeats those values on that
        // same view.
        std::function<std::shared_ptr<View>()> make;
        std::function<void(View&)> setAgain;
    };
    // Shared by both functions of the flow layout case, because setAgain is handed just the view
    // and has to reach the same layout object.
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    const std::vector<Case> cases = {
        {"view geometry", [] { return std::make_shared<View>(Rect::make(0, 0, 50, 50)); },
         [](View& v) {
             v.setFrame(v.frame());
             v.setBounds(v.bounds());
             v.setCenter(v.center());
             // Expects true to be what a new view starts with; otherwise this would be a real
             // change.
             v.setTranslatesAutoresizingMaskIntoConstraints(true);
         }},
        {"flow layout sizes and insets",
         [flow] {
             flow->setItemSize({50, 50});
             flow->setSectionInset({10, 10, 10, 10});
             flow->setFooterReferenceSize({0, 40});
             return std::make_shared<CollectionView>(Rect::make(0, 0, 200, 200), flow);
         },
         [flow](View&) {
             flow->setItemSize({50, 50});
             flow->setSectionInset({10, 10, 10, 10});
             flow->setFooterReferenceSize({0, 40});
             flow->setMinimumLineSpacing(flow->minimumLineSpacing());
         }},
        {"scroll view insets and content",
         [] {
             auto scroll = std::make_shared<ScrollView>(Rect::make(0, 0, 200, 200));
             scroll->setContentSize({200, 800});
             scroll->setContentInset({0, 0, 20, 0});
             return scroll;
         },
         [](View& v) {
             // The cast holds because setAgain only ever receives the view that make of the same
             // case returned.
             auto& scroll = static_cast<ScrollView&>(v);
             scroll.setContentSize({200, 800});
             scroll.setContentInset({0, 0, 20, 0});
             scroll.setContentOffset(scroll.contentOffset());
         }},
        {"button insets",
         [] {
             auto button = std::make_shared<Button>(ButtonType::custom, Rect::make(0, 0, 100, 40));
             button->setContentEdgeInsets({5, 10, 5, 10});
             return button;
         },
         [](View& v) {
             auto& button = static_cast<Button&>(v);
             button.setContentEdgeInsets({5, 10, 5, 10});
             button.setTitleEdgeInsets(button.titleEdgeInsets());
             button.setImageEdgeInsets(button.imageEdgeInsets());
         }},
        {"stack spacing",
         [] {
             auto stack = std::make_shared<StackView>();
             stack->setFrame(Rect::make(0, 0, 100, 100));
             stack->setSpacing(8);
             return stack;
         },
         [](View& v) {
             auto& stack = static_cast<StackView&>(v);
             stack.setSpacing(8);
             stack.setAxis(stack.axis());
         }},
        {"text field insets",
         [] {
             auto field = std::make_shared<TextField>(Rect::make(0, 0, 100, 40));
             field->setTextInsets({0, 8, 0, 8});
             return field;
         },
         [](View& v) {
             static_cast<TextField&>(v).setTextInsets({0, 8, 0, 8});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case keeps layout requests from one case out of the next.
        TestScreen screen;
        auto container = std::make_shared<View>(Rect::make(0, 0, 300, 300));
        screen.window().addSubview(container);
        auto view = c.make();
        container->addSubview(view);
        screen.layout();
        // The starting point has to be settled, or a request left over from setup would be blamed
        // on setAgain.
        ASSERT_FALSE(view->needsLayout());
        c.setAgain(*view);
        EXPECT_FALSE(view->needsLayout());
        // A request can also land on an ancestor, so the container and the window are checked as
        // well.
        EXPECT_FALSE(container->needsLayout());
        EXPECT_FALSE(screen.window().needsLayout());
    }
}

TEST(ViewLookTest, UnchangedValuesDoNotAskForADrawing) {
    TestScreen screen;
    auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    view->setBackgroundColor(Color::black());
    screen.window().addSubview(view);
    // Rendering uses up the redraw request from setup, which gives the checks below a clean start.
    screen.render();
    EXPECT_FALSE(screen.window().needsDisplay());
    view->setBackgroundColor(Color::black());
    view->setFrame(Rect::make(0, 0, 10, 10));
    view->setAlpha(1);
    EXPECT_FALSE(screen.window().needsDisplay());
    // The counterpart to the checks above: a real change must still ask for a drawing, so the flag
    // is not simply stuck at false.
    view->setAlpha(0.5);
    EXPECT_TRUE(screen.window().needsDisplay());
}

TEST(ViewLookTest, TintIsInheritedUntilAViewSetsItsOwn) {
    auto parent = std::make_shared<View>(), child = std::make_shared<View>();
    parent->addSubview(child);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    parent->setTintColor(red);
    EXPECT_EQ(child->tintColor(), red);
    child->setTintColor(green);
    // The child has its own tint by now, so this change must not reach it.
    parent->setTintColor(Color::black());
    EXPECT_EQ(child->tintColor(), green);
    // Clearing the tint goes back to inheriting. The child gets the parent's current black, not
    // the red it saw earlier.
    child->setTintColor(std::nullopt);
    EXPECT_EQ(child->tintColor(), Color::black());
}

TEST(ViewSafeAreaTest, InsetsAreTheScreensUnsafeEdgesTheViewCovers) {
    TestScreen screen;
    auto full = std::make_shared<View>(Rect::make(0, 0, 390, 844));
    auto middle = std::make_shared<View>(Rect::make(0, 100, 390, 600));
    auto top = std::make_shared<View>(Rect::make(0, 20, 390, 100));
    screen.window().addSubview(full);
    screen.window().addSubview(middle);
    screen.window().addSubview(top);
    // This view covers the whole 390 by 844 screen, so it gets the full unsafe edges: 47 at the
    // top and 34 at the bottom.
    EXPECT_EQ(full->safeAreaInsets(), (EdgeInsets{47, 0, 34, 0}));
    // Spans y from 100 to 700, clear of the top 47 points and of the bottom strip that starts at
    // 844 - 34 = 810.
    EXPECT_EQ(middle->safeAreaInsets(), (EdgeInsets{}));
    // Starts at y = 20, so 47 - 20 = 27 points of the top edge still overlap it.
    EXPECT_EQ(top->safeAreaInsets(), (EdgeInsets{27, 0, 0, 0}));
    // The same size as the full view but in no window, so there is no screen edge to avoid.
    EXPECT_EQ(std::make_shared<View>(Rect::make(0, 0, 390, 844))->safeAreaInsets(), (EdgeInsets{}));

    TestScreen pad(platform::DeviceProfile::pad());
    auto padFull = std::make_shared<View>(Rect::make(0, 0, 820, 1180));
    pad.window().addSubview(padFull);
    // The insets follow the device profile: the same full-screen setup gives 24 and 20 here.
    EXPECT_EQ(padFull->safeAreaInsets(), (EdgeInsets{24, 0, 20, 0}));
}

} // namespace
} // namespace ui
