// One square of the board: a content view scaled to a part of the square with an image fitted inside it.
// The plain cell shows nothing; the tool and finish cells build on it. A tap is only reported.
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/PressableView.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class BoardCell : public ui::View, public PressableView {
public:
    // The content view's width and height are `contentSizePart` of the cell's. The owner lays the cell out.
    explicit BoardCell(double contentSizePart);

    // Called when the cell is tapped; set by the owner.
    std::function<void()> onTap;

    ui::View& contentView() const { return *contentView_; }
    const std::shared_ptr<ui::View>& contentViewPointer() const { return contentView_; }
    ui::ImageView& imageView() const { return *imageView_; }
    const std::shared_ptr<ui::ImageView>& imageViewPointer() const { return imageView_; }
    double contentSizePart() const { return contentSizePart_; }

    // PressableView: the content view scales; only a cell the player can change shrinks under a finger.
    ui::View& pressedContent() const override { return *contentView_; }
    bool isPressable() const override { return false; }

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

protected:
    // Puts an icon in the middle of the image view at 48/65 of its size, fitted; the special cells' icons.
    static void placeIcon(ui::ImageView& imageView, const std::shared_ptr<ui::ImageView>& iconView);

private:
    void setup();
    void handleTap();

    const std::shared_ptr<ui::View> contentView_;
    const std::shared_ptr<ui::ImageView> imageView_;
    const double contentSizePart_;
};

} // namespace pellwyn
