// The decorated grid under a board's cells: a line on every border between cells and around them, each
// overhanging the grid's ends a little.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/Model/Board/Size.hpp"
#include "Sources/Scenes/Game/Board/BoardGridLineView.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class BoardGridView : public ui::View {
public:
    // Line thickness as a part of a cell's width.
    static constexpr double lineThicknessPart = 0.0725;

    BoardGridView(Size size, std::shared_ptr<platform::RandomSource> random);

    Size size() const { return size_; }
    // width + 1 vertical lines from left to right, then height + 1 horizontal lines from top to bottom.
    const std::vector<std::shared_ptr<BoardGridLineView>>& lines() const { return lines_; }

protected:
    void layoutSubviews() override;

private:
    void setup();

    const Size size_;
    std::shared_ptr<platform::RandomSource> random_;
    std::vector<std::shared_ptr<BoardGridLineView>> lines_;
};

} // namespace pellwyn
