// Screens for code that only holds view controllers and hands them on, until the toolkit's own exist.
#pragma once

#include <memory>

namespace ui {
class ViewController;
}

namespace platform::testing {

// A live handle that stands for a screen: it is never looked into, only held (weakly, too) and compared.
inline std::shared_ptr<ui::ViewController> makeTestViewController() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<ui::ViewController>(owner, reinterpret_cast<ui::ViewController*>(owner.get()));
}

} // namespace platform::testing
