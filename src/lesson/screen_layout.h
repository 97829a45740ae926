#pragma once

#include <cstdint>
#include <vector>

#include "course_data/screen_model.h"
#include "shell/text_wrap.h"

namespace tessaline {

// The geometry of a screen window that playback, the windows and the course's checks share,
// in window pixels.

// The main picture area: the screen's first picture places it, and it keeps this size
// whatever the picture's; the aims and summary page's picture takes the same size.
inline constexpr int kPictureAreaWidth = 427;
inline constexpr int kPictureAreaHeight = 423;

// The left edge of the lesson window's button column.
inline constexpr int kButtonColumnLeft = 544;

// A text box's raised border: a black edge and a 3-pixel bevel on every side.
inline constexpr int kTextBoxBorder = 4;
// The insets of a text box's words from its edges, beside the border. The first line starts
// below the strip that growing copies over the bottom border, so no letter is copied with it.
inline constexpr int kTextMarginX = 6;
inline constexpr int kTextMarginY = 8;
// Where the first line of a box's text is drawn, inside the box.
inline constexpr int kTextBoxTextLeft = kTextMarginX + 3;
inline constexpr int kTextBoxTextTop = kTextMarginY + 4;
// A growing box takes this much of the height it adds for the bottom border of the box it
// extends.
inline constexpr int kGrowOverlap = 4;

// From the screen's first text box on, text boxes print at this size in points, whatever their
// style's size.
inline constexpr int kTextBoxFontSize = 11;

// A box's size from its edges, which belong to it.
int TextBoxWidth(const TextBoxSpec& box);
int TextBoxHeight(const TextBoxSpec& box);

// The width at which a box's words wrap: the box's width less the text margin on both sides
// and 8 pixels of border.
int TextBoxWrapWidth(int box_width);

// The height a box needs for `lines` lines of text: the top inset, the lines and the bottom
// border.
int TextBoxHeightFor(int lines, int line_height);

// The height of a chain that was `chain_height` high once `growing` has extended it: it grows
// by the growing box's bottom less its top, less the overlap (a growing box 50 pixels high
// adds 45). The growing box's text goes on below the chain's, on a new line.
int GrownChainHeight(int chain_height, const TextBoxSpec& growing);

// How the words printed so far fit a text box as playback prints them: a box's own words in
// it, or, once a growing box has extended a chain, the chain's words so far in the chain as
// grown so far. Lines past the height are cut off without a word.
struct TextBoxFit {
    std::int16_t Box = 0;    // the box whose words were printed last
    std::int16_t Chain = 0;  // the first box of its chain (Box itself for a box alone)
    int Lines = 0;           // the lines printed in the chain, up to the last that shows words
    int Needed = 0;          // the height those lines need
    int Height = 0;          // the chain's height
    int Bottom = 0;          // the window y of the chain's lowest edge or printed line

    bool Fits() const { return Lines == 0 || Needed <= Height; }
    bool operator==(const TextBoxFit&) const = default;
};

// Every text box and growing box of the screen in the order of their numbers, their words
// (the attribute codes taken out) wrapped at their chain's width in the text boxes' font,
// which `measure` measures, one line per `line_height`. Notes have none: a note's window
// takes the height of its words.
std::vector<TextBoxFit> FitTextBoxes(const Table<TextBoxSpec>& boxes, char marker,
                                     const TextMeasure& measure, int line_height);

}  // namespace tessaline
