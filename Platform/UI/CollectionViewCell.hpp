// One item of a collection view: a content view to fill, and the selected and highlighted states that the
// collection view sets as the player touches it.
#pragma once

#include "Platform/UI/CollectionReusableView.hpp"

#include <memory>

namespace ui {

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const Rect& frame = {});

    // Holds what the cell shows; it always covers the cell.
    const std::shared_ptr<View>& contentView() const { return contentView_; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    // Set while a finger rests on the cell.
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui
