#include "Sources/Common/Controller/Popup/PopupEnding.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include <utility>

namespace pellwyn {

struct PopupEnding::State {
    bool ended = false;
    // What a termination runs now: the credit while the screen is open, the pending report while it goes.
    Action onTermination;
    platform::ObserverToken termination;
};

PopupEnding::PopupEnding() : state_(std::make_shared<State>()) {}

bool PopupEnding::hasEnded() const {
    return state_->ended;
}

void PopupEnding::watchTermination(const std::shared_ptr<platform::NotificationCenter>& events,
                                   Action credit) {
    if (!events) {
        return;
    }
    if (!state_->ended) {
        state_->onTermination = std::move(credit);
    }
    state_->termination = events->observe(platform::AppNotification::willTerminate,
                                          [weak = std::weak_ptr<State>(state_)](const auto&) {
                                              auto state = weak.lock();
                                              if (!state) {
                                                  return;
                                              }
                                              state->ended = true;
                                              if (auto action = std::exchange(state->onTermination, {})) {
                                                  action();
                                              }
                                          });
}

bool PopupEnding::end(ui::ViewController& screen, bool animated, Action report, bool reportsOnTermination) {
    if (state_->ended) {
        return false;
    }
    state_->ended = true;
    // Shared by the dismissal's end and a termination: whichever comes first reports.
    auto pending = std::make_shared<Action>(std::move(report));
    const auto reportOnce = [pending] {
        if (auto action = std::exchange(*pending, {})) {
            action();
        }
    };
    state_->onTermination = reportsOnTermination ? Action(reportOnce) : Action();
    dismissPresentation(screen, animated, [weak = std::weak_ptr<State>(state_), reportOnce] {
        if (auto state = weak.lock()) {
            state->onTermination = {};
        }
        reportOnce();
    });
    return true;
}

} // namespace pellwyn
