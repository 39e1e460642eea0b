/*
 * Builds a modal panel of title, message and buttons over a dimmed root view, and places it in the
 * centre, near the bottom or, on a pad with a source view, beside that view. The setters first
 * make sure the view is loaded, then change the contents and ask for a layout, which stacks the
 * parts downwards and derives the panel's height from them. Clicks and keys both end in
 * pressButton(), which looks the button up by index in specs_; buttons_ is kept in the same order.
 * The keyboard focus moves to the root when the panel appears and is handed back when it goes.
 */
#include "Platform/UI/SystemPanelController.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>

namespace ui {

namespace {

constexpr double padding = 20;
constexpr double buttonHeight = 44;
constexpr double buttonSpacing = 8;
constexpr double cornerRadius = 20;

Font montserrat(const char* face, double size) {
    return Font::named(std::string("Montserrat-") + face, size);
}

} // namespace

// Takes the keys while the panel shows, and gives the focus back to whoever had it.
class SystemPanelController::RootView : public View {
public:
    using View::View;

    bool canBecomeFirstResponder() const override { return true; }
    void keyPressed(Key key) override {
        // The cast gives null when the view has no owner or one of another type; the key is then
        // dropped.
        auto* controller = dynamic_cast<SystemPanelController*>(owner());
        if (!controller) {
            return;
        }
        if (key == Key::enter) {
            // The index is -1 when there is no such button, which pressButton() ignores, so the
            // key does nothing.
            controller->pressButton(controller->defaultButtonIndex());
        } else if (key == Key::escape) {
            controller->pressButton(controller->cancelButtonIndex());
        }
    }

    // Weak, so that the panel does not keep alive a view that is removed while it shows.
    std::weak_ptr<View> previousFocus;
};

SystemPanelController::SystemPanelController(Placement placement)
    : placement_(placement), transition_(std::make_shared<PanelTransition>()) {
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    setTransitioningDelegate(transition_);
}

const std::shared_ptr<View>& SystemPanelController::panel() {
    // panel_ and the labels are made in loadView(), so the setters call panel() before they touch
    // them.
    loadViewIfNeeded();
    return panel_;
}

std::shared_ptr<View> SystemPanelController::loadView() {
    const auto& device = platform::Device::current();
    auto root = std::make_shared<RootView>(Rect::make(0, 0, device.screenWidth, device.screenHeight));
    root->setBackgroundColor(Color::black().withAlpha(0.45));

    // The panel and its labels get no frames here; layoutChildViews() sets them once the contents
    // are known.
    panel_ = std::make_shared<View>();
    panel_->setBackgroundColor(Color::whiteColor());
    panel_->layer().setCornerRadius(cornerRadius);
    panel_->layer().setShadowColor(ink());
    panel_->layer().setShadowOpacity(0.25);
    panel_->layer().setShadowRadius(12);
    panel_->layer().setShadowOffset({0, 6});
    root->addSubview(panel_);

    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(montserrat("ExtraBold", 18));
    titleLabel_->setTextColor(ink());
    titleLabel_->setTextAlignment(TextAlignment::center);
    titleLabel_->setNumberOfLines(0);
    panel_->addSubview(titleLabel_);

    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setFont(montserrat("SemiBold", 14));
    messageLabel_->setTextColor(ink().withAlpha(0.75));
    messageLabel_->setTextAlignment(TextAlignment::center);
    messageLabel_->setNumberOfLines(0);
    panel_->addSubview(messageLabel_);
    return root;
}

void SystemPanelController::setPanelTitle(std::optional<std::string> title) {
    panel();
    // An empty title counts as none, so the layout gives it no room.
    titleLabel_->setText(title && !title->empty() ? title : std::nullopt);
    view()->setNeedsLayout();
}

void SystemPanelController::setPanelMessage(std::optional<std::string> message) {
    panel();
    messageLabel_->setText(message && !message->empty() ? message : std::nullopt);
    view()->setNeedsLayout();
}

void SystemPanelController::setButtons(std::vector<ButtonSpec> specs) {
    panel();
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    specs_ = std::move(specs);
    // The panel holds the buttons and the controller holds the panel, so a strong pointer in the
    // actions would make a cycle that never frees. weak_from_this() gives a usable pointer only
    // once a shared_ptr owns the controller, so buttons set in a constructor would do nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        const auto& spec = specs_[i];
        auto button = std::make_shared<Button>(ButtonType::custom);
        button->setTitle(spec.title);
        Color title = spec.style == AlertActionStyle::destructive ? Color::rgb255(214, 48, 49) : ink();
        Color fill = Color::rgb255(150, 198, 208).withAlpha(0.35);
        // Preferred wins over the style's colours: a destructive button that is also preferred is
        // white on the accent colour, not red.
        if (spec.preferred) {
            title = Color::whiteColor();
            fill = accent();
        }
        button->setTitleColor(title);
        button->setTitleColor(title.withAlpha(0.5), ControlStates::highlighted);
        button->setTitleColor(title.withAlpha(0.35), ControlStates::disabled);
        button->titleLabel()->setFont(montserrat(
            spec.preferred ? "ExtraBold" : (spec.style == AlertActionStyle::cancel ? "SemiBold" : "Bold"),
            16));
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->titleLabel()->setMinimumScaleFactor(0.6);
        button->setBackgroundColor(fill);
        button->layer().setCornerRadius(12);
        button->setEnabled(spec.enabled);
        // The action captures the index and not the spec's own action, so that a click passes
        // through the same checks as a key.
        button->addAction(
            [weak, i](Control&) {
                if (auto self = std::static_pointer_cast<SystemPanelController>(weak.lock())) {
                    self->pressButton(static_cast<int>(i));
                }
            },
            ControlEvent::touchUpInside);
        panel_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    view()->setNeedsLayout();
}

int SystemPanelController::defaultButtonIndex() const {
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        if (specs_[i].preferred) {
            return static_cast<int>(i);
        }
    }
    // A lone button is the default even if it is not marked preferred; two unmarked buttons have
    // no default.
    return specs_.size() == 1 ? 0 : -1;
}

