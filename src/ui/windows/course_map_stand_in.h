#pragma once

#include <QString>
#include <QWidget>

#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/program_window.h"

class QLabel;

namespace tessaline {

class Button3D;

// Stands in for the course map "frmNavigate" until it is built: it says so, and offers Close,
// which goes back to what the learner left (as the map's Close does), and Exit course, which
// asks to end the session. Closing the window ends the program.
class CourseMapStandIn : public ProgramWindow {
    Q_OBJECT

  public:
    CourseMapStandIn(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent = nullptr);

    // Close is offered only when there is something to go back to.
    void SetCanGoBack(bool can_go_back);

  signals:
    void CloseClicked();
    void ExitClicked();

  protected:
  private:
    Button3D* close_;
    Button3D* exit_;
};

}  // namespace tessaline
