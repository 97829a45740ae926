#pragma once

#include <QImage>

#include "ui/windows/lesson_window.h"

namespace tessaline {

// The test window "frmTest", captioned "XQN Test Form": the lesson window on a light yellow
// ground with the test's picture as its backdrop, in front of which the test's questions are
// asked. Of its buttons only Continue and Review act; the others, and its keys, do nothing.
class TestWindow : public LessonWindow {
    Q_OBJECT

  public:
    explicit TestWindow(Dialogs& dialogs, QWidget* parent = nullptr);

  protected:
    bool ButtonActs(LessonButton button) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace tessaline