int SystemPanelController::cancelButtonIndex() const {
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        if (specs_[i].style == AlertActionStyle::cancel) {
            return static_cast<int>(i);
        }
    }
    // Unlike the default, a lone button without the cancel style does not count here, so escape
    // leaves such a panel open to its other controls.
    return -1;
}

void SystemPanelController::pressButton(int index) {
    // The negative check comes before the cast, which would turn -1 into a huge index. Keys reach
    // this point without going through a Button, so the enabled flag has to be tested here as
    // well.
    if (index < 0 || static_cast<std::size_t>(index) >= specs_.size() || !specs_[index].enabled) {
        return;
    }
    // The action may replace the buttons; it runs from a copy.
    auto action = specs_[index].action;
    if (action) {
        action();
    }
}

void SystemPanelController::layoutChildViews() {
    const auto root = viewIfLoaded();
    // viewIfLoaded() does not force a load, so a layout that comes too early simply ends here.
    if (!root || !panel_) {
        return;
    }
    const Rect bounds = root->bounds();
    // The width depends on whether the panel is a popover, but its height is not known yet. An
    // empty size is enough to ask, as popoverFrame() decides that by the anchor and the permitted
    // sides, not by room.
    const bool popover = popoverFrame(*root, {}).has_value();
    // On a root 320 wide, a centred panel or popover gets 280 and a bottom panel 304; on wide
    // roots they stop at 300 and 400.
    const double width = placement_ == Placement::center || popover ? std::min(300.0, bounds.width() - 40)
                                                                    : std::min(400.0, bounds.width() - 16);
    const double inner = std::max(0.0, width - 2 * padding);
    double y = 24;
    const auto place = [&](Label& label) {
        if (!label.text()) {
            // The empty frame clears what an earlier text left behind, and y stays put so that the
            // next part moves up.
            label.setFrame({});
            return;
        }
        const double height = label.sizeThatFits({inner, 10000}).height;
        label.setFrame(Rect::make(padding, y, inner, height));
        y += height + 8;
    };
    place(*titleLabel_);
    place(*messageLabel_);
    y += 8;
    if (buttons_.size() == 2) {
        // A panel 300 wide has 260 inside its padding: each half is (260 - 8) / 2 = 126, the
        // second starts at 154 and ends at 280, 20 short of the edge.
        const double half = (inner - buttonSpacing) / 2;
        buttons_[0]->setFrame(Rect::make(padding, y, half, buttonHeight));
        buttons_[1]->setFrame(Rect::make(padding + half + buttonSpacing, y, half, buttonHeight));
        y += buttonHeight + buttonSpacing;
    } else {
        for (const auto& button : buttons_) {
            button->setFrame(Rect::make(padding, y, inner, buttonHeight));
            y += buttonHeight + buttonSpacing;
        }
    }
    // The spacing after the last row is swapped for the bottom padding. A title 22 high, a message
    // 34 high and one row of buttons take y from 24 to 54, 96, 104 and 156, so the height is 156 -
    // 8 + 20 = 168.
    const double height = y - buttonSpacing + padding;
    if (const auto beside = popoverFrame(*root, {width, height})) {
        panel_->setFrame(*beside);
        return;
    }
    const double x = (bounds.width() - width) / 2;
    const double top = placement_ == Placement::center
                           ? (bounds.height() - height) / 2
                           : bounds.height() - root->safeAreaInsets().bottom - 8 - height;
    // A panel taller than the room would start above the root; it is held at 0 so that its title
    // stays in view.
    panel_->setFrame(Rect::make(x, std::max(0.0, top), width, height));
}

