/*
 * Tells the program's own closes from all others by a flag raised only while CloseByProgram runs.
 */
#include "ui/platform/program_window.h"

#include <QCloseEvent>
#include <QMetaMethod>

#include "ui/platform/accessible.h"

namespace tessaline {

ProgramWindow::ProgramWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
    SetAccessibleRole(*this, QAccessible::Window);
}

void ProgramWindow::CloseByProgram() {
    // close() calls closeEvent before it returns, so the flag covers just this close; left raised,
    // it would let a later learner's close through.
    program_unload_ = true;
    close();
    program_unload_ = false;
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    if (program_unload_) {
        event->accept();
        return;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProgramWindow::LearnerClosing))) {
        dialogs_.EndProgram(0);
    }
    event->ignore();
    emit LearnerClosing();
}

}  // namespace tessaline
