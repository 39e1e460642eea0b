/*
 * Funnels each restart through startTurning, which reads the turn time from the tweaks on every
 * call. The subscriptions are made in make and not in the constructor, because a weak pointer to
 * the cell can be taken only once a shared pointer owns it.
 */
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"

#include "Platform/UI/LayerAnimation.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

std::shared_ptr<BoardPortalCell>
BoardPortalCell::make(const std::shared_ptr<platform::NotificationCenter>& applicationEvents,
                      const Tweaks& tweaks) {
    std::shared_ptr<BoardPortalCell> cell(new BoardPortalCell(tweaks));
    const std::weak_ptr<BoardPortalCell> weak = cell;
    auto restart = [weak] {
        if (auto alive = weak.lock()) {
            alive->startTurning();
        }
    };
    tweaks.observable<double>(Tweaks::portalTurnTime())
        .subscribe([restart](double) { restart(); })
        .disposed(cell->disposeBag_);
    if (applicationEvents) {
        // The closure in the dispose bag keeps the token, so the observation lasts until the bag
        // disposes of it and resets the token.
        auto token = std::make_shared<platform::ObserverToken>(
            applicationEvents->observe(platform::AppNotification::willEnterForeground,
                                       [restart](const platform::Notification&) { restart(); }));
        rx::Disposable([token] { token->reset(); }).disposed(cell->disposeBag_);
    }
    return cell;
}

BoardPortalCell::BoardPortalCell(const Tweaks& tweaks)
    : BoardCell(0.8), iconView_(std::make_shared<ui::ImageView>(ui::Image::named("portal"))),
      tweaks_(tweaks) {
    imageView().setImage(ui::Image::named("tool_background"));
    placeIcon(imageView(), iconView_);
}

void BoardPortalCell::didMoveToWindow() {
    BoardCell::didMoveToWindow();
    // This is also called when the cell leaves its window; window() is then null and no turn is
    // started.
    if (window()) {
        startTurning();
    }
}

void BoardPortalCell::startTurning() {
    addRotation(iconView_->layer(), tweaks_.doubleValue(Tweaks::portalTurnTime()), ui::repeatForever);
}

} // namespace pellwyn
