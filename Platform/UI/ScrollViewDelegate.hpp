// What a scroll view tells the object that watches it.
#pragma once

namespace ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed: by a drag, deceleration, a bounce, the wheel or code alike.
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
};

} // namespace ui
