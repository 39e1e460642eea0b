// What the fuzz programs share: a property check that stops the run as a crash, and a quiet start.
#pragma once

#include "Platform/Core/Diagnostics.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace pellwyn::fuzz {

// A broken property is a finding: libFuzzer keeps the input that caused it.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// Reports of damaged input are expected by the thousand; printing them would only slow the search.
inline void quiet() {
    platform::Diagnostics::setQuiet(true);
}

inline std::string_view text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this run's own, in memory where the system offers it (saves sync to disk, which would slow
// the search a hundredfold). It goes when the run ends.
inline const std::filesystem::path& scratchFolder() {
    // Never destroyed, so the clean-up at exit can still name it.
    static const auto* folder = [] {
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        const auto* made = new std::filesystem::path(base / ("pellwyn-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// The input as the file `name` (a relative path) in the scratch folder, for decoders that read only from
// disk.
inline std::filesystem::path inputFile(const char* name, const unsigned char* data, std::size_t size) {
    const auto& folder = scratchFolder();
    const auto file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

} // namespace pellwyn::fuzz
