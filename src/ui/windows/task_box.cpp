/*
 * Draws a task into a panel whose image persists. One layout, measured with the look's font, gives
 * the box its size and places the words, pictures and frame lines. SetLook has to come before
 * ShowTask, which reads the line height, font, pictures and shadow from the stored look.
 */
#include "ui/windows/task_box.h"

#include <QPainter>

#include "simulation/task_layout.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

QColor TaskFrameShadow(int display_colours) {
    return display_colours < 256 ? QColor(Qt::black) : QColor(128, 128, 128);
}

TaskBox::TaskBox(QWidget* parent) : TextSurface(parent), painter_(QFont(), 0, 0) {
    setObjectName(QStringLiteral("picTask"));
    setAccessibleName(QStringLiteral("Task"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TaskBox::SetLook(const TaskBoxLook& look) {
    look_ = look;
    // The constructor's painter has a default font and a line height of 0, so one with the look's
    // own measures takes its place.
    painter_ = MarkedTextPainter(look.Font, look.LineHeight, look.DisplayColours);
    SetBackground(look.Background, look.Texture);
}

void TaskBox::ShowTask(const MarkedText& text, int left, int top, int width) {
    const TaskBoxLayout layout =
        LayOutTaskBox(text.Text, width, look_.LineHeight, QtTextMeasure(look_.Font));
    move(left, top);
    Resize(layout.Width, layout.Height);
    // A screen reader reads the task's words, its line breaks as blanks.
    setAccessibleDescription(ToQString(text.Text).simplified());
    ClearDrawing();
    {
        // The painter has a block of its own so that it has finished with the image before the box
        // is shown and repainted from it.
        QPainter painter(&Drawing());
        painter_.Print(painter, text, layout.Lines, layout.Text.X, layout.Text.Y, Qt::white);
        painter.drawImage(QPoint(layout.Heading.X, layout.Heading.Y), look_.Heading);
        painter.drawImage(QPoint(layout.Icon.X, layout.Icon.Y), look_.Icon);
        for (const FrameLine& line : layout.Frame) {
            painter.setPen(line.Dark ? look_.Shadow : QColor(Qt::white));
            painter.drawLine(line.From.X, line.From.Y, line.To.X, line.To.Y);
        }
    }
    show();
    raise();
    update();
}

void TaskBox::EndTask() {
    hide();
    setAccessibleDescription(QString());
    ClearDrawing();
}

}  // namespace tessaline
