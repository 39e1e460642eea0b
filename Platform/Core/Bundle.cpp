/*
 * Walks the resources folder once, when a bundle is built, and keeps a map from file name to full
 * path. Lookups without a subdirectory and folder listings are answered from that map, so they
 * don't see files added later; a lookup with a subdirectory asks the disk instead. A missing
 * folder is reported and leaves a usable bundle with an empty map.
 */
#include "Platform/Core/Bundle.hpp"

#include "BuildInfo.hpp"
#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>

namespace platform {

Bundle::Bundle(std::filesystem::path resourcesRoot) : root_(std::move(resourcesRoot)) {
    std::error_code error;
    if (!std::filesystem::is_directory(root_, error)) {
        Diagnostics::report("resources folder missing", root_.string());
        return;
    }
    // The index is built once; sorted traversal makes "first one wins" the same on every machine.
    std::vector<std::filesystem::path> files;
    // Errors end the walk instead of throwing, and the files gathered so far are still indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // With a/x.png and b/x.png, emplace keeps the first, so a plain lookup of x.png gives the
        // one in a.
        index_.emplace(file.filename().string(), file);
    }
}

std::optional<std::string> Bundle::problem() const {
    std::error_code error;
    if (!std::filesystem::is_directory(root_, error)) {
        return "the resources folder " + root_.string() + " is missing";
    }
    if (index_.empty()) {
        return "the resources folder " + root_.string() + " is empty";
    }
    return std::nullopt;
}

std::filesystem::path Bundle::locateResources() {
    std::error_code error;
    // On Linux this link points to the running executable, so the result doesn't depend on the
    // working directory.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto beside = executable.parent_path() / "Resources";
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return build::sourceResourcesPath;
}

const Bundle& Bundle::main() {
    static const Bundle bundle(locateResources());
    return bundle;
}

std::optional<std::filesystem::path> Bundle::path(const std::string& name, const std::string& extension,
                                                  const std::string& subdirectory) const {
    const std::string fileName = extension.empty() ? name : name + "." + extension;
    // The name must be a single path component; folders can be given only through the
    // subdirectory.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        return std::nullopt;
    }
    if (!subdirectory.empty()) {
        // Joining an absolute subdirectory drops the root, which the check below also catches.
        // With root /r and subdirectory "../x", the relative path starts with ".." and is refused.
        const auto candidate = root_ / subdirectory / fileName;
        // Names never climb out of the bundle.
        const auto relative = candidate.lexically_normal().lexically_relative(root_);
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;
        }
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
        return std::nullopt;
    }
    auto found = index_.find(fileName);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::filesystem::path> Bundle::paths(const std::string& extension,
                                                 const std::string& subdirectory) const {
    std::vector<std::filesystem::path> result;
    const auto folder = (root_ / subdirectory).lexically_normal();
    for (const auto& [name, file] : index_) {
        // Only files directly in the folder match, not those in deeper ones. The map's order gives
        // the sorting by name.
        if (file.parent_path() == folder && file.extension() == "." + extension) {
            result.push_back(file);
        }
    }
    return result;
}

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
    if (key == "CFBundleShortVersionString") {
        return build::shortVersion;
    }
    if (key == "CFBundleVersion") {
        return build::buildNumber;
    }
    if (key == "CFBundleName") {
        return build::bundleName;
    }
    if (key == "CFBundleDisplayName") {
        return build::displayName;
    }
    return std::nullopt;
}

} // namespace platform
