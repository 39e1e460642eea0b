// A platform test using its own support: allowed.
#pragma once

#include "Platform/Sdk/TweakStore.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
