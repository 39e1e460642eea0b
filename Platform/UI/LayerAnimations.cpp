/*
 * Works out what a layer shows at a given moment by laying running animations over its model
 * values. Entries of three kinds share one list: whole-property moves from view blocks, key-path
 * animations on parts of the transform, and content transitions. Most are added pending and get
 * their begin time from `beginPending`; after that, the time passed in alone decides progress, so
 * `apply` and `transitionProgress` change nothing in the list. Layer animations and transitions
 * are dropped by `removeFinished`, while block animations leave through removal calls that also
 * tell their group.
 */
#include "Platform/UI/LayerAnimations.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/Layer.hpp"
#include "Platform/UI/ViewAnimationGroup.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

// Matching is exact, so an unlisted path gives nothing. `isValid` relies on that to turn an
// animation away before it reaches the list.
std::optional<AnimatedTransformPart> transformPartForKeyPath(const std::string& keyPath) {
    if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z") {
        return AnimatedTransformPart::rotation;
    }
    if (keyPath == "transform.scale") {
        return AnimatedTransformPart::scale;
    }
    if (keyPath == "transform.translation") {
        return AnimatedTransformPart::translation;
    }
    return std::nullopt;
}

namespace {

constexpr double defaultDuration = 0.25;

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Both values must hold the same alternative, or `std::get` throws once `t` lies strictly between
// 0 and 1. Outside that range the exact end value is returned, so an eased `t` of 1.1 stops at
// `to` instead of overshooting.
PropertyValue interpolate(const PropertyValue& from, const PropertyValue& to, double t) {
    if (t <= 0) {
        return from;
    }
    if (t >= 1) {
        return to;
    }
    return std::visit(
        [&](const auto& a) -> PropertyValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, Point>) {
                return Point{mix(a.x, b.x, t), mix(a.y, b.y, t)};
            } else if constexpr (std::is_same_v<T, Rect>) {
                return Rect::make(mix(a.origin.x, b.origin.x, t), mix(a.origin.y, b.origin.y, t),
                                  mix(a.size.width, b.size.width, t), mix(a.size.height, b.size.height, t));
            } else if constexpr (std::is_same_v<T, AffineTransform>) {
                // Transforms are split into parts and the parts blended, rather than mixing the
                // matrix entries, which would shrink a layer in the middle of a rotation.
                return TransformParts::blend(TransformParts::of(a), TransformParts::of(b), t).transform();
            } else {
                return mix(a, b, t);
            }
        },
        from);
}

// Unlike the property version this does not clamp: from 10 to 20, a `t` of 1.1 gives 21. Both ends
// must be of the same kind, which `isValid` has checked against the key path.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    if (const auto* a = std::get_if<double>(&from)) {
        return mix(*a, std::get<double>(to), t);
    }
    const Size& a = std::get<Size>(from);
    const Size& b = std::get<Size>(to);
    return Size{mix(a.width, b.width, t), mix(a.height, b.height, t)};
}

// The explicit return type keeps this a reference into the animation rather than a copy, so it is
// valid only as long as the animation stays where it is.
const std::string& keyPathOf(const LayerAnimation& animation) {
    return std::visit([](const auto& a) -> const std::string& { return a.keyPath; }, animation);
}

const AnimationTiming& timingOf(const LayerAnimation& animation) {
    return std::visit([](const auto& a) -> const AnimationTiming& { return a.timing; }, animation);
}

// Zero and negative durations fall back to the default, so `cycleProgress` has no zero to divide
// by.
double durationOf(const AnimationTiming& timing) {
    return timing.duration > 0 ? timing.duration : defaultDuration;
}

// A count of 0 means one full cycle. With `repeatForever` the product is infinite, so the end is
// not reached.
double activeDurationOf(const AnimationTiming& timing) {
    return durationOf(timing) * (timing.repeatCount > 0 ? timing.repeatCount : 1.0);
}

// The share of the current cycle, or nothing before the animation begins and after its last cycle.
std::optional<double> cycleProgress(const AnimationTiming& timing, double beginTime, double now) {
    // With a duration of 2 and a repeat count of 1.5 the active time is 3. At local time 2.5 the
    // remainder is 0.5, giving progress 0.25; at 3 there is no progress at all. The end is
    // exclusive, so the result stays below 1.
    const double local = now - beginTime;
    if (local < 0 || local >= activeDurationOf(timing)) {
        return std::nullopt;
    }
    const double duration = durationOf(timing);
    return std::fmod(local, duration) / duration;
}

