/*
 * Checks how a container holds a single root screen: it embeds the root when its own view loads
 * and swaps it when a new root is set. Before loading, setting a root merely records it, so the
 * last one set is the one embedded. After loading, the old root is taken out completely before the
 * new one goes in. A screen that already has another parent is recorded as root but not embedded.
 */
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

TEST(ContainerViewControllerTest, ItsOneChildFillsItOverAClearGround) {
    TestScreen screen;
    auto child = std::make_shared<ui::ViewController>();
    auto container = std::make_shared<ContainerViewController>(child);
    // The constructor remembers the child without adopting it; the parent is set when the
    // container's view loads.
    EXPECT_EQ(child->parent(), nullptr);
    screen.window().setRootViewController(container);
    screen.layout();
    EXPECT_EQ(container->view()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(child->parent(), container.get());
    // The parent link and the view tree are set separately, so both are checked.
    EXPECT_EQ(child->view()->superview(), container->view().get());
    EXPECT_EQ(child->view()->frame(), ui::Rect::make(0, 0, 390, 844));
    // In front of the background view.
    EXPECT_EQ(container->view()->subviews().back(), child->view());
}

TEST(ContainerViewControllerTest, ANewRootTakesTheOldOnesPlaceAndOneHeldElsewhereIsLeftThere) {
    TestScreen screen;
    // One log shared by both screens, so that the order of events between them can be seen.
    auto log = std::make_shared<ui::testing::EventLog>();
    auto consent = std::make_shared<ui::testing::RecordingViewController>("consent", log);
    auto container = std::make_shared<ContainerViewController>(consent);
    screen.window().setRootViewController(container);
    screen.layout();

    auto map = std::make_shared<ui::testing::RecordingViewController>("map", log);
    // Drops the events of the first embedding, leaving the swap alone in the log.
    log->clear();
    // The container is on screen, so the full exchange has to happen here, with the appearance
    // events of both screens.
    container->setRootViewController(map);
    screen.layout();
    // The old child is gone before the new one moves in.
    EXPECT_EQ(*log, (ui::testing::EventLog{"consent.willMove(nil)", "consent.willDisappear",
                                           "consent.didDisappear", "consent.didMove(nil)", "map.willMove",
                                           "map.didLoad", "map.willAppear", "map.didAppear", "map.didMove"}));
    EXPECT_EQ(consent->parent(), nullptr);
    // Leaving the parent is half of it: a view left behind would still be drawn under the new
    // root.
    EXPECT_EQ(consent->view()->superview(), nullptr);
    EXPECT_EQ(map->parent(), container.get());
    EXPECT_EQ(map->view()->frame(), ui::Rect::make(0, 0, 390, 844));
    EXPECT_EQ(container->children().size(), 1u);

    // A screen that already lives in another container is not taken from it; the old root still leaves.
    auto other = std::make_shared<ui::ViewController>();
    auto elsewhere = std::make_shared<ui::ViewController>();
    // Gives the screen a parent before the container is offered it.
    embedChild(other, elsewhere);
    container->setRootViewController(elsewhere);
    EXPECT_EQ(map->parent(), nullptr);
    EXPECT_EQ(elsewhere->parent(), other.get());
    // The map has left and nothing took its place, so the container is empty even though it has a
    // root.
    EXPECT_TRUE(container->children().empty());
    // What was asked for is still reported, so rootViewController may name a screen that is not a
    // child.
    EXPECT_EQ(container->rootViewController(), elsewhere);
}

TEST(ContainerViewControllerTest, ARootSetBeforeTheViewLoadsIsEmbeddedWhenItDoes) {
    TestScreen screen;
    auto container = std::make_shared<ContainerViewController>(std::make_shared<ui::ViewController>());
    auto later = std::make_shared<ui::ViewController>();
    // Replaces the first root before it was ever embedded.
    container->setRootViewController(later);
    // Setting a root must not force the view to load early.
    EXPECT_FALSE(container->isViewLoaded());
    screen.window().setRootViewController(container);
    screen.layout();
    EXPECT_EQ(later->parent(), container.get());
    // A count of one shows that the first root was not embedded along with the later one.
    EXPECT_EQ(container->children().size(), 1u);
}

} // namespace
} // namespace pellwyn
