#pragma once

namespace tessaline {

// A rectangle in window pixels.
struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelRect&) const = default;
};

}  // namespace tessaline
