#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace tessaline::sample {

// The course's one palette: slate ink, teal, mist and paper, with sand and amber accents.
namespace colours {
inline const QColor kInk(34, 48, 66);
inline const QColor kSlate(92, 110, 130);
inline const QColor kTeal(44, 112, 124);
inline const QColor kTealDeep(26, 76, 90);
inline const QColor kTealSoft(132, 182, 186);
inline const QColor kMist(222, 231, 236);
inline const QColor kPaper(247, 245, 240);
inline const QColor kSand(226, 204, 162);
inline const QColor kAmber(222, 150, 72);
inline const QColor kSkyTop(190, 212, 224);
inline const QColor kSkyBottom(238, 243, 244);
inline const QColor kWindowFace(236, 239, 242);
inline const QColor kWhite(255, 255, 255);
}  // namespace colours

QFont SansFont(int pixel_size, bool bold = false);
QFont SerifFont(int pixel_size, bool bold = false, bool italic = false);

// A blank picture of that size in the paper colour (at `scale` times the resolution for a
// double-size companion), and a painter set up for smooth drawing.
QImage NewPicture(int width, int height, const QColor& fill = colours::kPaper, int scale = 1);
void PreparePainter(QPainter& painter);
// The whole of a picture in the pixels it is drawn in, whatever its resolution.
QRect PictureArea(const QImage& picture);

void FillVerticalGradient(QPainter& painter, const QRect& area, const QColor& top,
                          const QColor& bottom);
void FillHorizontalGradient(QPainter& painter, const QRect& area, const QColor& left,
                            const QColor& right);

// The course's motif: a faint field of tessellated triangles, fading out to one side.
void DrawTessellation(QPainter& painter, const QRect& area, const QColor& colour, int cell,
                      qreal strength, bool fade_to_right);
// The course mark: a hexagon of six teal triangles.
void DrawMark(QPainter& painter, const QPointF& centre, qreal radius);

// A raised panel with a soft shadow, as the course's windows and cards are drawn.
void DrawCard(QPainter& painter, const QRectF& area, const QColor& face, qreal radius = 8);

enum class ButtonLook { Normal, Pressed, Disabled };
// One cell of a button strip. The caption marks its access letter with "&".
void DrawButtonCell(QPainter& painter, const QRect& cell, const QString& caption, ButtonLook look,
                    const QColor& face = colours::kTeal);

// Text with an "&" access letter, underlined, centred in the area.
void DrawAccessCaption(QPainter& painter, const QRect& area, const QString& caption,
                       const QFont& font, const QColor& colour);

}  // namespace tessaline::sample
