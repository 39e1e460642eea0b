// What a screen shows behind its content: an image filling the screen, a plain colour, or nothing.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/Image.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include <memory>
#include <variant>

namespace pellwyn {

struct Background {
    // Aspect-filled over the whole screen; no image shows nothing.
    struct Image {
        std::shared_ptr<const ui::Image> image;
        bool operator==(const Image&) const = default;
    };
    struct Color {
        ui::Color color;
        bool operator==(const Color&) const = default;
    };
    struct Clear {
        bool operator==(const Clear&) const = default;
    };

    std::variant<Image, Color, Clear> value = Clear{};

    static Background image(std::shared_ptr<const ui::Image> image) { return {Image{std::move(image)}}; }
    static Background color(ui::Color color) { return {Color{color}}; }
    static Background clear() { return {Clear{}}; }

    // The ground of a level for the player's progress: the pale blue colour below 0.2, the blue picture
    // from 0.2 to 0.6 (both included), the orange picture above.
    static Background forProgress(Percent progress);

    bool operator==(const Background&) const = default;
};

} // namespace pellwyn
