// A screen: owns a root view made on first use, hears of its life (load, appear, disappear, layout), holds
// child screens, and presents screens modally through animators.
#pragma once

#include "Platform/UI/ModalPresentationStyle.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewControllerTransitioningDelegate.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class TransitionContainerView;
class TransitionContext;
class TransitionCoordinator;

// Where a screen is in its appearance.
enum class AppearanceState { disappeared, appearing, appeared, disappearing };

// Orientations a screen allows, as a bit mask.
using InterfaceOrientationMask = unsigned;

namespace InterfaceOrientation {
inline constexpr InterfaceOrientationMask portrait = 1u << 1;
inline constexpr InterfaceOrientationMask portraitUpsideDown = 1u << 2;
inline constexpr InterfaceOrientationMask landscapeRight = 1u << 3;
inline constexpr InterfaceOrientationMask landscapeLeft = 1u << 4;
inline constexpr InterfaceOrientationMask all =
    portrait | portraitUpsideDown | landscapeRight | landscapeLeft;
} // namespace InterfaceOrientation

class ViewController : public ViewOwner, public std::enable_shared_from_this<ViewController> {
public:
    using Completion = std::function<void()>;

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // ---- View ----
    // The root view, loaded (then `viewDidLoad`) on first use.
    const std::shared_ptr<View>& view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // ---- Appearance ----
    AppearanceState appearanceState() const { return appearance_; }
    // Containers drive their children with these; each reaches the children whose views are inside this
    // screen's view. Calls that would repeat the current state are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // ---- Containment ----
    // The child's `willMoveToParent` and `didMoveToParent` are the caller's to send, before and after.
    void addChild(std::shared_ptr<ViewController> child);
    void removeFromParent();
    // The container (a plain back pointer: the container owns this screen and unlinks it when it goes).
    ViewController* parent() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    virtual void willMoveToParent(ViewController* /*parent*/) {}
    virtual void didMoveToParent(ViewController* /*parent*/) {}
    // The nearest navigation controller above this screen, if any.
    std::shared_ptr<NavigationController> navigationController() const;

    // ---- Presentation ----
    // Presents over this screen's presentation context (the topmost screen of its tree). Refused, with a
    // soft report, when that screen already presents one, when it is not in a window, or when `controller`
    // is presented or contained elsewhere; a request made while a transition runs waits its turn (a screen
    // whose own presentation waits may already ask). The completion runs once the presentation is over.
    void present(std::shared_ptr<ViewController> controller, bool animated, Completion completion = {});
    // Dismisses what this screen's context presents (and everything that presents in turn), or, when it
    // presents nothing, this screen itself if it was presented; otherwise only runs the completion.
    void dismiss(bool animated, Completion completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    // Runs once this screen's presentation has ended: its dismissal has finished, its presentation was
    // called off, or the screen presenting it went. At once when the screen is not presented.
    void notifyWhenDismissed(Completion completion);
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    // Held weakly; the owner keeps it alive.
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(std::weak_ptr<ViewControllerTransitioningDelegate> delegate) {
        transitioningDelegate_ = std::move(delegate);
    }
    // The transition this screen is part of (running or waiting), if any.
    std::shared_ptr<TransitionCoordinator> transitionCoordinator() const;

    // ---- Answers the window may ask ----
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool prefersHomeIndicatorAutoHidden() const { return false; }
    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
        return InterfaceOrientation::portrait | InterfaceOrientation::landscapeLeft |
               InterfaceOrientation::landscapeRight;
    }

    // ViewOwner
    void ownedViewWillMoveToWindow(Window* window) override;
    void ownedViewDidMoveToWindow(Window* window) override;
    void ownedViewWillLayoutSubviews() override;
    void ownedViewDidLayoutSubviews() override;

protected:
    // Makes the root view; by default a clear view the size of the device's screen.
    virtual std::shared_ptr<View> loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // Containers place their children's views here, after their own view's layout pass.
    virtual void layoutChildViews() {}

    // The transition this screen runs for others (a navigation controller's push), for
    // `transitionCoordinator`.
    void setOwnTransitionCoordinator(std::shared_ptr<TransitionCoordinator> coordinator);

private:
    friend class NavigationController;
    friend class Window;
    struct Presentation;

    // A root that the window let go of takes what it presents off the screen with it.
    void presentationsLeaveWindow();
    // A full-screen presentation takes the screens under it out of the window, and puts them back.
    static void parkCoveredScreens(Presentation& presentation, Window& window, const View& container);
    static void restoreCoveredScreens(Presentation& presentation);

    // The topmost screen of this screen's tree: the one that presents for it.
    ViewController* presentationContext();
    const ViewController* presentationContext() const;
    // The screen whose presentation a dismissal asked of this one ends, if any.
    std::shared_ptr<ViewController> dismissalTarget();
    std::vector<ViewController*> appearanceChildren() const;
    AppearanceState ancestorAppearance() const;
    // The screen owning the nearest view above this one's, if any.
    ViewController* ancestorOwner() const;
    void finishAppearingWithParent();
    void performPresentation(const std::shared_ptr<ViewController>& controller,
                             const std::shared_ptr<ViewController>& source, bool animated,
                             const std::shared_ptr<TransitionCoordinator>& coordinator,
                             Completion completion);
    void performDismissal(bool animated, const std::shared_ptr<TransitionCoordinator>& coordinator,
                          Completion completion);
    // Runs (and forgets) what waits for this screen's presentation to end.
    void presentationEnded();

    std::shared_ptr<View> view_;
    std::string title_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    AppearanceState appearance_ = AppearanceState::disappeared;
    bool appearanceAnimated_ = false;
    // This screen began disappearing because its view left the window by itself.
    bool leavingWindow_ = false;
    // This screen's view joined a screen on view before the screen took it as its child: it has appeared
    // once it has its parent, so what it presents on appearing goes to the right screen.
    bool appearsWithParent_ = false;
    bool loadingView_ = false;

    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::fullScreen;
    std::weak_ptr<ViewControllerTransitioningDelegate> transitioningDelegate_;
    // Set on the presenting screen: what it presents and how.
    std::unique_ptr<Presentation> presentation_;
    std::weak_ptr<ViewController> presenting_;
    // Set while this screen's presentation waits its turn in that window: what it presents or dismisses
    // meanwhile waits behind it.
    std::weak_ptr<Window> awaitingPresentationIn_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    std::vector<Completion> dismissalObservers_;
    std::shared_ptr<TransitionCoordinator> coordinator_;
};

} // namespace ui
