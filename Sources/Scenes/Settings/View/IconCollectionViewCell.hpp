// A settings row: an icon 40 points in from the left and a title beside it, in light turquoise.
#pragma once

#include "Platform/UI/CollectionViewCell.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class IconCollectionViewCell : public ui::CollectionViewCell {
public:
    // What the row shows; empty: neither icon nor title.
    struct State {
        std::shared_ptr<const ui::Image> icon;
        std::optional<std::string> title;

        bool operator==(const State&) const = default;
    };

    explicit IconCollectionViewCell(const ui::Rect& frame = {});

    const State& state() const { return state_; }
    // Shows the new icon and title at once.
    void setState(State state);

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }

    // A reused row shows nothing of the item it showed before.
    void prepareForReuse() override;

protected:
    // Puts a switch or an arrow on the row's right: 45 in from the content's right edge, centred vertically.
    void placeAccessory(const std::shared_ptr<ui::View>& accessory);

private:
    void setupViews();

    State state_;
    std::shared_ptr<ui::Label> titleLabel_ = std::make_shared<ui::Label>();
    std::shared_ptr<ui::ImageView> iconView_ = std::make_shared<ui::ImageView>();
};

} // namespace pellwyn
