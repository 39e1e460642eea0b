// A platform error: a domain, a code and a user-info dictionary, as error-reporting services take them.
#pragma once

#include "Platform/Core/Value.hpp"

#include <cstdint>
#include <string>

namespace platform {

struct Error {
    std::string domain;
    std::int64_t code = 0;
    Value::Dictionary userInfo;

    bool operator==(const Error&) const = default;
};

} // namespace platform
