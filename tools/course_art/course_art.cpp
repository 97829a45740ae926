/*
 * Provides the drawing steps from which pictures and button cells are put together. A caller makes
 * an image with NewPicture, sets its painter up once with PreparePainter, and then draws in the
 * picture's own pixels whatever the scale. The helpers that change pen, brush, font or clip save
 * the painter first and restore it afterwards, so they can follow each other in any order; the
 * render hints from PreparePainter stay in force. Later shapes cover earlier ones, so backgrounds
 * come first.
 */
#include "course_art.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace tessaline::sample {

QFont SansFont(int pixel_size, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the text the same size whatever resolution the paint
    // device reports.
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont SerifFont(int pixel_size, bool bold, bool italic) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage NewPicture(int width, int height, const QColor& fill, int scale) {
    // A picture of 100 by 50 at scale 2 holds 200 by 100 real pixels, yet still measures 100 by 50
    // to a painter.
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    // A painter draws on it in the picture's own pixels, at `scale` times the resolution.
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

QRect PictureArea(const QImage& picture) {
    // The image's own rect() would count real pixels, and at scale 2 would be twice as wide and
    // high as the area to draw in.
    return QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
}

void PreparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void FillVerticalGradient(QPainter& painter, const QRect& area, const QColor& top,
                          const QColor& bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(area, gradient);
}

void FillHorizontalGradient(QPainter& painter, const QRect& area, const QColor& left,
                            const QColor& right) {
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, left);
    gradient.setColorAt(1, right);
    painter.fillRect(area, gradient);
}

void DrawTessellation(QPainter& painter, const QRect& area, const QColor& colour, int cell,
                      qreal strength, bool fade_to_right) {
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::NoPen);
    // The height of an equilateral triangle with side `cell`, about 17.3 for a cell of 20. Rows
    // this far apart meet without gaps. The cell must be above 0, or the loops would not advance.
    const qreal height = cell * std::sqrt(3.0) / 2;
    int row = 0;
    for (qreal y = area.top(); y < area.bottom() + height; y += height, ++row) {
        const qreal shift = (row % 2) * cell / 2.0;
        int column = 0;
        // Odd rows are shifted right by half a cell, so each row starts one cell before the area
        // to leave no gap at the left; the clip cuts off what lies outside.
        for (qreal x = area.left() - cell + shift; x < area.right() + cell; x += cell, ++column) {
            const qreal across = (x - area.left()) / qMax(1, area.width());
            qreal fade = fade_to_right ? 1 - across : across;
            // The first column starts left of the area and the last can end right of it, where the
            // fraction falls below 0 or above 1.
            fade = qBound<qreal>(0, fade, 1);
            // A gentle irregular rhythm so that the field does not look like wallpaper.
            const qreal wave = 0.55 + 0.45 * std::sin(row * 1.7 + column * 0.9);
            QColor tint = colour;
            // The wave lies between 0.1 and 1, so `strength` is the highest opacity a triangle can
            // get: strength 0.4, fade 0.5 and wave 1 give 0.2.
            tint.setAlphaF(static_cast<float>(qBound<qreal>(0, strength * fade * wave, 1)));
            painter.setBrush(tint);
            QPolygonF up;
            up << QPointF(x, y + height) << QPointF(x + cell / 2.0, y)
               << QPointF(x + cell, y + height);
            painter.drawPolygon(up);
            // The space between two neighbouring upright triangles is an inverted one; every third
            // is filled, at half the opacity, and the others show the background.
            if ((row + column) % 3 == 0) {
                QColor lighter = tint;
                lighter.setAlphaF(tint.alphaF() * 0.5f);
                painter.setBrush(lighter);
                QPolygonF down;
                down << QPointF(x + cell / 2.0, y) << QPointF(x + cell * 1.5, y)
                     << QPointF(x + cell, y + height);
                painter.drawPolygon(down);
            }
        }
    }
    painter.restore();
}

