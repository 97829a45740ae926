#include "ui/platform/program_window.h"

#include <QCloseEvent>

namespace tessaline {

ProgramWindow::ProgramWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {}

void ProgramWindow::CloseByProgram() {
    program_unload_ = true;
    close();
    program_unload_ = false;
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    if (!program_unload_) {
        dialogs_.EndProgram(0);
    }
    event->accept();
}

}  // namespace tessaline
