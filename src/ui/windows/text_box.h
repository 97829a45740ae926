#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "lesson/lesson_view.h"
#include "lesson/screen_layout.h"
#include "ui/platform/marked_text_painter.h"
#include "ui/platform/text_surface.h"

namespace tessaline {

// How the text boxes of a screen look.
struct TextBoxLook {
    QFont Font;
    int LineHeight = 0;
    int DisplayColours = 0;
    QColor TextColour;
    QColor LightShade;
    QColor DarkShade;
    QColor Background;
    QImage BackgroundPicture;  // null for a plain background
};

// Text box i of a screen, "picTextbox" with the property "index" = i: a raised box whose
// words are wrapped at its width and printed in their colours; a growing chain continues it
// downwards. A screen reader hears the words printed so far, without their attribute codes.
class TextBox : public TextSurface {
    Q_OBJECT

  public:
    TextBox(int index, const PixelRect& area, const TextBoxLook& look, QWidget* parent);

    int Index() const { return index_; }
    // Prints the text below the text already printed.
    void Print(const MarkedText& text);
    // The chain grows: the bottom border goes, the box becomes `height` high with a new
    // border, and the text continues below the text already printed.
    void Grow(int height, const MarkedText& text);

  private:
    void DrawBorder();
    void AddSpokenText(const MarkedText& text);

    int index_;
    TextBoxLook look_;
    MarkedTextPainter painter_;
    int next_line_top_ = kTextBoxTextTop;
    QString spoken_;
};

}  // namespace tessaline
