/*
 * Lays a card over a dimmed background and ties its controls to a tweak store in a loop: a
 * control's action writes to the store, the store calls the row's binding, and the binding updates
 * the control. The rows are made once from the store's list; later only their values and frames
 * change. Bindings find their row by position, so the rows must keep their order once bound.
 * Creation goes through the factory, and destruction takes the bindings back out of the store.
 */
#include "Platform/Sdk/TweakPanel.hpp"

#include "Platform/UI/Button.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/ScrollView.hpp"
#include "Platform/UI/Stepper.hpp"
#include "Platform/UI/Switch.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sdk {

namespace {

constexpr double margin = 16;
constexpr double headerHeight = 32;
constexpr double barHeight = 52;
constexpr double valueWidth = 72;
// Numbers have no bounds of their own; these only keep the stepper finite.
constexpr double largestNumber = 1e9;

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font, ui::Color color) {
    auto label = std::make_shared<ui::Label>(text);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<ui::Button> makeButton(const std::string& title) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::system);
    button->setTitle(title);
    button->setTitleColor(ui::Color::rgb255(0, 122, 255));
    return button;
}

// Steps of a tenth or a half add up with binary rounding noise; a tweak keeps the number a person sees.
double tidy(double value) {
    // Rounds to six decimals, so 0.30000000000000004 becomes 0.3.
    return std::round(value * 1e6) / 1e6;
}

} // namespace

std::shared_ptr<TweakPanel> TweakPanel::make(std::shared_ptr<TweakStore> store,
                                             std::function<void()> onClose) {
    // Two steps, because build calls shared_from_this, which works only once a shared_ptr owns the
    // panel; the constructor is too early for that.
    auto panel = std::shared_ptr<TweakPanel>(new TweakPanel(std::move(store)));
    panel->build(std::move(onClose));
    return panel;
}

TweakPanel::TweakPanel(std::shared_ptr<TweakStore> store) : store_(std::move(store)) {}

TweakPanel::~TweakPanel() {
    // The store is shared and may outlive the panel, so its bindings would otherwise pile up there
    // with nothing left to update.
    for (const auto& row : rows_) {
        store_->unbind(row.binding);
    }
}

double TweakPanel::stepFor(double defaultValue) {
    const double magnitude = std::fabs(defaultValue);
    // Zero has no order of magnitude (its logarithm is minus infinity), so it gets a fixed step.
    if (!std::isfinite(magnitude) || magnitude == 0) {
        return 0.1;
    }
    // For 250 the logarithm's floor is 2, so the step is 100 / 2 = 50. For 0.0004 the result would
    // be 0.00005, which the lower limit raises to 0.001.
    return std::max(std::pow(10.0, std::floor(std::log10(magnitude))) / 2, 0.001);
}

void TweakPanel::build(std::function<void()> onClose) {
    setBackgroundColor(ui::Color::white(0, 0.45));

    card_ = std::make_shared<ui::View>();
    card_->setBackgroundColor(ui::Color::white(0.97));
    card_->layerPointer()->setCornerRadius(14);
    card_->setClipsToBounds(true);
    addSubview(card_);

    title_ = makeLabel(store_->name(), ui::Font::system(17, ui::FontWeight::semibold), ui::Color::black());
    title_->setTextAlignment(ui::TextAlignment::center);
    card_->addSubview(title_);

    closeButton_ = makeButton("Done");
    closeButton_->addAction(
        [onClose = std::move(onClose)](ui::Control&) {
            if (onClose) {
                onClose();
            }
        },
        ui::ControlEvent::touchUpInside);
    card_->addSubview(closeButton_);

    resetButton_ = makeButton("Reset");
    // The actions hold the store weakly, so a button or control that lives on does not keep the
    // store alive.
    std::weak_ptr<TweakStore> weakStore = store_;
    resetButton_->addAction(
        [weakStore](ui::Control&) {
            if (auto store = weakStore.lock()) {
                store->resetAll();
            }
        },
        ui::ControlEvent::touchUpInside);
    card_->addSubview(resetButton_);

    list_ = std::make_shared<ui::ScrollView>();
    card_->addSubview(list_);

    const auto nameFont = ui::Font::system(15);
    const auto secondary = ui::Color::white(0.45);
    const Tweak* previous = nullptr;
    rows_.reserve(store_->tweaks().size());
    for (const auto& tweak : store_->tweaks()) {
        Row row;
        row.tweak = tweak;
        // Only the preceding tweak is compared, so the store's list has to keep a group's tweaks
        // together: groups in the order A, B, A would get three headers.
        if (!previous || previous->collection != tweak.collection || previous->group != tweak.group) {
            row.header = makeLabel(tweak.collection + " · " + tweak.group,
                                   ui::Font::system(13, ui::FontWeight::semibold), secondary);
            list_->addSubview(row.header);
        }
        previous = &tweak;
        row.name = makeLabel(tweak.name, nameFont, ui::Color::black());
        list_->addSubview(row.name);
        if (std::holds_alternative<bool>(tweak.defaultValue)) {
            row.toggle = std::make_shared<ui::Switch>();
            row.toggle->addAction(
                [weakStore, tweak](ui::Control& control) {
                    if (auto store = weakStore.lock()) {
                        store->setValue(tweak, static_cast<ui::Switch&>(control).isOn());
                    }
                },
                ui::ControlEvent::valueChanged);
            list_->addSubview(row.toggle);
        } else {
            const double initial = std::get<double>(tweak.defaultValue);
            row.stepper = std::make_shared<ui::Stepper>();
            // The default's sign picks the lower limit: a default of 5 cannot be stepped below
            // zero, while a default of -2 has room on both sides.
            row.stepper->setMinimumValue(initial >= 0 ? 0 : -largestNumber);
            row.stepper->setMaximumValue(largestNumber);
            row.stepper->setStepValue(stepFor(initial));
            row.stepper->addAction(
                [weakStore, tweak](ui::Control& control) {
                    if (auto store = weakStore.lock()) {
                        // Rounded before it is stored, so the saved file and the other bindings
                        // get the clean number too.
                        store->setValue(tweak, tidy(static_cast<ui::Stepper&>(control).value()));
                    }
                },
                ui::ControlEvent::valueChanged);
            list_->addSubview(row.stepper);
            // Empty for now; the first call of the row's binding fills it in.
            row.value = makeLabel("", nameFont, secondary);
            row.value->setTextAlignment(ui::TextAlignment::right);
            list_->addSubview(row.value);
        }
        rows_.push_back(std::move(row));
    }
    // Bound only once every row has its place: a binding answers at once with the value in force.
    std::weak_ptr<TweakPanel> weakSelf = std::static_pointer_cast<TweakPanel>(shared_from_this());
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // The weak pointer keeps the store from owning the panel. The first call comes before the
        // id is assigned to the row, which is fine because show does not use the id.
        rows_[index].binding = store_->bind(rows_[index].tweak, [weakSelf, index](const TweakValue& value) {
            if (auto self = weakSelf.lock()) {
                self->show(self->rows_[index], value);
            }
        });
    }
}

