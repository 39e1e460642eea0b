// What the fuzz programs share: a property check that stops the run as a crash, and a quiet start.
#pragma once

#include "Platform/Core/Diagnostics.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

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

} // namespace pellwyn::fuzz
