#pragma once

#include <QAccessible>
#include <QWidget>

namespace tessaline {

// Gives a control drawn by the program the role a screen reader announces it by. Its name and
// description are the widget's accessible name and description, so a change of either is
// heard as it happens; it is reported disabled, focusable and focused as the widget is, a
// checkable button checked as it is, and a control with a slot Press() (or a standard
// button's click()) can be pressed from the screen reader.
void SetAccessibleRole(QWidget& control, QAccessible::Role role);

// Makes Qt's accessibility serve the controls given a role. Safe to call more than once;
// call it before the first window shows.
void InstallAccessibleControls();

}  // namespace tessaline
