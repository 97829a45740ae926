#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "lesson/button_layout.h"
#include "lesson/unit_files.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/picture_strip.h"
#include "ui/platform/program_window.h"

class QLabel;
class QPlainTextEdit;

namespace tessaline {

class ImageButton;

// The page of a unit's aims (before screen 1) or summary (after its last screen), a plain
// stand-in "frmSummary" until the aims and summary window is built: the heading, the body
// and the lesson window's Exit and Continue buttons on the lesson backdrop. Its clicks and
// keys are signals for the lesson commands; closing it ends the program.
class NotesPage : public ProgramWindow {
    Q_OBJECT

  public:
    NotesPage(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent = nullptr);

    void Fill(const UnitNotes& notes, const QString& caption, const QImage& backdrop,
              const QImage& strip);

  signals:
    void ButtonClicked(LessonButton button);
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    ImageButton* AddButton(LessonButton button, const char* name);

    QImage backdrop_;
    PictureStrip strip_;
    QLabel* heading_;
    QPlainTextEdit* body_;
    ImageButton* exit_;
    ImageButton* continue_;
};

}  // namespace tessaline
