#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "temp_dir.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/marked_text_painter.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/task_box.h"

namespace tessaline {
namespace {

const QColor kBoxBlue(87, 151, 227);
const QColor kTextureColour(10, 20, 30);
const QColor kHeadingColour(200, 0, 0);
const QColor kIconColour(0, 200, 0);
const QColor kShadow(128, 128, 128);

QImage Filled(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

MarkedText Marked(const std::string& text) {
    return ParseAttributes(text, '@').Marked;
}

int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

class TaskBoxTest : public ::testing::Test {
  protected:
    TaskBoxTest() : fonts_(dir_.Path()) {
        window_.resize(640, 480);
        look_.Font = fonts_.Font("Times New Roman", 11, true);
        look_.LineHeight = LineHeightOf(look_.Font);
        look_.DisplayColours = 1 << 24;
        look_.Background = kBoxBlue;
        look_.Texture = Filled(4, 4, kTextureColour);
        look_.Heading = Filled(40, 12, kHeadingColour);
        look_.Icon = Filled(30, 30, kIconColour);
        look_.Shadow = TaskFrameShadow(look_.DisplayColours);
        box_.SetLook(look_);
        window_.show();
    }

    QImage Shown() { return box_.grab().toImage(); }

    testing::TempDir dir_;
    FontMapper fonts_;
    QWidget window_;
    TaskBoxLook look_;
    TaskBox box_{&window_};
};

// The box at its place, as high as its lines, with the texture, the heading, the icon, the
// words from (24, 51) and the frame: a raised edge around an engraved rectangle.
TEST_F(TaskBoxTest, DrawsTheBoxAtItsPlaceFromTheLayout) {
    EXPECT_EQ(box_.objectName(), QStringLiteral("picTask"));
    EXPECT_FALSE(box_.isVisible());
    box_.ShowTask(Marked("Open the @RFile@r menu."), 100, 60, 300);
    ASSERT_TRUE(box_.isVisible());
    const int height = 67 + look_.LineHeight;
    EXPECT_EQ(box_.geometry(), QRect(100, 60, 300, height));

    const QImage shown = Shown();
    struct Pixel {
        int x, y;
        QColor colour;
        const char* what;
    };
    for (const Pixel& p : {
             Pixel{2, 2, kTextureColour, "texture"},
             Pixel{150, 20, kBoxBlue, "background"},
             Pixel{24, 29, kHeadingColour, "heading's corner"},
             Pixel{63, 40, kHeadingColour, "heading's far corner"},
             Pixel{64, 40, kBoxBlue, "beside the heading"},
             Pixel{300 - 58, 16, kIconColour, "icon's corner"},
             Pixel{300 - 29, 45, kIconColour, "icon's far corner"},
             Pixel{150, 0, Qt::white, "raised top edge"},
             Pixel{0, 30, Qt::white, "raised left edge"},
             Pixel{150, height - 1, kShadow, "raised bottom edge"},
             // The right edge leans from (W - 2, H - 2) up to (W - 1, 0).
             Pixel{299, 0, kShadow, "raised right edge's top"},
             Pixel{298, 30, kShadow, "raised right edge"},
             Pixel{5, 30, kShadow, "engraved left"},
             Pixel{6, 30, Qt::white, "engraved left's light"},
             Pixel{150, 5, kShadow, "engraved top"},
             Pixel{150, 6, Qt::white, "engraved top's light"},
             Pixel{150, height - 8, kShadow, "engraved bottom"},
             Pixel{150, height - 7, Qt::white, "engraved bottom's light"},
             Pixel{291, 30, kShadow, "engraved right"},
             Pixel{292, 30, Qt::white, "engraved right's light"},
         }) {
        EXPECT_EQ(shown.pixelColor(p.x, p.y), p.colour) << p.what;
    }
    // The words: white, and "File" red, on the line from y 51; nothing above or left of it.
    const QRect words(24, 51, 300 - 48, look_.LineHeight);
    EXPECT_GT(CountPixels(shown, words, Qt::white), 20);
    EXPECT_GT(CountPixels(shown, words, QColor(255, 0, 0)), 10);
    EXPECT_EQ(CountPixels(shown, QRect(7, 46, 16, height - 56), Qt::white), 0);
}

// Two lines make the box one line higher; the frame follows the height.
TEST_F(TaskBoxTest, TheBoxGrowsWithItsLines) {
    box_.ShowTask(Marked("one two three four five six seven eight nine ten"), 0, 0, 120);
    const int lines = static_cast<int>((box_.height() - 67) / look_.LineHeight);
    EXPECT_GE(lines, 2);
    EXPECT_EQ(box_.height(), 67 + lines * look_.LineHeight);
    EXPECT_EQ(Shown().pixelColor(60, box_.height() - 1), kShadow);
}

// Ending hides the box and clears it; the next task starts in white without underlining, even
// after one that left a colour and underlining on.
TEST_F(TaskBoxTest, EndTaskHidesAndTheNextTaskStartsWhite) {
    const QRect words(24, 51, 300 - 48, look_.LineHeight);
    box_.ShowTask(Marked("@Uplain words"), 10, 10, 300);
    const int underlined = CountPixels(Shown(), words, Qt::white);
    box_.EndTask();

    box_.ShowTask(Marked("@R@Uall red and underlined, to the end"), 10, 10, 300);
    EXPECT_GT(CountPixels(Shown(), words, QColor(255, 0, 0)), 20);
    box_.EndTask();
    EXPECT_FALSE(box_.isVisible());
    EXPECT_EQ(box_.Drawing().pixelColor(30, 35), kBoxBlue);

    box_.ShowTask(Marked("plain words"), 10, 10, 300);
    const QImage shown = Shown();
    EXPECT_EQ(CountPixels(shown, words, QColor(255, 0, 0)), 0);
    // The underline alone adds a row of white as long as the words.
    EXPECT_GT(underlined, CountPixels(shown, words, Qt::white) + 30);
}

// A screen reader finds the box as "Task" and reads the task's words without their codes and
// line breaks; an ended task leaves nothing to read.
TEST_F(TaskBoxTest, ScreenReadersReadTheTasksWords) {
    EXPECT_EQ(box_.accessibleName(), QStringLiteral("Task"));
    box_.ShowTask(Marked("Open the @RFile@r menu.\r\n\r\nThen choose @BSave@b."), 10, 10, 300);
    EXPECT_EQ(box_.accessibleDescription(),
              QStringLiteral("Open the File menu. Then choose Save."));
    box_.EndTask();
    EXPECT_TRUE(box_.accessibleDescription().isEmpty());
}

TEST(TaskFrameShadow, DarkGreyFrom256ColoursElseBlack) {
    EXPECT_EQ(TaskFrameShadow(16), QColor(Qt::black));
    EXPECT_EQ(TaskFrameShadow(255), QColor(Qt::black));
    EXPECT_EQ(TaskFrameShadow(256), kShadow);
    EXPECT_EQ(TaskFrameShadow(1 << 24), kShadow);
}

// The feedback window of a task opened 200 wide: the surface 152 wide at (20, 20), the OK
// button at x 50, 76 above the bottom; white, modal, captioned "Task Feedback".
TEST(TaskFeedbackWindow, IsLaidOutForItsWidth) {
    testing::TempDir dir;
    const FontMapper fonts(dir.Path());
    const QFont font = fonts.Font("Times New Roman", 11, true);
    const int line_height = LineHeightOf(font);
    FeedbackWindow feedback(QString::fromLatin1(kTaskFeedbackCaption), font, line_height, 1 << 24);
    feedback.Fill(Marked("That is the @REdit@r menu; the File menu is to its left."),
                  QPoint(200, 200), 200);
    EXPECT_EQ(feedback.windowTitle(), QStringLiteral("Task Feedback"));
    EXPECT_TRUE(feedback.isModal());
    EXPECT_EQ(feedback.pos(), QPoint(200, 200));
    auto* surface = feedback.findChild<QWidget*>(QStringLiteral("picTextbox"));
    auto* ok = feedback.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(surface->geometry().topLeft(), QPoint(20, 20));
    EXPECT_EQ(surface->width(), 152);
    const int lines = (surface->height() - 10) / line_height;
    EXPECT_GE(lines, 2);
    EXPECT_EQ(surface->height(), lines * line_height + 10);
    EXPECT_EQ(feedback.width(), 200);
    EXPECT_EQ(feedback.height(), surface->height() + 105);
    EXPECT_EQ(ok->x(), 50);
    EXPECT_EQ(ok->y(), feedback.height() - 76);
    EXPECT_EQ(feedback.palette().color(QPalette::Window), QColor(Qt::white));

    feedback.show();
    const QImage shown = surface->grab().toImage();
    EXPECT_EQ(shown.pixelColor(150, 0), QColor(Qt::white));
    EXPECT_GT(CountPixels(shown, shown.rect(), QColor(255, 0, 0)), 10);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(feedback.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tessaline
