// Handing memory freed in the middle of the heap back to the system.
#pragma once

namespace platform {

// The allocator keeps large blocks freed inside the heap resident for reuse; after letting go of a
// screenful of pictures or a set of fonts, ask it to return them.
void returnFreedMemory();

} // namespace platform
