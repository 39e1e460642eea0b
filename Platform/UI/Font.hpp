// A font by face name and point size; the system face is chosen by weight.
#pragma once

#include <string>

namespace ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

struct Font {
    // The system face's name; any other name is a face file such as "Montserrat-Bold".
    static constexpr const char* systemName = ".System";

    std::string name = systemName;
    double pointSize = 17;
    FontWeight weight = FontWeight::regular;

    bool operator==(const Font&) const = default;

    static Font system(double size, FontWeight weight = FontWeight::regular) {
        return {systemName, size, weight};
    }
    static Font named(std::string name, double size) { return {std::move(name), size, FontWeight::regular}; }

    bool isSystem() const { return name == systemName; }
    Font withSize(double size) const { return {name, size, weight}; }
};

} // namespace ui
