// What the haptic generators share: a device, a number of their own and readiness after prepare.
#pragma once

#include "Platform/Sdk/HapticDevice.hpp"

#include <memory>

namespace sdk {

class FeedbackGenerator {
public:
    explicit FeedbackGenerator(std::shared_ptr<HapticDevice> device)
        : device_(std::move(device)), identifier_(device_ ? device_->registerGenerator() : 0) {}
    virtual ~FeedbackGenerator() = default;
    FeedbackGenerator(const FeedbackGenerator&) = delete;
    FeedbackGenerator& operator=(const FeedbackGenerator&) = delete;

    // Readies the hardware for feedback soon; used up by the next feedback.
    void prepare() {
        prepared_ = true;
        perform(HapticPrepare{});
    }
    bool isPrepared() const { return prepared_; }
    std::uint64_t identifier() const { return identifier_; }

protected:
    void occurred(const HapticAction& action) {
        prepared_ = false;
        perform(action);
    }

private:
    void perform(const HapticAction& action) {
        if (device_) {
            device_->perform(identifier_, action);
        }
    }

    std::shared_ptr<HapticDevice> device_;
    std::uint64_t identifier_;
    bool prepared_ = false;
};

} // namespace sdk
