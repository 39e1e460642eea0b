/*
 * Joins the board, the hints and the buttons of one level's screen. User actions are checked here
 * first, mainly against isOver(), then passed to the board or hints controller, and the outcome
 * goes to the delegate, which does the storing and tracking. Hints make a round trip: the hints
 * controller records one and calls back here to have the hand shown or removed. This screen spends
 * the key for a paid hint itself.
 */
#include "Sources/Scenes/Game/GameViewController.hpp"

#include "Assets.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Sources/Common/Controller/Popup/AlertedRewardViewController.hpp"
#include "Sources/Common/Controller/Popup/RewardPopup.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

// Both controllers start from the same board. The hints controller keeps its copy unchanged, while
// the board controller plays on its own, and showPaidHint later compares the two.
GameViewController::GameViewController(const Board& board, Background background, ScreenServices services)
    : BarViewController(true, Background::clear()),
      skipButton_(button::imageButton(ui::Image::named(asset::image::skipIcon))),
      hintsAnimator_{std::make_shared<ui::ImageView>(ui::Image::named(asset::image::boardHand))},
      hintsController_(std::make_shared<GameHintsController>(board)),
      boardViewController_(std::make_shared<BoardViewController>(
          board, std::move(background), BoardViewController::Services::forScreens(services))),
      services_(std::move(services)) {
    requiredLoop(services_.loop, "game screen services");
    setBarHeight(gameBarHeight);
}

std::shared_ptr<GameViewController> GameViewController::self() {
    return std::static_pointer_cast<GameViewController>(shared_from_this());
}

void GameViewController::viewDidLoad() {
    BarViewController::viewDidLoad();
    // The delegates are connected here and not in the constructor, because shared_from_this works
    // only once a shared pointer owns the controller.
    const auto me = self();
    hintsController_->setDelegate(std::static_pointer_cast<GameHintsControllerDelegate>(me));
    embedChildIn(me, boardViewController_, contentView());
    boardViewController_->setDelegate(std::static_pointer_cast<BoardViewControllerDelegate>(me));

    navigationBar()->setLeftItem(
        SoundyNavigationItem::menu(me, &GameViewController::cancel, services_.sounds));
    navigationBar()->setRightItem(
        SoundyNavigationItem::restart(me, &GameViewController::restart, services_.sounds));

    const auto& root = view();
    skipButton_->addTarget(me, &GameViewController::skip, ui::ControlEvent::touchUpInside);
    root->addSubview(skipButton_);
    skipButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    hintsButton_->addTarget(me, &GameViewController::showHint, ui::ControlEvent::touchUpInside);
    root->addSubview(hintsButton_);
    hintsButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The buttons mirror each other about the centre line: skip begins buttonsCenterOffset to its
    // right, and hints ends the same distance to its left.
    ui::LayoutConstraint::activate({
        skipButton_->anchors().left == root->anchors().centerX + buttonsCenterOffset,
        skipButton_->anchors().bottom == root->safeArea().bottom - buttonsBottomInset,
        hintsButton_->anchors().right == root->anchors().centerX - buttonsCenterOffset,
        hintsButton_->anchors().bottom == root->safeArea().bottom - buttonsBottomInset,
    });

    if (services_.appSettings) {
        const std::weak_ptr<GameViewController> weak = me;
        // The comparison covers the whole settings value, so a change in another setting also gets
        // through and just sets the same key count again. Values are delivered on the loop, which
        // is where the button may be touched.
        disposeBag_.insert(services_.appSettings->settingsRelay.asObservable()
                               .distinctUntilChanged()
                               .observeOn(services_.loop)
                               .subscribe([weak](const AppSettings& settings) {
                                   if (auto screen = weak.lock()) {
                                       screen->hintsButton_->setHints(settings.keys);
                                   }
                               }));
    }
}

// Asks the board each time instead of keeping a flag, so it turns true with the solving tap,
// before the delegate has reacted.
bool GameViewController::isOver() const {
    return boardViewController_->isSolved();
}

void GameViewController::cancel() {
    // A solved level can no longer be closed from the bar; the win popup takes over from here.
    if (isOver()) {
        return;
    }
    if (auto owner = delegate()) {
        owner->gameViewControllerDidCancel(*this);
    }
}

