/*
 * Presents popups on a test window, steps the clock and compares the resulting geometry, reports
 * and animation values with exact numbers. Host supplies the window and a plain root controller;
 * most tests present a popup through it, lay out, and then read frames in window coordinates. The
 * content tests cover placement, swapping content and reporting taps, while the transition tests
 * sample the popup part way through its animation or run the animator directly against a hand-made
 * context. Frames are meaningful only after a layout pass, and a transition moves on only when the
 * test advances the screen's clock.
 */
#include "Platform/Core/Device.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/Window.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Tests/Support/Platform/ConstraintCount.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Platform/TransitionContexts.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A screen on the window with nothing on it, to present popups from.
struct Host {
    explicit Host(const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : scope(device), screen(device) {
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        screen.window().setRootViewController(root);
        screen.layout();
    }

    // Presents and lets the transition end.
    void show(const std::shared_ptr<ui::ViewController>& popup) {
        // The presentation is animated and takes 0.25 s, the duration the animator test below
        // reads from its context. Advancing 0.3 s therefore passes its end, so the scale is back
        // to 1 and frames are not measured through a transform. The layout pass then settles the
        // constraints before a test reads them.
        root->present(popup, true);
        screen.advance(0.3);
        screen.layout();
    }

    // Converting to a null view gives window coordinates, so views at different depths of the
    // popup can be compared with each other and with the window's bounds.
    ui::Rect onScreen(const ui::View& view) const { return view.convert(view.bounds(), nullptr); }

    // Members are built in declaration order, so the device scope is in place before the screen is
    // created for the same profile, and it is destroyed after the screen. Moving it below the
    // screen would break that nesting.
    platform::ScopedDevice scope;
    TestScreen screen;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

// Makes the button the tests pass as an action. No size is given here, yet the button measures 210
// by 60 in the popup, because it brings its own size constraints; the content swapping test counts
// those two.
std::shared_ptr<ui::Button> actionButton() {
    return button::titled("GO", ButtonStyle{.color = ui::Color::rgb255(7, 167, 110),
                                            .titleColor = ui::Color::whiteColor(),
                                            .cornerRadius = 20,
                                            .font = ui::Font::system(20)});
}

// Checks the layout as a chain of relations to the panel, so the same expectations hold on both
// devices. On the 390 by 844 phone the 315 by 434 panel spans x 37.5 to 352.5 and y 205 to 639.
// The media starts at 230, the action hangs 12.5 below the panel, and the labels fill what is left
// between them.
TEST(ContentPopupTest, ThePanelItsMediaAndItsActionKeepTheirPlaceOnPhoneAndPad) {
    struct Case {
        const char* name;
        platform::DeviceProfile device;
        bool buttonAction;
    };
    for (const auto& c : {Case{"phone, button", platform::DeviceProfile::phone(), true},
                          Case{"phone, view", platform::DeviceProfile::phone(), false},
                          Case{"pad, button", platform::DeviceProfile::pad(), true},
                          Case{"pad, view", platform::DeviceProfile::pad(), false}}) {
        SCOPED_TRACE(c.name);
        Host host(c.device);
        // Both kinds of action are tried because they are sized differently: a button keeps its
        // own size, while a plain view without any size of its own is given one by the popup.
        auto action = c.buttonAction ? ContentPopup::Action::button(actionButton())
                                     : ContentPopup::Action::view(std::make_shared<ui::View>());
        auto popup = std::make_shared<ContentPopup>(
            ContentPopup::Content{ui::Image::named("popup_paw"), action, "Great!", "A message"},
            ContentPopup::Settings{true, false});
        host.show(popup);

        const auto screen = host.screen.window().bounds();
        EXPECT_EQ(popup->view()->backgroundColor(), ui::Color::black().withAlpha(0.5));
        const auto panel = host.onScreen(*popup->contentView());
        EXPECT_EQ(panel.size, (ui::Size{315, 434}));
        EXPECT_DOUBLE_EQ(panel.midX(), screen.midX());
        EXPECT_DOUBLE_EQ(panel.midY(), screen.midY());
        EXPECT_EQ(host.onScreen(*popup->popupView()), panel);

        const auto media = host.onScreen(*popup->mediaView());
        // The media is a square whose side is a share of the panel's height: 0.425 * 434 = 184.45.
        // On the phone it runs from y 230 to 414.45, which is where the labels container has to
        // begin.
        EXPECT_NEAR(media.height(), 0.425 * 434, 1e-9);
        EXPECT_NEAR(media.width(), media.height(), 1e-9);
        EXPECT_NEAR(media.midX(), panel.midX(), 1e-9);
        EXPECT_NEAR(media.minY(), panel.minY() + 25, 1e-9);

        const auto close = host.onScreen(*popup->closeButton());
        EXPECT_NEAR(close.minY(), panel.minY() + 25, 1e-9);
        EXPECT_NEAR(close.maxX(), panel.maxX() - 25, 1e-9);
        EXPECT_FALSE(popup->closeButton()->isHidden());

        const auto actionBox = host.onScreen(*popup->actionView());
        EXPECT_EQ(popup->actionView(), action.actionView());
        // The bottom edge is fixed and the height varies, so the action grows upwards. On the
        // phone it ends at 651.5: a 60 point button starts at 591.5, a 145 point view at 506.5.
        EXPECT_NEAR(actionBox.maxY(), panel.maxY() + 12.5, 1e-9);
        EXPECT_NEAR(actionBox.midX(), panel.midX(), 1e-9);
        EXPECT_EQ(actionBox.size, (c.buttonAction ? ui::Size{210, 60} : ui::Size{315, 145}));

        const auto labels = host.onScreen(*popup->labelsContainer());
        EXPECT_NEAR(labels.minY(), media.maxY(), 1e-9);
        // The container absorbs the difference between the two actions. With the phone numbers it
        // ends at 566.5 above a button, leaving 152.05 points for the labels, and at 481.5 above a
        // view, leaving 67.05.
        EXPECT_NEAR(labels.maxY(), actionBox.minY() - 25, 1e-9);
        EXPECT_NEAR(labels.width(), 315 - 50, 1e-9);
        EXPECT_NEAR(labels.midX(), panel.midX(), 1e-9);
        const auto stack = host.onScreen(*popup->labelsStack());
        EXPECT_NEAR(stack.width(), labels.width(), 1e-9);
        // The stack takes the container's full width but is centred vertically in it, so short
        // texts sit in the middle of the free space.
        EXPECT_NEAR(stack.midY(), labels.midY(), 1e-9);
        // The title is put in capitals by the popup; the message keeps its case.
        EXPECT_EQ(popup->titleLabel()->text(), "GREAT!");
        EXPECT_EQ(popup->messageLabel()->text(), "A message");
    }
}

// Swaps the content ten times in one presented popup and checks that each swap removes the old
// action together with its constraints. Constraints left behind would make the count climb from
// swap to swap, and could also tie the labels to an action that is no longer there.
TEST(ContentPopupTest, NewContentReplacesTheActionWithoutPilingUpConstraints) {
    Host host;
    auto popup =
        std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{false, false});
    host.show(popup);
    EXPECT_TRUE(popup->closeButton()->isHidden());
    // The baseline is taken with default content, after presenting and layout. It equals the count
    // expected with a plain view as action, so only a button's own constraints may raise it.
    const auto before = ui::testing::activeConstraintCount(*popup->view());

    std::vector<std::shared_ptr<ui::View>> olds;
    const auto keep = actionButton();
    for (int swap = 0; swap < 10; ++swap) {
        SCOPED_TRACE(swap);
        // Buttons come back (a popup's own buttons are reused), views are new each time.
        auto action = swap % 2 == 0 ? ContentPopup::Action::button(keep)
                                    : ContentPopup::Action::view(std::make_shared<ui::View>());
        // Holding the old action here keeps it alive after the popup lets go of it, so its
        // superview can still be asked for.
        const auto old = popup->actionView();
        popup->setContent(
            {nullptr, action, std::nullopt, swap % 3 == 0 ? std::optional<std::string>("m") : std::nullopt});
        host.screen.layout();
        // Actions alternate between the kept button and a fresh view, so in this loop old and new
        // differ and the old one must be detached. The other branch states the rule for an action
        // that is set again: it stays in the panel.
        EXPECT_EQ(old->superview(), old == popup->actionView() ? popup->contentView().get() : nullptr);
        EXPECT_EQ(popup->actionView()->superview(), popup->contentView().get());
        // The labels always end 25 points above the new action.
        EXPECT_NEAR(host.onScreen(*popup->labelsContainer()).maxY(),
                    host.onScreen(*popup->actionView()).minY() - 25, 1e-9);
        // Without a title or a message their labels are empty, and still stacked.
        EXPECT_EQ(popup->titleLabel()->text(), std::nullopt);
        EXPECT_EQ(popup->labelsStack()->arrangedSubviews().size(), 2u);
        // Even swaps install the button and add its 2 constraints, odd swaps install a bare view
        // and add 0. The totals thus go before + 2, before, before + 2 and so on, without growing.
        EXPECT_EQ(ui::testing::activeConstraintCount(*popup->view()), before + (swap % 2 == 0 ? 2 : 0))
            << "the reused button's own size constraints come with it";
    }
}

// Sends the same three taps to a popup that stays and to one that dismisses itself. The staying
// popup reports every tap, false for close and true for the action. The other reports the first
// close and ignores the two taps that follow, so its owner hears of one outcome.
TEST(ContentPopupTest, CloseAndActReportOnceWhenThePopupDismissesItself) {
    struct Case {
        bool autoDismissable;
        std::vector<bool> reports;
        bool stillPresented;
    };
    for (const auto& c : {Case{false, {false, true, false}, true}, Case{true, {false}, false}}) {
        SCOPED_TRACE(c.autoDismissable);
        Host host;
        std::vector<bool> reports;
        const auto button = actionButton();
        auto popup = std::make_shared<ContentPopup>(
            ContentPopup::Content{nullptr, ContentPopup::Action::button(button), "t", "m"},
            ContentPopup::Settings{true, c.autoDismissable},
            [&](ContentPopup&, bool acted) { reports.push_back(acted); });
        host.show(popup);
        // Close, then the action, then close again, through real taps.
        for (const ui::View* target :
             {static_cast<ui::View*>(popup->closeButton().get()), static_cast<ui::View*>(button.get()),
              static_cast<ui::View*>(popup->closeButton().get())}) {
            // The clock is not advanced between taps, so with automatic dismissal the second and
            // third come before the test has let the popup finish going.
            const auto box = host.onScreen(*target);
            host.screen.tap({box.midX(), box.midY()});
        }
        host.screen.advance(0.3);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(host.root->presentedViewController() == popup, c.stillPresented);
    }
    // No completion: nothing reported and nothing dismissed.
    Host host;
    // The second setting asks for automatic dismissal, but without a completion close() leaves the
    // popup up.
    auto silent = std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{true, true});
    host.show(silent);
    silent->close();
    host.screen.advance(0.3);
    EXPECT_EQ(host.root->presentedViewController(), silent);
}

