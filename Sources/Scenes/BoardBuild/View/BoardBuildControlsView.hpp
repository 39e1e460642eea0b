// The builder's control strip: steppers for the board's width (3 to 12) and height (5 to 20) under labels
// that show them, and the rotate and delete buttons for the selected cell.
#pragma once

#include "Platform/UI/Label.hpp"
#include "Platform/UI/Stepper.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/Model/Board/Size.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildControlsViewDelegate.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <memory>

namespace pellwyn {

class BoardBuildControlsView : public ui::View {
public:
    // The strip's height; the editor keeps this much free below the board as well.
    static constexpr double height = 60;
    static constexpr Size initialSize{3, 5};
    static constexpr Size minimumSize{3, 5};
    static constexpr Size maximumSize{12, 20};

    // Set up, with the labels reading the initial size.
    static std::shared_ptr<BoardBuildControlsView> make(const ui::Rect& frame = {});

    std::shared_ptr<BoardBuildControlsViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildControlsViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The chosen size; only the steppers change it.
    const Size& size() const { return size_; }
    const std::shared_ptr<ui::Stepper>& widthControl() const { return widthControl_; }
    const std::shared_ptr<ui::Stepper>& heightControl() const { return heightControl_; }
    const std::shared_ptr<ExtendedButton>& rotateButton() const { return rotateButton_; }
    const std::shared_ptr<ExtendedButton>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<ui::Label>& widthLabel() const { return widthLabel_; }
    const std::shared_ptr<ui::Label>& heightLabel() const { return heightLabel_; }

    // The steppers' values become the size and the labels; the delegate hears the whole size.
    void update();
    void rotate();
    void remove();

protected:
    explicit BoardBuildControlsView(const ui::Rect& frame);

private:
    void setup();

    std::weak_ptr<BoardBuildControlsViewDelegate> delegate_;
    Size size_ = initialSize;
    const std::shared_ptr<ui::Stepper> widthControl_;
    const std::shared_ptr<ui::Stepper> heightControl_;
    const std::shared_ptr<ExtendedButton> rotateButton_;
    const std::shared_ptr<ExtendedButton> deleteButton_;
    const std::shared_ptr<ui::Label> widthLabel_;
    const std::shared_ptr<ui::Label> heightLabel_;
};

} // namespace pellwyn
