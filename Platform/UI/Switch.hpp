// An on/off switch: a tap by the player flips it and sends value-changed; setting it from code sends nothing.
#pragma once

#include "Platform/UI/Control.hpp"

namespace ui {

class Switch : public Control {
public:
    static constexpr Size size{51, 31};

    explicit Switch(const Rect& frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on);
    // The track while on; none gives the platform green.
    std::optional<Color> onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> color);
    std::optional<Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> color);

    Size intrinsicContentSize() const override { return size; }
    Size sizeThatFits(Size) const override { return size; }
    void draw(Canvas& canvas, const Rect& bounds) const override;

protected:
    void endTracking(const Touch& touch) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

private:
    bool on_ = false;
    std::optional<Color> onTint_;
    std::optional<Color> thumbTint_;
};

} // namespace ui