void GameViewController::restart() {
    if (isOver()) {
        return;
    }
    boardViewController_->restart();
    // A shown hint belongs to the position before the restart, so it is removed with it.
    hintsController_->dismiss();
    if (auto owner = delegate()) {
        owner->gameViewControllerDidRestart(*this);
    }
}

void GameViewController::skip() {
    // The second test stops a repeated press from presenting another popup over the first.
    if (isOver() || presentedViewController()) {
        return;
    }
    const std::weak_ptr<GameViewController> weak = self();
    auto reward = std::make_shared<AlertedRewardViewController>(
        levelSkipPlacement(),
        [weak](AlertedRewardViewController::Result result) {
            auto screen = weak.lock();
            // Any other result leaves the level in play, with nothing reported.
            if (!screen || result != AlertedRewardViewController::Result::rewarded) {
                return;
            }
            if (auto owner = screen->delegate()) {
                owner->gameViewControllerDidSkip(*screen);
            }
        },
        services_);
    // The video starts from the completion of the presentation, when the reward controller is
    // already in place to present over.
    present(reward, false, [reward] { reward->showVideo(); });
}

void GameViewController::showHint() {
    // While a hint is shown, another press does nothing, so the same hint cannot cost a second
    // key.
    if (hintsController_->presentedHint() || isOver() || presentedViewController()) {
        return;
    }
    // Without app settings the count is 0, which leads to the popup for having no keys.
    const auto keys = services_.appSettings ? services_.appSettings->settingsRelay.value().keys : 0;
    if (keys < 1) {
        // The popup's closure gets its own copy of the services, so it can credit the keys without
        // holding this screen.
        const auto services = services_;
        present(
            RewardPopup::noKeys(
                [services](RewardPopup::Result result) { RewardPopup::addKeysForVideo(result, services); },
                services_),
            true);
        return;
    }
    showPaidHint();
}

void GameViewController::showPaidHint() {
    // The hint is worked out on the board as loaded, against the solution recorded by the board in
    // play.
    const auto hint = hintsController_->board().hint(boardViewController_->board().solution.pellwyn);
    // No hint (the taps played already solve the board): nothing to pay for.
    if (!hint) {
        return;
    }
    // The key is spent only after a hint was found and presented, and the delegate hears of it
    // last.
    hintsController_->present(*hint);
    services_.spendKey();
    if (auto owner = delegate()) {
        owner->gameViewControllerDidSpendKey(*this);
    }
}

// Costs no key and skips the checks in showHint, but it counts as the presented hint, so the hint
// button stays idle until it is dismissed.
void GameViewController::showStartHint(const Point& point) {
    hintsController_->present(Board::Hint::position(point));
}

void GameViewController::boardViewControllerDidSolve(BoardViewController&, const BoardHistory&) {
    if (auto owner = delegate()) {
        owner->gameViewControllerDidSolve(*this);
    }
}

void GameViewController::boardViewControllerDidTap(BoardViewController&, const Point&) {
    // A tap on any cell removes the hint, not just a tap on the hinted one.
    hintsController_->dismiss();
}

std::shared_ptr<ui::View> GameViewController::hintTarget(const Board::Hint& hint) const {
    if (const auto* point = hint.tapPosition()) {
        return boardViewController_->boardView()->cellAt(*point);
    }
    // A hint without a tap position points at the right bar item, which is the restart button.
    const auto& item = navigationBar()->rightItem();
    return item ? item->view() : nullptr;
}

void GameViewController::gameHintsControllerPresentHint(const Board::Hint& hint) {
    const auto target = hintTarget(hint);
    // The target can be null, for example when the bar has no right item, and the hand is shown
    // only by a target that is already in the view tree.
    if (target && target->superview()) {
        hintsAnimator_.show(*target);
    }
}

void GameViewController::gameHintsControllerDismissHint() {
    if (hintsAnimator_.hintView) {
        // The hand is only detached; hintView still holds it afterwards.
        hintsAnimator_.hintView->removeFromSuperview();
    }
}

} // namespace pellwyn
