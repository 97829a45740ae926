#include "window_pictures.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <string>

#include "course_art.h"
#include "course_data/course_files.h"
#include "lesson/screen_layout.h"
#include "picture_files.h"
#include "simulation/task_layout.h"
#include "ui/platform/picture.h"

namespace tessaline::sample {

namespace {

using namespace colours;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The name as it fits the width in the font, cut with an ellipsis when it does not.
QString Fitted(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QImage DrawLoadup(const CourseTitle& title, qreal motif, int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), kTealDeep, kTeal);
    DrawTessellation(painter, PictureArea(image), kWhite, 40, 0.10 * motif, true);
    DrawMark(painter, QPointF(320, 170), 62);
    const QFont name_font = SerifFont(58, true);
    painter.setFont(name_font);
    painter.setPen(kWhite);
    painter.drawText(QRect(0, 250, kScreenWidth, 70), Qt::AlignCenter,
                     Fitted(title.Name, name_font, kScreenWidth - 40));
    painter.setFont(SansFont(16));
    painter.setPen(kMist);
    painter.drawText(QRect(0, 318, kScreenWidth, 30), Qt::AlignCenter, title.Tagline);
    painter.setFont(SansFont(13));
    painter.setPen(kTealSoft);
    painter.drawText(QRect(0, 420, kScreenWidth, 24), Qt::AlignCenter,
                     QStringLiteral("Loading the course, please wait..."));
    return image;
}

QImage DrawTitle(const CourseTitle& title, int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), kSkyTop, kSkyBottom);
    DrawTessellation(painter, PictureArea(image), kTeal, 40, 0.16, false);
    const QRectF card(110, 56, 420, 340);
    DrawCard(painter, card, kPaper, 12);
    DrawMark(painter, QPointF(320, 118), 38);
    const QFont name_font = SerifFont(46, true);
    painter.setFont(name_font);
    painter.setPen(kInk);
    painter.drawText(QRect(110, 160, 420, 56), Qt::AlignCenter, Fitted(title.Name, name_font, 400));
    painter.setFont(SerifFont(18, false, true));
    painter.setPen(kTealDeep);
    painter.drawText(QRect(110, 214, 420, 28), Qt::AlignCenter, title.Subtitle);
    painter.fillRect(QRect(230, 252, 180, 2), kSand);
    painter.setFont(SansFont(13));
    painter.setPen(kSlate);
    painter.drawText(QRect(110, 264, 420, 60), Qt::AlignHCenter | Qt::AlignTop, title.Description);
    // The OK button of the front screen sits at (270, 340), 83 x 36.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(226, 233, 236));
    painter.drawRoundedRect(QRectF(262, 334, 99, 48), 10, 10);
    painter.setFont(SansFont(11));
    painter.setPen(kSlate);
    painter.drawText(QRect(0, 420, kScreenWidth, 20), Qt::AlignCenter, title.Copyright);
    return image;
}

QImage DrawIcon() {
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PreparePainter(painter);
    DrawMark(painter, QPointF(128, 128), 124);
    return image;
}

}  // namespace

QImage DrawLessonBackdrop(const QString& name, const QColor& top, const QColor& bottom, qreal motif,
                          int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), top, bottom);
    DrawTessellation(painter, QRect(0, 0, 100, kScreenHeight), kTeal, 24, 0.18 * motif, true);
    // The button column is flat in the colour of the button cells, so that they sit in it
    // without a seam.
    painter.fillRect(QRect(534, 0, 106, kScreenHeight), kMist);
    painter.fillRect(QRect(534, 0, 1, kScreenHeight), kMist.darker(125));
    DrawTessellation(painter, QRect(534, 246, 106, 140), kWhite, 18, 0.35 * motif, false);
    DrawMark(painter, QPointF(556, 458), 11);
    const QFont name_font = SerifFont(15, true);
    painter.setFont(name_font);
    painter.setPen(kTealDeep);
    painter.drawText(QRect(572, 446, 68, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     Fitted(name, name_font, 66));
    return image;
}

namespace {

QImage DrawSimulationBackdrop(qreal motif, int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), QColor(232, 238, 241), QColor(214, 224, 230));
    DrawTessellation(painter, QRect(0, 24, kScreenWidth, 340), kWhite, 30, 0.30 * motif, false);
    painter.fillRect(QRect(0, 372, kScreenWidth, 108), kMist);
    painter.fillRect(QRect(0, 372, kScreenWidth, 1), kMist.darker(125));
    return image;
}

