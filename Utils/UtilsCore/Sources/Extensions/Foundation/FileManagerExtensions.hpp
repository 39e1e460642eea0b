// File operations that tolerate existing or missing files; every file-system failure is passed on as
// std::filesystem::filesystem_error.
#pragma once

#include "Platform/Core/Value.hpp"

#include <filesystem>

namespace pellwyn {

// Removes the file or folder (with its contents) at the path, if anything is there.
void removeIfExists(const std::filesystem::path& path);

// Creates the folder with every missing parent, unless anything (a folder or a file) is there already.
void createDirectoryIfNeeded(const std::filesystem::path& path);

// Replaces the file's content all at once, through a temporary file renamed over it: a failure at any
// moment leaves the old content or the new, never no file. A missing folder is an error.
void write(const platform::Bytes& bytes, const std::filesystem::path& path);

} // namespace pellwyn
