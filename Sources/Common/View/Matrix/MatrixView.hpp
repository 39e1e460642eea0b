// A view that shows a matrix of cell views as tiles, placed by its layout on every layout pass.
#pragma once

#include "Platform/UI/View.hpp"
#include "Sources/Common/View/Matrix/MatrixViewLayout.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"
#include "Utils/UtilsCore/Sources/Matrix.hpp"

#include <concepts>
#include <memory>
#include <optional>

namespace pellwyn {

template <std::derived_from<ui::View> Cell>
class MatrixView : public ui::View {
public:
    using Cells = Matrix<std::shared_ptr<Cell>>;

    // Adds every cell as a subview, row by row, left to right.
    MatrixView(Cells cells, std::shared_ptr<MatrixViewLayout> layout)
        : cells_(std::move(cells)), layout_(std::move(layout)) {
        cells_.forEach([this](const std::shared_ptr<Cell>& cell) { addSubview(cell); });
    }

    const Cells& cells() const { return cells_; }
    const std::shared_ptr<MatrixViewLayout>& layout() const { return layout_; }

    // The cell at a position, or null when the matrix does not contain it (a column past the end does not
    // wrap into the next row).
    std::shared_ptr<Cell> cellAt(const MatrixPosition& position) const {
        if (!cells_.contains(position)) {
            return nullptr;
        }
        return cells_.elementAt(position).value_or(nullptr);
    }

protected:
    void layoutSubviews() override {
        ui::View::layoutSubviews();
        const ui::Rect area = bounds();
        if (isEmpty(area.size)) {
            return;
        }
        layout_->prepare(area, cells_.rows(), cells_.columns());
        cells_.forEachPosition(
            [this](std::int64_t row, std::int64_t column, const std::shared_ptr<Cell>& cell) {
                cell->setFrame(layout_->frame(row, column));
            });
    }

private:
    const Cells cells_;
    const std::shared_ptr<MatrixViewLayout> layout_;
};

} // namespace pellwyn
