/*
 * Looks up members for strict decoding; find separates a missing key (null pointer) from a JSON
 * null (real pointer), and the callers refuse both.
 */
#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"

namespace pellwyn {

JsonObjectDecoder::JsonObjectDecoder(const Json& json) : json_(json) {
    if (!json_.is_object()) {
        throwJsonTypeMismatch("an object", json_);
    }
}

const Json* JsonObjectDecoder::find(std::string_view key) const {
    const auto found = json_.find(std::string(key));
    return found == json_.end() ? nullptr : &*found;
}

bool JsonObjectDecoder::contains(std::string_view key) const {
    const Json* value = find(key);
    return value && !value->is_null();
}

const Json& JsonObjectDecoder::member(std::string_view key) const {
    const Json* value = find(key);
    if (!value) {
        // decode calls this outside its try block, so no key joins the path and the message must
        // name it.
        throw JsonDecodingError("missing member \"" + std::string(key) + "\"");
    }
    if (value->is_null()) {
        throw JsonDecodingError("member \"" + std::string(key) + "\" is null");
    }
    return *value;
}

} // namespace pellwyn
