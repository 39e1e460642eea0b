/*
 * Builds three layers of bottom-up picture strips once, then moves them by translation alone. Each
 * strip chains its pictures by constraints inside a content view, and the road view turns one map
 * offset into a separate shift for each strip. The leaves hang in the background's content view,
 * so they need no shift of their own.
 */
#include "Sources/Scenes/Map/View/MapRoadView.hpp"

#include "Assets.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

namespace pellwyn {

namespace {

// A picture shown at full width keeps its proportions; without a picture or a size it is square.
void keepRoadImageRatio(ui::ImageView& view) {
    // The ratio is width over height: a picture of 300 × 600 has 0.5, so its view becomes twice as
    // high as it is wide.
    const auto ratio = view.image() ? aspectRatio(view.image()->size()) : std::nullopt;
    const auto anchors = view.anchors();
    (anchors.height == anchors.width / ratio.value_or(1.0))->setActive(true);
}

// A negative count is raised to 0 before the cast, which would otherwise turn it into a huge size.
// The entries share one image.
std::vector<std::shared_ptr<const ui::Image>> repeatedRoadImage(const std::shared_ptr<const ui::Image>& image,
                                                                int count) {
    return std::vector<std::shared_ptr<const ui::Image>>(static_cast<std::size_t>(std::max(count, 0)), image);
}

} // namespace

// The line strip starts with its special first picture because the first entry stands at the
// bottom; two copies of the repeating piece follow above it.
MapRoadView::MapRoadView(const ui::Rect& frame, const platform::Bundle& bundle)
    : ui::View(frame),
      lineStack_(std::make_shared<MapImagesStackView>(std::vector<std::shared_ptr<const ui::Image>>{
          ui::Image::named(asset::image::mapFirstLine, bundle),
          ui::Image::named(asset::image::mapLine, bundle), ui::Image::named(asset::image::mapLine, bundle)})),
      leavesView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::mapBottomLeaves, bundle))),
      backgroundStack_(
          std::make_shared<MapImagesStackView>(ui::Image::named(asset::image::mapBackground, bundle), 3)),
      branchesStack_(
          std::make_shared<MapImagesStackView>(ui::Image::named(asset::image::mapBranches, bundle), 2)) {
    layoutStrips();
}

// The order sets the depth: background first, then branches, then the road line in front.
void MapRoadView::layoutStrips() {
    pinEdges(*this, backgroundStack_);
    pinEdges(*this, branchesStack_);

    addSubview(lineStack_);
    lineStack_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto line = lineStack_->anchors();
    const auto road = anchors();
    ui::LayoutConstraint::activate({
        line.bottom == road.bottom,
        line.top == road.top,
        line.centerX == road.centerX,
        line.width == road.width * lineWidthRatio,
    });

    // The leaves close the background's bottom and scroll with it.
    const auto& ground = backgroundStack_->contentView();
    // Added after the strip's own pictures, so the leaves are drawn over them.
    ground->addSubview(leavesView_);
    leavesView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto leaves = leavesView_->anchors();
    const auto content = ground->anchors();
    ui::LayoutConstraint::activate({
        leaves.width == content.width,
        leaves.centerX == content.centerX,
        leaves.bottom == content.bottom,
    });
    keepRoadImageRatio(*leavesView_);
}

void MapRoadView::setContentOffset(double offset) {
    const double base = safeAreaInsets().bottom + offset + bottomOffset_;
    backgroundStack_->setContentOffset(base);
    branchesStack_->setContentOffset(base * branchesSpeed);
    lineStack_->setContentOffset(offset - lineRaiseRatio * bounds().size.width);
}

MapImagesStackView::MapImagesStackView(const std::vector<std::shared_ptr<const ui::Image>>& images) {
    addSubview(contentView_);
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto content = contentView_->anchors();
    const auto stack = anchors();
    // The top is left free: a tall content view reaches above the strip.
    ui::LayoutConstraint::activate({
        content.bottom == stack.bottom,
        content.width == stack.width,
        content.centerX == stack.centerX,
    });
    // Each picture stands on the top of the last one added. A missing picture is passed over
    // before it joins the chain, so the next one closes the gap.
    for (const auto& image : images) {
        if (!image) {
            continue;
        }
        auto view = std::make_shared<ui::ImageView>(image);
        contentView_->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto picture = view->anchors();
        const auto below = views_.empty() ? content.bottom : views_.back()->anchors().top;
        ui::LayoutConstraint::activate({
            picture.width == content.width,
            picture.centerX == content.centerX,
            picture.bottom == below,
        });
        keepRoadImageRatio(*view);
        views_.push_back(std::move(view));
    }
    // The last picture's top closes the chain and so gives the content view its height; with no
    // pictures nothing else would set it, hence the explicit 0.
    if (!views_.empty()) {
        (views_.back()->anchors().top == content.top)->setActive(true);
    } else {
        (content.height == 0)->setActive(true);
    }
}

MapImagesStackView::MapImagesStackView(const std::shared_ptr<const ui::Image>& image, int count)
    : MapImagesStackView(repeatedRoadImage(image, count)) {}

// The transform is replaced, not added to: calling with 10 and then 30 leaves the content 30 down.
// The constraints stay untouched.
void MapImagesStackView::setContentOffset(double offset) {
    contentOffset_ = offset;
    contentView_->setTransform(ui::AffineTransform::translation(0, offset));
}

} // namespace pellwyn
