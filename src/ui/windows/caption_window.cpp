/*
 * Shows a short caption in a frameless strip that vanishes at the first sign of the learner.
 * ShowCaption sets the text and a flag, and the event handlers dismiss the strip through
 * HideCaption, which clears the flag. Showing it again is left to the owner.
 */
#include "ui/windows/caption_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace tessaline {
namespace {

constexpr int kScreenWidth = 640;

}  // namespace

CaptionWindow::CaptionWindow(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmCaption"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Without tracking, Qt reports mouse moves just while a button is held down.
    setMouseTracking(true);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int caption_height = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a border of 1, a frame of 4 and a title bar of 20, the strip is 630 wide and 18 high.
    setFixedSize(kScreenWidth - 2 * border - 2 * frame, caption_height - 2 * border);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    setAutoFillBackground(true);
    label_->setObjectName(QStringLiteral("labCaption"));
    label_->setMouseTracking(true);
    // Moves over the text go through to the strip, whose handler hides it.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->move(4, 1);
}

void CaptionWindow::ShowCaption(const QString& caption) {
    label_->setText(caption);
    label_->adjustSize();
    caption_shown_ = true;
    show();
}

void CaptionWindow::HideCaption() {
    // Cleared before hide(), so a handler called meanwhile finds nothing left to dismiss.
    caption_shown_ = false;
    hide();
}

void CaptionWindow::mouseMoveEvent(QMouseEvent*) {
    HideCaption();
}

void CaptionWindow::keyPressEvent(QKeyEvent* event) {
    // Alt+Space opens a window's system menu.
    if (event->key() == Qt::Key_Space && event->modifiers().testFlag(Qt::AltModifier) &&
        caption_shown_) {
        HideCaption();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CaptionWindow::closeEvent(QCloseEvent* event) {
    // A close from the system only hides the strip: its owner shows it again when it likes.
    event->ignore();
    if (caption_shown_) {
        HideCaption();
    }
}

void CaptionWindow::changeEvent(QEvent* event) {
    // Covers minimising and other changes of window state.
    if (event->type() == QEvent::WindowStateChange && caption_shown_) {
        HideCaption();
    }
    QWidget::changeEvent(event);
}

}  // namespace tessaline
