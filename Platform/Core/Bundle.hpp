// The program's read-only resources (images, sounds, boards, texts...) found by name, and its info keys.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Bundle {
public:
    // A bundle over a resources folder; every file below it is found by its name and extension.
    explicit Bundle(std::filesystem::path resourcesRoot);

    // Resources/ beside the executable when present, else the source tree's Resources/ of this build.
    static std::filesystem::path locateResources();
    // The program's own bundle, located once; it never changes while the program runs.
    static const Bundle& main();

    const std::filesystem::path& resourcesRoot() const { return root_; }
    // Why nothing can be found in this bundle (its folder is missing or empty); nothing when it has files.
    std::optional<std::string> problem() const;

    // The file named `name.extension` anywhere below the root (`extension` empty: `name` as given).
    // When a subdirectory is given, only that folder (relative to the root) is searched.
    std::optional<std::filesystem::path> path(const std::string& name, const std::string& extension,
                                              const std::string& subdirectory = {}) const;
    // Every file with the extension in a folder relative to the root, sorted by name.
    std::vector<std::filesystem::path> paths(const std::string& extension,
                                             const std::string& subdirectory) const;

    // "CFBundleShortVersionString", "CFBundleVersion", "CFBundleName", "CFBundleDisplayName".
    std::optional<std::string> infoValue(const std::string& key) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path> index_;
};

} // namespace platform
