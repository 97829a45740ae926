#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <set>
#include <string>
#include <utility>

#include "lesson_ui_course.h"
#include "temp_dir.h"
#include "ui/platform/display.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/image_buffer.h"
#include "ui/platform/panel_3d.h"
#include "ui/windows/simulation_window.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;

// This program runs at --scale 2: the words of a text box are drawn at the
// screen's resolution, while positions stay those of 640 x 480.
TEST(CrispText, ATextBoxAtScaleTwoHasTheSmoothEdgesOfDoubleSizeText) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    LessonUiCourse course;
    ASSERT_TRUE(course.Open(1));
    TextBox* box = course.Lesson().FindTextBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(100, 236, 409, 45));

    const QImage shot = box->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(818, 90));
    // Doubled pixels make every aligned 2 x 2 block one colour; letters drawn at double size
    // have blocks whose pixels differ, and the in-between greys of smooth edges.
    int mixed_blocks = 0;
    std::set<int> greys;
    for (int y = 2 * 12; y < 2 * 30; y += 2) {
        for (int x = 2 * 9; x < 2 * 380; x += 2) {
            const QRgb corner = shot.pixel(x, y);
            mixed_blocks += corner != shot.pixel(x + 1, y) || corner != shot.pixel(x, y + 1) ||
                                    corner != shot.pixel(x + 1, y + 1)
                                ? 1
                                : 0;
            greys.insert(qGray(corner));
        }
    }
    EXPECT_GT(mixed_blocks, 100);
    EXPECT_GT(greys.size(), 20u);

    // The picture area is scaled by whole pixels: its backdrop and picture stay flat.
    const QImage lesson = course.Lesson().grab().toImage();
    EXPECT_EQ(lesson.pixelColor(2 * 100, 2 * 400), testing::kFirstPictureColour);
    EXPECT_EQ(lesson.pixelColor(2 * 100 + 1, 2 * 400 + 1), testing::kFirstPictureColour);
}

// A double-size picture with lines one device pixel wide, which a picture blown up from its
// base cannot have; `blue` tells one picture from another.
QImage FinePattern(int width, int height, int blue = 90) {
    QImage pattern(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool line = (x + y) % 3 == 0;
            pattern.setPixelColor(x, y, line ? QColor(Qt::black) : QColor(x % 256, y % 256, blue));
        }
    }
    return pattern;
}

