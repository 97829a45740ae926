/*
 * Measures text with Qt's font metrics; TextWidth converts the Windows-1252 bytes first, so widths
 * are those of the characters.
 */
#include "ui/platform/qt_text_measure.h"

#include "ui/platform/text_conversion.h"

namespace tessaline {

int LineHeightOf(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("AgT")).height();
}

int QtTextMeasure::TextWidth(std::string_view cp1252) const {
    return metrics_.horizontalAdvance(ToQString(cp1252));
}

}  // namespace tessaline
