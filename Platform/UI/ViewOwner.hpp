// The controller whose root view a view is: told when that view enters or leaves a window and around its
// layout passes, and next after it in the responder chain.
#pragma once

#include "Platform/UI/Responder.hpp"

namespace ui {

class Window;

class ViewOwner : public Responder {
public:
    virtual void ownedViewWillMoveToWindow(Window* window) = 0;
    virtual void ownedViewDidMoveToWindow(Window* window) = 0;
    virtual void ownedViewWillLayoutSubviews() = 0;
    virtual void ownedViewDidLayoutSubviews() = 0;
};

} // namespace ui
