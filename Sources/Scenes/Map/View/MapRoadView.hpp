// The backdrop of the map: strips of stacked pictures (background with its leaves, branches, the road
// line) that shift with the map's scrolling, the branches slower for depth. It never scrolls by itself.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/View.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class MapImagesStackView;

class MapRoadView : public ui::View {
public:
    // How much slower than the map the branches move.
    static constexpr double branchesSpeed = 0.75;
    // The road line is as wide as this part of the view, and raised by 0.15 of the view's width.
    static constexpr double lineWidthRatio = 0.112;
    static constexpr double lineRaiseRatio = 0.15;

    // The pictures come from the bundle; a missing one is reported and its place left empty.
    explicit MapRoadView(const ui::Rect& frame = {},
                         const platform::Bundle& bundle = platform::Bundle::main());

    // Extra shift of the background and the branches; 0 at first.
    double bottomOffset() const { return bottomOffset_; }
    void setBottomOffset(double offset) { bottomOffset_ = offset; }

    // Shifts the strips for the map's offset: its largest content offset less its current one. Only three
    // translations change; nothing is laid out.
    void setContentOffset(double offset);

    const std::shared_ptr<MapImagesStackView>& lineStack() const { return lineStack_; }
    const std::shared_ptr<ui::ImageView>& leavesView() const { return leavesView_; }
    const std::shared_ptr<MapImagesStackView>& backgroundStack() const { return backgroundStack_; }
    const std::shared_ptr<MapImagesStackView>& branchesStack() const { return branchesStack_; }

private:
    void layoutStrips();

    double bottomOffset_ = 0;
    std::shared_ptr<MapImagesStackView> lineStack_;
    std::shared_ptr<ui::ImageView> leavesView_;
    std::shared_ptr<MapImagesStackView> backgroundStack_;
    std::shared_ptr<MapImagesStackView> branchesStack_;
};

// A strip of the road view: its pictures at its full width, one above the other from its bottom up, in a
// content view that may reach above the strip's top and shifts by the content offset. Only the road view
// makes them.
class MapImagesStackView : public ui::View {
public:
    // Missing pictures are skipped; the first stands at the bottom.
    explicit MapImagesStackView(const std::vector<std::shared_ptr<const ui::Image>>& images);
    // The picture `count` times (none for a count of 0 or less).
    MapImagesStackView(const std::shared_ptr<const ui::Image>& image, int count);

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    // Moves the content down by that many points (up when negative); 0 at first.
    double contentOffset() const { return contentOffset_; }
    void setContentOffset(double offset);
    const std::vector<std::shared_ptr<ui::ImageView>>& views() const { return views_; }

private:
    std::shared_ptr<ui::View> contentView_ = std::make_shared<ui::View>();
    double contentOffset_ = 0;
    std::vector<std::shared_ptr<ui::ImageView>> views_;
};

} // namespace pellwyn
