#pragma once

#include <QImage>
#include <string_view>

#include "lesson/lesson_engine.h"
#include "shell/course_directory.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/program_window.h"

class QPushButton;

namespace tessaline {

// The front screen "frmFront": the first window of the program, a 640 x 480 picture window
// that shows the loading picture while the lesson engine starts up, then the copyright
// picture and its OK button "Command1". Its own keys do nothing; closing it ends the program.
class FrontWindow : public ProgramWindow {
    Q_OBJECT

  public:
    // display_colours_override is 0 to ask the display, or the colours to play as on.
    // The engine is read for the course's file stub once it has started.
    FrontWindow(const LessonEngine& engine, const CourseDirectory& course, const FontMapper& fonts,
                int display_colours_override, Dialogs& dialogs, QWidget* parent = nullptr);

    // Loads the front screen: counts the display's colours, sizes and places the window,
    // has the lesson engine started, shows the loading picture, the window and its icon, has
    // the hidden windows loaded, then shows the copyright picture and the OK button.
    void Load();

    // The window picture; null when its file is missing or cannot be read.
    const QImage& Picture() const { return picture_; }

  signals:
    // Sent before anything shows: the receiver starts the lesson engine for a display of
    // that many colours.
    void StartUpRequested(int display_colours);
    // Sent while the loading picture shows, once the lesson engine has started: the logon
    // and course map windows are loaded here without being shown.
    void LoadHiddenWindows();
    // The learner pressed OK; what follows (the logon) is the receiver's.
    void OkPressed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The picture file is located with FilePath, which reports a missing one; the window
    // then shows its plain background.
    void SetPicture(std::string_view name);
    void SetIcon();

    const LessonEngine& engine_;
    const CourseDirectory& course_;
    int display_colours_override_;
    QImage picture_;
    QPushButton* ok_button_;
};

}  // namespace tessaline
