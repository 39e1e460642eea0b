// Rendering reaching up into the toolkit.
#pragma once

#include "Platform/Geometry/Rect.hpp"
#include "Platform/UI/View.hpp"
