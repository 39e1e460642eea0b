// Reads JSON that comes from disk or the network: one document, within fixed bounds, in linear time.
//
// Every reader of outside JSON goes through here, so the bounds live in one place. A text is refused when
// it is larger than `maximumBytes`, nests deeper than `maximumDepth`, holds a NUL byte or anything after
// its one value, is not valid JSON (UTF-8 included), holds a number too large for a double, or an integer
// literal outside the 64-bit range (−2^63 … 2^64−1) that a plain reader would round into it.
// The document is built without recursion or deep copies; within an object a repeated key keeps its
// first place and its last value. Nothing the JSON library throws gets out: every failure is an Error.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct JsonReading {
    // Far above anything the program writes or reads (a handful of levels).
    static constexpr std::size_t maximumDepth = 128;
    // Far above anything the program writes, and room for a megabyte of configuration.
    static constexpr std::size_t maximumBytes = std::size_t{4} << 20;

    // Why a text was refused, in words fit for a report (never the whole text).
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Objects in key order.
    static nlohmann::json read(std::string_view text);
    // Objects in the order the text writes their keys.
    static nlohmann::ordered_json readOrdered(std::string_view text);
};

} // namespace platform
