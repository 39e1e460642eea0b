// The standard folders the program writes into, by name.
#pragma once

#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <array>
#include <filesystem>

namespace pellwyn {

enum class Directory { caches, documents, temporary };

// Coded as "caches", "documents" or "temporary"; any other text fails to decode.
inline constexpr std::array<JsonEnumCase<Directory>, 3> directoryCases{{
    {Directory::caches, "caches"},
    {Directory::documents, "documents"},
    {Directory::temporary, "temporary"},
}};

template <>
struct JsonCoder<Directory> : JsonEnumCoder<Directory, directoryCases> {};

// The folder's path for the current user.
std::filesystem::path path(Directory directory);

} // namespace pellwyn
