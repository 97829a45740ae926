#include "course_pictures.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainterPath>
#include <cstdio>

#include "course_art.h"
#include "course_data/course_files.h"
#include "lesson_scenes.h"
#include "picture_files.h"
#include "simulation_pictures.h"
#include "ui/platform/picture.h"

namespace tessaline::sample {

namespace {

using namespace colours;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The sample course's file stub ("File Stub" in its settings), which names its icon.
constexpr const char* kCourseStub = "ts";

QImage DrawLoadup(qreal motif) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), kTealDeep, kTeal);
    DrawTessellation(painter, image.rect(), kWhite, 40, 0.10 * motif, true);
    DrawMark(painter, QPointF(320, 170), 62);
    painter.setFont(SerifFont(58, true));
    painter.setPen(kWhite);
    painter.drawText(QRect(0, 250, kScreenWidth, 70), Qt::AlignCenter, QStringLiteral("Tessaline"));
    painter.setFont(SansFont(16));
    painter.setPen(kMist);
    painter.drawText(QRect(0, 318, kScreenWidth, 30), Qt::AlignCenter,
                     QStringLiteral("Building your first program"));
    painter.setFont(SansFont(13));
    painter.setPen(kTealSoft);
    painter.drawText(QRect(0, 420, kScreenWidth, 24), Qt::AlignCenter,
                     QStringLiteral("Loading the course, please wait..."));
    return image;
}

QImage DrawTitle() {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), kSkyTop, kSkyBottom);
    DrawTessellation(painter, image.rect(), kTeal, 40, 0.16, false);
    const QRectF card(110, 56, 420, 340);
    DrawCard(painter, card, kPaper, 12);
    DrawMark(painter, QPointF(320, 118), 38);
    painter.setFont(SerifFont(46, true));
    painter.setPen(kInk);
    painter.drawText(QRect(110, 160, 420, 56), Qt::AlignCenter, QStringLiteral("Tessaline"));
    painter.setFont(SerifFont(18, false, true));
    painter.setPen(kTealDeep);
    painter.drawText(QRect(110, 214, 420, 28), Qt::AlignCenter,
                     QStringLiteral("Your first program in Tessaline Studio"));
    painter.fillRect(QRect(230, 252, 180, 2), kSand);
    painter.setFont(SansFont(13));
    painter.setPen(kSlate);
    painter.drawText(QRect(110, 264, 420, 60), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("A self-paced course in eight units, from the Studio\n"
                                    "and its forms to events, menus and files"));
    // The OK button of the front screen sits at (270, 340), 83 x 36.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(226, 233, 236));
    painter.drawRoundedRect(QRectF(262, 334, 99, 48), 10, 10);
    painter.setFont(SansFont(11));
    painter.setPen(kSlate);
    painter.drawText(QRect(0, 420, kScreenWidth, 20), Qt::AlignCenter,
                     QStringLiteral("Copyright (c) 2026 the Tessaline course authors"));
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

// The lesson window: a picture area in the middle and the column of buttons on the right.
QImage DrawLessonBackdrop(const QColor& top, const QColor& bottom, qreal motif) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), top, bottom);
    DrawTessellation(painter, QRect(0, 0, 100, kScreenHeight), kTeal, 24, 0.18 * motif, true);
    // The button column is flat in the colour of the button cells, so that they sit in it
    // without a seam.
    painter.fillRect(QRect(534, 0, 106, kScreenHeight), kMist);
    painter.fillRect(QRect(534, 0, 1, kScreenHeight), kMist.darker(125));
    DrawTessellation(painter, QRect(534, 246, 106, 140), kWhite, 18, 0.35 * motif, false);
    DrawMark(painter, QPointF(556, 458), 11);
    painter.setFont(SerifFont(15, true));
    painter.setPen(kTealDeep);
    painter.drawText(QRect(572, 446, 68, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tessaline"));
    return image;
}

QImage DrawSimulationBackdrop(qreal motif) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), QColor(232, 238, 241), QColor(214, 224, 230));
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

QImage DrawCourseMap(qreal motif) {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), kSkyBottom, kSkyTop);
    DrawTessellation(painter, QRect(0, 300, kScreenWidth, 110), kTeal, 28, 0.14 * motif, false);
    DrawMark(painter, QPointF(16, 12), 9);
    painter.setFont(SansFont(14, true));
    painter.setPen(kTealDeep);
    painter.drawText(QRect(30, 0, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tessaline  -  Course Map"));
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

QImage DrawSoftWindow(int width, int height) {
    QImage image = NewPicture(width, height);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), QColor(240, 243, 243), QColor(220, 229, 234));
    DrawTessellation(painter, QRect(0, height * 2 / 3, width, height / 3 + 1), kTeal, 24, 0.16,
                     false);
    painter.fillRect(QRect(0, 0, width, 3), kTeal);
    return image;
}

