/*
 * Writes a matrix position as a JSON object with one integer under each of its two keys, and reads
 * it back by decoding the row before the column.
 */
#include "Utils/UtilsCore/Sources/MatrixPosition.hpp"

#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

namespace pellwyn {

Json MatrixPosition::encodeJSON() const {
    return JsonObjectEncoder().encode("row", row).encode("column", column).json();
}

MatrixPosition MatrixPosition::decodeJSON(const Json& json) {
    const JsonObjectDecoder object(json);
    const auto decodedRow = object.decode<std::int64_t>("row");
    return {decodedRow, object.decode<std::int64_t>("column")};
}

} // namespace pellwyn
