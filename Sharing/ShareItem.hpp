// What is shared: an image, or a file by its path.
#pragma once

#include "Platform/UI/Image.hpp"

#include <filesystem>
#include <memory>
#include <variant>

namespace pellwyn {

using ShareItem = std::variant<std::shared_ptr<const ui::Image>, std::filesystem::path>;

} // namespace pellwyn
