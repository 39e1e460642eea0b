// The identity of a build (version, build number, names), read from a bundle's information keys.
#pragma once

#include "Platform/Core/Bundle.hpp"

#include <functional>
#include <optional>
#include <string>

namespace pellwyn {

class Target {
public:
    // Looks up one information key ("CFBundleVersion"...); nothing when the key is absent.
    using InfoLookup = std::function<std::optional<std::string>(const std::string& key)>;

    explicit Target(const platform::Bundle& bundle);
    explicit Target(const InfoLookup& info);

    // A new target over the program's main bundle, on every call.
    static Target main();

    // "CFBundleShortVersionString", empty when absent.
    const std::string version;
    // "CFBundleVersion", empty when absent.
    const std::string build;
    // "CFBundleName", empty when absent.
    const std::string name;
    // "CFBundleDisplayName", the name when absent.
    const std::string displayName;

private:
    Target(std::string name, std::string displayName, std::string version, std::string build);
    static Target read(const InfoLookup& info);
};

} // namespace pellwyn
