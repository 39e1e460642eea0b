/*
 * Keeps the playback that is up and a record of the calls; canPresent refuses while one is up, but
 * present itself does not check.
 */
#include "Tests/Support/Platform/RecordingAdScreenPresenter.hpp"

namespace platform::testing {

bool RecordingAdScreenPresenter::canPresent(const std::shared_ptr<ui::ViewController>&) const {
    return accepts && !onScreen_;
}

void RecordingAdScreenPresenter::present(const std::shared_ptr<sdk::AdNetworkPlayback>& playback,
                                         const std::shared_ptr<ui::ViewController>& from) {
    presented.push_back(playback);
    presentedFrom.push_back(from);
    // Set before start, so whatever start calls back already finds the screen up.
    onScreen_ = playback;
    if (screensComeUp) {
        playback->start();
    }
}

void RecordingAdScreenPresenter::dismiss(const std::shared_ptr<sdk::AdNetworkPlayback>& playback) {
    // Dismissing another playback leaves the current screen up but still counts.
    if (playback == onScreen_) {
        onScreen_ = nullptr;
    }
    ++dismissals;
}

} // namespace platform::testing
