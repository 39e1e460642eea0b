// An advertising layer that only records how it was switched and started.
#pragma once

#include "Ads/AdsLifecycle.hpp"

#include <vector>

namespace pellwyn::testing {

class RecordingAds final : public AdsLifecycle {
public:
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool value) override {
        enabled = value;
        switches.push_back(value);
    }
    void start() override { ++starts; }

    bool enabled = false;
    std::vector<bool> switches;
    int starts = 0;
};

} // namespace pellwyn::testing
