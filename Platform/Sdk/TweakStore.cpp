#include "Platform/Sdk/TweakStore.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace sdk {

using nlohmann::json;

namespace {

bool sameType(const TweakValue& a, const TweakValue& b) {
    return a.index() == b.index();
}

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
    if (!options_.enabled || !held || !sameType(value, held->defaultValue)) {
        return false;
    }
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
    for (const auto& [id, binding] : targets) {
        if (bindings_.contains(id) && *binding) {
            (*binding)(value);
        }
    }
}

void TweakStore::load() {
    if (options_.file.empty()) {
        return;
    }
    std::error_code missing;
    if (!std::filesystem::exists(options_.file, missing)) {
        return;
    }
    std::string problem = "not a JSON object";
    const auto content =
        platform::FileSystem::read(options_.file, platform::JsonReading::maximumBytes, problem);
    json root;
    if (content) {
        try {
            root = platform::JsonReading::read(*content);
        } catch (const platform::JsonReading::Error& error) {
            problem = error.what();
        }
    }
    if (!root.is_object()) {
        platform::Diagnostics::report("tweaks file unreadable, using defaults",
                                      options_.file.string() + ": " + problem);
        return;
    }
    std::vector<std::string> ignored;
    for (std::size_t index = 0; index < tweaks_.size(); ++index) {
        const auto& tweak = tweaks_[index];
        const json* value = &root;
        for (const auto* key : {&tweak.collection, &tweak.group, &tweak.name}) {
            if (!value->is_object() || !value->contains(*key)) {
                value = nullptr;
                break;
            }
            value = &(*value)[*key];
        }
        if (!value) {
            continue;
        }
        if (auto read = fromJson(*value, tweak.defaultValue)) {
            changed_[index] = *read;
        } else {
            ignored.push_back(tweak.name);
        }
    }
    if (!ignored.empty()) {
        std::string names;
        for (const auto& name : ignored) {
            names += (names.empty() ? "" : ", ") + name;
        }
        platform::Diagnostics::report("tweak values of the wrong type ignored", names);
    }
}

void TweakStore::save() const {
    if (options_.file.empty()) {
        return;
    }
    json root = json::object();
    for (const auto& [index, value] : changed_) {
        const auto& tweak = tweaks_[index];
        root[tweak.collection][tweak.group][tweak.name] = toJson(value);
    }
    if (auto failure = platform::FileSystem::writeAtomically(options_.file, root.dump(2) + "\n")) {
        platform::Diagnostics::report("cannot save tweaks", *failure);
    }
}

} // namespace sdk
