// Failures of strict JSON coding: a decoding error names where in the document it happened.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellwyn {

class JsonDecodingError : public std::runtime_error {
public:
    explicit JsonDecodingError(std::string reason);

    // Why decoding failed, without the location.
    const std::string& reason() const { return reason_; }
    // Where, from the document's root: "$", "$.figures[2].direction".
    std::string path() const;

    // Decoders of containers call these while the error passes outwards, so the path reads root first.
    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

    const char* what() const noexcept override { return message_.c_str(); }

private:
    void update();

    std::string reason_;
    std::vector<std::string> components_;
    std::string message_;
};

class JsonEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pellwyn
