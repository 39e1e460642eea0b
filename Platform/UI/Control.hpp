// A view the player works: enabled, highlighted and selected states, touch tracking, and target/action
// pairs per event (every registered target fires; adding a pair again changes nothing).
#pragma once

#include "Platform/UI/View.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace ui {

using ControlEvents = std::uint32_t;

namespace ControlEvent {
inline constexpr ControlEvents touchDown = 1u << 0;
inline constexpr ControlEvents touchDownRepeat = 1u << 1;
inline constexpr ControlEvents touchDragInside = 1u << 2;
inline constexpr ControlEvents touchDragOutside = 1u << 3;
inline constexpr ControlEvents touchDragEnter = 1u << 4;
inline constexpr ControlEvents touchDragExit = 1u << 5;
inline constexpr ControlEvents touchUpInside = 1u << 6;
inline constexpr ControlEvents touchUpOutside = 1u << 7;
inline constexpr ControlEvents touchCancel = 1u << 8;
inline constexpr ControlEvents valueChanged = 1u << 12;
inline constexpr ControlEvents primaryActionTriggered = 1u << 13;
inline constexpr ControlEvents editingDidBegin = 1u << 16;
inline constexpr ControlEvents editingChanged = 1u << 17;
inline constexpr ControlEvents editingDidEnd = 1u << 18;
inline constexpr ControlEvents editingDidEndOnExit = 1u << 19;
inline constexpr ControlEvents allTouchEvents = 0x0FFFu;
inline constexpr ControlEvents allEditingEvents = 0x000F0000u;
inline constexpr ControlEvents allEvents = 0xFFFFFFFFu;
} // namespace ControlEvent

using ControlState = std::uint32_t;

namespace ControlStates {
inline constexpr ControlState normal = 0;
inline constexpr ControlState highlighted = 1u << 0;
inline constexpr ControlState disabled = 1u << 1;
inline constexpr ControlState selected = 1u << 2;
inline constexpr ControlState focused = 1u << 3;
} // namespace ControlStates

class Control : public View {
public:
    // How far a finger may stray from the control and still count as inside while tracking, in points.
    static constexpr double trackingSlop = 70;

    explicit Control(const Rect& frame = {});

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    ControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // The target is held weakly; a pair already registered only gains the new events.
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(), ControlEvents events) {
        addTargetAction(
            target, target.get(), key(action),
            [action](void* t, Control&) { (static_cast<T*>(t)->*action)(); }, events);
    }
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Control&), ControlEvents events) {
        addTargetAction(
            target, target.get(), key(action),
            [action](void* t, Control& sender) { (static_cast<T*>(t)->*action)(sender); }, events);
    }
    // Removes the pair for those events (all of the target's actions when `action` is null).
    template <class T>
    void removeTarget(const T* target, void (T::*action)(), ControlEvents events) {
        removeTargetAction(target, action ? std::optional(key(action)) : std::nullopt, events);
    }
    template <class T>
    void removeTarget(const T* target, void (T::*action)(Control&), ControlEvents events) {
        removeTargetAction(target, action ? std::optional(key(action)) : std::nullopt, events);
    }
    // Every action of the target (null: of every target) for those events.
    void removeTarget(const void* target, ControlEvents events) {
        removeTargetAction(target, std::nullopt, events);
    }

    // A closure action, for owners that wire their own subviews while they are being built.
    using ActionId = std::uint64_t;
    ActionId addAction(std::function<void(Control&)> action, ControlEvents events);
    void removeAction(ActionId id);

    // Whether any target or action is registered (for any event).
    bool hasTargets() const;
    // The events some target or action listens to.
    ControlEvents allControlEvents() const;
    // Fires every target and action registered for any of the events, in the order they were added.
    void sendActions(ControlEvents events);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;

protected:
    // Hooks around tracking; returning false from begin/continue stops tracking.
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch& touch);
    virtual void cancelTracking();
    // Enabled, highlighted or selected changed.
    virtual void stateDidChange() { setNeedsDisplay(); }
    // Whether a point in bounds coordinates counts as inside while tracking.
    bool isInsideForTracking(Point point) const;

private:
    struct ActionKey {
        std::array<unsigned char, 32> bytes{};
        std::size_t size = 0;
        const std::type_info* type = nullptr;
        bool operator==(const ActionKey& other) const {
            return size == other.size && *type == *other.type && bytes == other.bytes;
        }
    };
    struct Entry {
        const void* targetId = nullptr;
        std::weak_ptr<void> target;
        std::optional<ActionKey> action;
        ActionId id = 0;
        std::function<void(void*, Control&)> invoke;
        std::function<void(Control&)> closure;
        ControlEvents events = 0;
    };
    template <class M>
    static ActionKey key(M action) {
        static_assert(sizeof(M) <= 32);
        ActionKey k;
        std::memcpy(k.bytes.data(), &action, sizeof(M));
        k.size = sizeof(M);
        k.type = &typeid(M);
        return k;
    }
    void addTargetAction(std::weak_ptr<void> target, const void* id, ActionKey action,
                         std::function<void(void*, Control&)> invoke, ControlEvents events);
    void removeTargetAction(const void* target, std::optional<ActionKey> action, ControlEvents events);

    std::vector<Entry> entries_;
    ActionId nextId_ = 1;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

} // namespace ui
