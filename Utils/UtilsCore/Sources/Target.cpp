/*
 * Turns a bundle's information keys into an immutable Target. Both public constructors pass a
 * lookup to read, which gathers the four texts and builds the object through the private
 * constructor.
 */
#include "Utils/UtilsCore/Sources/Target.hpp"

namespace pellwyn {

Target::Target(const platform::Bundle& bundle)
    : Target(read([&bundle](const std::string& key) { return bundle.infoValue(key); })) {}

Target::Target(const InfoLookup& info) : Target(read(info)) {}

Target::Target(std::string name, std::string displayName, std::string version, std::string build)
    : version(std::move(version)), build(std::move(build)), name(std::move(name)),
      displayName(std::move(displayName)) {}

Target Target::read(const InfoLookup& info) {
    // Read in the order name, display name, version, build.
    std::string name = info("CFBundleName").value_or("");
    // Needs the name already read and not yet moved from. Only an absent key falls back to it; an
    // empty display name stays empty.
    std::string displayName = info("CFBundleDisplayName").value_or(name);
    std::string version = info("CFBundleShortVersionString").value_or("");
    std::string build = info("CFBundleVersion").value_or("");
    return Target(std::move(name), std::move(displayName), std::move(version), std::move(build));
}

Target Target::main() {
    return Target(platform::Bundle::main());
}

} // namespace pellwyn
