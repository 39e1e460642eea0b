// The view a screen transition happens in; the root views of the screens it holds follow its size.
#pragma once

#include "Platform/UI/View.hpp"

namespace ui {

class TransitionContainerView : public View {
public:
    using View::View;

    // Touches that reach no screen inside pass on to what lies below.
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;

protected:
    void boundsSizeDidChange() override;
};

} // namespace ui