// How many pixels of `expected` differ from those of the drawn picture at `at` (device pixels).
int Differing(const QImage& drawn, const QImage& expected, const QPoint& at = QPoint(0, 0)) {
    const QImage pixels = drawn.convertToFormat(QImage::Format_RGB32);
    if (!pixels.rect().contains(QRect(at, expected.size()))) {
        return expected.width() * expected.height();
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            differing += pixels.pixel(at.x() + x, at.y() + y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// A double-size strip beside the strip takes its place at device resolution: each button shows
// its cell of the double-size strip pixel for pixel, fine lines and all.
TEST(CrispPictures, AButtonStripTwiceTheSizeIsDrawnAtDeviceResolution) {
    LessonUiCourse course;
    const QImage doubled = FinePattern(2 * 6 * 83, 2 * 3 * 36);
    course.Save(doubled, "cmd11@2x.dib");
    ASSERT_TRUE(course.Open(1));
    struct Case {
        LessonButton button;
        int column;
    };
    for (const Case& c : {Case{LessonButton::Exit, 0}, Case{LessonButton::Continue, 5}}) {
        ImageButton* button = course.Lesson().Button(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(83, 36));
        const QImage drawn = button->grab().toImage();
        const QImage cell = doubled.copy(2 * 83 * c.column, 0, 2 * 83, 2 * 36);
        ASSERT_EQ(drawn.size(), cell.size());
        EXPECT_EQ(Differing(drawn, cell), 0) << c.column;
    }
}

// The lesson pictures of a screen come from their companions: the first picture and one
// pasted into it show pixel for pixel at device resolution, an erasure fills whole device
// pixels, a picture without a companion is blown up in its place, and a screen window's saved
// area put back is as sharp as it was.
TEST(CrispPictures, LessonPicturesAndASavedAreaShowAtDeviceResolution) {
    LessonUiCourse course;
    const QImage first = FinePattern(2 * 427, 2 * 423);
    const QImage pasted = FinePattern(2 * 40, 2 * 30, 200);
    course.Save(first, "lu0101@2x.gif");
    course.Save(pasted, "lu0102@2x.gif");
    ASSERT_TRUE(course.Open(2));
    auto* area = course.Lesson().findChild<ImageBuffer*>(QStringLiteral("picMain"));
    ASSERT_NE(area, nullptr);
    const auto shown = [&] { return area->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto continue_screen = [&] {
        course.Play().Session().Commands().Run(LessonCommand::Continue);
    };
    // The picture lies 20, 10 into the area, the erasure 100, 20 (20 x 10).
    QImage drawn = shown();
    ASSERT_EQ(drawn.size(), QSize(2 * 427, 2 * 423));
    EXPECT_EQ(Differing(drawn, first.copy(2 * 200, 2 * 60, 2 * 200, 2 * 300), QPoint(400, 120)), 0);
    EXPECT_EQ(Differing(drawn, pasted, QPoint(2 * 20, 2 * 10)), 0);
    EXPECT_EQ(drawn.pixelColor(2 * 100, 2 * 20), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(2 * 120 - 1, 2 * 30 - 1), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(2 * 120, 2 * 30), first.pixelColor(2 * 120, 2 * 30));

    continue_screen();
    drawn = shown();
    const QRect window(2 * 200, 2 * 10, 2 * 40, 2 * 29);
    EXPECT_EQ(Differing(drawn,
                        LessonUiCourse::Solid(window.width(), window.height(),
                                              testing::kWindowPictureColour),
                        window.topLeft()),
              0);
    continue_screen();
    EXPECT_EQ(Differing(shown(), first.copy(window), window.topLeft()), 0);
    EXPECT_TRUE(course.Dialogs().Messages.empty());
}

// A double-size picture pasted over a picture at window resolution keeps its own resolution,
// the picture around it blown up by whole pixels, and a part copied out is as sharp.
TEST(CrispPictures, ADoubleSizePicturePastedOverAPlainOneKeepsItsResolution) {
    ImageBuffer buffer;
    buffer.resize(20, 10);
    buffer.SetImage(LessonUiCourse::Solid(20, 10, Qt::green));
    QImage sharp = FinePattern(2 * 6, 2 * 4);
    sharp.setDevicePixelRatio(2);
    buffer.Paste(sharp, QPoint(3, 2));
    const QImage& image = buffer.Image();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(Differing(image, FinePattern(12, 8), QPoint(6, 4)), 0);
    EXPECT_EQ(image.pixelColor(5, 3), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(39, 19), QColor(Qt::green));
    const QImage part = buffer.Copy(QRect(3, 2, 6, 4));
    EXPECT_EQ(part.devicePixelRatio(), 2.0);
    EXPECT_EQ(Differing(part, FinePattern(12, 8)), 0);
}

// A simulation screen's pictures come from their companions: the picture of the screen area,
// the toolbar and the task box's heading and icon.
TEST(CrispPictures, SimulationPicturesAndTheTaskBoxShowAtDeviceResolution) {
    testing::TempDir dir;
    dir.CopyFixture(TESSALINE_TEST_DATA "/simulation_ui");
    const auto save = [&dir](const QImage& image, const std::string& name) {
        image.save(PathToQString(dir.Path() / name), "BMP");
    };
    struct Picture {
        const char* Name;
        QSize Size;
    };
    for (const Picture& picture :
         {Picture{"back.bmp", {640, 480}}, Picture{"simback.bmp", {640, 480}},
          Picture{"newmap.dib", {640, 480}}, Picture{"iconmdi1.dib", {32, 32}},
          Picture{"iconmdi2.dib", {32, 32}}, Picture{"cmd11.dib", {6 * 83, 3 * 36}},
          Picture{"cmd10.dib", {5 * 75 + 83, 3 * 36}}, Picture{"taskpal.dib", {300, 300}},
          Picture{"ticon.dib", {30, 30}}, Picture{"tword.dib", {60, 14}},
          Picture{"smarta.dib", {640, 24}}, Picture{"smartb.dib", {640, 24}},
          Picture{"ts011a.dib", {450, 296}}, Picture{"ts011b.dib", {450, 296}}}) {
        save(LessonUiCourse::Solid(picture.Size.width(), picture.Size.height(), Qt::darkCyan),
             picture.Name);
    }
    const QImage area = FinePattern(2 * 450, 2 * 296, 10);
    const QImage toolbar = FinePattern(2 * 640, 2 * 24, 60);
    const QImage heading = FinePattern(2 * 60, 2 * 14, 120);
    const QImage icon = FinePattern(2 * 30, 2 * 30, 180);
    save(area, "ts011a@2x.dib");
    save(toolbar, "smarta@2x.dib");
    save(heading, "tword@2x.dib");
    save(icon, "ticon@2x.dib");
    testing::TestDialogs dialogs;
    Player player(dir.Path(), dir.Path(), 256, dialogs);
    player.StartEngine();

    // Each task is looked at while it waits, then skipped.
    SimulationSession& simulation = player.Session().Simulation();
    SimulationWindow& window = player.Simulation();
    bool looked = false;
    QTimer skipper;
    QObject::connect(&skipper, &QTimer::timeout, [&] {
        if (simulation.TaskInProgress() <= 0) {
            return;
        }
        if (!looked) {
            looked = true;
            auto* screen = window.findChild<QWidget*>(QStringLiteral("scrn"));
            auto* tools = window.findChild<QWidget*>(QStringLiteral("picSmartIcons"));
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(tools, nullptr);
            EXPECT_EQ(Differing(screen->grab().toImage(), area), 0);
            EXPECT_EQ(Differing(tools->grab().toImage(), toolbar), 0);
            TaskBox& task = window.Task();
            ASSERT_TRUE(task.isVisible());
            const QImage box = task.grab().toImage();
            // The heading stands at 24, 29 in the box and the icon 58 pixels from its right.
            EXPECT_EQ(Differing(box, heading, QPoint(2 * 24, 2 * 29)), 0);
            EXPECT_EQ(Differing(box, icon, QPoint(2 * (task.width() - 58), 2 * 16)), 0);
        }
        simulation.SkipTask();
    });
    skipper.start(5);
    const LessonStartResult start = player.LocateStart(1, 12);
    ASSERT_TRUE(start.Start);
    ASSERT_TRUE(player.StartLesson(*start.Start));
    EXPECT_TRUE(looked);
}

// A double-size picture that is not exactly twice the size is no companion: the strip itself
// is drawn, blown up by whole pixels.
TEST(CrispPictures, ACompanionOfAnotherSizeIsLeftAside) {
    LessonUiCourse course;
    course.Save(LessonUiCourse::Solid(2 * 6 * 83 + 2, 2 * 3 * 36, Qt::black), "cmd11@2x.dib");
    ASSERT_TRUE(course.Open(1));
    const QImage drawn = course.Lesson().Button(LessonButton::Exit)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(81, 35), testing::StripColour(0, ButtonLook::Normal));
}

// The rows of the picture that hold a pixel other than the panel's face, top and bottom.
std::pair<int, int> InkRows(const QImage& shot, const QColor& face) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 8; x < shot.width() - 8; ++x) {
            if (shot.pixelColor(x, y) != face) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// A caption in a panel of the course map keeps the whole of its descenders at double size
// (the "j" of "Projects" in a topic panel): its letters reach as far from top to bottom as the
// same word printed where nothing can cut it.
TEST(CrispText, APanelsCaptionKeepsItsDescendersAtScaleTwo) {
    const FontMapper fonts(TESSALINE_TEST_DATA "/lesson_ui");
    const QFont font = fonts.Font("Times New Roman", 11);
    const QColor face(0, 0, 255);
    const QString word = QStringLiteral("Projects");

    QImage printed(400, 200, QImage::Format_RGB32);
    printed.setDevicePixelRatio(2);
    printed.fill(face);
    {
        QPainter painter(&printed);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(20, 50), word);
    }
    const auto [printed_top, printed_bottom] = InkRows(printed, face);

    Panel3D panel;
    panel.setFont(font);
    panel.SetBevelWidth(0);
    panel.SetBackColor(face);
    panel.SetForeColor(Qt::white);
    panel.SetCaption(word);
    panel.resize(133, 20);
    const QImage shot = panel.grab().toImage();
    ASSERT_EQ(shot.height(), 40);
    const auto [top, bottom] = InkRows(shot, face);
    ASSERT_GE(printed_top, 0);
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top, printed_bottom - printed_top, 1);
    EXPECT_LT(bottom, shot.height() - 1);
}

}  // namespace
}  // namespace tessaline

// The whole program at --scale 2, as the player's command line sets it up.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tessaline::SetWindowScale(2);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
