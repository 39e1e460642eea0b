// The developer tweaks of a debug build: values changed at run time, kept in a JSON file; a disabled store
// answers every tweak with its default.
#pragma once

#include "Platform/Sdk/Tweak.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class TweakStore {
public:
    using BindingId = std::uint64_t;
    using Binding = std::function<void(const TweakValue&)>;

    struct Options {
        // Where changed values are kept; empty keeps them in memory only.
        std::filesystem::path file;
        // Only an enabled store reads its file and takes changes.
        bool enabled = false;
        // Seconds since 1970, which name the copy of a damaged file (SetAsideCopies); the system's calendar
        // when none is given.
        std::function<double()> wallClock = {};
    };

    // tweaks.json in the config folder.
    static std::filesystem::path standardPath();

    // The tweaks in the order a panel lists them. A disabled store never touches its file. An enabled one
    // reads what it can: a file with any part that cannot be read is kept beside itself and reported, and
    // one that cannot be kept is never saved over (changes then last until the program quits).
    TweakStore(std::string name, std::vector<Tweak> tweaks, Options options);
    TweakStore(const TweakStore&) = delete;
    TweakStore& operator=(const TweakStore&) = delete;

    const std::string& name() const { return name_; }
    bool isEnabled() const { return options_.enabled; }
    const std::vector<Tweak>& tweaks() const { return tweaks_; }

    // The value in force: the changed one while enabled, else the default.
    TweakValue currentValue(const Tweak& tweak) const;
    template <typename T>
    T value(const Tweak& tweak) const {
        const auto current = currentValue(tweak);
        if (const T* typed = std::get_if<T>(&current)) {
            return *typed;
        }
        return T{};
    }
    bool hasChangedValue(const Tweak& tweak) const;

    // Changes a tweak of this store and saves at once. Refused (false) while disabled, for a tweak the
    // store does not hold, for a value of another type than the default's, and for a number that is not
    // finite.
    bool setValue(const Tweak& tweak, TweakValue value);
    // Back to the default.
    void reset(const Tweak& tweak);
    void resetAll();

    // Calls the binding with the current value at once and again after every change of the tweak.
    BindingId bind(const Tweak& tweak, Binding binding);
    void unbind(BindingId id);

    // The file's text for changed values (by position in `tweaks`), and back; a value that cannot be read
    // is skipped and named in `problems`.
    static std::string encode(const std::vector<Tweak>& tweaks,
                              const std::map<std::size_t, TweakValue>& changed);
    static std::map<std::size_t, TweakValue> decode(const std::vector<Tweak>& tweaks, const std::string& text,
                                                    std::vector<std::string>& problems);

private:
    const Tweak* find(const Tweak& tweak) const;
    void load();
    void save() const;
    void notify(const Tweak& tweak);

    std::string name_;
    std::vector<Tweak> tweaks_;
    Options options_;
    // Changed values by position in tweaks_.
    std::map<std::size_t, TweakValue> changed_;
    struct Bound {
        std::size_t tweak;
        std::shared_ptr<Binding> binding;
    };
    std::map<BindingId, Bound> bindings_;
    BindingId nextBinding_ = 1;
    // An unreadable file that could not be kept aside is never saved over.
    bool neverSave_ = false;
};

} // namespace sdk
