/*
 * Joins a screen style to Qt's measures: widths are taken at kTextBoxFontSize but the line height
 * at kLineHeightPoints, so the two do not follow one size.
 */
#include "ui/platform/text_box_font.h"

#include "lesson/screen_layout.h"

namespace tessaline {

QFont TextBoxFont(const FontMapper& fonts, const TextStyle& style, int points) {
    return fonts.Font(style.FontName, points, style.FontBold);
}

int ScreenLineHeight(const FontMapper& fonts, const TextStyle& style) {
    return LineHeightOf(TextBoxFont(fonts, style, kLineHeightPoints));
}

QtTextBoxFont::QtTextBoxFont(const FontMapper& fonts, const TextStyle& style)
    : measure_(TextBoxFont(fonts, style, kTextBoxFontSize)),
      line_height_(ScreenLineHeight(fonts, style)) {}

}  // namespace tessaline
