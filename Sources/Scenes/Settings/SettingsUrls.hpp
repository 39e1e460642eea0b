// The maker's privacy policy and terms of use pages, which the settings and the consent screen open.
#pragma once

#include "Platform/Core/Url.hpp"

#include <optional>

namespace pellwyn::url {

// Made once, on first use, from the configured link settings; none (reported then) when the configured
// address is no web page.
const std::optional<platform::Url>& privacyPolicy();
const std::optional<platform::Url>& termsOfUse();

} // namespace pellwyn::url
