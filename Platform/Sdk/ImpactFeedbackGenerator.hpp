// Haptic impacts of one style.
#pragma once

#include "Platform/Sdk/FeedbackGenerator.hpp"

namespace sdk {

// Binds one impact style, set at construction, to a haptic device; impactOccurred wraps that style
// in a HapticImpact and passes it to the base class's occurred.
class ImpactFeedbackGenerator final : public FeedbackGenerator {
public:
    ImpactFeedbackGenerator(std::shared_ptr<HapticDevice> device, ImpactFeedbackStyle style)
        : FeedbackGenerator(std::move(device)), style_(style) {}

    void impactOccurred() { occurred(HapticImpact{style_}); }
    ImpactFeedbackStyle style() const { return style_; }

private:
    ImpactFeedbackStyle style_;
};

} // namespace sdk
