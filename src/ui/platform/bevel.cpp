#include "ui/platform/bevel.h"

namespace tessaline {

void DrawBevel(QPainter& painter, const QRect& rectangle, int width, const QColor& top_left,
               const QColor& bottom_right) {
    const int left = rectangle.left();
    const int top = rectangle.top();
    const int right = rectangle.right();
    const int bottom = rectangle.bottom();
    for (int i = 0; i < width; ++i) {
        // Each ring is one pixel further in; the bottom and right edges reach into the
        // corners, so the light and dark parts meet on the diagonals.
        painter.fillRect(QRect(QPoint(left + i, top + i), QPoint(right - i - 1, top + i)),
                         top_left);
        painter.fillRect(QRect(QPoint(left + i, top + i), QPoint(left + i, bottom - i - 1)),
                         top_left);
        painter.fillRect(QRect(QPoint(left + i, bottom - i), QPoint(right - i, bottom - i)),
                         bottom_right);
        painter.fillRect(QRect(QPoint(right - i, top + i), QPoint(right - i, bottom - i)),
                         bottom_right);
    }
}

}  // namespace tessaline
