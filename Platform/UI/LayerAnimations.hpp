// The animations running on one layer, and what they make of its model values at a given time.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/UI/LayerAnimation.hpp"
#include "Platform/UI/LayerTransition.hpp"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

struct LayerState;
class ViewAnimationGroup;

// The layer values a view animation block can animate.
enum class AnimatableProperty { position, bounds, transform, opacity };

using PropertyValue = std::variant<Point, Rect, AffineTransform, double>;

// One property's move from the value on screen to the new model value, made by a view animation block.
struct PropertyAnimation {
    AnimatableProperty property = AnimatableProperty::position;
    PropertyValue from;
    PropertyValue to;
    // It begins `delay` after the commit of the turn that made it.
    double delay = 0;
    double duration = 0;
    TimingFunction timingFunction;
    // Views with such an animation take no touches while it runs.
    bool allowsUserInteraction = false;
    std::shared_ptr<ViewAnimationGroup> group;
};

class LayerAnimations {
public:
    LayerAnimations() = default;
    ~LayerAnimations();
    LayerAnimations(const LayerAnimations&) = delete;
    LayerAnimations& operator=(const LayerAnimations&) = delete;

    // The key a property's block animation is filed under ("position", "bounds", "transform", "opacity").
    static const char* keyFor(AnimatableProperty property);
    static PropertyValue valueOf(const LayerState& state, AnimatableProperty property);
    static void assign(LayerState& state, AnimatableProperty property, const PropertyValue& value);

    bool empty() const { return entries_.empty(); }
    // Adds under the key (replacing what was there); a begin time of 0 becomes the time of the commit
    // (`beginPending`).
    void add(LayerAnimation animation, std::optional<std::string> key);
    // Replaces the property's block animation, if any.
    void add(PropertyAnimation animation);
    // Adds under the key (replacing what was there), beginning at the commit.
    void add(LayerTransition transition, std::optional<std::string> key);
    // Whether an animation waits for the commit to begin; until then it shows as beginning at any time asked.
    bool hasPending() const;
    // The commit: every waiting animation begins at `now` (after its delay).
    void beginPending(double now);
    void remove(const std::string& key);
    void removeProperty(AnimatableProperty property);
    void removeAll();
    // Drops the block animations of a group whose time is over.
    void removeGroup(const ViewAnimationGroup* group);
    // Drops layer animations that have played all their cycles.
    void removeFinished(double now);

    std::vector<std::string> keys() const;
    std::optional<LayerAnimation> animation(const std::string& key) const;
    bool blocksUserInteraction() const;
    // How far the newest running transition has come (0…1, eased), or nothing when none runs.
    std::optional<double> transitionProgress(double now) const;

    // Applies every animation, in the order added, to `state` (which holds the model values).
    void apply(LayerState& state, double now) const;

private:
    struct Entry {
        std::optional<std::string> key;
        std::variant<PropertyAnimation, LayerAnimation, LayerTransition> animation;
        // Waiting for the commit, `beginTime` holds the delay after it.
        double beginTime = 0;
        bool pending = false;
    };

    void erase(std::vector<Entry>::iterator entry, bool early);
    static double beginOf(const Entry& entry, double now) {
        return entry.pending ? now + entry.beginTime : entry.beginTime;
    }
    static bool isOver(const Entry& entry, double now);

    std::vector<Entry> entries_;
};

} // namespace ui
