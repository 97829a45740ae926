#include "simulation_pictures.h"

#include <QPainter>
#include <string_view>

#include "course_art.h"
#include "simulation/imitation.h"
#include "simulation/unit_script.h"

namespace tessaline::sample {
namespace {

using namespace colours;

constexpr int kUnit = 1;
// Unit 1's window (screen 12), its minimised icon and the Studio's screen area (screen 13).
constexpr QSize kWindowSize(450, 296);
constexpr QSize kIconSize(40, 50);
constexpr QSize kStudioSize(640, 317);
// Where the script looks, in pixels of the pictures: the control-menu box, the form, the
// Caption row; the toolbar's Start button, in pixels of the toolbar.
constexpr QRect kControlMenuBox(5, 5, 18, 18);
constexpr QRect kFormFrame(306, 8, 323, 284);
constexpr QRect kCaptionRow(86, 121, 185, 17);
constexpr QRect kStartButton(172, 3, 22, 19);
constexpr QRect kPropertyList(4, 8, 290, 284);

QString Name(std::string_view name) {
    return QString::fromUtf8(name.data(), name.size());
}

PictureSpec Bitmap(const QString& name, QSize size, std::function<QImage()> draw) {
    return {name, size, PictureFormat::Bitmap, std::move(draw)};
}

void DrawTitleBar(QPainter& painter, const QRect& bar, const QString& title, bool active) {
    FillHorizontalGradient(painter, bar, active ? kTealDeep : kSlate, active ? kTeal : kMist);
    painter.setPen(kWhite);
    painter.setFont(SansFont(12, true));
    painter.drawText(bar.adjusted(26, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
}

QImage DrawWindowPicture() {
    QImage image = NewPicture(kWindowSize.width(), kWindowSize.height(), kWindowFace);
    QPainter painter(&image);
    PreparePainter(painter);
    painter.setPen(kInk);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    DrawTitleBar(painter, QRect(1, 1, kWindowSize.width() - 2, 26), QStringLiteral("Desktop"),
                 true);
    painter.fillRect(kControlMenuBox, kWindowFace);
    painter.setPen(kInk);
    painter.drawRect(kControlMenuBox.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(8, 12, 12, 3), kInk);
    for (int i = 0; i < 4; ++i) {
        const QRect icon(30 + i * 100, 60, 40, 40);
        DrawCard(painter, icon, i % 2 == 0 ? kTealSoft : kSand, 4);
    }
    return image;
}

QImage DrawIconPicture() {
    QImage image = NewPicture(kIconSize.width(), kIconSize.height(), kSkyBottom);
    QPainter painter(&image);
    PreparePainter(painter);
    DrawCard(painter, QRectF(4, 4, 31, 31), kTealSoft, 4);
    DrawMark(painter, QPointF(19.5, 19.5), 10);
    painter.setPen(kInk);
    painter.setFont(SansFont(9));
    painter.drawText(QRect(0, 36, kIconSize.width(), 14), Qt::AlignCenter,
                     QStringLiteral("Desktop"));
    return image;
}

// The Studio's property list and form; `frame` tells the pictures of screen 13 apart.
QImage DrawStudioPicture(char frame) {
    QImage image = NewPicture(kStudioSize.width(), kStudioSize.height(), kMist);
    QPainter painter(&image);
    PreparePainter(painter);
    const bool running = frame == 'e' || frame == 'i';
    // The property list: one row a property, the Caption row among them.
    painter.fillRect(kPropertyList, kWhite);
    DrawTitleBar(painter,
                 QRect(kPropertyList.left(), kPropertyList.top(), kPropertyList.width(), 20),
                 QStringLiteral("Properties - Form1"), !running);
    const char* rows[][2] = {{"BackColor", "Button Face"}, {"BorderStyle", "2 - Sizable"},
                             {"Caption", "Form1"},         {"Enabled", "True"},
                             {"Height", "4500"},           {"Name", "Form1"}};
    painter.setFont(SansFont(11));
    for (int row = 0; row < 6; ++row) {
        const QRect area(kPropertyList.left(), kCaptionRow.top() + (row - 2) * 17,
                         kPropertyList.width(), 17);
        if (row == 2 && (frame == 'f' || frame == 'g')) {
            painter.fillRect(area, kTealSoft);
        }
        painter.setPen(kSlate);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(kCaptionRow.left() - 1, area.top(), kCaptionRow.left() - 1, area.bottom());
        painter.setPen(kInk);
        painter.drawText(area.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(rows[row][0]));
        painter.drawText(area.adjusted(kCaptionRow.left() - kPropertyList.left() + 4, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(rows[row][1]));
    }
    // The form, or the running program's window.
    painter.fillRect(kFormFrame, running ? kPaper : kWindowFace);
    painter.setPen(kInk);
    painter.drawRect(kFormFrame.adjusted(0, 0, -1, -1));
    DrawTitleBar(
        painter, QRect(kFormFrame.left() + 1, kFormFrame.top() + 1, kFormFrame.width() - 2, 22),
        frame == 'i' ? QStringLiteral("Hello World") : QStringLiteral("Form1"), frame != 'a');
    if (!running) {
        painter.setPen(kSlate);
        for (int y = kFormFrame.top() + 32; y < kFormFrame.bottom(); y += 12) {
            for (int x = kFormFrame.left() + 8; x < kFormFrame.right(); x += 12) {
                painter.drawPoint(x, y);
            }
        }
    }
    if (frame == 'g') {
        painter.setPen(QPen(kAmber, 2));
        painter.drawRect(kFormFrame.adjusted(1, 1, -2, -2));
    }
    // Frames b, c, d and j point out the windows one by one.
    const QRect marks[] = {kPropertyList, kFormFrame, kCaptionRow, QRect(0, 296, 640, 21)};
    const std::string_view pointed = "bcdj";
    if (const std::size_t at = pointed.find(frame); at != std::string_view::npos) {
        painter.setPen(QPen(kAmber, 3));
        painter.drawRect(marks[at].adjusted(1, 1, -2, -2));
    }
    return image;
}

QImage DrawToolbarPicture(bool running) {
    QImage image = NewPicture(640, 24, kWindowFace);
    QPainter painter(&image);
    PreparePainter(painter);
    painter.setPen(kSlate);
    painter.drawLine(0, 23, 639, 23);
    for (int button = 0; button < 10; ++button) {
        const QRect cell(4 + button * 24, 3, 22, 19);
        if (cell.left() == kStartButton.left()) {
            continue;
        }
        DrawCard(painter, cell, kMist, 2);
    }
    DrawCard(painter, kStartButton, running ? kMist : kTealSoft, 2);
    QPolygon triangle;
    triangle << QPoint(179, 7) << QPoint(189, 12) << QPoint(179, 17);
    painter.setBrush(running ? kSlate : kTealDeep);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(triangle);
    return image;
}

}  // namespace

std::vector<PictureSpec> SimulationPictures() {
    std::vector<PictureSpec> pictures = {
        Bitmap(Name(kToolbarDesign), {640, 24}, [] { return DrawToolbarPicture(false); }),
        Bitmap(Name(kToolbarRunning), {640, 24}, [] { return DrawToolbarPicture(true); }),
        Bitmap(QString::fromStdString(SimPicture(kUnit, 1, "a")), kWindowSize, DrawWindowPicture),
        Bitmap(QString::fromStdString(SimPicture(kUnit, 1, "b")), kIconSize, DrawIconPicture),
    };
    for (const char frame : std::string_view("abcdefgij")) {
        pictures.push_back(Bitmap(QString::fromStdString(SimPicture(kUnit, 2, {&frame, 1})),
                                  kStudioSize, [frame] { return DrawStudioPicture(frame); }));
    }
    return pictures;
}

}  // namespace tessaline::sample
