#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <cmath>
#include <vector>

namespace pellwyn {

namespace {

// nlohmann writes NaN and the infinities as null; a document holding one cannot be written faithfully.
bool holdsNonFiniteNumber(const Json& root) {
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
        return json.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        throw JsonEncodingError(error.what());
    }
}

Json parseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw JsonDecodingError(std::string("malformed JSON: ") + error.what());
    }
}

} // namespace pellwyn
