#pragma once

#include <QKeyEvent>

namespace tessaline {

// The key of the event as the key tables know it: a letter or digit as its upper-case code,
// Enter, Escape, Page Up and Down, Home, End and the arrows by their old codes; 0 for a key
// the tables have no use for.
int OldKeyCode(const QKeyEvent& event);
// The shift state as the key tables take it: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(const QKeyEvent& event);
int ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace tessaline
