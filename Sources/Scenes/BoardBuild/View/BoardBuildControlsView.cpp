/*
 * Turns two steppers into a board size and two buttons into delegate calls. Both steppers lead to
 * the same update, which reads them together, stores the size, rewrites the labels and then tells
 * the delegate. The buttons change nothing here: they only pass the press on. Building happens in
 * two steps, construction and then setup, because the targets need a shared pointer to the
 * finished view.
 */
#include "Sources/Scenes/BoardBuild/View/BoardBuildControlsView.hpp"

#include "Assets.hpp"
#include "Platform/UI/StackView.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

#include <cmath>
#include <string>

namespace pellwyn {

namespace {

constexpr double controlButtonSide = 32;
constexpr double controlButtonBottomInset = 2.5;

// The range is set before the value, so a stepper that clamps measures the value against its final
// range and not against a default one.
std::shared_ptr<ui::Stepper> makeSizeStepper(std::int64_t minimum, std::int64_t maximum, std::int64_t value) {
    auto stepper = std::make_shared<ui::Stepper>();
    stepper->setMinimumValue(static_cast<double>(minimum));
    stepper->setMaximumValue(static_cast<double>(maximum));
    stepper->setValue(static_cast<double>(value));
    stepper->setStepValue(1);
    return stepper;
}

std::shared_ptr<ui::Label> makeSizeLabel() {
    auto label = std::make_shared<ui::Label>();
    label->setTextAlignment(ui::TextAlignment::center);
    label->setFont(font::heavy(15));
    label->setTextColor(ui::Color::black());
    // Shrinking the font to fit the width is meant for single-line text, so the line count is
    // fixed at one.
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    return label;
}

std::shared_ptr<ui::StackView> makeLabelledStack(std::shared_ptr<ui::Label> label,
                                                 std::shared_ptr<ui::Stepper> stepper) {
    auto stack = std::make_shared<ui::StackView>(
        std::vector<std::shared_ptr<ui::View>>{std::move(label), std::move(stepper)});
    stack->setAxis(ui::LayoutAxis::vertical);
    stack->setAlignment(ui::StackView::Alignment::center);
    return stack;
}

// Rounds to the nearest whole number, where a plain cast would cut off the fraction: 4.9999 gives
// 5, not 4.
std::int64_t wholeValue(const ui::Stepper& stepper) {
    return static_cast<std::int64_t>(std::lround(stepper.value()));
}

} // namespace

std::shared_ptr<BoardBuildControlsView> BoardBuildControlsView::make(const ui::Rect& frame) {
    // The constructor is protected, so std::make_shared cannot reach it. Setup has to wait until
    // the shared pointer owns the view, since shared_from_this throws before that.
    std::shared_ptr<BoardBuildControlsView> view(new BoardBuildControlsView(frame));
    view->setup();
    return view;
}

BoardBuildControlsView::BoardBuildControlsView(const ui::Rect& frame)
    : ui::View(frame),
      widthControl_(makeSizeStepper(minimumSize.width, maximumSize.width, initialSize.width)),
      heightControl_(makeSizeStepper(minimumSize.height, maximumSize.height, initialSize.height)),
      rotateButton_(button::imageButton(ui::Image::named(asset::image::buildRotateIcon), ui::Color::black())),
      deleteButton_(button::imageButton(ui::Image::named(asset::image::buildTrashIcon), ui::Color::black())),
      widthLabel_(makeSizeLabel()), heightLabel_(makeSizeLabel()) {}

void BoardBuildControlsView::setup() {
    setBackgroundColor(palette::ground());
    const auto self = std::static_pointer_cast<BoardBuildControlsView>(shared_from_this());
    widthControl_->addTarget(self, &BoardBuildControlsView::update, ui::ControlEvent::valueChanged);
    heightControl_->addTarget(self, &BoardBuildControlsView::update, ui::ControlEvent::valueChanged);

    auto stacks = std::make_shared<ui::StackView>(std::vector<std::shared_ptr<ui::View>>{
        makeLabelledStack(widthLabel_, widthControl_), makeLabelledStack(heightLabel_, heightControl_)});
    stacks->setAxis(ui::LayoutAxis::horizontal);
    // Equal columns keep the steppers in place when a label grows, as from "width: 9" to "width:
    // 10".
    stacks->setDistribution(ui::StackView::Distribution::fillEqually);
    stacks->setAlignment(ui::StackView::Alignment::fill);
    // The 100 points left free on the right hold the two buttons: 5 + 32 + 15 + 32 = 84, which
    // leaves 16 at the edge.
    pinEdges(*this, stacks, {0, 20, 0, 100});

    rotateButton_->addTarget(self, &BoardBuildControlsView::rotate, ui::ControlEvent::touchUpInside);
    deleteButton_->addTarget(self, &BoardBuildControlsView::remove, ui::ControlEvent::touchUpInside);
    // The buttons join the view before their constraints are activated, because a constraint
    // between two views needs a common ancestor.
    addSubview(rotateButton_);
    addSubview(deleteButton_);
    const auto edges = anchors();
    const auto rotate = rotateButton_->anchors();
    const auto remove = deleteButton_->anchors();
    for (const auto& button : {rotateButton_, deleteButton_}) {
        // Otherwise the constraints made from the autoresizing mask would compete with the ones
        // below.
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    ui::LayoutConstraint::activate({
        rotate.width == controlButtonSide,
        rotate.height == controlButtonSide,
        rotate.left == stacks->anchors().right + 5,
        rotate.bottom == edges.bottom - controlButtonBottomInset,
        remove.width == controlButtonSide,
        remove.height == controlButtonSide,
        remove.left == rotate.right + 15,
        remove.bottom == edges.bottom - controlButtonBottomInset,
    });
    // Brings the labels in line with the steppers' starting values. No delegate can be set before
    // make returns, so this first call reports to nobody; an owner that needs the initial size
    // reads it from size().
    update();
}

void BoardBuildControlsView::update() {
    // Both sides are read again whichever stepper changed, so the stored size always matches the
    // two controls after an update.
    size_ = Size{wholeValue(*widthControl_), wholeValue(*heightControl_)};
    widthLabel_->setText("width: " + std::to_string(size_.width));
    heightLabel_->setText("height: " + std::to_string(size_.height));
    // The size and labels are already new when the delegate is called, so it may read them from
    // the view. The locked pointer keeps the delegate alive during the call.
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildControlsViewDidChangeSize(*this, size_);
    }
}

void BoardBuildControlsView::rotate() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildControlsViewDidPressRotate(*this);
    }
}

void BoardBuildControlsView::remove() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildControlsViewDidPressRemove(*this);
    }
}

} // namespace pellwyn
