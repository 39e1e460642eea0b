// A view that shrinks a little while a finger is on it, so the player sees the press land.
#pragma once

#include "Platform/UI/View.hpp"

namespace pellwyn {

class PressableView {
public:
    static constexpr double pressDuration = 0.125;
    static constexpr double pressedScale = 0.9;

    virtual ~PressableView() = default;

    // The part that scales. Named apart from a view's or a cell's own content view, which it may or may
    // not be.
    virtual ui::View& pressedContent() const = 0;
    // Whether a press shows; when it does not, the content stays at its natural size.
    virtual bool isPressable() const = 0;

    // Conformers call this from their touch hooks after the platform's own handling: true when touches
    // begin, false when they end or are cancelled.
    void setPressed(bool pressed);

protected:
    PressableView() = default;
    PressableView(const PressableView&) = default;
    PressableView& operator=(const PressableView&) = default;
};

} // namespace pellwyn
