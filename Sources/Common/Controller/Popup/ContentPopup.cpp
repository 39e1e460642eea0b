/*
 * Shows a panel with a picture at the top, title and message in the middle and an action at the
 * bottom, and reports the player's answer. `viewDidLoad` builds the fixed parts, then
 * `updateContent` fills them and attaches the action; `setContent` goes through the same method.
 * The close button and a button action meet in `report`, with false and true, while an action that
 * is a plain view gets no target here. The settings decide whether the popup goes away before the
 * owner is told.
 */
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"

#include "Assets.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"

#include <utility>

namespace pellwyn {

namespace {

// Text too long for its lines is shrunk to the width, and the centred baseline keeps the smaller
// text in the middle of its line.
std::shared_ptr<ui::Label> makeContentPopupLabel(double size, ui::FontWeight weight, int lines) {
    auto label = std::make_shared<ui::Label>();
    label->setTextColor(palette::ink());
    label->setTextAlignment(ui::TextAlignment::center);
    label->setFont(font::montserrat(size, weight));
    label->setNumberOfLines(lines);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    return label;
}

} // namespace

std::shared_ptr<ui::View> ContentPopup::Action::actionView() const {
    if (const auto* button = std::get_if<Button>(&value)) {
        return button->button;
    }
    // `std::get` throws for any other alternative, so a new kind of action needs a branch here as
    // well as in `updateContent`.
    return std::get<View>(value).view;
}

ContentPopup::ContentPopup(Content content, Settings settings, Completion completion)
    : Popup(std::make_shared<ui::ViewController>(), ContentSize::small()), content_(std::move(content)),
      completion_(std::move(completion)), settings_(settings),
      closeButton_(button::imageButton(ui::Image::named(asset::image::closeIcon))),
      messageLabel_(makeContentPopupLabel(16, ui::FontWeight::semibold, 3)),
      titleLabel_(makeContentPopupLabel(24, ui::FontWeight::heavy, 1)) {}

std::shared_ptr<ContentPopup> ContentPopup::self() {
    return std::static_pointer_cast<ContentPopup>(shared_from_this());
}

// Built on first use and then kept, so later calls return the same stack with the same two labels.
const std::shared_ptr<ui::StackView>& ContentPopup::labelsStack() {
    if (!labelsStack_) {
        labelsStack_ = std::make_shared<ui::StackView>(
            std::vector<std::shared_ptr<ui::View>>{titleLabel_, messageLabel_});
        labelsStack_->setAxis(ui::LayoutAxis::vertical);
        labelsStack_->setSpacing(labelsSpacing);
        labelsStack_->setAlignment(ui::StackView::Alignment::fill);
    }
    return labelsStack_;
}

void ContentPopup::setContent(Content content) {
    content_ = std::move(content);
    updateContent();
}

void ContentPopup::viewDidLoad() {
    Popup::viewDidLoad();
    const auto& panel = contentView();

    mediaView_->setContentMode(ui::ContentMode::scaleAspectFit);
    panel->addSubview(mediaView_);
    mediaView_->setTranslatesAutoresizingMaskIntoConstraints(false);

    closeButton_->setHidden(!settings_.closable);
    // The target is a shared pointer to this popup, which is why it is added at load and not in
    // the constructor.
    closeButton_->addTarget(self(), &ContentPopup::close, ui::ControlEvent::touchUpInside);
    panel->addSubview(closeButton_);
    closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);

    panel->addSubview(labelsContainer_);
    labelsContainer_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& stack = labelsStack();
    labelsContainer_->addSubview(stack);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto box = panel->anchors();
    // The picture is a square whose side is a share of the panel's height. The stack has its width
    // and centre tied to the container but not its height, so short texts sit in the middle of the
    // space between picture and action.
    ui::LayoutConstraint::activate({
        mediaView_->anchors().height == box.height * mediaHeightRatio,
        mediaView_->anchors().width == mediaView_->anchors().height,
        mediaView_->anchors().centerX == box.centerX,
        mediaView_->anchors().top == box.top + edgeInset,
        closeButton_->anchors().top == box.top + edgeInset,
        closeButton_->anchors().right == box.right - edgeInset,
        stack->anchors().centerX == labelsContainer_->anchors().centerX,
        stack->anchors().centerY == labelsContainer_->anchors().centerY,
        stack->anchors().width == labelsContainer_->anchors().width,
    });
    // Comes last because the label constraints made there refer to the picture and the container,
    // which must already be in the panel.
    updateContent();
}

void ContentPopup::updateContent() {
    titleLabel_->setText(content_.title ? std::optional(ui::uppercased(*content_.title)) : std::nullopt);
    messageLabel_->setText(content_.message);
    mediaView_->setImage(content_.media);
    // Before loading, only the texts and the picture are set. `viewDidLoad` calls this method
    // again, and the action is attached then.
    if (!isViewLoaded()) {
        return;
    }
    const auto& panel = contentView();
    const auto box = panel->anchors();

    // The old action's constraints are released while its view is still in the panel. The list is
    // then refilled, so the next change can release the new ones in turn.
    ui::LayoutConstraint::deactivate(actionConstraints_);
    actionView_->removeFromSuperview();
    actionView_ = content_.action.actionView();
    panel->addSubview(actionView_);
    actionView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto action = actionView_->anchors();
    if (const auto* button = std::get_if<Action::Button>(&content_.action.value)) {
        button->button->addTarget(self(), &ContentPopup::act, ui::ControlEvent::touchUpInside);
        // A positive `actionOverhang` puts the button's lower edge below the panel's. The size is
        // the standard one, whatever the panel measures.
        actionConstraints_ = {
            action.centerX == box.centerX,
            action.bottom == box.bottom + actionOverhang,
            action.width == button::defaultSize.width,
            action.height == button::defaultSize.height,
        };
    } else {
        // A plain view brings no standard size, so it takes the panel's width and a fixed height.
        actionConstraints_ = {
            action.width == box.width,
            action.centerX == box.centerX,
            action.bottom == box.bottom + actionOverhang,
            action.height == viewActionHeight,
        };
    }
    ui::LayoutConstraint::activate(actionConstraints_);

    // Rebuilt with each change because the bottom is tied to the current action view. The width
    // leaves one inset on each side: a panel 300 wide with an inset of 20 would give 260.
    ui::LayoutConstraint::deactivate(labelsConstraints_);
    const auto labels = labelsContainer_->anchors();
    labelsConstraints_ = {
        labels.top == mediaView_->anchors().bottom,
        labels.width == box.width - 2 * edgeInset,
        labels.centerX == box.centerX,
        labels.bottom == action.top - edgeInset,
    };
    ui::LayoutConstraint::activate(labelsConstraints_);
}

void ContentPopup::close() {
    report(false);
}

void ContentPopup::act() {
    report(true);
}

// Without a completion a tap does nothing, and the popup stays up. When it does not dismiss
// itself, `ending_` is left untouched, so each tap is reported and closing is up to the owner.
void ContentPopup::report(bool acted) {
    if (!completion_ || ending_.hasEnded()) {
        return;
    }
    if (!settings_.autoDismissable) {
        // A copy: the owner may replace the completion while it runs.
        auto completion = completion_;
        completion(*this, acted);
        return;
    }
    // The block holds the popup strongly, so it lives until the report is made. The exchange
    // empties the member before the call, so the completion runs once at most and what it captured
    // is released afterwards, even if that includes the popup.
    ending_.end(*this, true, [popup = self(), acted] {
        if (auto completion = std::exchange(popup->completion_, {})) {
            completion(*popup, acted);
        }
    });
}

} // namespace pellwyn
