#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <set>
#include <utility>

#include "lesson_ui_course.h"
#include "ui/platform/display.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/panel_3d.h"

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

// A double-size strip beside the strip takes its place at device resolution: each button shows
// its cell of the double-size strip pixel for pixel, fine lines and all.
TEST(CrispPictures, AButtonStripTwiceTheSizeIsDrawnAtDeviceResolution) {
    LessonUiCourse course;
    QImage doubled(2 * 6 * 83, 2 * 3 * 36, QImage::Format_RGB32);
    for (int y = 0; y < doubled.height(); ++y) {
        for (int x = 0; x < doubled.width(); ++x) {
            // Lines one device pixel wide, which a picture blown up from the strip cannot have.
            const bool line = (x + y) % 3 == 0;
            doubled.setPixelColor(x, y, line ? QColor(Qt::black) : QColor(x % 256, y % 256, 90));
        }
    }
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
        const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = doubled.copy(2 * 83 * c.column, 0, 2 * 83, 2 * 36);
        ASSERT_EQ(drawn.size(), cell.size());
        int differing = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                differing += drawn.pixel(x, y) != cell.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << c.column;
    }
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