struct ButtonCaption {
    int Left;
    int Width;
    QString Caption;
};

QImage DrawButtonStrip(const std::vector<ButtonCaption>& cells, int width, int scale) {
    QImage image = NewPicture(width, 108, kMist, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    const ButtonLook looks[3] = {ButtonLook::Normal, ButtonLook::Pressed, ButtonLook::Disabled};
    for (int row = 0; row < 3; ++row) {
        for (const ButtonCaption& cell : cells) {
            DrawButtonCell(painter, QRect(cell.Left, row * 36, cell.Width, 36), cell.Caption,
                           looks[row]);
        }
    }
    return image;
}

// The lesson buttons 1 to 5 and Continue, one column of 83 pixels each.
QImage DrawLessonButtons(int scale) {
    return DrawButtonStrip({{0, 83, QStringLiteral("E&xit")},
                            {83, 83, QStringLiteral("&Help")},
                            {166, 83, QStringLiteral("&Navigate")},
                            {249, 83, QStringLiteral("&Footnote")},
                            {332, 83, QStringLiteral("&Review")},
                            {415, 83, QStringLiteral("&Continue")}},
                           498, scale);
}

// The simulation buttons: columns of 75 pixels and the wider Continue at 375.
QImage DrawSimulationButtons(int scale) {
    return DrawButtonStrip({{0, 75, QStringLiteral("E&xit")},
                            {75, 75, QStringLiteral("&Help")},
                            {150, 75, QStringLiteral("&Navigate")},
                            {225, 75, QStringLiteral("&Footnote")},
                            {300, 75, QStringLiteral("&Skip Task")},
                            {375, 83, QStringLiteral("&Continue")}},
                           458, scale);
}

QImage DrawCourseMap(const QString& name, qreal motif, int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), kSkyBottom, kSkyTop);
    DrawTessellation(painter, QRect(0, 300, kScreenWidth, 110), kTeal, 28, 0.14 * motif, false);
    DrawMark(painter, QPointF(16, 12), 9);
    const QFont name_font = SansFont(14, true);
    painter.setFont(name_font);
    painter.setPen(kTealDeep);
    painter.drawText(QRect(30, 0, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     Fitted(name, name_font, 200) + QStringLiteral("  -  Course Map"));
    painter.setFont(SansFont(11));
    painter.setPen(kSlate);
    painter.drawText(QRect(330, 0, 300, 24), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Choose a unit, a topic or a screen"));
    painter.fillRect(QRect(0, 23, kScreenWidth, 1), kTealSoft);
    FillVerticalGradient(painter, QRect(0, 408, kScreenWidth, 72), QColor(212, 226, 232),
                         QColor(196, 212, 221));
    painter.fillRect(QRect(0, 408, kScreenWidth, 1), QColor(164, 186, 198));
    return image;
}

QImage DrawSoftWindow(int width, int height, int scale) {
    QImage image = NewPicture(width, height, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), QColor(240, 243, 243), QColor(220, 229, 234));
    DrawTessellation(painter, QRect(0, height * 2 / 3, width, height / 3 + 1), kTeal, 24, 0.16,
                     false);
    painter.fillRect(QRect(0, 0, width, 3), kTeal);
    return image;
}

