// One finger (or the mouse) on the screen, from the moment it goes down until it lifts or is cancelled.
#pragma once

#include "Platform/Geometry/Point.hpp"

#include <memory>
#include <vector>

namespace ui {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { began, moved, stationary, ended, cancelled };

class Touch {
public:
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // The view the touch began on, found by hit testing.
    std::shared_ptr<View> view() const { return view_; }
    Window* window() const { return window_; }
    // In the view's coordinates; in the window's when the view is null.
    Point locationIn(const View* view) const;
    Point previousLocationIn(const View* view) const;
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

private:
    friend class Window;
    TouchPhase phase_ = TouchPhase::began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    Point location_;
    Point previous_;
    std::shared_ptr<View> view_;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    // The view stopped hearing about this touch (a recogniser took it).
    bool cancelledForView_ = false;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

struct Event {
    double timestamp = 0;
    TouchSet allTouches;
};

} // namespace ui
