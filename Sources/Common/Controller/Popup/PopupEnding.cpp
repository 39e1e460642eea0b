/*
 * Ends a screen once, whether by its dismissal or by the program's termination, and passes on one
 * report. The state is shared so that the dismissal's callback can tell whether this object still
 * exists.
 */
#include "Sources/Common/Controller/Popup/PopupEnding.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include <utility>

namespace pellwyn {

struct PopupEnding::State {
    bool ended = false;
    // Owes the credit while the screen is open, the pending report while it goes.
    TerminationWatch termination;
};

PopupEnding::PopupEnding() : state_(std::make_shared<State>()) {}

bool PopupEnding::hasEnded() const {
    return state_->ended || state_->termination.hasTerminated();
}

void PopupEnding::watchTermination(const std::shared_ptr<platform::NotificationCenter>& events,
                                   Action credit) {
    // After the end, the pending report is what is owed, and a credit must not replace it.
    if (!state_->ended) {
        state_->termination.owe(std::move(credit));
    }
    state_->termination.watch(events);
}

bool PopupEnding::end(ui::ViewController& screen, bool animated, Action report, bool reportsOnTermination) {
    if (hasEnded()) {
        return false;
    }
    // Set before the dismissal starts, so a second call made while the screen is going is refused.
    state_->ended = true;
    // Shared by the dismissal's end and a termination: whichever comes first reports.
    auto pending = std::make_shared<Action>(std::move(report));
    const auto reportOnce = [pending] {
        // Emptied before it runs, so a report that leads back here finds nothing.
        if (auto action = std::exchange(*pending, {})) {
            action();
        }
    };
    state_->termination.owe(reportsOnTermination ? Action(reportOnce) : Action());
    // The report is held by the callback itself and runs even if the state is gone.
    dismissPresentation(screen, animated, [weak = std::weak_ptr<State>(state_), reportOnce] {
        if (auto state = weak.lock()) {
            state->termination.owe({});
        }
        reportOnce();
    });
    return true;
}

} // namespace pellwyn
