#include "ui/platform/panel_3d.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "shell/text_wrap.h"
#include "ui/platform/bevel.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

Panel3D::Panel3D(QWidget* parent) : QWidget(parent) {}

void Panel3D::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel3D::SetBackColor(const QColor& colour) {
    back_color_ = colour;
    update();
}

void Panel3D::SetForeColor(const QColor& colour) {
    fore_color_ = colour;
    update();
}

void Panel3D::SetBevelWidth(int width) {
    bevel_width_ = width < 0 ? 0 : width;
    update();
}

void Panel3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_color_);
    DrawBevel(painter, rect(), bevel_width_, kBevelLight, kBevelDark);
    if (hasFocus()) {
        painter.setPen(QPen(fore_color_, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(bevel_width_ + 1, bevel_width_ + 1, -bevel_width_ - 2,
                                         -bevel_width_ - 2));
    }
    if (caption_.isEmpty()) {
        return;
    }
    const std::string text = FromQString(caption_);
    const QtTextMeasure measure(font());
    const auto lines = WrapText(text, width() - 2 * bevel_width_ - 2, measure);
    // The lines are spaced by the font's unrounded metrics and drawn unclipped, so that at
    // any scale a descender drawn at the screen's resolution keeps the whole of its glyph.
    const QFontMetricsF metrics(font(), this);
    const qreal line_height = metrics.height();
    qreal y = (height() - line_height * static_cast<qreal>(lines.size())) / 2;
    painter.setPen(fore_color_);
    // The lines break where the single-byte copy breaks, whose characters stand one for one
    // for the caption's own; each line shows the caption's characters, so a mark the copy
    // cannot hold still shows.
    for (const WrappedLine& line : lines) {
        const QString line_text =
            caption_.mid(static_cast<qsizetype>(line.Start), static_cast<qsizetype>(line.Length));
        painter.drawText(QRectF(0, y, width(), line_height),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, line_text.trimmed());
        y += line_height;
    }
}

void Panel3D::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

void Panel3D::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
    }
}

void Panel3D::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit Clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tessaline