// A fullscreen popup skips the panel: the content view covers the window, the popup view is not in
// the hierarchy, and the given controller's view goes straight into the content view. Its size
// reads as 0 by 0, so code that needs the real extent must take it from the laid out frame.
TEST(PopupTest, AFullscreenPopupFillsTheScreenWithTheGroundAndNoTransition) {
    Host host;
    const auto content = std::make_shared<ui::ViewController>();
    auto popup = std::make_shared<Popup>(content, Popup::ContentSize::fullscreen());
    EXPECT_EQ(popup->modalPresentationStyle(), ui::ModalPresentationStyle::fullScreen);
    EXPECT_EQ(popup->transitioningDelegate(), nullptr);
    EXPECT_EQ(popup->contentSize().size(), (ui::Size{0, 0}));
    host.root->present(popup, false);
    host.screen.layout();
    EXPECT_EQ(popup->contentView()->frame(), host.screen.window().bounds());
    EXPECT_EQ(popup->contentView()->backgroundColor(), ui::Color::rgb255(150, 198, 208));
    EXPECT_EQ(popup->popupView()->superview(), nullptr);
    EXPECT_EQ(content->view()->superview(), popup->contentView().get());
    EXPECT_EQ(content->parent(), popup.get());

    // Sizes compare by case and, for a custom one, by its size.
    EXPECT_EQ(Popup::ContentSize::small().size(), (ui::Size{315, 434}));
    EXPECT_EQ(Popup::ContentSize::custom({100, 50}).size(), (ui::Size{100, 50}));
    EXPECT_EQ(Popup::ContentSize::custom({100, 50}), Popup::ContentSize::custom({100, 50}));
    EXPECT_NE(Popup::ContentSize::custom({100, 50}), Popup::ContentSize::custom({100, 51}));
    EXPECT_NE(Popup::ContentSize::small(), Popup::ContentSize::fullscreen());

    // A custom panel has that size, centred.
    Host other;
    // Centring on the phone gives x = (390 - 200) / 2 = 95 and y = (844 - 120) / 2 = 362.
    auto custom = std::make_shared<Popup>(std::make_shared<ui::ViewController>(),
                                          Popup::ContentSize::custom({200, 120}));
    EXPECT_EQ(custom->modalPresentationStyle(), ui::ModalPresentationStyle::overCurrentContext);
    other.show(custom);
    EXPECT_EQ(other.onScreen(*custom->contentView()),
              ui::Rect::make((390 - 200) / 2.0, (844 - 120) / 2.0, 200, 120));
}

