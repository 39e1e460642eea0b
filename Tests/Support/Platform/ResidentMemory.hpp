// How much of a mapping this process holds in memory, from the kernel's own account.
#pragma once

namespace platform::testing {

// Kilobytes resident of the mapping that holds `address`; -1 when no mapping holds it.
long residentKilobytesOf(const void* address);

} // namespace platform::testing
