// A spinner of fading spokes that turns while animating (stepped on the run loop's timers).
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/View.hpp"

namespace ui {

class ActivityIndicator : public View {
public:
    // Medium and large spin in grey; white is the medium size in white, for dark or coloured buttons.
    enum class Style { medium, large, white };

    explicit ActivityIndicator(Style style = Style::medium);

    Style style() const { return style_; }
    Color color() const { return color_; }
    void setColor(Color color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();
    // Which spoke is brightest, 0…spokes-1.
    int phase() const { return phase_; }

    static constexpr int spokes = 8;
    // Spoke steps per second.
    static constexpr double stepsPerSecond = 12;

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size) const override { return intrinsicContentSize(); }
    void draw(Canvas& canvas, const Rect& bounds) const override;

protected:
    void didMoveToWindow() override;

private:
    void scheduleStep();

    Style style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    platform::TimerHandle timer_;
};

} // namespace ui
