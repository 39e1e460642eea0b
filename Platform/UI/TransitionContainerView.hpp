// The view a screen transition happens in; the root views of the screens it holds follow its size.
#pragma once

#include "Platform/UI/View.hpp"

namespace ui {

class TransitionContainerView : public View {
public:
    using View::View;

protected:
    void boundsSizeDidChange() override;
};

} // namespace ui
