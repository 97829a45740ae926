/*
 * Prints text into a box whose image persists. Print starts at next_line_top_ and stores where it
 * ended, so a later text follows below; Grow lengthens the box and prints the same way. The plain
 * words gather in spoken_ for screen readers.
 */
#include "ui/windows/text_box.h"

#include <QPainter>

#include "ui/platform/bevel.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

// Growing takes the border's bottom away by copying the strip below the top bevel over it.
constexpr int kStripTop = 4;
constexpr int kStripHeight = 7;
constexpr int kBottomStripFromEnd = 5;

}  // namespace

TextBox::TextBox(int index, const PixelRect& area, const TextBoxLook& look, QWidget* parent)
    : TextSurface(parent),
      index_(index),
      look_(look),
      painter_(look.Font, look.LineHeight, look.DisplayColours) {
    setObjectName(QStringLiteral("picTextbox"));
    setProperty("index", index);
    // Clicks pass through the box to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetBackground(look.Background, look.BackgroundPicture);
    move(area.Left, area.Top);
    Resize(area.Width, area.Height);
    DrawBorder();
}

void TextBox::Print(const MarkedText& text) {
    QPainter painter(&Drawing());
    next_line_top_ = painter_.Print(painter, text, painter_.Wrap(text, TextBoxWrapWidth(width())),
                                    kTextBoxTextLeft, next_line_top_, look_.TextColour);
    update();
    AddSpokenText(text);
}

void TextBox::AddSpokenText(const MarkedText& text) {
    const QString words = ToQStringLines(text.Text).trimmed();
    if (words.isEmpty()) {
        return;
    }
    spoken_ += spoken_.isEmpty() ? words : QLatin1Char('\n') + words;
    setAccessibleName(spoken_);
}

void TextBox::Grow(int height, const MarkedText& text) {
    {
        // The image counts device pixels: at ratio 2, a box 200 wide gives a strip from (0, 8),
        // 398 x 14.
        const qreal ratio = Drawing().devicePixelRatio();
        QImage strip = Drawing().copy(
            QRectF(0, kStripTop * ratio, (width() - 1) * ratio, kStripHeight * ratio).toRect());
        strip.setDevicePixelRatio(ratio);
        QPainter painter(&Drawing());
        // This has to precede Resize, as height() must still be the old one: in a box 100 high the
        // strip starts at row 95.
        painter.drawImage(QPoint(0, this->height() - kBottomStripFromEnd), strip);
    }
    Resize(width(), height);
    DrawBorder();
    Print(text);
}

void TextBox::DrawBorder() {
    QPainter painter(&Drawing());
    DrawRaisedBorder(painter, size(), look_.LightShade, look_.DarkShade);
    update();
}

}  // namespace tessaline
