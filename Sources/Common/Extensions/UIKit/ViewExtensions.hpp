// Small view and layer helpers the screens share: pinning a subview to the edges, fitting one at a fixed
// aspect ratio, a delayed animation and an endless turn.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/Layer.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/View.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace pellwyn {

// The key the endless turn runs under; a new turn replaces the old one.
inline constexpr const char* rotationAnimationKey = "transform.rotation";

// Adds the subview to the view and ties its edges to the view's, moved inwards by the insets. Hands back
// the four constraints (top, left, bottom, right), already active.
std::vector<std::shared_ptr<ui::LayoutConstraint>>
pinEdges(ui::View& view, const std::shared_ptr<ui::View>& subview, const ui::EdgeInsets& insets = {});

// Gives the subview, already inside the container, the largest size of `ratio` (width / height) that fits
// the container, centred in it. Hands back the constraints it activated.
std::vector<std::shared_ptr<ui::LayoutConstraint>> pinAspectFit(ui::View& container, ui::View& subview,
                                                                double ratio);

// The platform's view animation, delay first.
void animateWithDelay(double delay, double duration, ui::AnimationOptions options,
                      const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});

// Turns the layer once round (0 to 2π) in `duration` seconds, `repeatCount` times (ui::repeatForever
// for ever), from angle 0, replacing any earlier turn.
void addRotation(ui::Layer& layer, double duration, double repeatCount);

} // namespace pellwyn
