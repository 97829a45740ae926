/*
 * Scopes the wait cursor by object lifetime: Qt stacks override cursors, so nested objects undo
 * their own.
 */
#include "ui/platform/busy_cursor.h"

#include <QApplication>
#include <QCoreApplication>

namespace tessaline {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

void ProcessPendingMessages() {
    QCoreApplication::processEvents();
}

}  // namespace tessaline
