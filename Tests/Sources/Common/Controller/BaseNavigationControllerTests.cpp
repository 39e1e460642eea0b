/*
 * Checks that the navigation controller passes questions about the status bar, rotation and
 * orientation to the screen on top of its stack, and uses its own defaults when the stack is
 * empty. AskedScreen gives fixed answers, so changing the stack must change what the controller
 * says. The other tests cover the navigation bar, which is hidden on loading and again on
 * appearing, and the delegate, which the controller keeps alive itself.
 */
#include "Platform/UI/NavigationControllerDelegate.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A screen with answers of its own.
class AskedScreen : public ui::ViewController {
public:
    AskedScreen(bool hidden, bool rotates, ui::InterfaceOrientationMask mask)
        : hidden_(hidden), rotates_(rotates), mask_(mask) {}
    bool prefersStatusBarHidden() const override { return hidden_; }
    bool shouldAutorotate() const override { return rotates_; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override { return mask_; }

private:
    bool hidden_;
    bool rotates_;
    ui::InterfaceOrientationMask mask_;
};

TEST(BaseNavigationControllerTest, TheTopScreenAnswersAndAnEmptyStackHasDefaults) {
    // This screen's three answers all differ from those of the one pushed later, so an answer left
    // over from the root would be noticed.
    auto navigation =
        std::make_shared<BaseNavigationController>(std::make_shared<AskedScreen>(false, true, 2));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->prefersStatusBarHidden());
    EXPECT_TRUE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), 2u);
    // AskedScreen has no answer of its own for this one, and the result is the same with an empty
    // stack.
    EXPECT_TRUE(navigation->prefersHomeIndicatorAutoHidden());

    // Pushed without animation, so the new top answers straight away with no clock to advance.
    navigation->push(std::make_shared<AskedScreen>(true, false, 4), false);
    EXPECT_TRUE(navigation->prefersStatusBarHidden());
    EXPECT_FALSE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), 4u);

    navigation->setViewControllers({});
    EXPECT_TRUE(navigation->prefersStatusBarHidden());
    EXPECT_FALSE(navigation->shouldAutorotate());
    // The default mask is 30, which has the bits 2, 4, 8 and 16 set.
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), 30u);
    EXPECT_TRUE(navigation->prefersHomeIndicatorAutoHidden());
}

TEST(BaseNavigationControllerTest, TheBarStaysHiddenAndScreensFillTheStack) {
    TestScreen screen;
    auto root = std::make_shared<ui::ViewController>();
    auto navigation = std::make_shared<BaseNavigationController>(root);
    // Loaded by hand, to see the hidden state before the controller is put in a window.
    navigation->loadViewIfNeeded();
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // Shown again after someone showed the bar: hidden before it appears.
    navigation->setNavigationBarHidden(false);
    screen.window().setRootViewController(navigation);
    screen.layout();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // With the bar hidden it takes no room, so the root gets the full window.
    EXPECT_EQ(root->view()->frame(), screen.window().bounds());
}

// Adds nothing to the interface: it is just an object whose lifetime can be watched.
class CountingDelegate : public ui::NavigationControllerDelegate {};

TEST(BaseNavigationControllerTest, KeepsItsDelegateAlive) {
    BaseNavigationController navigation(std::make_shared<ui::ViewController>());
    std::weak_ptr<CountingDelegate> watched;
    {
        // The local reference ends with this block, so afterwards the controller is the only
        // possible owner.
        auto delegate = std::make_shared<CountingDelegate>();
        watched = delegate;
        navigation.setStrongDelegate(delegate);
    }
    ASSERT_FALSE(watched.expired());
    // Being alive is not enough: the same object must also be the one in use as delegate.
    EXPECT_EQ(navigation.delegate(), watched.lock());
}

} // namespace
} // namespace pellwyn
