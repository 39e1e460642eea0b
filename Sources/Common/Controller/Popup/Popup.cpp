/*
 * Builds the dimmed screen and hosts a content screen in it. The constructor settles what must be
 * known before presentation, the style and the transition, while the views are put together only
 * in viewDidLoad. Both steps branch on the same constant contentSize_, so a popup with a panel
 * gets the custom transition and the centred layout together, and a full-screen one gets neither.
 */
#include "Sources/Common/Controller/Popup/Popup.hpp"

#include "Assets.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

ui::Size Popup::ContentSize::size() const {
    if (const auto* custom = std::get_if<Custom>(&value)) {
        return custom->size;
    }
    if (std::holds_alternative<Small>(value)) {
        return smallSize;
    }
    return {0, 0};
}

Popup::Popup(std::shared_ptr<ui::ViewController> contentViewController, ContentSize contentSize)
    : BaseViewController(Background::color(ui::Color::black().withAlpha(dimAlpha))),
      contentSize_(std::move(contentSize)),
      popupView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::popupBackground))),
      contentViewController_(std::move(contentViewController)) {
    if (!contentSize_.isFullscreen()) {
        setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
        setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>());
    }
}

void Popup::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const auto& root = view();
    if (contentSize_.isFullscreen()) {
        contentView_->setBackgroundColor(palette::ground());
        pinEdges(*root, contentView_);
    } else {
        pinEdges(*contentView_, popupView_);
        // Must come before the constraints are activated: those that centre the panel tie it to
        // the root, and that needs both views in one hierarchy.
        root->addSubview(contentView_);
        contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
        // A small panel on a 390 × 844 root is 315 × 434, so its left edge lies at 37.5 and its
        // top at 205.
        const auto size = contentSize_.size();
        ui::LayoutConstraint::activate({
            contentView_->anchors().width == size.width,
            contentView_->anchors().height == size.height,
            contentView_->anchors().centerX == root->anchors().centerX,
            contentView_->anchors().centerY == root->anchors().centerY,
        });
    }
    // Above the panel's picture.
    embedChildIn(shared_from_this(), contentViewController_, contentView_);
}

} // namespace pellwyn
