/*
 * Keeps the recorded hint and the delegate in step; the hint is recorded even when there is no
 * delegate to show it.
 */
#include "Sources/Scenes/Game/GameHintsController.hpp"

namespace pellwyn {

void GameHintsController::present(const Board::Hint& hint) {
    dismiss();
    presentedHint_ = hint;
    if (auto screen = delegate()) {
        screen->gameHintsControllerPresentHint(hint);
    }
}

void GameHintsController::dismiss() {
    if (!presentedHint_) {
        return;
    }
    // Cleared before the delegate is told, so it already finds no hint here.
    presentedHint_.reset();
    if (auto screen = delegate()) {
        screen->gameHintsControllerDismissHint();
    }
}

} // namespace pellwyn
