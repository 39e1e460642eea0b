// Makes the view of a JSON vector animation from a bundle file through the shared animation cache.
#pragma once

#include "Platform/UI/VectorAnimationView.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace pellwyn {

// The view, not yet playing, with the loop mode set. Without a file (a missing resource) the failure is
// reported as a soft assertion and an empty view comes back, so the screen still builds.
std::shared_ptr<ui::VectorAnimationView>
makeVectorAnimationView(const std::optional<std::filesystem::path>& url,
                        ui::VectorAnimationLoopMode loopMode);

} // namespace pellwyn
