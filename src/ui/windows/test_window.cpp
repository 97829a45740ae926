/*
 * Narrows the lesson window to what a test allows, by overriding its button filter and its key
 * handlers.
 */
#include "ui/windows/test_window.h"

#include <QKeyEvent>

namespace tessaline {

TestWindow::TestWindow(Dialogs& dialogs, QWidget* parent) : LessonWindow(dialogs, parent) {
    setObjectName(QStringLiteral("frmTest"));
    SetScreenCaption(QStringLiteral("XQN Test Form"));
    SetBackgroundColour(QColor(255, 255, 128));
}

bool TestWindow::ButtonActs(LessonButton button) const {
    return button == LessonButton::Continue || button == LessonButton::Review;
}

// Accepting the key without calling the base class stops it here, so it does not travel on to a
// parent widget.
void TestWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void TestWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

}  // namespace tessaline
