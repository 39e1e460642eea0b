// A haptic tick for a changed selection.
#pragma once

#include "Platform/Sdk/FeedbackGenerator.hpp"

namespace sdk {

class SelectionFeedbackGenerator final : public FeedbackGenerator {
public:
    using FeedbackGenerator::FeedbackGenerator;

    void selectionChanged() { occurred(HapticSelection{}); }
};

} // namespace sdk
