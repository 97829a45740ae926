#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialogs.h"
#include "shell/load_error.h"
#include "shell/text_style.h"
#include "shell/text_wrap.h"

namespace tessaline {

// Text boxes, task texts and feedback texts may carry attribute codes: the attribute
// character of the settings followed by one letter of this table. Upper case switches an
// attribute on, lower case off; a code is its position in the table, from 1.
inline constexpr std::string_view AttributeLetters = "HhRrGgCcWwBbYyZzUu";
// At most this many codes are taken from one text; later attribute characters stay as text.
inline constexpr int kMaxAttributes = 200;

struct Attribute {
    int Code = 0;              // 1 .. 18
    std::size_t Position = 0;  // from 1, in the text without its codes
};

// A text with its attribute codes taken out.
struct MarkedText {
    std::string Text;
    std::vector<Attribute> Attributes;  // in text order
};

// Takes every attribute code out of the text. An attribute character followed by no letter
// of the table (or ending the text) is course data the learner cannot repair: the fatal
// error "Invalid attribute: " ... whoever the caller is.
struct ParsedMarkup {
    MarkedText Marked;
    std::optional<LoadError> Error;
    std::size_t ErrorAt = 0;  // with an error: where its attribute character is in the text
};
ParsedMarkup ParseAttributes(std::string_view text, char marker);

// A piece of one printed line in one look. No colour is the colour the surface had when
// printing began.
struct TextRun {
    std::size_t Start = 0;  // from 0, in MarkedText::Text
    std::size_t Length = 0;
    std::optional<RgbColour> Colour;
    bool Underline = false;

    bool operator==(const TextRun&) const = default;
};

// The runs of each wrapped line of the text, in the looks its codes give: a colour code
// holds until the next one, across lines; several codes at one place apply in turn; a code at
// the first character of a line that follows is applied at the end of the line before.
// Code Z is yellow on a display of 16 colours or fewer, else red.
std::vector<std::vector<TextRun>> MarkLines(const MarkedText& text,
                                            const std::vector<WrappedLine>& lines,
                                            int display_colours);

// The whole text as runs in the looks its codes give, unwrapped: each run as long as its look
// lasts, none empty.
std::vector<TextRun> MarkRuns(const MarkedText& text, int display_colours);

}  // namespace tessaline
