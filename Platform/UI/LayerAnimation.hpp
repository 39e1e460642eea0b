// Animations added to a layer by key path: a basic one between two values, or keyframes at key times.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/UI/TimingFunction.hpp"

#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

// A repeat count that never runs out.
inline constexpr double repeatForever = std::numeric_limits<double>::infinity();

// Angles in radians and scales are numbers; translations are sizes (x to the right, y downwards).
using AnimationValue = std::variant<double, Size>;

// The transform parts a layer animation can drive. Several of them combine into one transform.
enum class AnimatedTransformPart { rotation, scale, translation };

// The part a key path names: "transform.rotation", "transform.rotation.z", "transform.scale",
// "transform.translation"; nothing for any other path.
std::optional<AnimatedTransformPart> transformPartForKeyPath(const std::string& keyPath);

// Timing shared by both kinds. A begin time of 0 means "when the turn that added it is committed" (see
// `RunLoop::atCommit`); otherwise it is a media time.
struct AnimationTiming {
    double duration = 0.25;
    double beginTime = 0;
    // 0 plays once; fractions play part of a last cycle; `repeatForever` never ends.
    double repeatCount = 0;

    bool operator==(const AnimationTiming&) const = default;
};

struct BasicAnimation {
    std::string keyPath;
    // A missing end uses the layer's own (model) value of that part.
    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;
    AnimationTiming timing;
    TimingFunction timingFunction = TimingFunction::linear();

    bool operator==(const BasicAnimation&) const = default;
};

// Linear between neighbouring values; key times run from 0 to 1, one per value (spread evenly when they do
// not match the values).
struct KeyframeAnimation {
    std::string keyPath;
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    AnimationTiming timing;

    bool operator==(const KeyframeAnimation&) const = default;
};

using LayerAnimation = std::variant<BasicAnimation, KeyframeAnimation>;

} // namespace ui
