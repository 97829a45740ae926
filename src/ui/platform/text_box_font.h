#pragma once

#include <QFont>

#include "shell/text_style.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/qt_text_measure.h"

namespace tessaline {

// Text boxes, notes and the task box print one line per the height of a line of 11-point
// text in the screen style's font.
inline constexpr int kLineHeightPoints = 11;

// The font a screen's text boxes print in: the style's font and boldness at that size.
QFont TextBoxFont(const FontMapper& fonts, const TextStyle& style, int points);

// The height of one line of a screen in that style.
int ScreenLineHeight(const FontMapper& fonts, const TextStyle& style);

// The text boxes' font as playback prints them from the screen's first box on, and the
// height of their lines, as the author's tools measure the words of a screen's boxes.
class QtTextBoxFont {
  public:
    QtTextBoxFont(const FontMapper& fonts, const TextStyle& style);

    const TextMeasure& Measure() const { return measure_; }
    int LineHeight() const { return line_height_; }

  private:
    QtTextMeasure measure_;
    int line_height_;
};

}  // namespace tessaline
