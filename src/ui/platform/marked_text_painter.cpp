/*
 * Wraps marked text and paints it run by run. The lines from Wrap go to Print with the same text,
 * because the runs are cut out of it by position.
 */
#include "ui/platform/marked_text_painter.h"

#include <QFontMetrics>

#include "ui/platform/qt_text_measure.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

MarkedTextPainter::MarkedTextPainter(const QFont& font, int line_height, int display_colours)
    : font_(font), line_height_(line_height), display_colours_(display_colours) {}

std::vector<WrappedLine> MarkedTextPainter::Wrap(const MarkedText& text, int width) const {
    return WrapText(text.Text, width, QtTextMeasure(font_));
}

int MarkedTextPainter::Print(QPainter& painter, const MarkedText& text,
                             const std::vector<WrappedLine>& lines, int x, int y,
                             const QColor& starting_colour) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int ascent = QFontMetrics(font_).ascent();
    for (const std::vector<TextRun>& line : MarkLines(text, lines, display_colours_)) {
        qreal run_x = x;
        for (const TextRun& run : line) {
            QFont font = font_;
            // Each run starts from a fresh copy of the font, so one run's underlining does not
            // carry over to the next.
            font.setUnderline(run.Underline);
            painter.setFont(font);
            painter.setPen(run.Colour ? ToQColor(*run.Colour) : starting_colour);
            const QString piece =
                ToQString(std::string_view(text.Text).substr(run.Start, run.Length));
            // drawText takes the baseline, so the ascent is added to the line's top: y 10 with
            // ascent 12 draws at 22.
            painter.drawText(QPointF(run_x, y + ascent), piece);
            // The fractional advance is kept, so rounding errors do not add up along a line.
            run_x += QFontMetricsF(font).horizontalAdvance(piece);
        }
        y += line_height_;
    }
    painter.restore();
    return y;
}

}  // namespace tessaline
