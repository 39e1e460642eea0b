// Whole-file reads and writes by path, held as closures so tests can replace them.
#pragma once

#include "Platform/Core/Value.hpp"
#include "Sources/Services/FilePath.hpp"

#include <functional>

namespace pellwyn {

struct Files {
    // Both fail with std::filesystem::filesystem_error, passed on unchanged.
    std::function<platform::Bytes(const FilePath&)> readData;
    std::function<void(const platform::Bytes&, const FilePath&)> writeData;

    // The file system's own operations.
    static Files live() { return {&Files::read, &Files::write}; }

    // The whole file.
    static platform::Bytes read(const FilePath& file);
    // Replaces the file at once: a failure leaves the old file (or none) in place, never a partial one.
    static void write(const platform::Bytes& data, const FilePath& file);
};

} // namespace pellwyn
