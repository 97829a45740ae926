#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <vector>

#include "course_data/markup.h"
#include "shell/text_wrap.h"
#include "ui/platform/qt_text_measure.h"

namespace tessaline {

// A marked text wrapped at a width and printed line by line in its colours and underlining,
// as text boxes, notes and task texts print it.
class MarkedTextPainter {
  public:
    // display_colours chooses the colour of code Z.
    MarkedTextPainter(const QFont& font, int line_height, int display_colours);

    // The lines the text makes at the width.
    std::vector<WrappedLine> Wrap(const MarkedText& text, int width) const;
    // Prints the lines from (x, y) on, one line height apart; runs without a colour of their
    // own take the starting colour. Returns the y below the last line.
    int Print(QPainter& painter, const MarkedText& text, const std::vector<WrappedLine>& lines,
              int x, int y, const QColor& starting_colour) const;

    int LineHeight() const { return line_height_; }

  private:
    QFont font_;
    int line_height_;
    int display_colours_;
};

}  // namespace tessaline