// What the popup looks like on screen at a moment of its transition.
struct Sample {
    // Opacity is read from the whole presented view, scale from whichever view is being scaled.
    double alpha;
    double scale;
};

// Samples both directions at the start, middle and end of the 0.25 s transition. Presenting goes
// from opacity 0 and scale 1.1 to 1 and 1, and half way it stands at 0.5 and 1.05. Dismissing
// changes the opacity alone, so the scale stays at 1 throughout.
TEST(PopupTransitionTest, APopupFadesInShrinkingAndFadesOut) {
    struct Case {
        const char* name;
        // A popup scales its panel; a container around one scales whole.
        bool container;
    };
    for (const auto& c : {Case{"popup", false}, Case{"container", true}}) {
        SCOPED_TRACE(c.name);
        Host host;
        auto popup = std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{});
        std::shared_ptr<ui::ViewController> shown = popup;
        if (c.container) {
            auto container = std::make_shared<ContainerViewController>(popup);
            // A ContentPopup brings its presentation style and transition with it; a container
            // around one has to be given both. The delegate is created inside the call and kept
            // nowhere else in the test, so the container must own it.
            container->setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
            container->setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>());
            shown = container;
        }
        const auto sample = [&] {
            const auto& animated = c.container ? shown->view() : popup->contentView();
            // The presentation values are those shown at this moment of the animation; the view's
            // own properties would not tell the intermediate steps.
            return Sample{shown->view()->presentation().opacity, animated->presentation().transform.a};
        };
        bool presented = false;
        host.root->present(shown, true, [&] { presented = true; });
        // The first number of each entry is a step added to the clock, not a point in time: 0,
        // then 0.125, then 0.125 more, which ends at 0.25.
        const std::vector<std::pair<double, Sample>> presenting = {
            {0, {0, 1.1}}, {0.125, {0.5, 1.05}}, {0.125, {1, 1}}};
        for (const auto& [step, expected] : presenting) {
            host.screen.advance(step);
            SCOPED_TRACE(host.screen.loop()->now());
            EXPECT_NEAR(sample().alpha, expected.alpha, 1e-6);
            EXPECT_NEAR(sample().scale, expected.scale, 1e-6);
        }
        // A step of zero moves no time but lets work that is already due run, here the completion
        // callback.
        host.screen.advance(0);
        EXPECT_TRUE(presented);
        EXPECT_TRUE(host.root->view()->window()) << "the screen under the popup stays";
        EXPECT_TRUE(shown->view()->clipsToBounds());
        EXPECT_EQ(shown->view()->frame(), host.root->view()->frame());

        bool dismissed = false;
        shown->dismiss(true, [&] { dismissed = true; });
        const std::vector<std::pair<double, Sample>> dismissing = {
            {0, {1, 1}}, {0.125, {0.5, 1}}, {0.125, {0, 1}}};
        for (const auto& [step, expected] : dismissing) {
            host.screen.advance(step);
            SCOPED_TRACE(host.screen.loop()->now());
            EXPECT_NEAR(sample().alpha, expected.alpha, 1e-6);
            EXPECT_NEAR(sample().scale, expected.scale, 1e-6);
        }
        host.screen.advance(0);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(host.root->presentedViewController(), nullptr);
    }
}

