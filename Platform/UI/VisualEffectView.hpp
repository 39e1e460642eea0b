// The frosted backdrop stand-in: a translucent fill in the blur style's tone, with a content view on top.
#pragma once

#include "Platform/UI/View.hpp"

#include <optional>

namespace ui {

enum class BlurEffectStyle { extraLight, light, dark, regular, prominent };

class VisualEffectView : public View {
public:
    explicit VisualEffectView(std::optional<BlurEffectStyle> effect = std::nullopt);

    std::optional<BlurEffectStyle> effect() const { return effect_; }
    // None shows nothing of its own.
    void setEffect(std::optional<BlurEffectStyle> effect);
    // Where content goes, above the fill.
    const std::shared_ptr<View>& contentView() const { return contentView_; }

    // The fill a style stands for.
    static Color tone(BlurEffectStyle style);

    void draw(Canvas& canvas, const Rect& bounds) const override;

protected:
    void layoutSubviews() override;

private:
    std::optional<BlurEffectStyle> effect_;
    std::shared_ptr<View> contentView_;
};

} // namespace ui
