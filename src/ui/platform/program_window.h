#pragma once

#include <QWidget>

#include "shell/dialogs.h"

namespace tessaline {

// A window of the program that the learner cannot close on its own: a close that the program
// did not start itself (the window's close button, the system) ends the program at once.
class ProgramWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ProgramWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    // The program closes the window itself, so the close is not the learner's.
    void CloseByProgram();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Dialogs& dialogs_;
    bool program_unload_ = false;
};

}  // namespace tessaline
