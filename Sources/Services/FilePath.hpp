// A file-system path, as the file operations take it.
#pragma once

#include <functional>
#include <string>

namespace pellwyn {

struct FilePath {
    std::string path;

    bool operator==(const FilePath&) const = default;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::FilePath> {
    std::size_t operator()(const pellwyn::FilePath& file) const noexcept {
        return std::hash<std::string>{}(file.path);
    }
};
