/*
 * Measures the two line heights once, at construction, as single-line sizes of "I" and "M", so
 * that Layout() and LineHeight() only read stored numbers.
 */
#include "ui/platform/question_font.h"

#include <QFontMetrics>
#include <QString>

namespace tessaline {

namespace {

int LineHeightOf(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text).height();
}

}  // namespace

QtQuestionFont::QtQuestionFont(const QFont& font)
    : measure_(font),
      line_height_(LineHeightOf(font, QStringLiteral("I"))),
      typing_line_height_(LineHeightOf(font, QStringLiteral("M"))) {}

}  // namespace tessaline
