/*
 * Paints a push button from the pressed, enabled and focus states that QAbstractButton keeps, with
 * setters that store a value and schedule a repaint.
 */
#include "ui/platform/button_3d.h"

#include <QPainter>

#include "ui/platform/bevel.h"

namespace tessaline {

Button3D::Button3D(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void Button3D::SetBackColor(const QColor& colour) {
    back_color_ = colour;
    update();
}

void Button3D::SetForeColor(const QColor& colour) {
    fore_color_ = colour;
    update();
}

void Button3D::SetBevelWidth(int width) {
    // A negative width counts as 0, which leaves the bevel without rings.
    bevel_width_ = width < 0 ? 0 : width;
    update();
}

void Button3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_color_);
    // A black outline frames the button; the bevel lies inside it.
    painter.setPen(Qt::black);
    // With a one-pixel pen drawRect reaches one pixel past the width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect face = rect().adjusted(1, 1, -1, -1);
    if (isDown()) {
        DrawBevel(painter, face, bevel_width_, kBevelDark, back_color_);
    } else {
        DrawBevel(painter, face, bevel_width_, kBevelLight, kBevelDark);
    }
    const int shift = isDown() ? 1 : 0;
    const QRect caption_area = face.translated(shift, shift);
    painter.setPen(isEnabled() ? fore_color_ : kBevelDark);
    painter.drawText(caption_area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        painter.setPen(QPen(fore_color_, 1, Qt::DotLine));
        // For a bevel of 2 the dotted line lies 3 pixels inside the face; right and bottom are
        // moved by 4 because of drawRect's extra pixel.
        painter.drawRect(face.adjusted(bevel_width_ + 1, bevel_width_ + 1, -bevel_width_ - 2,
                                       -bevel_width_ - 2));
    }
}

}  // namespace tessaline
