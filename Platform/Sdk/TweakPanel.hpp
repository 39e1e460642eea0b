// The developer tweaks panel: every tweak of a store grouped under its collection and group, a switch for
// each on/off tweak and a stepper for each number, a reset and a close button.
#pragma once

#include "Platform/Sdk/TweakStore.hpp"
#include "Platform/UI/View.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Button;
class Label;
class ScrollView;
class Stepper;
class Switch;
} // namespace ui

namespace sdk {

class TweakPanel : public ui::View {
public:
    static constexpr double rowHeight = 44;

    // Changes go straight into `store` and the panel follows changes made elsewhere. `onClose` runs when
    // the player taps the close button.
    static std::shared_ptr<TweakPanel> make(std::shared_ptr<TweakStore> store, std::function<void()> onClose);
    ~TweakPanel() override;

    // The step a number's stepper moves by: half of the default's order of magnitude (0.5 for 5.0).
    static double stepFor(double defaultValue);

    // The control showing a tweak (a ui::Switch or a ui::Stepper); null for a tweak the store lacks.
    std::shared_ptr<ui::View> controlFor(const Tweak& tweak) const;
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ui::Button>& resetButton() const { return resetButton_; }
    // The text beside a number, e.g. "5.5"; empty for an on/off tweak.
    std::string valueText(const Tweak& tweak) const;

protected:
    void layoutSubviews() override;

private:
    struct Row {
        Tweak tweak;
        std::shared_ptr<ui::Label> header; // first row of a group only
        std::shared_ptr<ui::Label> name;
        std::shared_ptr<ui::Label> value; // numbers only
        std::shared_ptr<ui::Switch> toggle;
        std::shared_ptr<ui::Stepper> stepper;
        TweakStore::BindingId binding = 0;
    };

    explicit TweakPanel(std::shared_ptr<TweakStore> store);
    void build(std::function<void()> onClose);
    void show(Row& row, const TweakValue& value);

    std::shared_ptr<TweakStore> store_;
    std::shared_ptr<ui::View> card_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::Button> resetButton_;
    std::shared_ptr<ui::ScrollView> list_;
    std::vector<Row> rows_;
};

} // namespace sdk
