// Upper-casing of whole texts with the full Unicode rules ("ß" → "SS"), optionally in a locale's way.
#pragma once

#include <string>

namespace ui {

// `locale` empty: the rules that hold in every language; "tr" turns "i" into "İ".
std::string uppercased(const std::string& text, const std::string& locale = {});

} // namespace ui
