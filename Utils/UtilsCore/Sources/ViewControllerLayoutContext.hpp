// What an animator is handed when a child screen is added or removed: the screens, the view that holds (or
// held) the child's view, and how the caller asked for it.
#pragma once

#include "Platform/UI/ViewController.hpp"

#include <memory>

namespace pellwyn {

struct ViewControllerLayoutContext {
    std::shared_ptr<ui::ViewController> parent;
    std::shared_ptr<ui::ViewController> child;
    std::shared_ptr<ui::View> container;
    bool animated = false;
    // True while the child is being added, false while it is being removed.
    bool presenting = false;

    bool operator==(const ViewControllerLayoutContext&) const = default;
};

} // namespace pellwyn
