// Lines up its arranged subviews along an axis with spacing, filling or sharing the length and aligning
// them across; hidden arranged subviews take no room.
#pragma once

#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/View.hpp"

#include <memory>
#include <vector>

namespace ui {

class StackView : public View {
public:
    enum class Distribution { fill, fillEqually, equalSpacing };
    // Across the axis: leading is the top (horizontal stacks) or the left (vertical stacks).
    enum class Alignment { fill, leading, center, trailing };

    explicit StackView(std::vector<std::shared_ptr<View>> arranged = {});

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
    void addArrangedSubview(std::shared_ptr<View> view);
    void insertArrangedSubview(std::shared_ptr<View> view, std::size_t index);
    // Stops arranging the view; it stays a subview until removed from its superview.
    void removeArrangedSubview(const View* view);

    LayoutAxis axis() const { return axis_; }
    void setAxis(LayoutAxis axis);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

    // The arranged subviews' own sizes end to end, with the spacing.
    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;

protected:
    void layoutSubviews() override;
    void willRemoveSubview(View* subview) override;

private:
    std::vector<std::shared_ptr<View>> visible() const;
    void changed();

    std::vector<std::shared_ptr<View>> arranged_;
    LayoutAxis axis_ = LayoutAxis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    double spacing_ = 0;
    Size lastIntrinsic_{noIntrinsicMetric, noIntrinsicMetric};
};

} // namespace ui
