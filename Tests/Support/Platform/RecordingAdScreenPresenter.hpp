// Puts ad screens "up" without a display: records what it was asked and can refuse.
#pragma once

#include "Platform/Sdk/AdNetworkScreenPresenter.hpp"

#include <memory>
#include <vector>

namespace platform::testing {

class RecordingAdScreenPresenter final : public sdk::AdNetworkScreenPresenter {
public:
    bool canPresent(const std::shared_ptr<ui::ViewController>& from) const override;
    // The screen is "up" at once and the playback starts, unless `screensComeUp` is false.
    void present(const std::shared_ptr<sdk::AdNetworkPlayback>& playback,
                 const std::shared_ptr<ui::ViewController>& from) override;
    void dismiss(const std::shared_ptr<sdk::AdNetworkPlayback>& playback) override;

    // The screen up now, if any.
    std::shared_ptr<sdk::AdNetworkPlayback> onScreen() const { return onScreen_; }

    bool accepts = true;
    // False: shows are taken but their screens never come up, so no ad ever starts.
    bool screensComeUp = true;
    std::vector<std::shared_ptr<sdk::AdNetworkPlayback>> presented;
    std::vector<std::shared_ptr<ui::ViewController>> presentedFrom;
    int dismissals = 0;

private:
    std::shared_ptr<sdk::AdNetworkPlayback> onScreen_;
};

} // namespace platform::testing
