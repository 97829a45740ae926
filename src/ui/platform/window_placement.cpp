/*
 * Centres by frames but sets the window's inside, so the frame's left and top are added back at
 * the end.
 */
#include "ui/platform/window_placement.h"

namespace tessaline {
namespace {

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

}  // namespace

void CentreOnOwner(QWidget& window, const QWidget& owner) {
    const QMargins own = FrameMargins(window);
    // All four margins are zero while the window has no frame.
    const QMargins frame = own.isNull() ? FrameMargins(owner) : own;
    const QRect owner_frame = owner.frameGeometry();
    // With an owner frame 800 wide at 100, a window 400 wide and side margins of 2, the width is
    // 404 and the inside starts at 100 + 198 + 2 = 300.
    const int width = window.width() + frame.left() + frame.right();
    const int height = window.height() + frame.top() + frame.bottom();
    // The inside's place, which the window manager keeps whether it knows the frame yet or not.
    window.setGeometry(owner_frame.left() + (owner_frame.width() - width) / 2 + frame.left(),
                       owner_frame.top() + (owner_frame.height() - height) / 2 + frame.top(),
                       window.width(), window.height());
}

}  // namespace tessaline