bool holds(const AnimationValue& value, AnimatedTransformPart part) {
    return part == AnimatedTransformPart::translation ? std::holds_alternative<Size>(value)
                                                      : std::holds_alternative<double>(value);
}

// The gate that lets `apply` use the key path's part and `std::get` without further checks: the
// path must be known, every given value must be of the kind the part takes, and keyframes need at
// least one value.
bool isValid(const LayerAnimation& animation) {
    const auto part = transformPartForKeyPath(keyPathOf(animation));
    if (!part) {
        return false;
    }
    if (const auto* basic = std::get_if<BasicAnimation>(&animation)) {
        return (!basic->fromValue || holds(*basic->fromValue, *part)) &&
               (!basic->toValue || holds(*basic->toValue, *part));
    }
    const auto& keyframes = std::get<KeyframeAnimation>(animation);
    return !keyframes.values.empty() && std::all_of(keyframes.values.begin(), keyframes.values.end(),
                                                    [&](const auto& v) { return holds(v, *part); });
}

AnimationValue partOf(const TransformParts& parts, AnimatedTransformPart part) {
    switch (part) {
    case AnimatedTransformPart::rotation:
        return parts.rotation;
    case AnimatedTransformPart::scale:
        // Reading takes the horizontal scale alone, while `setPart` writes both axes, so an
        // animated scale is uniform even on a layer whose own scales differ.
        return parts.scaleX;
    case AnimatedTransformPart::translation:
        break;
    }
    return Size{parts.translationX, parts.translationY};
}

void setPart(TransformParts& parts, AnimatedTransformPart part, const AnimationValue& value) {
    switch (part) {
    case AnimatedTransformPart::rotation:
        parts.rotation = std::get<double>(value);
        break;
    case AnimatedTransformPart::scale:
        parts.scaleX = parts.scaleY = std::get<double>(value);
        break;
    case AnimatedTransformPart::translation: {
        const Size& offset = std::get<Size>(value);
        parts.translationX = offset.width;
        parts.translationY = offset.height;
        break;
    }
    }
}

// Expects at least one value. Finds the pair of key times around `progress` and interpolates
// between their values. With times 0, 0.5, 1 and progress 0.75 it picks the second pair and goes
// (0.75 - 0.5) / 0.5 = half way.
AnimationValue keyframeValue(const KeyframeAnimation& animation, double progress) {
    const auto& values = animation.values;
    const std::size_t count = values.size();
    // Returning here also keeps `count - 1` from being zero in the even spread below.
    if (count == 1) {
        return values.front();
    }
    std::vector<double> times = animation.keyTimes;
    // Unsorted times are replaced as a whole, just like a wrong number of them. Three values then
    // get 0, 0.5 and 1.
    const bool usable = times.size() == count && std::is_sorted(times.begin(), times.end());
    if (!usable) {
        times.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            times[i] = static_cast<double>(i) / static_cast<double>(count - 1);
        }
    }
    if (progress <= times.front()) {
        return values.front();
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // The strict comparison makes two equal key times a jump: with 0, 0.5, 0.5, 1, progress
        // 0.5 passes over the first two pairs and starts exactly at the third value.
        if (progress < times[i + 1]) {
            const double span = times[i + 1] - times[i];
            return interpolate(values[i], values[i + 1], span > 0 ? (progress - times[i]) / span : 1.0);
        }
    }
    // Reached when the last key time is at or before `progress`; the last value is held for the
    // rest of the cycle.
    return values.back();
}

} // namespace

// Groups are shared and can outlive the layer, so each one is told that its member is gone. The
// flag is false, as in `removeGroup`.
LayerAnimations::~LayerAnimations() {
    for (auto& entry : entries_) {
        if (auto* property = std::get_if<PropertyAnimation>(&entry.animation); property && property->group) {
            property->group->memberRemoved(false);
        }
    }
}

const char* LayerAnimations::keyFor(AnimatableProperty property) {
    switch (property) {
    case AnimatableProperty::position:
        return "position";
    case AnimatableProperty::bounds:
        return "bounds";
    case AnimatableProperty::transform:
        return "transform";
    case AnimatableProperty::opacity:
        break;
    }
    return "opacity";
}

