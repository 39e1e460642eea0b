// A settings row that leads somewhere: an arrow on its right, and its content dimmed while pressed.
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

#include <memory>

namespace pellwyn {

class ExpandCollectionViewCell : public IconCollectionViewCell {
public:
    static constexpr double highlightedAlpha = 0.5;

    explicit ExpandCollectionViewCell(const ui::Rect& frame = {});

    const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }

    void setHighlighted(bool highlighted) override;

private:
    std::shared_ptr<ui::ImageView> arrowView_;
};

} // namespace pellwyn
