/*
 * Shows a picture as a button and reports mouse, keyboard and screen reader presses through the
 * same signals: MouseDown, MouseUp, then Clicked. key_down_ holds the key that began a press, 0
 * when none, and links the key and focus handlers. A press given up, by releasing the mouse
 * outside or losing the focus with the key down, ends in MouseUp without Clicked.
 */
#include "ui/platform/image_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/platform/accessible.h"

namespace tessaline {
namespace {

bool PressesButton(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
    SetAccessibleRole(*this, QAccessible::Button);
}

void ImageButton::Press() {
    if (!isEnabled()) {
        return;
    }
    emit MouseDown();
    emit MouseUp();
    emit Clicked();
}

void ImageButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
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

void ImageButton::keyPressEvent(QKeyEvent* event) {
    // Enter on the keypad carries KeypadModifier, so that one is ignored.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!PressesButton(event->key()) || !plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeat, or a second pressing key while one is held, starts no new press.
    if (key_down_ == 0 && !event->isAutoRepeat()) {
        key_down_ = event->key();
        emit MouseDown();
    }
}

void ImageButton::keyReleaseEvent(QKeyEvent* event) {
    if (key_down_ == 0 || event->key() != key_down_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat()) {
        return;
    }
    // Cleared before the signals, so that a handler that moves the focus does not make
    // focusOutEvent send a second MouseUp.
    key_down_ = 0;
    emit MouseUp();
    emit Clicked();
}

void ImageButton::focusOutEvent(QFocusEvent* event) {
    if (key_down_ != 0) {
        key_down_ = 0;
        emit MouseUp();
    }
    QWidget::focusOutEvent(event);
}

}  // namespace tessaline
