#pragma once

#include <QFont>
#include <QFontMetrics>

#include "shell/text_wrap.h"

namespace tessaline {

// The height of one printed line of text in the font, measured on "AgT".
int LineHeightOf(const QFont& font);

// Measures text in one font, for wrapping text as a multi-line text field of that font would.
class QtTextMeasure : public TextMeasure {
  public:
    explicit QtTextMeasure(const QFont& font) : metrics_(font) {}
    int TextWidth(std::string_view cp1252) const override;

  private:
    QFontMetrics metrics_;
};

}  // namespace tessaline