std::optional<Rect> SystemPanelController::popoverFrame(const View& root, Size panel) const {
    const auto source = popover_.sourceView.lock();
    const Window* window = root.window();
    // Without a live source view in this same window, on a pad, there is no anchor, and the caller
    // falls back to the ordinary placement.
    if (!source || !window || window->device().idiom != platform::DeviceIdiom::pad ||
        source->window() != window) {
        return std::nullopt;
    }
    const Rect anchor = source->convert(popover_.sourceRect, &root).standardized();
    const EdgeInsets safe = root.safeAreaInsets();
    const Rect area = root.bounds().inset(safe).insetBy(popoverMargin, popoverMargin);
    const auto clamp = [](double value, double low, double high) {
        // The low bound is applied last and so wins when the panel is larger than the area and
        // high falls below low: the panel then lines up with the left or top edge. std::clamp does
        // not allow such bounds.
        return std::max(low, std::min(value, high));
    };
    const double centredX = clamp(anchor.midX() - panel.width / 2, area.minX(), area.maxX() - panel.width);
    const double centredY = clamp(anchor.midY() - panel.height / 2, area.minY(), area.maxY() - panel.height);
    const PopoverArrowDirections permitted =
        popover_.permittedArrowDirections ? popover_.permittedArrowDirections : PopoverArrowDirection::any;
    // A direction says where the arrow points, so the panel lies on the opposite side: up puts it
    // below the anchor, left puts it to the right. The order is the order of preference: below,
    // above, right, left.
    const struct {
        PopoverArrowDirections direction;
        Rect frame;
    } candidates[] = {
        {PopoverArrowDirection::up,
         Rect::make(centredX, anchor.maxY() + popoverGap, panel.width, panel.height)},
        {PopoverArrowDirection::down,
         Rect::make(centredX, anchor.minY() - popoverGap - panel.height, panel.width, panel.height)},
        {PopoverArrowDirection::left,
         Rect::make(anchor.maxX() + popoverGap, centredY, panel.width, panel.height)},
        {PopoverArrowDirection::right,
         Rect::make(anchor.minX() - popoverGap - panel.width, centredY, panel.width, panel.height)},
    };
    const auto fits = [&area](const Rect& frame) {
        return frame.minX() >= area.minX() && frame.maxX() <= area.maxX() && frame.minY() >= area.minY() &&
               frame.maxY() <= area.maxY();
    };
    // The first permitted side with room; without room anywhere, the first permitted side kept on screen.
    std::optional<Rect> fallback;
    for (const auto& candidate : candidates) {
        if (!(permitted & candidate.direction)) {
            continue;
        }
        if (fits(candidate.frame)) {
            return candidate.frame;
        }
        if (!fallback) {
            const Rect& frame = candidate.frame;
            // Pushed back into the area, the panel may cover part of the anchor.
            fallback = Rect::make(clamp(frame.minX(), area.minX(), area.maxX() - panel.width),
                                  clamp(frame.minY(), area.minY(), area.maxY() - panel.height), panel.width,
                                  panel.height);
        }
    }
    return fallback;
}

void SystemPanelController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The cast relies on loadView() having returned a RootView; a different root view would break
    // it here and in viewWillDisappear().
    auto root = std::static_pointer_cast<RootView>(view());
    if (Window* window = root->window()) {
        // The old focus must be read before the root takes it over. A first responder that is not
        // a view is not remembered.
        if (auto* focused = dynamic_cast<View*>(window->firstResponder())) {
            root->previousFocus = focused->weak_from_this();
        }
    }
    root->becomeFirstResponder();
}

void SystemPanelController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    auto root = std::static_pointer_cast<RootView>(view());
    // If something else has taken the focus in the meantime it keeps it; only a focus still held
    // by the root is handed back, and only to a view that still exists.
    if (root->isFirstResponder()) {
        root->resignFirstResponder();
        if (auto previous = root->previousFocus.lock()) {
            previous->becomeFirstResponder();
        }
    }
}

} // namespace ui
