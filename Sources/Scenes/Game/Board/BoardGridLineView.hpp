// One line of the board's grid, lying on a border between cells: a translucent rounded bar that may carry a
// zigzag along one cell's edge or a circle somewhere along it, chosen at random when the line is made.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/View.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace pellwyn {

class BoardGridLineView : public ui::View {
public:
    enum class Axis { horizontal, vertical };

    // `size` is the number of cells the line runs along. The random source must outlive the line's first
    // layout pass, where the places of its decorations are drawn.
    BoardGridLineView(Axis axis, std::int64_t size, std::shared_ptr<platform::RandomSource> random);

    Axis axis() const { return axis_; }
    std::int64_t size() const { return size_; }
    bool hasZigzag() const { return hasZigzag_; }
    bool hasCircle() const { return hasCircle_; }
    // The cell whose edge the zigzag covers; drawn at the first layout with room for it.
    std::optional<std::int64_t> zigzagAnchor() const { return zigzagAnchor_; }
    // Where the circle sits, as a fraction 0.1…0.9 of the line's length; drawn like the zigzag's.
    std::optional<double> circleAnchor() const { return circleAnchor_; }
    // Made on first use.
    const std::shared_ptr<ui::ImageView>& zigzagView();
    const std::shared_ptr<ui::ImageView>& circleView();

protected:
    void layoutSubviews() override;

private:
    void setup();
    void layoutZigzag();
    void layoutCircle();

    const Axis axis_;
    const std::int64_t size_;
    std::shared_ptr<platform::RandomSource> random_;
    std::shared_ptr<ui::ImageView> zigzagView_;
    std::shared_ptr<ui::ImageView> circleView_;
    bool hasZigzag_ = false;
    bool hasCircle_ = false;
    std::optional<std::int64_t> zigzagAnchor_;
    std::optional<double> circleAnchor_;
};

} // namespace pellwyn
