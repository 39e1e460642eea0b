/*
 * Keeps the tweaks' changed values apart from their defaults, saves them as JSON and tells
 * bindings about changes. A tweak is known by its position in the store's list, which keys both
 * the changed values and the bindings, so that list must not be reordered or resized. Every change
 * runs in the same order: update the map, save, then notify, so a binding sees the new state. A
 * disabled store neither loads nor accepts changes and answers with defaults.
 */
#include "Platform/Sdk/TweakStore.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"
#include "Platform/Core/SetAsideCopies.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace sdk {

using nlohmann::json;

namespace {

bool sameType(const TweakValue& a, const TweakValue& b) {
    return a.index() == b.index();
}

// The default's type decides what is accepted: a number tweak takes the integer 5 as 5.0, but true
// is refused, as is 1 for an on/off tweak.
std::optional<TweakValue> fromJson(const json& value, const TweakValue& like) {
    if (std::holds_alternative<bool>(like) && value.is_boolean()) {
        return value.get<bool>();
    }
    if (std::holds_alternative<double>(like) && value.is_number() && std::isfinite(value.get<double>())) {
        return value.get<double>();
    }
    return std::nullopt;
}

json toJson(const TweakValue& value) {
    return std::visit([](auto v) { return json(v); }, value);
}

} // namespace

std::filesystem::path TweakStore::standardPath() {
    return platform::FileSystem::configDirectory() / "tweaks.json";
}

TweakStore::TweakStore(std::string name, std::vector<Tweak> tweaks, Options options)
    : name_(std::move(name)), tweaks_(std::move(tweaks)), options_(std::move(options)) {
    if (options_.enabled) {
        load();
    }
}

// The result points into the store's own list, and callers subtract the list's start from it to
// get the index. The default value plays no part in the match.
const Tweak* TweakStore::find(const Tweak& tweak) const {
    for (const auto& held : tweaks_) {
        if (held.sameTweak(tweak)) {
            return &held;
        }
    }
    return nullptr;
}

TweakValue TweakStore::currentValue(const Tweak& tweak) const {
    const Tweak* held = find(tweak);
    if (!held) {
        // A tweak the store does not hold answers with the default the caller brought along.
        return tweak.defaultValue;
    }
    const auto found = changed_.find(static_cast<std::size_t>(held - tweaks_.data()));
    return options_.enabled && found != changed_.end() ? found->second : held->defaultValue;
}

bool TweakStore::hasChangedValue(const Tweak& tweak) const {
    const Tweak* held = find(tweak);
    return options_.enabled && held && changed_.contains(static_cast<std::size_t>(held - tweaks_.data()));
}

bool TweakStore::setValue(const Tweak& tweak, TweakValue value) {
    const Tweak* held = find(tweak);
    // Refused before anything is touched, so a failed call neither saves nor notifies.
    if (!options_.enabled || !held || !sameType(value, held->defaultValue)) {
        return false;
    }
    // JSON has no way to write infinity or not-a-number, so such a value could not be read back.
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number)) {
        return false;
    }
    changed_[static_cast<std::size_t>(held - tweaks_.data())] = value;
    save();
    notify(*held);
    return true;
}

void TweakStore::reset(const Tweak& tweak) {
    const Tweak* held = find(tweak);
    // Erasing nothing means the default was already in force, so there is nothing to save or
    // announce.
    if (!options_.enabled || !held || changed_.erase(static_cast<std::size_t>(held - tweaks_.data())) == 0) {
        return;
    }
    save();
    notify(*held);
}

void TweakStore::resetAll() {
    if (!options_.enabled || changed_.empty()) {
        return;
    }
    // The old map moves to a local one, so bindings may set values while the loop below runs. The
    // changed values are cleared first, so the notifications carry defaults.
    auto previous = std::move(changed_);
    changed_.clear();
    save();
    for (const auto& [index, value] : previous) {
        notify(tweaks_[index]);
    }
}

TweakStore::BindingId TweakStore::bind(const Tweak& tweak, Binding binding) {
    const Tweak* held = find(tweak);
    const auto id = nextBinding_++;
    auto shared = std::make_shared<Binding>(std::move(binding));
    // For an unknown tweak the binding is called once with the default and not kept; its id is
    // still returned, and unbinding it does nothing.
    if (held) {
        bindings_[id] = Bound{static_cast<std::size_t>(held - tweaks_.data()), shared};
    }
    if (*shared) {
        (*shared)(currentValue(tweak));
    }
    return id;
}