PropertyValue LayerAnimations::valueOf(const LayerState& state, AnimatableProperty property) {
    switch (property) {
    case AnimatableProperty::position:
        return state.position;
    case AnimatableProperty::bounds:
        return state.bounds;
    case AnimatableProperty::transform:
        return state.transform;
    case AnimatableProperty::opacity:
        break;
    }
    return state.opacity;
}

// The value must hold the property's own type (a `Point` for position, a `Rect` for bounds, and so
// on); any other makes `std::get` throw.
void LayerAnimations::assign(LayerState& state, AnimatableProperty property, const PropertyValue& value) {
    switch (property) {
    case AnimatableProperty::position:
        state.position = std::get<Point>(value);
        break;
    case AnimatableProperty::bounds:
        state.bounds = std::get<Rect>(value);
        break;
    case AnimatableProperty::transform:
        state.transform = std::get<AffineTransform>(value);
        break;
    case AnimatableProperty::opacity:
        state.opacity = std::get<double>(value);
        break;
    }
}

// The way out for single entries. `early` is true for removal or replacement on request and false
// when the group's time is over.
void LayerAnimations::erase(std::vector<Entry>::iterator entry, bool early) {
    std::shared_ptr<ViewAnimationGroup> group;
    if (auto* property = std::get_if<PropertyAnimation>(&entry->animation)) {
        // The group is taken out first because erasing destroys the entry; by the time it is told,
        // the entry has left the list.
        group = std::move(property->group);
    }
    entries_.erase(entry);
    if (group) {
        group->memberRemoved(early);
    }
}

void LayerAnimations::add(LayerAnimation animation, std::optional<std::string> key) {
    // Checked before the old entry is removed, so a rejected animation leaves the one under its
    // key running.
    if (!isValid(animation)) {
        platform::Diagnostics::report("unsupported layer animation", keyPathOf(animation));
        return;
    }
    if (key) {
        remove(*key);
    }
    // Read before the animation is moved from. Only a begin time of exactly 0 waits for the
    // commit; any other is kept as an absolute time.
    const double given = timingOf(animation).beginTime;
    entries_.push_back({std::move(key), std::move(animation), given, given == 0});
}

void LayerAnimations::add(PropertyAnimation animation) {
    // Property keys share one namespace with the keys callers choose, so this also replaces a
    // layer animation or transition filed under, say, "position".
    std::string key = keyFor(animation.property);
    remove(key);
    const double delay = animation.delay;
    entries_.push_back({std::move(key), std::move(animation), delay, true});
}

void LayerAnimations::add(LayerTransition transition, std::optional<std::string> key) {
    if (key) {
        remove(*key);
    }
    entries_.push_back({std::move(key), std::move(transition), 0, true});
}

bool LayerAnimations::hasPending() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.pending; });
}

void LayerAnimations::beginPending(double now) {
    for (auto& entry : entries_) {
        if (!entry.pending) {
            continue;
        }
        // While pending, `beginTime` is a delay: 0.2 with a commit at 10 becomes 10.2. Clearing
        // the flag is what stops the next commit from adding its time again.
        entry.beginTime += now;
        entry.pending = false;
    }
}

void LayerAnimations::remove(const std::string& key) {
    // Each `add` with a key removes the old holder first, so there is at most one match. Entries
    // without a key compare unequal to every string.
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found != entries_.end()) {
        erase(found, true);
    }
}

// Looks at the property rather than the key, so a layer animation filed under the same name is
// left alone.
void LayerAnimations::removeProperty(AnimatableProperty property) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        const auto* animation = std::get_if<PropertyAnimation>(&e.animation);
        return animation && animation->property == property;
    });
    if (found != entries_.end()) {
        erase(found, true);
    }
}

void LayerAnimations::removeAll() {
    while (!entries_.empty()) {
        erase(entries_.end() - 1, true);
    }
}

void LayerAnimations::removeGroup(const ViewAnimationGroup* group) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const auto* animation = std::get_if<PropertyAnimation>(&it->animation);
        if (animation && animation->group.get() == group) {
            // Erasing invalidates the iterator, so the position is kept as an index. The next
            // entry has moved into that place, hence no increment.
            const auto index = it - entries_.begin();
            erase(it, false);
            it = entries_.begin() + index;
        } else {
            ++it;
        }
    }
}