void DrawMark(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.save();
    painter.setPen(Qt::NoPen);
    const QColor shades[6] = {colours::kTeal,     colours::kTealSoft, colours::kTealDeep,
                              colours::kTealSoft, colours::kTeal,     colours::kSand};
    for (int i = 0; i < 6; ++i) {
        // Y grows downwards, so -90 degrees is the top and the triangles follow clockwise. The
        // sixth, in sand, runs from 210 to 270 degrees and lies at the upper left.
        const qreal a = (60.0 * i - 90) * M_PI / 180;
        const qreal b = (60.0 * (i + 1) - 90) * M_PI / 180;
        QPolygonF triangle;
        triangle << centre << centre + QPointF(radius * std::cos(a), radius * std::sin(a))
                 << centre + QPointF(radius * std::cos(b), radius * std::sin(b));
        painter.setBrush(shades[i]);
        painter.drawPolygon(triangle);
    }
    painter.setPen(QPen(colours::kWhite, qMax<qreal>(1, radius / 14)));
    // The spokes wait until all six triangles are filled; drawn along with them, each would be
    // half covered by the next triangle.
    for (int i = 0; i < 6; ++i) {
        const qreal a = (60.0 * i - 90) * M_PI / 180;
        painter.drawLine(centre, centre + QPointF(radius * std::cos(a), radius * std::sin(a)));
    }
    painter.restore();
}

void DrawCard(QPainter& painter, const QRectF& area, const QColor& face, qreal radius) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Four translucent layers, from the widest at alpha 10 to the narrowest at 22, add up to a
    // shadow that darkens towards the card. The face is painted over them last.
    for (int i = 4; i >= 1; --i) {
        painter.setBrush(QColor(20, 40, 60, 10 + 4 * (4 - i)));
        painter.drawRoundedRect(area.translated(1.5, 2.5).adjusted(-i, -i, i, i), radius + i,
                                radius + i);
    }
    painter.setBrush(face);
    painter.setPen(QPen(face.darker(118), 1));
    painter.drawRoundedRect(area, radius, radius);
    painter.restore();
}

void DrawAccessCaption(QPainter& painter, const QRect& area, const QString& caption,
                       const QFont& font, const QColor& colour) {
    // Only the first '&' marks the access key. "E&xit" gives marker 1 and the text "Exit", where
    // index 1 is now the x to underline.
    const int marker = caption.indexOf(QLatin1Char('&'));
    QString text = caption;
    if (marker >= 0) {
        text.remove(marker, 1);
    }
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int x = area.left() + (area.width() - width) / 2;
    // Text is placed by its baseline. With height 30, ascent 12 and descent 4 the baseline is 19
    // down, which leaves 7 pixels above and below.
    const int baseline = area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(x, baseline), text);
    if (marker >= 0) {
        const int from = x + metrics.horizontalAdvance(text.left(marker));
        const int to = from + metrics.horizontalAdvance(text.mid(marker, 1));
        painter.setPen(QPen(colour, 1));
        painter.drawLine(QPointF(from, baseline + 2.5), QPointF(to, baseline + 2.5));
    }
    painter.restore();
}

void DrawButtonCell(QPainter& painter, const QRect& cell, const QString& caption, ButtonLook look,
                    const QColor& face) {
    painter.save();
    painter.setClipRect(cell);
    painter.fillRect(cell, colours::kMist);
    // The extra pixel at the bottom leaves room for the shadow, and the half pixels let a pen of
    // width 1 fill whole pixels.
    const QRectF body = QRectF(cell).adjusted(3.5, 3.5, -3.5, -4.5);
    QColor top = face.lighter(135);
    QColor bottom = face;
    QColor text = colours::kWhite;
    qreal offset = 0;
    if (look == ButtonLook::Pressed) {
        top = face.darker(125);
        bottom = face.darker(105);
        offset = 1;
    } else if (look == ButtonLook::Disabled) {
        // The face colour is not used here, so disabled buttons share one grey look.
        top = QColor(214, 220, 225);
        bottom = QColor(196, 204, 211);
        text = QColor(128, 140, 152);
    }
    painter.setPen(Qt::NoPen);
    if (look != ButtonLook::Pressed) {
        painter.setBrush(QColor(20, 40, 60, 40));
        painter.drawRoundedRect(body.translated(0, 1.5), 7, 7);
    }
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    painter.setPen(
        QPen(look == ButtonLook::Disabled ? QColor(170, 180, 190) : face.darker(140), 1));
    painter.drawRoundedRect(body.translated(0, offset), 7, 7);
    if (look == ButtonLook::Pressed) {
        // A dark inner edge keeps the pressed look apart from the normal one in 16 colours.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colours::kInk, 1.5));
        painter.drawRoundedRect(body.translated(0, offset).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    }
    if (look == ButtonLook::Normal) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.drawLine(body.topLeft() + QPointF(7, 1.5), body.topRight() + QPointF(-7, 1.5));
    }
    // The caption sits one pixel above the cell's centre, and at the centre when pressed, so it
    // moves down together with the body.
    DrawAccessCaption(painter, cell.translated(0, static_cast<int>(offset) - 1), caption,
                      SansFont(13, true), text);
    painter.restore();
}

}  // namespace tessaline::sample
