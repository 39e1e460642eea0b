// The hints button: a lamp picture with a badge at its lower right that shows how many keys the player has.
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <cstdint>
#include <memory>

namespace pellwyn {

class GameHintsButton final : public ExtendedButton {
public:
    static constexpr ui::Size badgeSize{35, 25};

    GameHintsButton();

    std::int64_t hints() const { return hints_; }
    // Shows the number in the badge.
    void setHints(std::int64_t hints);
    const std::shared_ptr<ui::Label>& hintsLabel() const { return hintsLabel_; }
    const std::shared_ptr<ui::ImageView>& badgeView() const { return badgeView_; }

private:
    std::int64_t hints_ = 0;
    const std::shared_ptr<ui::Label> hintsLabel_;
    const std::shared_ptr<ui::ImageView> badgeView_;
};

} // namespace pellwyn
