#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessaline {

// The width in pixels that a Windows-1252 text takes in one font. The user interface
// measures with the real font; tests use a fixed width per character.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int TextWidth(std::string_view cp1252) const = 0;
};

// One line that wrapping made: the position (from 0) of its first character and its length.
// The length counts the blanks that end a line broken at a blank, but not a line break.
struct WrappedLine {
    std::size_t Start = 0;
    std::size_t Length = 0;

    bool operator==(const WrappedLine&) const = default;
};

// The lines a multi-line text field of the given width makes of the text: CR LF, a lone CR
// and a lone LF end a line; a line takes as many blank-separated words as fit in the width,
// the blanks after its last word staying on it; a word wider than the width is broken after
// its last character that fits (at least one character per line). An empty text, and a text
// that ends in a line break, end with an empty line, so there is always at least one line.
// Every measurement and every print of wrapped text uses this one rule.
std::vector<WrappedLine> WrapText(std::string_view text, int width, const TextMeasure& measure);

}  // namespace tessaline