QImage DrawSmallIcon(bool book) {
    QImage image = NewPicture(32, 32, kMist);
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
    QImage image = NewPicture(kMainPictureWidth, kMainPictureHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, QRect(0, 0, kMainPictureWidth, kMainPictureHeight), kPaper,
                         QColor(236, 234, 226));
    DrawTessellation(painter, QRect(0, 160, kMainPictureWidth, 263), aims ? kTeal : kAmber, 26,
                     0.16 * motif, false);
    FillHorizontalGradient(painter, QRect(0, 0, kMainPictureWidth, 30), kTealDeep, kTeal);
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

QImage DrawTextHolder(const QColor& accent) {
    QImage image = NewPicture(330, 480);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), QColor(252, 251, 247), QColor(242, 240, 233));
    painter.fillRect(QRect(0, 0, 3, 480), accent);
    return image;
}

// The texture under lesson text boxes: pale mist, lightly patterned.
QImage DrawTextTexture() {
    QImage image = NewPicture(kScreenWidth, kScreenHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), QColor(246, 247, 248), QColor(226, 232, 236));
    DrawTessellation(painter, image.rect(), kWhite, 16, 0.30, false);
    return image;
}

// The task box: a deep blue texture, the course mark as its icon and its heading.
QImage DrawTaskTexture() {
    QImage image = NewPicture(640, 480);
    QPainter painter(&image);
    PreparePainter(painter);
    FillVerticalGradient(painter, image.rect(), QColor(40, 72, 128), QColor(24, 48, 96));
    DrawTessellation(painter, image.rect(), kWhite, 18, 0.12, true);
    return image;
}

QImage DrawTaskIcon() {
    QImage image = NewPicture(32, 32, QColor(32, 60, 112));
    QPainter painter(&image);
    PreparePainter(painter);
    DrawMark(painter, QPointF(16, 16), 13);
    return image;
}

QImage DrawTaskHeading() {
    QImage image = NewPicture(64, 20, QColor(32, 60, 112));
    QPainter painter(&image);
    PreparePainter(painter);
    painter.setPen(kWhite);
    painter.setFont(SerifFont(16, true));
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Task"));
    return image;
}

PictureSpec Spec(const std::string& name, int width, int height, PictureFormat format,
                 std::function<QImage()> draw) {
    return {QString::fromStdString(name), QSize(width, height), format, std::move(draw)};
}

// A picture and its 16-colour variant. The variant is drawn without the faint motif, which
// the 16 colours can only show as scattered triangles.
// A picture and its double-size companion "NAME@2x.EXT", drawn at twice the resolution.
void AddDoubled(std::vector<PictureSpec>& pictures, const std::string& name, int width, int height,
                PictureFormat format, const std::function<QImage(int scale)>& draw) {
    pictures.push_back(Spec(name, width, height, format, [draw] { return draw(1); }));
    pictures.push_back(Spec(DoubleSizePath(name).string(), 2 * width, 2 * height, format,
                            [draw] { return draw(2); }));
}

// The full-colour and the 16-colour picture (its motif left out), each with its double-size
// companion.
void AddDoubledPair(std::vector<PictureSpec>& pictures, const std::string& name,
                    const std::string& name16, int width, int height,
                    const std::function<QImage(qreal motif, int scale)>& draw) {
    AddDoubled(pictures, name, width, height, PictureFormat::Bitmap,
               [draw](int scale) { return draw(1.0, scale); });
    AddDoubled(pictures, name16, width, height, PictureFormat::SixteenColourBitmap,
               [draw](int scale) { return draw(0.0, scale); });
}

void AddPair(std::vector<PictureSpec>& pictures, const std::string& name, const std::string& name16,
             int width, int height, const std::function<QImage(qreal motif)>& draw) {
    pictures.push_back(
        Spec(name, width, height, PictureFormat::Bitmap, [draw] { return draw(1.0); }));
    pictures.push_back(Spec(name16, width, height, PictureFormat::SixteenColourBitmap,
                            [draw] { return draw(0.0); }));
}

}  // namespace

