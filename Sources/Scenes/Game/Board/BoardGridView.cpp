/*
 * Creates one line view for each cell border at construction and gives the lines their frames on
 * each layout pass. setup() fixes the order of lines_, and layoutSubviews() relies on it: a
 * running count for each axis turns a line's place in the list into its coordinate.
 */
#include "Sources/Scenes/Game/Board/BoardGridView.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

namespace pellwyn {

BoardGridView::BoardGridView(Size size, std::shared_ptr<platform::RandomSource> random)
    : ui::View(ui::Rect{}), size_(size), random_(std::move(random)) {
    setup();
}

void BoardGridView::setup() {
    setUserInteractionEnabled(false);
    for (const auto& line : lines_) {
        line->removeFromSuperview();
    }
    lines_.clear();
    // A negative size is no board at all: it gets no lines.
    if (size_.width < 0 || size_.height < 0) {
        return;
    }
    // Both bounds are inclusive because n cells have n + 1 borders: a 3 by 2 board gets 4 vertical
    // and 3 horizontal lines.
    for (std::int64_t i = 0; i <= size_.width; ++i) {
        lines_.push_back(
            std::make_shared<BoardGridLineView>(BoardGridLineView::Axis::vertical, size_.height, random_));
    }
    for (std::int64_t j = 0; j <= size_.height; ++j) {
        lines_.push_back(
            std::make_shared<BoardGridLineView>(BoardGridLineView::Axis::horizontal, size_.width, random_));
    }
    for (const auto& line : lines_) {
        addSubview(line);
    }
}

void BoardGridView::layoutSubviews() {
    ui::View::layoutSubviews();
    const ui::Size area = bounds().size;
    // The product is below 1 when either side is zero, and returning then keeps the divisions
    // below from dividing by zero.
    if (isEmpty(area) || static_cast<double>(size_.width) * static_cast<double>(size_.height) < 1) {
        return;
    }
    const double cellWidth = area.width / static_cast<double>(size_.width);
    const double cellHeight = area.height / static_cast<double>(size_.height);
    const double thickness = cellWidth * lineThicknessPart;
    std::size_t vertical = 0;
    std::size_t horizontal = 0;
    for (const auto& line : lines_) {
        if (line->axis() == BoardGridLineView::Axis::vertical) {
            const double x = static_cast<double>(vertical++) * cellWidth;
            line->setFrame(
                ui::Rect::make(x - thickness / 2, -2 * thickness, thickness, area.height + 4 * thickness));
        } else {
            const double y = static_cast<double>(horizontal++) * cellHeight;
            line->setFrame(
                ui::Rect::make(-2 * thickness, y - thickness / 2, area.width + 4 * thickness, thickness));
        }
    }
}

} // namespace pellwyn
