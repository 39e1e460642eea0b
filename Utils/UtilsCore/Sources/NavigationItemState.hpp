// Whether a navigation bar item is enabled or disabled.
#pragma once

namespace pellwyn {

enum class NavigationItemState { enabled, disabled };

} // namespace pellwyn
