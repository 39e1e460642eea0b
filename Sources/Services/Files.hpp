// Whole-file reads and writes by path and the folders they go in, held as closures tests can replace.
#pragma once

#include "Platform/Core/Value.hpp"
#include "Sources/Services/FilePath.hpp"

#include <functional>

namespace pellwyn {

struct Files {
    // Each fails with std::filesystem::filesystem_error, passed on unchanged.
    std::function<platform::Bytes(const FilePath&)> readData;
    std::function<void(const platform::Bytes&, const FilePath&)> writeData;
    std::function<void(const FilePath&)> createDirectory;

    // The file system's own operations.
    static Files live() { return {&Files::read, &Files::write, &Files::makeDirectory}; }

    // The whole file.
    static platform::Bytes read(const FilePath& file);
    // Replaces the file at once: a failure leaves the old file (or none) in place, never a partial one.
    static void write(const platform::Bytes& data, const FilePath& file);
    // Makes the folder with its missing parents, unless something is there already.
    static void makeDirectory(const FilePath& folder);
};

} // namespace pellwyn
