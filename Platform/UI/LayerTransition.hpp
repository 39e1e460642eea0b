// A change of a layer's content shown over time rather than at once; a fade lets the old content give way
// to the new. Views whose content can blend (image views) show it; others change at once.
#pragma once

#include "Platform/UI/TimingFunction.hpp"

namespace ui {

enum class TransitionType { fade };

struct LayerTransition {
    TransitionType type = TransitionType::fade;
    // Seconds; 0 or less takes the default of a quarter second.
    double duration = 0.25;
    TimingFunction timingFunction = TimingFunction::linear();

    bool operator==(const LayerTransition&) const = default;
};

} // namespace ui
