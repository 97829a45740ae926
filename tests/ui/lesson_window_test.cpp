#include "ui/windows/lesson_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "lesson_ui_course.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/scroller_window.h"

namespace tessaline {
namespace {

using testing::kBackdropColour;
using testing::kFirstPictureColour;
using testing::kPastedColour;
using testing::kRevboxColour;
using testing::kWindowPictureColour;
using testing::LessonUiCourse;
using testing::StripColour;
using testing::WhileModal;

// Screen 1's first box: TEXTBOX 70 194 478 150 counted from (30, 430); its growing box adds
// GROWBOX 70 150 478 100 less 4 pixels.
const QRect kFirstBox(100, 236, 409, 45);
constexpr int kGrownHeight = 45 + 50 - 4;
const QPoint kPictureOrigin(91, 12);

QImage Shot(QWidget& widget) {
    return widget.grab().toImage();
}

bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// Pixels of the region whose colour is near the colour.
int CountNear(const QImage& image, const QRect& region, const QColor& colour, int tolerance = 40) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The rows of the region that hold ink (anything far from the background).
std::vector<int> InkRows(const QImage& image, const QRect& region, const QColor& background) {
    std::vector<int> rows;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (!Near(image.pixelColor(x, y), background, 60)) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

const QColor kTextBoxGrey(192, 192, 192);

class LessonWindowTest : public ::testing::Test {
  protected:
    TextBox* Box(int index) { return course_.Lesson().FindTextBox(index); }
    void Continue() { course_.Play().Commands().Run(LessonCommand::Continue); }

    LessonUiCourse course_;
};

TEST_F(LessonWindowTest, AScreenShowsItsBackdropPictureAndFirstBox) {
    ASSERT_TRUE(course_.Open(1));
    LessonWindow& lesson = course_.Lesson();
    EXPECT_TRUE(lesson.isVisible());
    EXPECT_EQ(lesson.objectName(), QStringLiteral("frmLesson"));
    EXPECT_EQ(lesson.size(), QSize(640, 480));
    EXPECT_EQ(lesson.windowTitle(), QStringLiteral("Window unit - Screen 1 of 3"));
    const QImage shot = Shot(lesson);
    EXPECT_EQ(shot.pixelColor(5, 470), kBackdropColour);
    auto* picture = lesson.findChild<ImageBuffer*>(QStringLiteral("picMain"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(kPictureOrigin, QSize(427, 423)));
    EXPECT_EQ(shot.pixelColor(kPictureOrigin + QPoint(5, 400)), kFirstPictureColour);

    ASSERT_NE(Box(1), nullptr);
    EXPECT_EQ(Box(1)->objectName(), QStringLiteral("picTextbox"));
    EXPECT_EQ(Box(1)->property("index").toInt(), 1);
    EXPECT_EQ(Box(1)->geometry(), kFirstBox);
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
}

TEST_F(LessonWindowTest, TheRaisedBorderHasItsEdgeBevelsAndDiagonal) {
    ASSERT_TRUE(course_.Open(1));
    const QImage box = Shot(*Box(1));
    const int w = box.width();
    const int h = box.height();
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    struct Case {
        int x;
        int y;
        QColor colour;
    };
    for (const Case& c :
         {Case{0, 0, Qt::black}, Case{w - 1, h - 1, Qt::black}, Case{w / 2, 0, Qt::black},
          Case{0, h / 2, Qt::black}, Case{w / 2, 1, light}, Case{w / 2, 3, light},
          Case{3, h / 2, light}, Case{w / 2, h - 2, dark}, Case{w / 2, h - 4, dark},
          Case{w - 2, h / 2, dark}, Case{w - 4, h / 2, dark},
          // The bevels meet in a diagonal at the top right and bottom left.
          Case{w - 2, 1, light}, Case{w - 2, 2, dark}, Case{w - 3, 2, light}, Case{w - 3, 3, dark},
          Case{1, h - 2, dark}, Case{1, h - 3, light}, Case{2, h - 3, dark},
          Case{w / 2, 4, kTextBoxGrey}}) {
        EXPECT_EQ(box.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST_F(LessonWindowTest, MarkedWordsTakeTheirColoursAndUnderline) {
    ASSERT_TRUE(course_.Open(1));
    const QImage box = Shot(*Box(1));
    const QRect text(9, 12, box.width() - 20, 17);
    // The box's own text colour (navy), the red words, and one long underline.
    EXPECT_GT(CountNear(box, text, QColor(0, 0, 128)), 20);
    EXPECT_GT(CountNear(box, text, QColor(255, 0, 0)), 20);
    int longest_run = 0;
    for (int y = text.top(); y < text.top() + 20; ++y) {
        int run = 0;
        for (int x = text.left(); x <= text.right(); ++x) {
            run = Near(box.pixelColor(x, y), QColor(0, 0, 128), 120) ? run + 1 : 0;
            longest_run = std::max(longest_run, run);
        }
    }
    EXPECT_GT(longest_run, 60);
}

TEST_F(LessonWindowTest, AGrownChainIsTallerAndItsTextGoesOnBelow) {
    ASSERT_TRUE(course_.Open(1));
    const std::vector<int> before = InkRows(Shot(*Box(1)), QRect(9, 8, 380, 30), kTextBoxGrey);
    ASSERT_FALSE(before.empty());
    Continue();
    ASSERT_NE(Box(1), nullptr);
    EXPECT_EQ(Box(1)->geometry(), QRect(kFirstBox.topLeft(), QSize(409, kGrownHeight)));
    EXPECT_EQ(Box(2), nullptr);
    const QImage grown = Shot(*Box(1));
    // The old bottom border is gone; the new one is at the new bottom.
    EXPECT_EQ(grown.pixelColor(200, 44), kTextBoxGrey);
    EXPECT_EQ(grown.pixelColor(200, kGrownHeight - 1), QColor(Qt::black));
    // The first line is as it was; the continued text starts after one empty line.
    EXPECT_EQ(InkRows(grown, QRect(9, 8, 380, 30), kTextBoxGrey), before);
    const std::vector<int> after = InkRows(
        grown, QRect(9, before.back() + 1, 380, kGrownHeight - before.back() - 6), kTextBoxGrey);
    ASSERT_FALSE(after.empty());
    // Two line heights down, give or take the faint top row of the letters.
    EXPECT_NEAR(after.front() - before.front(), 2 * course_.Play().View().LineHeight(), 1);
}

TEST_F(LessonWindowTest, TheNoteWindowIsLaidOutForItsTextAndWaitsForOk) {
    ASSERT_TRUE(course_.Open(1));
    Continue();
    QSize size;
    QRect button;
    QRect surface;
    QString caption;
    const bool opened =
        WhileModal([&] { Continue(); },
                   [&](QDialog& note) {
                       caption = note.windowTitle();
                       size = note.size();
                       auto* ok = note.findChild<QPushButton*>(QStringLiteral("cmdOK"));
                       button = ok->geometry();
                       surface = note.findChild<QWidget*>(QStringLiteral("picTextbox"))->geometry();
                       QTest::mouseClick(ok, Qt::LeftButton);
                   });
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, QStringLiteral("Note"));
    // NOTEBOX 120 300 459: 340 pixels wide; the surface 48 narrower; the window 105 higher.
    EXPECT_EQ(size.width(), 340);
    EXPECT_EQ(surface.topLeft(), QPoint(20, 20));
    EXPECT_EQ(surface.width(), 340 - 48);
    EXPECT_EQ(size.height(), surface.height() + 105);
    const int line_height = course_.Play().View().LineHeight();
    EXPECT_EQ(surface.height(), 2 * line_height + 10);
    EXPECT_EQ(button.left(), 340 / 2 - 50);
    EXPECT_EQ(button.top(), size.height() - 76);
    // OK ended the wait: the note's main event is over and Continue works again.
    EXPECT_EQ(course_.Play().Play().CurrentMainEvent(), 3);
    EXPECT_TRUE(course_.Play().Play().Button(LessonButton::Continue).Enabled);
}

}  // namespace
}  // namespace tessaline
