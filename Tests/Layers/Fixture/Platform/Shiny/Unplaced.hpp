// A folder of the platform that no layer names.
#pragma once

#include "Platform/Core/Clock.hpp"
