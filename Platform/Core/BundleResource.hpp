// A bundle file named in code, as the generated asset accessors name them: its name, extension and
// folder; the kind keeps an image from going where a sound is expected.
#pragma once

#include "Platform/Core/Bundle.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ResourceKind { image, sound, animation, board };

template <ResourceKind Kind>
struct BundleResource {
    std::string_view name;
    std::string_view extension;
    // Relative to the bundle's root.
    std::string_view subdirectory;

    bool operator==(const BundleResource&) const = default;

    // The file in the bundle; none when the bundle lacks it.
    std::optional<std::filesystem::path> path(const Bundle& bundle = Bundle::main()) const {
        return bundle.path(std::string(name), std::string(extension), std::string(subdirectory));
    }
};

using ImageResource = BundleResource<ResourceKind::image>;
using SoundResource = BundleResource<ResourceKind::sound>;
using AnimationResource = BundleResource<ResourceKind::animation>;
using BoardResource = BundleResource<ResourceKind::board>;

} // namespace platform
