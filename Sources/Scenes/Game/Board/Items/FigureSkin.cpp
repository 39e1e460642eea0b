/*
 * Lookups that start from a figure's id or a skin: the id gives the skin, and the skin gives its
 * strings and its colour. Reading a raw value back goes through rawValue itself, so the two
 * directions cannot disagree.
 */
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"

namespace pellwyn {

FigureSkin skin(Figure::ID id) {
    switch (id) {
    case Figure::ID::orange:
        return FigureSkin::orange;
    case Figure::ID::blue:
        return FigureSkin::blue;
    case Figure::ID::violet:
        return FigureSkin::violet;
    }
    // Reached only by a value that no case names; the lookups below fall back to orange in the
    // same way.
    return FigureSkin::orange;
}

std::string_view rawValue(FigureSkin skin) {
    switch (skin) {
    case FigureSkin::orange:
        return "orange";
    case FigureSkin::blue:
        return "blue";
    case FigureSkin::violet:
        return "violet";
    }
    return "orange";
}

std::optional<FigureSkin> figureSkinFromRawValue(std::string_view raw) {
    // A new skin must be added to this list by hand, or its raw value would read back as nothing.
    // The comparison is case-sensitive: "blue" gives the blue skin, "Blue" gives none.
    for (const auto candidate : {FigureSkin::orange, FigureSkin::blue, FigureSkin::violet}) {
        if (rawValue(candidate) == raw) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string_view imageName(FigureSkin skin) {
    switch (skin) {
    case FigureSkin::orange:
        return "orange_figure";
    case FigureSkin::blue:
        return "blue_figure";
    case FigureSkin::violet:
        return "violet_figure";
    }
    return "orange_figure";
}

std::string_view finishImageName(FigureSkin skin) {
    switch (skin) {
    case FigureSkin::orange:
        return "orange_finish";
    case FigureSkin::blue:
        return "blue_finish";
    case FigureSkin::violet:
        return "violet_finish";
    }
    return "orange_finish";
}

ui::Color color(FigureSkin skin) {
    switch (skin) {
    case FigureSkin::orange:
        return ui::Color::rgb255(242, 106, 69);
    case FigureSkin::blue:
        return ui::Color::rgb255(12, 118, 116);
    case FigureSkin::violet:
        return ui::Color::rgb255(131, 114, 191);
    }
    return ui::Color::rgb255(242, 106, 69);
}

} // namespace pellwyn
