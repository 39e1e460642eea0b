// A stack of screens of which the top one shows: push, pop and replace with animated transitions (a
// delegate may supply the animator), completions that run when a transition ends, and an optional bar.
#pragma once

#include "Platform/UI/NavigationControllerDelegate.hpp"
#include "Platform/UI/ViewController.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class Label;
class TransitionContainerView;

class NavigationController : public ViewController {
public:
    // Height of the bar below the top safe-area inset.
    static constexpr double barHeight = 44;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;
    // The screen on top, or what that one presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Each change is refused with a soft report when a screen in it is contained or presented elsewhere or
    // named twice. On screen and animated, it is a transition: touches are ignored while it runs, it waits
    // for one already running, and the completion runs when it has ended. Otherwise the change, and the
    // completion, happen at once.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false,
                            Completion completion = {});
    void push(std::shared_ptr<ViewController> controller, bool animated, Completion completion = {});
    // Popping the root (or to the screen already on top) changes nothing; the completion still runs.
    void pop(bool animated, Completion completion = {});
    void popTo(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion = {});
    void popToRoot(bool animated, Completion completion = {});

    // Held weakly; the owner keeps it alive.
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The bar shows the top screen's title and, above the root, a back button.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // There is no swipe to go back on this platform.
    GestureRecognizer* interactivePopGestureRecognizer() const { return nullptr; }

    // The answers of the screen on top.
    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    std::shared_ptr<View> loadView() override;
    void layoutChildViews() override;

private:
    using Stack = std::vector<std::shared_ptr<ViewController>>;

    void request(std::function<Stack(const Stack&)> build, NavigationOperation operation, bool animated,
                 Completion completion);
    void perform(const std::function<Stack(const Stack&)>& build, NavigationOperation operation,
                 bool animated, const std::shared_ptr<TransitionCoordinator>& coordinator,
                 Completion completion);
    bool accepts(const Stack& stack) const;
    void updateBar();
    Rect contentFrame() const;

    Stack stack_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::shared_ptr<TransitionContainerView> content_;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Label> barTitle_;
    std::shared_ptr<Label> backButton_;
    bool barHidden_ = false;
};

} // namespace ui
