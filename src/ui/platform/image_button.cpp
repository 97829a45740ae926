#include "ui/platform/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessaline {

ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {}

void ImageButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit MouseDown();
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    emit MouseUp();
    if (rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

}  // namespace tessaline
