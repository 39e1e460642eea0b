// Opening links, and this program's page in the system settings, only when something can open them.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Platform/Core/UrlOpener.hpp"

namespace pellwyn {

// Opens the link and answers true when the opener can open it; otherwise answers false and does nothing.
bool openIfPossible(platform::UrlOpener& opener, const platform::Url& url);

// Opens this program's page in the system settings when the platform has one; false otherwise.
bool openSettings(platform::UrlOpener& opener);

} // namespace pellwyn
