#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "course_data/unit_files.h"
#include "lesson/button_layout.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/picture_strip.h"
#include "ui/windows/lesson_window.h"

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace tessaline {

class ImageButton;
class Panel3D;

// The pictures of one aims or summary page, as read for the display.
struct NotesPageImages {
    QImage Backdrop;
    QImage ButtonStrip;  // the lesson window's buttons
    QImage Page;         // the page picture under the heading
    QImage UnfoldStrip;  // the unfold button, released and pressed
    QImage CloseStrip;   // the body panel's close button
    QImage TextHolder;   // behind the body text
};

// The aims and summary window "frmSummary": on the lesson backdrop the page picture
// "picAimSum" with the heading "labAimSum" and the unfold button "picEraseShowButton", the
// body panel "picSumScroll" (hidden until the unfold button is clicked; its close button
// "xqnClose" folds it again) with the body in the scrolling viewer "picTextViewer", and the
// lesson window's buttons, Footnote and Review disabled. Its clicks and keys are signals for
// the lesson commands; while the body shows, the scrolling keys move it. Closing the window
// ends the program.
class NotesPage : public LessonBackdropWindow {
    Q_OBJECT

  public:
    NotesPage(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent = nullptr);

    void Fill(const UnitNotes& notes, const QString& caption, const NotesPageImages& images);

    QScrollBar* ScrollBar() const;
    bool BodyShown() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ImageButton* AddButton(LessonButton button);
    // A picture button of two looks, each a cell of its strip.
    ImageButton* AddStripButton(QWidget* parent, const char* name, const QRect& place,
                                const PictureStrip& strip, int released, int pressed);
    void Unfold();
    void Fold();

    int line_height_;
    PictureStrip strip_;
    PictureStrip unfold_strip_;
    PictureStrip close_strip_;
    QLabel* page_;
    QLabel* heading_;
    ImageButton* unfold_;
    Panel3D* body_panel_;
    QPlainTextEdit* body_;
    ImageButton* close_;
};

}  // namespace tessaline
