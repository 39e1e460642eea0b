// A new screen's folder beside the others that no layer places.
#pragma once

#include "Sources/Common/ScreenServices.hpp"
