#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "course_data/markup.h"
#include "ui/platform/marked_text_painter.h"
#include "ui/platform/text_surface.h"

namespace tessaline {

// How the task box looks on the display the course plays on: its words' font and line
// height, its background colour and texture (none on 16 colours), the heading picture and
// the icon, and the colour of its frame's shadow.
struct TaskBoxLook {
    QFont Font;
    int LineHeight = 0;
    int DisplayColours = 0;
    QColor Background;
    QImage Texture;
    QImage Heading;
    QImage Icon;
    QColor Shadow;
};

// The frame's shadow colour: dark grey where the display has it, black below 256 colours.
QColor TaskFrameShadow(int display_colours);

// The task box "picTask" of the simulation window: a panel whose drawing persists, with the
// heading picture, the icon, the task's words in white with their colours and underlining,
// and a raised frame around an engraved rectangle.
class TaskBox : public TextSurface {
    Q_OBJECT

  public:
    explicit TaskBox(QWidget* parent);

    void SetLook(const TaskBoxLook& look);
    // Lays the box out for the text at (left, top), `width` wide and as high as its lines
    // need, draws it on an empty box and shows it in front of the window's other controls.
    // Every task starts in white without underlining, whatever the last one ended with.
    void ShowTask(const MarkedText& text, int left, int top, int width);
    // Hides the box and clears its drawing, so that the next task starts on an empty box.
    void EndTask();

  private:
    TaskBoxLook look_;
    MarkedTextPainter painter_;
};

}  // namespace tessaline
