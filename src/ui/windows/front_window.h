#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "session/course_session.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/program_window.h"

class QPushButton;

namespace tessaline {

// The front screen "frmFront": the first window of the program, a 640 x 480 picture window
// that shows the loading picture while the lesson engine starts up, then the copyright
// picture and its OK button "Command1", the default button, which has the focus: Enter and
// Space press it, and no other key does anything. Closing the window ends the program.
class FrontWindow : public ProgramWindow {
    Q_OBJECT

  public:
    // The session is the one the receiver of StartUpRequested starts; the window reads the
    // course's pictures through it from then on. `colours` is the display the course plays
    // as: 16 or 256, or 0 for the colours the window's display reports.
    FrontWindow(const std::optional<CourseSession>& session, const FontMapper& fonts, int colours,
                Dialogs& dialogs, QWidget* parent = nullptr);

    // Loads the front screen: counts the display's colours, sizes and places the window, has
    // the course's session started for them, shows the loading picture in the window; once it
    // has painted, gives the window its icon and has the hidden windows loaded, then shows the
    // copyright picture and the OK button, which takes the focus.
    void Load();

    // The window picture; null when its file is missing or cannot be read.
    const QImage& Picture() const { return picture_; }

  signals:
    // Sent before anything shows: the receiver starts the course's session for a display of
    // that many colours.
    void StartUpRequested(int display_colours);
    // Sent while the loading picture shows, once the lesson engine has started: the logon
    // and course map windows are loaded here without being shown.
    void LoadHiddenWindows();
    // The learner pressed OK: the button and the picture have gone and the hourglass shows;
    // what follows (the logon) is the receiver's.
    void OkPressed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The picture file is located with FilePath, which reports a missing one; the window
    // then shows its plain background, as it does while no session has started.
    void SetPicture(std::string CourseFiles::*picture);
    void SetIcon();

    const std::optional<CourseSession>& session_;
    int colours_;
    QImage picture_;
    QPushButton* ok_button_;
};

}  // namespace tessaline