// False for block animations, which wait for `removeGroup`. The limits match those in
// `cycleProgress`, so an entry is over just when it has no more progress to give.
bool LayerAnimations::isOver(const Entry& entry, double now) {
    if (const auto* transition = std::get_if<LayerTransition>(&entry.animation)) {
        return now - beginOf(entry, now) >= durationOf({.duration = transition->duration});
    }
    const auto* animation = std::get_if<LayerAnimation>(&entry.animation);
    return animation && now - beginOf(entry, now) >= activeDurationOf(timingOf(*animation));
}

void LayerAnimations::removeFinished(double now) {
    // Bypasses `erase`, which works because no entry that `isOver` accepts has a group to tell.
    // Keep it so if another kind of entry gains one.
    std::erase_if(entries_, [now](const Entry& entry) { return isOver(entry, now); });
}

std::vector<std::string> LayerAnimations::keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) {
        if (entry.key) {
            keys.push_back(*entry.key);
        }
    }
    return keys;
}

// Gives a copy, and nothing when the key belongs to a block animation or a transition.
std::optional<LayerAnimation> LayerAnimations::animation(const std::string& key) const {
    for (const auto& entry : entries_) {
        if (entry.key == key) {
            if (const auto* animation = std::get_if<LayerAnimation>(&entry.animation)) {
                return *animation;
            }
        }
    }
    return std::nullopt;
}

// Asks no time: a block animation counts from being added, through its delay, until it is removed.
bool LayerAnimations::blocksUserInteraction() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
        const auto* animation = std::get_if<PropertyAnimation>(&entry.animation);
        return animation && !animation->allowsUserInteraction;
    });
}

std::optional<double> LayerAnimations::transitionProgress(double now) const {
    // Walks from the newest back; one that has finished but is not yet removed is passed over in
    // favour of an older one still running.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const auto* transition = std::get_if<LayerTransition>(&entry->animation);
        if (!transition) {
            continue;
        }
        if (const auto progress =
                cycleProgress({.duration = transition->duration}, beginOf(*entry, now), now)) {
            return transition->timingFunction.evaluate(*progress);
        }
    }
    return std::nullopt;
}

void LayerAnimations::apply(LayerState& state, double now) const {
    // Whole values first (view animation blocks), then the transform parts of layer animations on top.
    for (const auto& entry : entries_) {
        if (const auto* animation = std::get_if<PropertyAnimation>(&entry.animation)) {
            const double begin = beginOf(entry, now);
            // A finished or zero-length animation shows `to` until it is removed, and one still in
            // its delay shows `from`, so the model value does not flash up early.
            double progress = 1;
            if (now < begin) {
                progress = 0;
            } else if (animation->duration > 0 && now < begin + animation->duration) {
                progress = animation->timingFunction.evaluate((now - begin) / animation->duration);
            }
            assign(state, animation->property, interpolate(animation->from, animation->to, progress));
        }
    }
    std::optional<TransformParts> parts;
    for (const auto& entry : entries_) {
        const auto* animation = std::get_if<LayerAnimation>(&entry.animation);
        if (!animation) {
            continue;
        }
        const auto progress = cycleProgress(timingOf(*animation), beginOf(entry, now), now);
        if (!progress) {
            continue;
        }
        const auto part = *transformPartForKeyPath(keyPathOf(*animation));
        if (!parts) {
            // Split once, on the first running animation, so the parts start from any transform
            // the block animations have just written.
            parts = TransformParts::of(state.transform);
        }
        AnimationValue value;
        if (const auto* basic = std::get_if<BasicAnimation>(animation)) {
            // Taken from the parts as they stand, so a missing end picks up what earlier entries
            // made of this part. A later entry on the same part overwrites the earlier result.
            const AnimationValue own = partOf(*parts, part);
            value = interpolate(basic->fromValue.value_or(own), basic->toValue.value_or(own),
                                basic->timingFunction.evaluate(*progress));
        } else {
            value = keyframeValue(std::get<KeyframeAnimation>(*animation), *progress);
        }
        setPart(*parts, part, value);
    }
    // With no layer animation running the transform stays exactly as it was, without a trip
    // through its parts.
    if (parts) {
        state.transform = parts->transform();
    }
}

} // namespace ui
