#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace tessaline {

// The edge shades of raised three-dimensional controls.
inline const QColor kBevelLight = QColor(255, 255, 255);
inline const QColor kBevelDark = QColor(128, 128, 128);
// The light grey face of three-dimensional controls, and of a window without its picture.
inline const QColor kControlFace = QColor(192, 192, 192);

// A bevel of the given width just inside the rectangle: the top and left edges in the
// first colour, the bottom and right edges in the second. Raised controls pass the light
// colour first, pressed ones the dark.
void DrawBevel(QPainter& painter, const QRect& rectangle, int width, const QColor& top_left,
               const QColor& bottom_right);

// The raised border of a lesson text box of the size: a 1-pixel black outer edge, a light
// bevel three pixels wide along the top and left, and a dark one along the bottom and right
// that meets it in a diagonal.
void DrawRaisedBorder(QPainter& painter, const QSize& size, const QColor& light,
                      const QColor& dark);

}  // namespace tessaline
