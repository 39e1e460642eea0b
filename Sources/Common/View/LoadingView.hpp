// A dimmed overlay with a looping loader in its middle, shown while something is on its way.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Platform/UI/View.hpp"

#include <memory>

namespace pellwyn {

class LoadingView : public ui::View {
public:
    static constexpr double loaderSide = 55;

    // The loader starts playing at once and loops until the view goes away.
    explicit LoadingView(const ui::Rect& frame = {},
                         const platform::Bundle& bundle = platform::Bundle::main());

    const std::shared_ptr<ui::VectorAnimationView>& loadingView() const { return loadingView_; }

private:
    static std::shared_ptr<ui::VectorAnimationView> makeLoader(const platform::Bundle& bundle);

    std::shared_ptr<ui::VectorAnimationView> loadingView_;
};

} // namespace pellwyn
