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

void DrawRaisedBorder(QPainter& painter, const QSize& size, const QColor& light,
                      const QColor& dark) {
    const int w = size.width();
    const int h = size.height();
    const auto fill = [&painter](int x1, int y1, int x2, int y2, const QColor& colour) {
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
    };
    fill(0, 0, w - 1, 0, Qt::black);
    fill(0, h - 1, w - 1, h - 1, Qt::black);
    fill(0, 0, 0, h - 1, Qt::black);
    fill(w - 1, 0, w - 1, h - 1, Qt::black);
    fill(1, 1, w - 2, 3, light);
    fill(1, 1, 3, h - 2, light);
    // Each dark line starts one pixel further in than the one outside it.
    for (int i = 0; i < 3; ++i) {
        fill(3 - i, h - 4 + i, w - 2, h - 4 + i, dark);
        fill(w - 2 - i, 2 + i, w - 2 - i, h - 5, dark);
    }
}

}  // namespace tessaline
