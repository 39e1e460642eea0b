#include "Platform/UI/Control.hpp"

#include <algorithm>

namespace ui {

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        // A disabled control is not pressed.
        highlighted_ = false;
        if (tracking_) {
            tracking_ = false;
            cancelTracking();
        }
    }
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    stateDidChange();
}

ControlState Control::state() const {
    ControlState state = ControlStates::normal;
    if (highlighted_) {
        state |= ControlStates::highlighted;
    }
    if (!enabled_) {
        state |= ControlStates::disabled;
    }
    if (selected_) {
        state |= ControlStates::selected;
    }
    if (isFirstResponder()) {
        state |= ControlStates::focused;
    }
    return state;
}

void Control::addTargetAction(std::weak_ptr<void> target, const void* id, ActionKey action,
                              std::function<void(void*, Control&)> invoke, ControlEvents events) {
    if (!id || events == 0) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry.targetId == id && entry.action && *entry.action == action) {
            entry.events |= events;
            return;
        }
    }
    Entry entry;
    entry.targetId = id;
    entry.target = std::move(target);
    entry.action = action;
    entry.invoke = std::move(invoke);
    entry.events = events;
    entries_.push_back(std::move(entry));
}

void Control::removeTargetAction(const void* target, std::optional<ActionKey> action, ControlEvents events) {
    for (auto& entry : entries_) {
        if (!entry.action) {
            continue;
        }
        if (target && entry.targetId != target) {
            continue;
        }
        if (action && !(*entry.action == *action)) {
            continue;
        }
        entry.events &= ~events;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

Control::ActionId Control::addAction(std::function<void(Control&)> action, ControlEvents events) {
    if (!action || events == 0) {
        return 0;
    }
    Entry entry;
    entry.id = nextId_++;
    entry.closure = std::move(action);
    entry.events = events;
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

void Control::removeAction(ActionId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id != 0 && e.id == id; });
}

bool Control::hasTargets() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.closure || !e.target.expired(); });
}

ControlEvents Control::allControlEvents() const {
    ControlEvents events = 0;
    for (const auto& entry : entries_) {
        events |= entry.events;
    }
    return events;
}

void Control::sendActions(ControlEvents events) {
    // Held for the whole dispatch: an action may remove this control or its own registration.
    auto self = weak_from_this().lock();
    const auto entries = entries_;
    for (const auto& entry : entries) {
        if ((entry.events & events) == 0) {
            continue;
        }
        if (entry.closure) {
            entry.closure(*this);
        } else if (auto target = entry.target.lock()) {
            entry.invoke(target.get(), *this);
        }
    }
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
    if (!enabled_) {
        return nullptr;
    }
    return View::hitTest(point, event);
}

bool Control::isInsideForTracking(Point point) const {
    return pointInside(point, nullptr) || bounds().insetBy(-trackingSlop, -trackingSlop).contains(point);
}

bool Control::beginTracking(const Touch& /*touch*/) {
    return true;
}

bool Control::continueTracking(const Touch& /*touch*/) {
    return true;
}

void Control::endTracking(const Touch& /*touch*/) {}

void Control::cancelTracking() {}

void Control::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
    if (!enabled_ || touches.empty()) {
        return;
    }
    auto self = weak_from_this().lock();
    const auto& touch = *touches.front();
    tracking_ = beginTracking(touch);
    touchInside_ = true;
    setHighlighted(true);
    sendActions(touch.tapCount() > 1 ? ControlEvent::touchDown | ControlEvent::touchDownRepeat
                                     : ControlEvent::touchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
    if (!enabled_ || touches.empty()) {
        return;
    }
    auto self = weak_from_this().lock();
    const auto& touch = *touches.front();
    const bool inside = isInsideForTracking(touch.locationIn(this));
    const bool was = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (tracking_) {
        tracking_ = continueTracking(touch);
    }
    if (inside) {
        sendActions(was ? ControlEvent::touchDragInside : ControlEvent::touchDragEnter);
    } else {
        sendActions(was ? ControlEvent::touchDragExit : ControlEvent::touchDragOutside);
    }
}

void Control::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    if (touches.empty()) {
        return;
    }
    auto self = weak_from_this().lock();
    const auto& touch = *touches.front();
    const bool inside = isInsideForTracking(touch.locationIn(this));
    touchInside_ = inside;
    const bool wasTracking = tracking_;
    tracking_ = false;
    setHighlighted(false);
    if (!enabled_) {
        return;
    }
    if (wasTracking) {
        endTracking(touch);
    }
    sendActions(inside ? ControlEvent::touchUpInside | ControlEvent::primaryActionTriggered
                       : ControlEvent::touchUpOutside);
}

void Control::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
    auto self = weak_from_this().lock();
    const bool wasTracking = tracking_;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (wasTracking) {
        cancelTracking();
    }
    sendActions(ControlEvent::touchCancel);
}

} // namespace ui
