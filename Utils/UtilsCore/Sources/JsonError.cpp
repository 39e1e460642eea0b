#include "Utils/UtilsCore/Sources/JsonError.hpp"

namespace pellwyn {

JsonDecodingError::JsonDecodingError(std::string reason)
    : std::runtime_error(reason), reason_(std::move(reason)) {
    update();
}

std::string JsonDecodingError::path() const {
    std::string text = "$";
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        text += *it;
    }
    return text;
}

// Components are built by appending: GCC 12 misreports `"." + string` as an overlapping copy when optimising.
void JsonDecodingError::prependKey(std::string_view key) {
    std::string component = ".";
    component += key;
    components_.push_back(std::move(component));
    update();
}

void JsonDecodingError::prependIndex(std::size_t index) {
    std::string component = "[";
    component += std::to_string(index);
    component += ']';
    components_.push_back(std::move(component));
    update();
}

void JsonDecodingError::update() {
    message_ = "invalid JSON at " + path() + ": " + reason_;
}

} // namespace pellwyn
