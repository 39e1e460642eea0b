// Lays out (and may animate) a child screen's view inside its container as the child comes or goes.
#pragma once

#include "Utils/UtilsCore/Sources/ViewControllerLayoutContext.hpp"

#include <functional>

namespace pellwyn {

class ViewControllerLayoutAnimator {
public:
    virtual ~ViewControllerLayoutAnimator() = default;
    // Calls the completion once, when done.
    virtual void animate(const ViewControllerLayoutContext& context, std::function<void()> completion) = 0;
};

} // namespace pellwyn
