/*
 * Keeps a drawing in an image and copies it to the widget at each paint, so nothing is redrawn on
 * exposure.
 */
#include "ui/platform/text_surface.h"

#include <QPainter>

#include "ui/platform/accessible.h"

namespace tessaline {

TextSurface::TextSurface(QWidget* parent) : QWidget(parent) {
    // Qt then erases nothing before paintEvent, so the drawing has to cover the widget; Resize
    // gives both one size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAccessibleRole(*this, QAccessible::StaticText);
}

void TextSurface::SetBackground(const QColor& colour, const QImage& picture) {
    background_ = colour;
    background_picture_ = picture;
}

void TextSurface::Resize(int width, int height) {
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5, 200 by 100 window pixels make an image of 300 by 150.
    QImage image(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // After a change of ratio the old drawing is dropped, and its words have to be printed again.
    const bool keep = !drawing_.isNull() && drawing_.devicePixelRatio() == ratio;
    PaintBackground(image);
    if (keep) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), drawing_);
    }
    drawing_ = image;
    resize(width, height);
    update();
}

void TextSurface::ClearDrawing() {
    PaintBackground(drawing_);
    update();
}

void TextSurface::PaintBackground(QImage& image) const {
    // ClearDrawing gets here with a null image when no Resize has come before it.
    if (image.isNull()) {
        return;
    }
    QPainter painter(&image);
    painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), background_);
    if (!background_picture_.isNull()) {
        // Pictures are scaled by whole pixels, as every picture of the program is.
        painter.drawImage(QPoint(0, 0), background_picture_);
    }
}

void TextSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), drawing_);
}

}  // namespace tessaline