std::vector<PictureSpec> WindowPictures(const std::string& stub) {
    // The pictures the windows name, in full colour and on 16 colours.
    const CourseFiles full = CourseFilesFor(stub, kTrueColourDisplay);
    const CourseFiles sixteen = CourseFilesFor(stub, 16);
    std::vector<PictureSpec> pictures;
    const auto lesson_backdrop = [](qreal motif) {
        return DrawLessonBackdrop(kSkyBottom, QColor(222, 232, 236), motif);
    };
    AddPair(pictures, full.Loading, sixteen.Loading, kScreenWidth, kScreenHeight, DrawLoadup);
    pictures.push_back(
        Spec(full.Title, kScreenWidth, kScreenHeight, PictureFormat::Bitmap, DrawTitle));
    pictures.push_back(Spec(full.Icon, 48, 48, PictureFormat::Icon, DrawIcon));
    AddPair(pictures, "backdrop.bmp", "backdrop16.bmp", kScreenWidth, kScreenHeight,
            lesson_backdrop);
    AddDoubledPair(pictures, full.LessonButtons, sixteen.LessonButtons, 498, 108,
                   [](qreal, int scale) { return DrawLessonButtons(scale); });
    AddDoubledPair(pictures, full.SimulationButtons, sixteen.SimulationButtons, 458, 108,
                   [](qreal, int scale) { return DrawSimulationButtons(scale); });
    AddPair(pictures, full.MapBackground, sixteen.MapBackground, kScreenWidth, kScreenHeight,
            DrawCourseMap);
    pictures.push_back(Spec(full.Glossary, kScreenWidth, kScreenHeight, PictureFormat::Bitmap,
                            [] { return DrawSoftWindow(640, 480); }));
    pictures.push_back(Spec(full.TextWindow, 369, 420, PictureFormat::Bitmap,
                            [] { return DrawSoftWindow(369, 420); }));
    pictures.push_back(
        Spec("iconmdi1.dib", 32, 32, PictureFormat::Bitmap, [] { return DrawSmallIcon(false); }));
    pictures.push_back(
        Spec("iconmdi2.dib", 32, 32, PictureFormat::Bitmap, [] { return DrawSmallIcon(true); }));
    AddDoubledPair(pictures, full.Aims.Page, sixteen.Aims.Page, kMainPictureWidth,
                   kMainPictureHeight, [](qreal motif, int scale) {
                       return DrawNotesPage(QStringLiteral("Aims and objectives"), true, motif,
                                            scale);
                   });
    AddDoubledPair(pictures, full.Summary.Page, sixteen.Summary.Page, kMainPictureWidth,
                   kMainPictureHeight, [](qreal motif, int scale) {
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
    AddDoubled(pictures, full.NotesCloseStrip, 498, 108, PictureFormat::Bitmap, DrawCloseStrip);
    AddPair(pictures, full.Aims.TextHolder, sixteen.Aims.TextHolder, 330, 480,
            [](qreal) { return DrawTextHolder(kTeal); });
    AddPair(pictures, full.Summary.TextHolder, sixteen.Summary.TextHolder, 330, 480,
            [](qreal) { return DrawTextHolder(kAmber); });
    pictures.push_back(Spec(full.TextBoxTexture, kScreenWidth, kScreenHeight, PictureFormat::Bitmap,
                            DrawTextTexture));
    // The test window's backdrop, in the window's light yellow.
    pictures.push_back(
        Spec(full.TestWindow, kScreenWidth, kScreenHeight, PictureFormat::Bitmap,
             [] { return DrawLessonBackdrop(QColor(255, 255, 128), QColor(244, 238, 150), 1.0); }));
    pictures.push_back(Spec(full.TaskBox.Texture, kScreenWidth, kScreenHeight,
                            PictureFormat::Bitmap, DrawTaskTexture));
    AddPair(pictures, full.TaskBox.Icon, sixteen.TaskBox.Icon, 32, 32,
            [](qreal) { return DrawTaskIcon(); });
    AddPair(pictures, full.TaskBox.Heading, sixteen.TaskBox.Heading, 64, 20,
            [](qreal) { return DrawTaskHeading(); });
    return pictures;
}

std::vector<PictureSpec> CoursePictures() {
    std::vector<PictureSpec> pictures = WindowPictures(kCourseStub);
    AddPair(pictures, "simdrop.bmp", "simdrop16.bmp", kScreenWidth, kScreenHeight,
            DrawSimulationBackdrop);
    pictures.push_back(Spec("ts_run.bmp", kScreenWidth, kScreenHeight, PictureFormat::Bitmap, [] {
        return DrawLessonBackdrop(QColor(246, 240, 228), QColor(234, 222, 200), 1.0);
    }));
    for (PictureSpec& lesson : LessonPictures()) {
        pictures.push_back(std::move(lesson));
    }
    for (PictureSpec& simulation : SimulationPictures()) {
        pictures.push_back(std::move(simulation));
    }
    return pictures;
}

namespace {

bool WritePictures(const QString& directory, const std::vector<PictureSpec>& pictures) {
    const QDir dir(directory);
    bool ok = true;
    for (const PictureSpec& picture : pictures) {
        const QString path = dir.filePath(picture.Name);
        const QImage image = picture.Draw();
        if (image.isNull()) {
            std::fprintf(stderr, "make-sample-course: nothing draws %s\n",
                         QFile::encodeName(picture.Name).constData());
            ok = false;
            continue;
        }
        bool written = false;
        switch (picture.Format) {
            case PictureFormat::Bitmap:
                written = WriteBitmap(image, path);
                break;
            case PictureFormat::SixteenColourBitmap:
                written = WriteSixteenColourBitmap(image, path);
                break;
            case PictureFormat::Gif:
                written = WriteGif(image, path);
                break;
            case PictureFormat::Icon:
                written = WriteIcon(image, {16, 32, 48}, path);
                break;
        }
        if (!written) {
            std::fprintf(stderr, "make-sample-course: cannot write %s\n",
                         QFile::encodeName(path).constData());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool WriteCoursePictures(const QString& directory) {
    return WritePictures(directory, CoursePictures());
}

bool WriteWindowPictures(const QString& directory, const std::string& stub) {
    return WritePictures(directory, WindowPictures(stub));
}

}  // namespace tessaline::sample
