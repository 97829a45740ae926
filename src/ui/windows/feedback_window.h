#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QString>

#include "course_data/markup.h"
#include "ui/platform/marked_text_painter.h"

class QPushButton;

namespace tessaline {

class TextSurface;

inline constexpr const char* kNoteCaption = "Note";
inline constexpr const char* kTaskFeedbackCaption = "Task Feedback";

// The small modal window "frmFeedback" that shows a note of a lesson screen (caption "Note")
// or the feedback of a task (caption "Task Feedback"): the marked text on a white surface and
// its OK button. Enter, Escape and closing the window end it as OK does.
class FeedbackWindow : public QDialog {
    Q_OBJECT

  public:
    // The text is printed in the font with the line height the text boxes use.
    FeedbackWindow(const QString& caption, const QFont& font, int line_height, int display_colours,
                   QWidget* parent = nullptr);

    // Lays the window out for the text: its top left corner at the position of the screen,
    // `width` wide, the text surface at (20, 20) as many lines high as the text needs.
    void Fill(const MarkedText& text, const QPoint& position, int width);

  private:
    MarkedTextPainter painter_;
    TextSurface* surface_;
    QPushButton* ok_button_;
};

}  // namespace tessaline
