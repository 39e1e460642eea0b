#include "Sources/Scenes/Game/GameHintsController.hpp"

namespace pellwyn {

void GameHintsController::present(const Board::Hint& hint) {
    dismiss();
    presentedHint_ = hint;
    if (auto shown = delegate()) {
        shown->gameHintsControllerPresentHint(hint);
    }
}

void GameHintsController::dismiss() {
    if (!presentedHint_) {
        return;
    }
    presentedHint_.reset();
    if (auto shown = delegate()) {
        shown->gameHintsControllerDismissHint();
    }
}

} // namespace pellwyn
