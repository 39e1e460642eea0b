// One item to share, with an optional caption shared beside it and an optional subject line.
#pragma once

#include "Sharing/ShareItem.hpp"

#include <optional>
#include <string>

namespace pellwyn {

struct ShareContent {
    ShareItem item;
    std::optional<std::string> caption = std::nullopt;
    // The subject line that activities such as mail use.
    std::optional<std::string> subject = std::nullopt;

    bool operator==(const ShareContent&) const = default;
};

} // namespace pellwyn