void TweakStore::unbind(BindingId id) {
    bindings_.erase(id);
}

// Must be given an element of the store's own list, not a copy, because the index comes from its
// address.
void TweakStore::notify(const Tweak& tweak) {
    const auto index = static_cast<std::size_t>(&tweak - tweaks_.data());
    const auto value = currentValue(tweak);
    // Bindings may bind or unbind while they run: call the ones present now that are still bound.
    std::vector<std::pair<BindingId, std::shared_ptr<Binding>>> targets;
    for (const auto& [id, bound] : bindings_) {
        if (bound.tweak == index) {
            targets.emplace_back(id, bound.binding);
        }
    }
    // The shared pointers in targets keep a binding alive while it runs, even if it unbinds
    // itself.
    for (const auto& [id, binding] : targets) {
        if (bindings_.contains(id) && *binding) {
            (*binding)(value);
        }
    }
}

std::map<std::size_t, TweakValue> TweakStore::decode(const std::vector<Tweak>& tweaks,
                                                     const std::string& text,
                                                     std::vector<std::string>& problems) {
    std::map<std::size_t, TweakValue> changed;
    json root;
    try {
        root = platform::JsonReading::read(text);
    } catch (const platform::JsonReading::Error& error) {
        problems.push_back(std::string("the file is not JSON: ") + error.what());
        return changed;
    }
    if (!root.is_object()) {
        problems.emplace_back("the file is not a JSON object");
        return changed;
    }
    // Goes by the known tweaks, not by the file's entries, so entries that match no tweak are
    // passed over.
    for (std::size_t index = 0; index < tweaks.size(); ++index) {
        const auto& tweak = tweaks[index];
        const json* value = &root;
        bool unreadable = false;
        for (const auto* key : {&tweak.collection, &tweak.group, &tweak.name}) {
            // Something other than an object stands where a level should be. In {"A":{"B":5}}, a
            // tweak under group B finds 5 and is reported as a problem, whereas a missing key just
            // means the default.
            if (!value->is_object()) {
                unreadable = true;
                break;
            }
            const auto found = value->find(*key);
            if (found == value->end()) {
                value = nullptr;
                break;
            }
            value = &*found;
        }
        if (!value) {
            continue; // never changed
        }
        if (auto read = unreadable ? std::nullopt : fromJson(*value, tweak.defaultValue)) {
            changed[index] = *read;
        } else {
            problems.push_back("unreadable value of \"" + tweak.name + "\"");
        }
    }
    return changed;
}

std::string TweakStore::encode(const std::vector<Tweak>& tweaks,
                               const std::map<std::size_t, TweakValue>& changed) {
    json root = json::object();
    for (const auto& [index, value] : changed) {
        const auto& tweak = tweaks.at(index);
        // Indexing creates the missing levels, so tweaks of one group end up in the same object,
        // for example {"A":{"B":{"gap":5.5}}}.
        root[tweak.collection][tweak.group][tweak.name] = toJson(value);
    }
    return root.dump(2) + "\n";
}

void TweakStore::load() {
    // A tweak that cannot be read keeps its default; the file is kept for a person to look at, and where it
    // cannot be kept it is never saved over.
    const auto reading =
        platform::SetAsideCopies(options_.wallClock)
            .readOrKeep(options_.file, "tweaks " + options_.file.string() + " partly unreadable",
                        [this](const std::string& text, std::vector<std::string>& problems) {
                            // Readable values are taken even when others in the file are reported
                            // as problems.
                            changed_ = decode(tweaks_, text, problems);
                        });
    neverSave_ = !reading.maySaveOver();
}

void TweakStore::save() const {
    // With no file path, changes last only as long as the store.
    if (options_.file.empty() || neverSave_) {
        return;
    }
    // A failed write is reported, not thrown; the changed value stays in force in memory.
    if (auto failure = platform::FileSystem::writeAtomically(options_.file, encode(tweaks_, changed_))) {
        platform::Diagnostics::report("cannot save tweaks", *failure);
    }
}

} // namespace sdk
