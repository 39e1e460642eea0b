// A new top-level folder of the sources that no layer places.
#pragma once

#include "Sources/Services/AppWorld.hpp"