QImage DrawSmallIcon(bool book, int scale) {
    QImage image = NewPicture(32, 32, kMist, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    if (book) {
        painter.setPen(QPen(kTealDeep, 1.5));
        painter.setBrush(kPaper);
        painter.drawRoundedRect(QRectF(5, 6, 22, 20), 2, 2);
        painter.drawLine(QPointF(16, 7), QPointF(16, 25));
        painter.setPen(QPen(kTealSoft, 1));
        for (int y = 11; y <= 21; y += 4) {
            painter.drawLine(QPointF(8, y), QPointF(14, y));
            painter.drawLine(QPointF(18, y), QPointF(24, y));
        }
    } else {
        DrawMark(painter, QPointF(16, 16), 14);
    }
    return image;
}

// The page of the aims and summary window: heading label at (150, 40), unfold button at
// (45, 91), body panel from (126, 145).
QImage DrawNotesPage(const QString& title, bool aims, qreal motif, int scale) {
    QImage image = NewPicture(kPictureAreaWidth, kPictureAreaHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, QRect(0, 0, kPictureAreaWidth, kPictureAreaHeight), kPaper,
                         QColor(236, 234, 226));
    DrawTessellation(painter, QRect(0, 160, kPictureAreaWidth, 263), aims ? kTeal : kAmber, 26,
                     0.16 * motif, false);
    FillHorizontalGradient(painter, QRect(0, 0, kPictureAreaWidth, 30), kTealDeep, kTeal);
    painter.setFont(SansFont(15, true));
    painter.setPen(kWhite);
    painter.drawText(QRect(14, 0, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setPen(QPen(kSand, 2));
    painter.drawLine(QPointF(150, 146), QPointF(380, 146));
    if (aims) {
        const QPointF centre(88, 200);
        for (int ring = 3; ring >= 1; --ring) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring % 2 == 1 ? kTealSoft : kPaper);
            painter.drawEllipse(centre, ring * 16.0, ring * 16.0);
        }
        painter.setBrush(kAmber);
        painter.drawEllipse(centre, 7, 7);
    } else {
        painter.setPen(QPen(kTeal, 3));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const qreal y = 178 + i * 26;
            painter.drawRoundedRect(QRectF(50, y, 16, 16), 3, 3);
            QPainterPath tick;
            tick.moveTo(53, y + 8);
            tick.lineTo(57, y + 12);
            tick.lineTo(64, y + 3);
            painter.setPen(QPen(kAmber, 3));
            painter.drawPath(tick);
            painter.setPen(QPen(kTeal, 3));
        }
    }
    DrawMark(painter, QPointF(380, 378), 30);
    return image;
}

// The unfold button of the aims and summary page: released cell, then pressed cell.
QImage DrawUnfoldButton(const QString& caption, const QColor& face, int scale) {
    QImage image = NewPicture(174, 39, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    DrawButtonCell(painter, QRect(0, 0, 87, 39), caption, ButtonLook::Normal, face);
    DrawButtonCell(painter, QRect(87, 0, 87, 39), caption, ButtonLook::Pressed, face);
    return image;
}

// The close button of the body panel: cell 0 released and cell 6 (the next row) pressed,
// in a strip laid out like the lesson buttons.
QImage DrawCloseStrip(int scale) {
    std::vector<ButtonCaption> cells;
    for (int column = 0; column < 6; ++column) {
        cells.push_back({column * 83, 83, QStringLiteral("Close")});
    }
    return DrawButtonStrip(cells, 498, scale);
}

QImage DrawTextHolder(const QColor& accent, int scale) {
    QImage image = NewPicture(330, 480, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), QColor(252, 251, 247), QColor(242, 240, 233));
    painter.fillRect(QRect(0, 0, 3, 480), accent);
    return image;
}

// The texture under lesson text boxes: pale mist, lightly patterned.
QImage DrawTextTexture(int scale) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, PictureArea(image), QColor(246, 247, 248), QColor(226, 232, 236));
    DrawTessellation(painter, PictureArea(image), kWhite, 16, 0.30, false);
    return image;
}

// The task box: a deep blue texture, the course mark as its icon and its heading. The box
// shows the texture from its top left corner, so the heading, always at the same place, is
// drawn on the part of the texture it covers; the icon moves with the box's right edge and
// sits on a sunken plate of the texture's colour at its height. On 16 colours the box is plain
// blue, and so are the pictures' backgrounds.
const QColor kTaskTop(40, 72, 128);
const QColor kTaskBottom(24, 48, 96);
const QColor kTaskSixteen(0, 0, 255);
constexpr int kTaskTextureWidth = 640;
constexpr int kTaskTextureHeight = 480;

// The texture's colour from top to bottom, with its top at `top` of the painter's area.
void FillTaskGradient(QPainter& painter, int top, int width) {
    FillVerticalGradient(painter, QRect(0, top, width, kTaskTextureHeight), kTaskTop, kTaskBottom);
}

