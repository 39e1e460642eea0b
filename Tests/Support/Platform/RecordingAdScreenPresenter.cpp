#include "Tests/Support/Platform/RecordingAdScreenPresenter.hpp"

namespace platform::testing {

bool RecordingAdScreenPresenter::present(const std::shared_ptr<sdk::AdNetworkPlayback>& playback,
                                         const std::shared_ptr<ui::ViewController>& from) {
    if (!accepts || onScreen_) {
        return false;
    }
    presented.push_back(playback);
    presentedFrom.push_back(from);
    onScreen_ = playback;
    return true;
}

void RecordingAdScreenPresenter::dismiss(const std::shared_ptr<sdk::AdNetworkPlayback>& playback) {
    if (playback == onScreen_) {
        onScreen_ = nullptr;
    }
    ++dismissals;
}

} // namespace platform::testing
