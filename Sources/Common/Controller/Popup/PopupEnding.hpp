// How a presented screen ends, once: it goes away, then its owner hears how it ended. When the program is
// told to terminate first, what the player has earned is not lost: the screen's credit runs while it is
// open, and while it goes a report that carries a reward runs at once.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Common/Controller/TerminationWatch.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace pellwyn {

class PopupEnding {
public:
    using Action = std::function<void()>;

    PopupEnding();
    PopupEnding(const PopupEnding&) = delete;
    PopupEnding& operator=(const PopupEnding&) = delete;

    // Ended by `end`, or by the program's termination once watched.
    bool hasEnded() const;

    // From now on the termination that `events` tells of ends the screen; until the screen has ended
    // otherwise, `credit` runs then.
    void watchTermination(const std::shared_ptr<platform::NotificationCenter>& events, Action credit = {});

    // Only the first ending counts (false for the others): the screen's presentation is dismissed, then
    // `report` runs. With `reportsOnTermination`, a termination during the dismissal runs it at once, and
    // the dismissal's end runs nothing more.
    bool end(ui::ViewController& screen, bool animated, Action report, bool reportsOnTermination = false);

    // `end` for a screen whose owner hears a result: the completion is taken from `completion` (so it can
    // never run twice) and called with `result`.
    template <typename Result>
    bool end(ui::ViewController& screen, bool animated, std::function<void(Result)>& completion,
             Result result, bool reportsOnTermination) {
        if (hasEnded()) {
            return false;
        }
        return end(
            screen, animated,
            [taken = std::exchange(completion, {}), result] {
                if (taken) {
                    taken(result);
                }
            },
            reportsOnTermination);
    }

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace pellwyn
