// The library's button: its tap area reaches beyond its frame, it fades while pressed, it takes touches
// exclusively, and its layer's shadow colour follows `shadowColor`, also across appearance changes.
#pragma once

#include "Platform/UI/Button.hpp"

namespace pellwyn {

class ExtendedButton : public ui::Button {
public:
    static constexpr ui::EdgeInsets defaultTapAreaInsets{-15, -15, -15, -15};
    static constexpr double defaultHighlightAlpha = 0.75;

    explicit ExtendedButton(ui::ButtonType type = ui::ButtonType::custom, const ui::Rect& frame = {});
    explicit ExtendedButton(const ui::Rect& frame) : ExtendedButton(ui::ButtonType::custom, frame) {}

    // Applied to the bounds to give the tap area; negative values grow it (−15: 15 points beyond the frame).
    ui::EdgeInsets tapAreaInsets() const { return tapAreaInsets_; }
    void setTapAreaInsets(const ui::EdgeInsets& insets) { tapAreaInsets_ = insets; }
    // The alpha while pressed; a change shows at the next press.
    double hightlightAlpha() const { return hightlightAlpha_; }
    void setHightlightAlpha(double alpha) { hightlightAlpha_ = alpha; }
    // Given to the layer's shadow at once and after every appearance change. The initial clear colour is
    // not given, so the layer keeps its own until the first write or appearance change.
    ui::Color shadowColor() const { return shadowColor_; }
    void setShadowColor(ui::Color color);

    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
    bool pointInside(ui::Point point, const ui::Event* event) const override;

protected:
    void traitCollectionDidChange(const ui::TraitCollection& previous) override;

private:
    ui::EdgeInsets tapAreaInsets_ = defaultTapAreaInsets;
    double hightlightAlpha_ = defaultHighlightAlpha;
    ui::Color shadowColor_ = ui::Color::clear();
};

} // namespace pellwyn
