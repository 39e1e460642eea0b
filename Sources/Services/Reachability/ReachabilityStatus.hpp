// Whether the device can reach the internet.
#pragma once

namespace pellwyn {

enum class ReachabilityStatus { reachable, unreachable };

} // namespace pellwyn
