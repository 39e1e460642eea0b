// A plain screen for code that only holds view controllers and hands them on.
#pragma once

#include "Platform/UI/ViewController.hpp"

#include <memory>

namespace platform::testing {

inline std::shared_ptr<ui::ViewController> makeTestViewController() { return std::make_shared<ui::ViewController>(); }

} // namespace platform::testing
