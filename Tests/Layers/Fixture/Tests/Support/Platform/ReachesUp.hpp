// Platform test support reaching up to the screens' support.
#pragma once

#include "Tests/Support/Screens/Anything.hpp"
