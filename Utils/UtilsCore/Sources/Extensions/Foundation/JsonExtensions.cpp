/*
 * Writes, describes and reads JSON documents, turning the library's and the reader's exceptions
 * into the coder's own error types. Writing first searches the whole document for numbers JSON
 * cannot hold, then dumps it.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include "Platform/Core/JsonReading.hpp"

#include <cmath>
#include <vector>

namespace pellwyn {

namespace {

// nlohmann writes NaN and the infinities as null; a document holding one cannot be written faithfully.
bool holdsNonFiniteNumber(const Json& root) {
    // The nodes still to visit are kept in a list instead of on the call stack, so deep nesting
    // cannot exhaust the stack. The pointers stay valid because the document is not changed during
    // the walk.
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* node = pending.back();
        pending.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get<double>())) {
            return true;
        }
        if (node->is_structured()) {
            for (const auto& child : *node) {
                pending.push_back(&child);
            }
        }
    }
    return false;
}

} // namespace

std::string dumpJson(const Json& json) {
    if (holdsNonFiniteNumber(json)) {
        throw JsonEncodingError("cannot encode a non-finite number");
    }
    try {
        // An indent of -1 gives the compact form, and the strict handler throws on text that is
        // not UTF-8 instead of replacing the bad bytes.
        return json.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        throw JsonEncodingError(error.what());
    }
}

std::string describeJson(const Json& json) {
    constexpr std::size_t longest = 40;
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        std::string quoted = "\"";
        for (const char c : std::string_view(text).substr(0, longest)) {
            quoted += c >= ' ' && c <= '~' ? c : '?';
        }
        // A text of exactly 40 bytes is shown whole; from 41 on the dots mark the cut.
        return quoted + (text.size() > longest ? "...\"" : "\"");
    }
    if (json.is_array()) {
        return "an array of " + std::to_string(json.size()) + (json.size() == 1 ? " element" : " elements");
    }
    if (json.is_object()) {
        return "an object of " + std::to_string(json.size()) + (json.size() == 1 ? " member" : " members");
    }
    if (json.is_discarded()) {
        return "nothing";
    }
    // Scalars are short; a non-finite number has no JSON form and is named instead.
    if (json.is_number_float() && !std::isfinite(json.get<double>())) {
        return std::to_string(json.get<double>());
    }
    return json.dump();
}

Json parseJson(std::string_view text) {
    try {
        return platform::JsonReading::readOrdered(text);
    } catch (const platform::JsonReading::Error& error) {
        throw JsonDecodingError(std::string("malformed JSON: ") + error.what());
    }
}

} // namespace pellwyn
