#pragma once

#include <cstdint>
#include <string>

namespace tessaline {

// Colours are the RGB long of the course files: red in the low byte.
using RgbColour = std::uint32_t;

constexpr RgbColour Rgb(int red, int green, int blue) {
    return static_cast<RgbColour>(red & 0xFF) | (static_cast<RgbColour>(green & 0xFF) << 8) |
           (static_cast<RgbColour>(blue & 0xFF) << 16);
}

enum class ScreenKind { Conceptual, Simulation };

// The look of the text boxes that lessons draw.
struct TextStyle {
    std::string FontName = "XQNFONT";
    std::int16_t FontSize = 14;
    bool FontBold = false;
    RgbColour ForeColor = 0;
    RgbColour BackColor = 0xC0C0C0;
    RgbColour LightShade = 0xFFFFFF;  // top and left edge of a raised box
    RgbColour DarkShade = 0x808080;   // bottom and right edge
    std::string Backdrop = "backdrop.bmp";
    ScreenKind Kind = ScreenKind::Conceptual;

    bool operator==(const TextStyle&) const = default;
};

// Sets every field of the style to the built-in defaults.
void InitialiseStyles(TextStyle& default_style);
// Copies the default style field by field into the current one.
void CopyDefaultStyle(const TextStyle& default_style, TextStyle& current_style);

}  // namespace tessaline