QImage DrawTaskTexture(int scale) {
    QImage image = NewPicture(kTaskTextureWidth, kTaskTextureHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillTaskGradient(painter, 0, kTaskTextureWidth);
    DrawTessellation(painter, PictureArea(image), kWhite, 18, 0.12, true);
    return image;
}

QImage DrawTaskIcon(bool sixteen, int scale) {
    QImage image = NewPicture(32, 32, kTaskSixteen, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    if (!sixteen) {
        FillTaskGradient(painter, -kTaskIconTop, 32);
        const QColor shadow(14, 28, 58);
        const QColor light(92, 122, 172);
        painter.fillRect(QRect(0, 0, 32, 1), shadow);
        painter.fillRect(QRect(0, 0, 1, 32), shadow);
        painter.fillRect(QRect(1, 31, 31, 1), light);
        painter.fillRect(QRect(31, 1, 1, 31), light);
    }
    DrawMark(painter, QPointF(16, 16), 13);
    return image;
}

QImage DrawTaskHeading(bool sixteen, int scale) {
    const QRect area(kTaskHeading.X, kTaskHeading.Y, 64, 20);
    QImage image = NewPicture(area.width(), area.height(), kTaskSixteen, scale);
    if (!sixteen) {
        image = DrawTaskTexture(scale).copy(QRect(area.topLeft() * scale, area.size() * scale));
        image.setDevicePixelRatio(scale);
    }
    QPainter painter(&image);
    PreparePainter(painter);
    painter.setPen(kWhite);
    painter.setFont(SerifFont(16, true));
    painter.drawText(PictureArea(image), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Task"));
    return image;
}

PictureSpec Spec(const std::string& name, int width, int height, PictureFormat format,
                 std::function<QImage()> draw) {
    return {QString::fromStdString(name), QSize(width, height), format, std::move(draw)};
}

}  // namespace

void AddDoubled(std::vector<PictureSpec>& pictures, const std::string& name, int width, int height,
                PictureFormat format, const std::function<QImage(int scale)>& draw) {
    pictures.push_back(Spec(name, width, height, format, [draw] { return draw(1); }));
    pictures.push_back(Spec(DoubleSizePath(name).string(), 2 * width, 2 * height, format,
                            [draw] { return draw(2); }));
}

namespace {

// The full-colour and the 16-colour picture, each with its double-size companion. The
// 16-colour picture is drawn without the faint motif, which the 16 colours can only show as
// scattered triangles.
void AddDoubledPair(std::vector<PictureSpec>& pictures, const std::string& name,
                    const std::string& name16, int width, int height,
                    const std::function<QImage(qreal motif, int scale)>& draw) {
    AddDoubled(pictures, name, width, height, PictureFormat::Bitmap,
               [draw](int scale) { return draw(1.0, scale); });
    AddDoubled(pictures, name16, width, height, PictureFormat::SixteenColourBitmap,
               [draw](int scale) { return draw(0.0, scale); });
}

}  // namespace

std::vector<PictureSpec> WindowPictures(std::string_view stub, const CourseTitle& title) {
    const CourseFiles full = CourseFilesFor(stub, kTrueColourDisplay);
    const CourseFiles sixteen = CourseFilesFor(stub, 16);
    std::vector<PictureSpec> pictures;
    const auto lesson_backdrop = [name = title.Name](qreal motif, int scale) {
        return DrawLessonBackdrop(name, kSkyBottom, QColor(222, 232, 236), motif, scale);
    };
    const auto bitmap = [&pictures](const std::string& name, int width, int height,
                                    const std::function<QImage(int scale)>& draw) {
        AddDoubled(pictures, name, width, height, PictureFormat::Bitmap, draw);
    };
    AddDoubledPair(pictures, full.Loading, sixteen.Loading, kScreenWidth, kScreenHeight,
                   [title](qreal motif, int scale) { return DrawLoadup(title, motif, scale); });
    bitmap(full.Title, kScreenWidth, kScreenHeight,
           [title](int scale) { return DrawTitle(title, scale); });
    // The icon file holds each size the desktop asks for.
    pictures.push_back(Spec(full.Icon, 48, 48, PictureFormat::Icon, DrawIcon));
    AddDoubledPair(pictures, "backdrop.bmp", "backdrop16.bmp", kScreenWidth, kScreenHeight,
                   lesson_backdrop);
    AddDoubledPair(pictures, "simdrop.bmp", "simdrop16.bmp", kScreenWidth, kScreenHeight,
                   DrawSimulationBackdrop);
    AddDoubledPair(pictures, full.LessonButtons, sixteen.LessonButtons, 498, 108,
                   [](qreal, int scale) { return DrawLessonButtons(scale); });
    AddDoubledPair(pictures, full.SimulationButtons, sixteen.SimulationButtons, 458, 108,
                   [](qreal, int scale) { return DrawSimulationButtons(scale); });
    AddDoubledPair(
        pictures, full.MapBackground, sixteen.MapBackground, kScreenWidth, kScreenHeight,
        [name = title.Name](qreal motif, int scale) { return DrawCourseMap(name, motif, scale); });
    bitmap(full.Glossary, kScreenWidth, kScreenHeight,
           [](int scale) { return DrawSoftWindow(640, 480, scale); });
    bitmap(full.TextWindow, 369, 420, [](int scale) { return DrawSoftWindow(369, 420, scale); });
    bitmap(full.MapHolder1, 32, 32, [](int scale) { return DrawSmallIcon(false, scale); });
    bitmap(full.MapHolder2, 32, 32, [](int scale) { return DrawSmallIcon(true, scale); });
    AddDoubledPair(pictures, full.Aims.Page, sixteen.Aims.Page, kPictureAreaWidth,
                   kPictureAreaHeight, [](qreal motif, int scale) {
                       return DrawNotesPage(QStringLiteral("Aims and objectives"), true, motif,
                                            scale);
                   });
    AddDoubledPair(pictures, full.Summary.Page, sixteen.Summary.Page, kPictureAreaWidth,
                   kPictureAreaHeight, [](qreal motif, int scale) {
                       return DrawNotesPage(QStringLiteral("Summary"), false, motif, scale);
                   });
    AddDoubledPair(pictures, full.Aims.UnfoldStrip, sixteen.Aims.UnfoldStrip, 174, 39,
                   [](qreal, int scale) {
                       return DrawUnfoldButton(QStringLiteral("Objectives"), kTeal, scale);
                   });
    AddDoubledPair(pictures, full.Summary.UnfoldStrip, sixteen.Summary.UnfoldStrip, 174, 39,
                   [](qreal, int scale) {
                       return DrawUnfoldButton(QStringLiteral("Key points"), QColor(176, 112, 52),
                                               scale);
                   });
    bitmap(full.NotesCloseStrip, 498, 108, DrawCloseStrip);
    AddDoubledPair(pictures, full.Aims.TextHolder, sixteen.Aims.TextHolder, 330, 480,
                   [](qreal, int scale) { return DrawTextHolder(kTeal, scale); });
    AddDoubledPair(pictures, full.Summary.TextHolder, sixteen.Summary.TextHolder, 330, 480,
                   [](qreal, int scale) { return DrawTextHolder(kAmber, scale); });
    bitmap(full.TextBoxTexture, kScreenWidth, kScreenHeight, DrawTextTexture);
    // The test window's backdrop, in the window's light yellow.
    bitmap(full.TestWindow, kScreenWidth, kScreenHeight, [name = title.Name](int scale) {
        return DrawLessonBackdrop(name, QColor(255, 255, 128), QColor(244, 238, 150), 1.0, scale);
    });
    bitmap(full.TaskBox.Texture, kTaskTextureWidth, kTaskTextureHeight, DrawTaskTexture);
    for (const bool on_sixteen : {false, true}) {
        const CourseFiles& files = on_sixteen ? sixteen : full;
        const PictureFormat format =
            on_sixteen ? PictureFormat::SixteenColourBitmap : PictureFormat::Bitmap;
        AddDoubled(pictures, files.TaskBox.Icon, 32, 32, format,
                   [on_sixteen](int scale) { return DrawTaskIcon(on_sixteen, scale); });
        AddDoubled(pictures, files.TaskBox.Heading, 64, 20, format,
                   [on_sixteen](int scale) { return DrawTaskHeading(on_sixteen, scale); });
    }
    return pictures;
}

bool WritePicture(const PictureSpec& picture, const QString& path) {
    const QImage image = picture.Draw();
    if (image.isNull()) {
        return false;
    }
    switch (picture.Format) {
        case PictureFormat::Bitmap:
            return WriteBitmap(image, path);
        case PictureFormat::SixteenColourBitmap:
            return WriteSixteenColourBitmap(image, path);
        case PictureFormat::Gif:
            return WriteGif(image, path);
        case PictureFormat::Icon:
            return WriteIcon(image, {16, 32, 48}, path);
    }
    return false;
}

}  // namespace tessaline::sample
