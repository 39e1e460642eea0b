/*
 * Keeps the full message of a decoding error ready, rebuilding it whenever a container adds a key
 * or index, so what() has only to return stored text.
 */
#include "Utils/UtilsCore/Sources/JsonError.hpp"

namespace pellwyn {

JsonDecodingError::JsonDecodingError(std::string reason)
    : std::runtime_error(reason), reason_(std::move(reason)) {
    update();
}

std::string JsonDecodingError::path() const {
    std::string text = "$";
    // Inner containers add first: "[2]" then ".figures" reads backwards as "$.figures[2]".
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        text += *it;
    }
    return text;
}

void JsonDecodingError::prependKey(std::string_view key) {
    components_.push_back("." + std::string(key));
    update();
}

void JsonDecodingError::prependIndex(std::size_t index) {
    components_.push_back("[" + std::to_string(index) + "]");
    update();
}

void JsonDecodingError::update() {
    message_ = "invalid JSON at " + path() + ": " + reason_;
}

} // namespace pellwyn
