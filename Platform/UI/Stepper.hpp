// A minus/plus pair that steps a value between limits; player taps send value-changed, code sets do not,
// and each half is disabled at its limit.
#pragma once

#include "Platform/UI/Control.hpp"

namespace ui {

class Stepper : public Control {
public:
    static constexpr Size size{94, 32};

    explicit Stepper(const Rect& frame = {});

    double value() const { return value_; }
    // Clamped to the limits.
    void setValue(double value);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double maximum);
    double stepValue() const { return step_; }
    // Steps of zero or less are ignored.
    void setStepValue(double step);
    // Past a limit the value wraps to the other one.
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps) { wraps_ = wraps; }

    bool canDecrement() const { return wraps_ || value_ > minimum_; }
    bool canIncrement() const { return wraps_ || value_ < maximum_; }

    Size intrinsicContentSize() const override { return size; }
    Size sizeThatFits(Size) const override { return size; }
    void draw(Canvas& canvas, const Rect& bounds) const override;

protected:
    bool beginTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;
    void tintColorDidChange() override { setNeedsDisplay(); }

private:
    enum class Half { none, minus, plus };
    Half halfAt(Point point) const;
    void clamp();

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 100;
    double step_ = 1;
    bool wraps_ = false;
    Half pressed_ = Half::none;
};

} // namespace ui
