// A point of the map: the level's picture with its number, or a promotion's picture; the selected level
// has a fly circling above it. It shrinks a little while pressed.
#pragma once

#include "Platform/UI/CollectionViewCell.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Sources/Common/PressableView.hpp"
#include "Sources/Scenes/Map/MapPoint.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class MapPointCollectionViewCell : public ui::CollectionViewCell, public PressableView {
public:
    // The fly is this part of the cell's size and stands on the number.
    static constexpr double flySizeRatio = 0.55;
    static constexpr double labelWidthRatio = 0.35;
    static constexpr double labelHeightRatio = 0.85;

    explicit MapPointCollectionViewCell(const ui::Rect& frame = {});

    const std::optional<MapPoint>& point() const { return point_; }
    // Shows the point (nothing for none).
    void setPoint(std::optional<MapPoint> point);

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    // Present while the cell shows the selected level.
    const std::shared_ptr<ui::VectorAnimationView>& flyView() const { return flyView_; }
    const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }

    void prepareForReuse() override;

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

    // PressableView
    ui::View& pressedContent() const override { return *contentView(); }
    bool isPressable() const override { return true; }

private:
    void update();
    void showLevel(const MapLevel& level);
    // Starts the fly over the number, unless one already flies here.
    void startFly();
    void removeFly();

    std::optional<MapPoint> point_;
    std::shared_ptr<ui::Label> label_ = std::make_shared<ui::Label>();
    std::shared_ptr<ui::VectorAnimationView> flyView_;
    std::shared_ptr<ui::ImageView> iconView_ = std::make_shared<ui::ImageView>();
};

} // namespace pellwyn