// Brings a row's control in line with the store's value. A value of the wrong type for the row is
// ignored.
void TweakPanel::show(Row& row, const TweakValue& value) {
    if (row.toggle) {
        if (const bool* on = std::get_if<bool>(&value)) {
            row.toggle->setOn(*on);
        }
        return;
    }
    if (const double* number = std::get_if<double>(&value)) {
        row.stepper->setValue(*number);
        std::ostringstream text;
        // Default stream formatting drops trailing zeros and keeps six significant digits, so 5.0
        // reads "5" and 5.5 reads "5.5".
        text << tidy(*number);
        row.value->setText(text.str());
    }
}

std::shared_ptr<ui::View> TweakPanel::controlFor(const Tweak& tweak) const {
    for (const auto& row : rows_) {
        if (row.tweak.sameTweak(tweak)) {
            // A row has either a switch or a stepper. The casts give both branches one common
            // type, which the conditional needs.
            return row.toggle ? std::static_pointer_cast<ui::View>(row.toggle)
                              : std::static_pointer_cast<ui::View>(row.stepper);
        }
    }
    return nullptr;
}

std::string TweakPanel::valueText(const Tweak& tweak) const {
    for (const auto& row : rows_) {
        if (row.tweak.sameTweak(tweak) && row.value) {
            return row.value->text().value_or("");
        }
    }
    return {};
}

void TweakPanel::layoutSubviews() {
    const auto size = bounds().size;
    // Without a window the insets keep their initial values.
    ui::EdgeInsets safe;
    if (const auto* host = window()) {
        safe = host->screenSafeAreaInsets();
    }
    // At a width of 390 the card takes 390 - 32 = 358; at 1000 it stops at 520 and is centred with
    // 240 on each side. The outer limit keeps a very narrow view from giving a negative width.
    const double cardWidth = std::max(0.0, std::min(size.width - 2 * margin, 520.0));
    const double cardTop = safe.top + margin;
    const double cardHeight = std::max(0.0, size.height - cardTop - safe.bottom - margin);
    card_->setFrame(ui::Rect::make((size.width - cardWidth) / 2, cardTop, cardWidth, cardHeight));

    resetButton_->setFrame(ui::Rect::make(margin, 0, 72, barHeight));
    closeButton_->setFrame(ui::Rect::make(cardWidth - margin - 72, 0, 72, barHeight));
    // The title leaves the same room on both sides for the two 72-wide buttons, so it stays
    // centred: a card of 358 leaves it 358 - 176 = 182.
    title_->setFrame(ui::Rect::make(margin + 72, 0, std::max(0.0, cardWidth - 2 * (margin + 72)), barHeight));
    list_->setFrame(ui::Rect::make(0, barHeight, cardWidth, std::max(0.0, cardHeight - barHeight)));

    // y runs down the list's content and moves past each header and row; a header uses the lower
    // 24 of its 32.
    double y = 0;
    for (const auto& row : rows_) {
        if (row.header) {
            row.header->setFrame(ui::Rect::make(margin, y + 8, cardWidth - 2 * margin, headerHeight - 8));
            y += headerHeight;
        }
        double controlWidth = 0;
        if (row.toggle) {
            controlWidth = ui::Switch::size.width;
            row.toggle->setFrame(ui::Rect::make(cardWidth - margin - controlWidth,
                                                y + (rowHeight - ui::Switch::size.height) / 2,
                                                ui::Switch::size.width, ui::Switch::size.height));
        } else {
            const auto stepperSize = ui::Stepper::size;
            row.stepper->setFrame(ui::Rect::make(cardWidth - margin - stepperSize.width,
                                                 y + (rowHeight - stepperSize.height) / 2, stepperSize.width,
                                                 stepperSize.height));
            row.value->setFrame(ui::Rect::make(cardWidth - margin - stepperSize.width - 8 - valueWidth, y,
                                               valueWidth, rowHeight));
            controlWidth = stepperSize.width + 8 + valueWidth;
        }
        // Three margins: one at each edge of the card and one between the name and the control.
        row.name->setFrame(
            ui::Rect::make(margin, y, std::max(0.0, cardWidth - 3 * margin - controlWidth), rowHeight));
        y += rowHeight;
    }
    // One group of two numbers or switches needs 32 + 44 + 44 + 16 = 136; more than the list's
    // height is reached by scrolling.
    list_->setContentSize({cardWidth, y + margin});
}

} // namespace sdk
