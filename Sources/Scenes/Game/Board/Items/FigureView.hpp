// The tappable view of one figure: its picture turned to the figure's direction. It keeps its own copy of
// the figure, which the board animator moves and turns; the view's own transform stays free for effects.
#pragma once

#include "Platform/UI/Control.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Sources/Common/Model/Board/Figure.hpp"
#include "Sources/Common/PressableView.hpp"

#include <memory>

namespace pellwyn {

class FigureView : public ui::Control, public PressableView {
public:
    explicit FigureView(const Figure& figure);

    const Figure& figure() const { return figure_; }
    // The look follows at the next `update`.
    void setFigure(const Figure& figure) { figure_ = figure; }

    ui::View& contentView() const { return *contentView_; }
    ui::ImageView& imageView() const { return *imageView_; }

    // PressableView: the content view scales, always.
    ui::View& pressedContent() const override { return *contentView_; }
    bool isPressable() const override { return true; }

    // Shows the figure's picture turned to its direction.
    void update();

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

private:
    void setup();

    Figure figure_;
    const std::shared_ptr<ui::View> contentView_;
    const std::shared_ptr<ui::ImageView> imageView_;
};

} // namespace pellwyn
