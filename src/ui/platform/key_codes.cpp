/*
 * Translates Qt key events into the key codes and shift bits that the key tables use. The two
 * values are worked out apart: OldKeyCode ignores the modifiers and ShiftState ignores the key, so
 * a caller that needs both asks for both.
 */
#include "ui/platform/key_codes.h"

#include "shell/key_codes.h"

namespace tessaline {

int OldKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    // Qt gives these keys their upper-case ASCII codes, so they pass through unchanged: the A key
    // gives 65 with or without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
        key == Qt::Key_Space) {
        return key;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return keys::Enter;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:  // Shift+Tab: Tab with the shift bit
            return keys::Tab;
        case Qt::Key_Escape:
            return keys::Escape;
        case Qt::Key_PageUp:
            return keys::PageUp;
        case Qt::Key_PageDown:
            return keys::PageDown;
        case Qt::Key_End:
            return keys::End;
        case Qt::Key_Home:
            return keys::Home;
        case Qt::Key_Left:
            return keys::Left;
        case Qt::Key_Up:
            return keys::Up;
        case Qt::Key_Right:
            return keys::Right;
        case Qt::Key_Down:
            return keys::Down;
        case Qt::Key_Delete:
            return keys::Delete;
        default:
            return 0;
    }
}

int ShiftState(const QKeyEvent& event) {
    return ShiftState(event.modifiers());
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
    // The bits add up, so Ctrl+Shift gives 2 | 1 = 3; other modifiers, such as the keypad's, leave
    // no bit.
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= kShiftBit;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= kCtrlBit;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= kAltBit;
    }
    return shift;
}

}  // namespace tessaline