// Runs the animator without a real presentation. The delegate is given null controllers, and its
// animators still carry full values, so their settings don't depend on the screens involved. The
// duration is 0 for a null context or one that is not animated, and 0.25 for an animated one.
TEST(PopupTransitionTest, TheAnimatorTakesItsTimeOnlyWhenAnimatedAndFailsWithoutBothScreens) {
    PopupTransitioningDelegate delegate;
    const auto in = std::dynamic_pointer_cast<PopupTransitioningAnimator>(
        delegate.animationControllerForPresented(nullptr, nullptr, nullptr));
    const auto out = std::dynamic_pointer_cast<PopupTransitioningAnimator>(
        delegate.animationControllerForDismissed(nullptr));
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->context(), (PopupTransitioningAnimator::Context{true, 1.1, 1.0, 0.25}));
    EXPECT_EQ(out->context(), (PopupTransitioningAnimator::Context{false, 1.1, 1.0, 0.25}));
    EXPECT_NE(in, delegate.animationControllerForPresented(nullptr, nullptr, nullptr))
        << "one per transition";
    EXPECT_EQ(in->transitionDuration(nullptr), 0);

    TestScreen screen;
    ui::testing::TransitionContexts contexts(screen.window(), ui::ModalPresentationStyle::overCurrentContext);
    const auto from = std::make_shared<ui::ViewController>();
    const auto to = std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{});
    const auto still = contexts.make(false, from, to);
    EXPECT_EQ(in->transitionDuration(still.get()), 0);
    in->animateTransition(still);
    screen.advance(0);
    // An unanimated transition must still do all the work of an animated one: add the view to the
    // container, set the final opacity and transform, and report completion.
    EXPECT_EQ(contexts.completed, true) << "not animated: the end values at once";
    EXPECT_EQ(to->view()->alpha(), 1);
    EXPECT_TRUE(to->contentView()->transform().isIdentity());
    EXPECT_EQ(to->view()->superview(), contexts.container().get());

    const auto missing = contexts.make(true, from, nullptr);
    EXPECT_EQ(in->transitionDuration(missing.get()), 0.25);
    in->animateTransition(missing);
    // The flag was left true by the first transition, so reading false shows that this one
    // reported its own failure. The clock is not advanced in between: a missing screen fails
    // within the call instead of leaving the transition open.
    EXPECT_EQ(contexts.completed, false);
}

} // namespace
} // namespace pellwyn
