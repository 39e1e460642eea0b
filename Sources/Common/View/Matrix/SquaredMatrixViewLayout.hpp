// Square tiles of one side, the largest that fit the bounds with the given gaps between them, laid from the
// top-left corner.
#pragma once

#include "Sources/Common/View/Matrix/MatrixViewLayout.hpp"

namespace pellwyn {

class SquaredMatrixViewLayout : public MatrixViewLayout {
public:
    SquaredMatrixViewLayout(double horizontalSpacing, double verticalSpacing, double side);

    virtual double horizontalSpacing() const { return horizontalSpacing_; }
    virtual void setHorizontalSpacing(double spacing) { horizontalSpacing_ = spacing; }
    virtual double verticalSpacing() const { return verticalSpacing_; }
    virtual void setVerticalSpacing(double spacing) { verticalSpacing_ = spacing; }

    // Leaves the side as it was unless the grid has rows and columns.
    void prepare(const ui::Rect& bounds, std::int64_t rows, std::int64_t columns) override;
    ui::Rect frame(std::int64_t row, std::int64_t column) const override;

    // Written by `prepare`.
    virtual double side() const { return side_; }
    virtual void setSide(double side) { side_ = side; }

private:
    double horizontalSpacing_;
    double verticalSpacing_;
    double side_;
};

} // namespace pellwyn
