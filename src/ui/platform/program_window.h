#pragma once

#include <QWidget>

#include "shell/dialogs.h"

namespace tessaline {

// A window of the program that the learner cannot close on its own. A close that the program
// did not start itself (the window's close button, the system) goes out as LearnerClosing and
// leaves the window open, for whoever answers it to end the program or not; with nothing
// connected to answer it, the close ends the program at once.
class ProgramWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ProgramWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    // The program closes the window itself, so the close is not the learner's.
    void CloseByProgram();

  signals:
    void LearnerClosing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Dialogs& dialogs_;
    bool program_unload_ = false;
};

}  // namespace tessaline
