/*
 * Plays the lesson_ui fixture course in real windows and checks their pixels, geometry, spoken
 * names, keys and closing. A test usually opens a screen, steps through its main events with
 * Continue, and reads the outcome from a grabbed picture or from the session's playback. A step
 * that opens a modal window does not return until that window closes, so such steps run under
 * WhileModal, which hands the window to a callback. The scroller and caption windows are tested
 * alone, without a course, and the tests that end the program run in a child process.
 */
#include "ui/windows/lesson_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "lesson_ui_course.h"
#include "ui/platform/panel_3d.h"
#include "ui/windows/caption_window.h"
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
// The box figures are two corners with y counted upwards: 30 + 70 = 100, 430 - 194 = 236, 478 - 70
// + 1 = 409 wide and 194 - 150 + 1 = 45 high. The growing box adds 150 - 100 = 50 less 4, which
// makes 91.
constexpr int kGrownHeight = 45 + 50 - 4;
// Where the picture area starts in the lesson window; subtract it to turn a window point into a
// point of the area.
const QPoint kPictureOrigin(91, 12);

// Grabbing paints the widget and its children into a picture, so whatever lies over it on the
// desktop does not show.
QImage Shot(QWidget& widget) {
    return widget.grab().toImage();
}

// The tolerance applies to the sum of the three channel differences, not to each one. Grey 192
// against grey 180 differs by 3 x 12 = 36 and is near at 40; grey 178 differs by 42 and is not.
bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// Pixels of the region whose colour is near the colour.
int CountNear(const QImage& image, const QRect& region, const QColor& colour, int tolerance = 40) {
    int count = 0;
    // bottom() and right() are the last row and column inside a QRect, hence <=. The region must
    // lie within the image, as pixelColor has no valid colour outside it.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The rows of the region that hold ink (anything far from the background).
std::vector<int> InkRows(const QImage& image, const QRect& region, const QColor& background) {
    // Rows come out in rising order and once each, so front() is the top row of ink and back() the
    // lowest. Without ink the result is empty, and callers must check that first.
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
    // Null when no box has the index. Ask again after each step rather than keep the pointer,
    // since a main event can take the box away.
    TextBox* Box(int index) { return course_.Lesson().FindTextBox(index); }
    // Runs the command directly, past the button and the keys, which have a test of their own.
    void Continue() { course_.Play().Session().Commands().Run(LessonCommand::Continue); }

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
    // The picture area starts at x 91 and ends at y 434, so this point shows the bare backdrop.
    EXPECT_EQ(shot.pixelColor(5, 470), kBackdropColour);
    auto* picture = lesson.findChild<ImageBuffer*>(QStringLiteral("picMain"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(kPictureOrigin, QSize(427, 423)));
    // In the window this is (96, 412), left of the first box, which starts at x 100, and below its
    // last row 280, so the picture is not covered here.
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
    // From the outside in, the border is one black pixel and three of bevel, so the grey inside
    // starts at 4. At the top right the light rows get one pixel shorter each: row 1 is light up
    // to w - 2, row 2 up to w - 3, and the dark right side takes what they leave. The bottom left
    // mirrors this, with the dark row h - 2 starting at x 1 and row h - 3 at x 2.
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
    // Strokes of letters are broken by gaps, which set the run back to 0, so only an underline
    // gives over 60 navy pixels side by side. The scan goes 20 rows down, three past the text
    // region, because the underline lies below the letters.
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
    // Rows 8 to 37 stay clear of the border, which would otherwise count as ink: its lowest rows
    // are 41 to 44.
    const std::vector<int> before = InkRows(Shot(*Box(1)), QRect(9, 8, 380, 30), kTextBoxGrey);
    ASSERT_FALSE(before.empty());
    Continue();
    ASSERT_NE(Box(1), nullptr);
    EXPECT_EQ(Box(1)->geometry(), QRect(kFirstBox.topLeft(), QSize(409, kGrownHeight)));
    // The growing text joins box 1 and does not become a box of its own.
    EXPECT_EQ(Box(2), nullptr);
    const QImage grown = Shot(*Box(1));
    // The old bottom border is gone; the new one is at the new bottom.
    EXPECT_EQ(grown.pixelColor(200, 44), kTextBoxGrey);
    EXPECT_EQ(grown.pixelColor(200, kGrownHeight - 1), QColor(Qt::black));
    // The first line is as it was; the continued text starts after one empty line.
    EXPECT_EQ(InkRows(grown, QRect(9, 8, 380, 30), kTextBoxGrey), before);
    // The region starts one row below the old text and ends at row 85 whatever before.back() is:
    // back + 1 + (91 - back - 6) - 1 = 85. The bottom border takes rows 87 to 90 and would be
    // mistaken for ink if the region reached it.
    const std::vector<int> after = InkRows(
        grown, QRect(9, before.back() + 1, 380, kGrownHeight - before.back() - 6), kTextBoxGrey);
    ASSERT_FALSE(after.empty());
    // Two line heights down, give or take the faint top row of the letters.
    EXPECT_NEAR(after.front() - before.front(), 2 * course_.Play().Views().Windows().LineHeight(),
                1);
}

TEST_F(LessonWindowTest, TheNoteWindowIsLaidOutForItsTextAndWaitsForOk) {
    ASSERT_TRUE(course_.Open(1));
    // The first Continue grows the box; the one run under WhileModal below opens the note.
    Continue();
    // The note is measured while it is open and checked after it has closed. The pointer starts as
    // WaitCursor, so the check fails if the callback never ran.
    QSize size;
    QRect button;
    QRect surface;
    QString caption;
    Qt::CursorShape note_pointer = Qt::WaitCursor;
    const int opened =
        WhileModal([&] { Continue(); },
                   [&](QDialog& note) {
                       caption = note.windowTitle();
                       note_pointer = note.cursor().shape();
                       size = note.size();
                       auto* ok = note.findChild<QPushButton*>(QStringLiteral("cmdOK"));
                       button = ok->geometry();
                       surface = note.findChild<QWidget*>(QStringLiteral("picTextbox"))->geometry();
                       QTest::mouseClick(ok, Qt::LeftButton);
                   });
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(caption, QStringLiteral("Note"));
    // Whatever the lesson window shows, the note has the normal pointer.
    EXPECT_EQ(note_pointer, Qt::ArrowCursor);
    EXPECT_NE(course_.Lesson().cursor().shape(), Qt::WaitCursor);
    // NOTEBOX 120 300 459: 340 pixels wide; the surface 48 narrower; the window 105 higher.
    EXPECT_EQ(size.width(), 340);
    // The width is 459 - 120 + 1 = 340, which leaves 292 for the surface. The note's text takes
    // two lines at that width, so the surface is two line heights and 10 pixels high.
    EXPECT_EQ(surface.topLeft(), QPoint(20, 20));
    EXPECT_EQ(surface.width(), 340 - 48);
    EXPECT_EQ(size.height(), surface.height() + 105);
    const int line_height = course_.Play().Views().Windows().LineHeight();
    EXPECT_EQ(surface.height(), 2 * line_height + 10);
    EXPECT_EQ(button.left(), 340 / 2 - 50);
    // With a surface s high the window is s + 105, so the button starts at s + 29, 9 pixels below
    // the surface, which ends at 20 + s.
    EXPECT_EQ(button.top(), size.height() - 76);
    // OK ended the wait: the note's main event is over and Continue works again.
    EXPECT_EQ(course_.Play().Session().Play().CurrentMainEvent(), 3);
    EXPECT_TRUE(course_.Play().Session().Play().Button(LessonButton::Continue).Enabled);
}

TEST_F(LessonWindowTest, PicturesErasuresAndScreenWindowsDrawIntoThePictureArea) {
    ASSERT_TRUE(course_.Open(2));
    auto* area = course_.Lesson().findChild<ImageBuffer*>(QStringLiteral("picMain"));
    ASSERT_NE(area, nullptr);
    // (x, y) relative to the first picture, and the colour after each main event.
    struct Step {
        // Used only to label a failure; it is the Continue calls that move from one event to the
        // next.
        int main_event;
        QPoint point;
        QColor colour;
    };
    // Reads the area's image afresh on each call, as the main events draw into it. The script's
    // points are window points: 111 - 91 = 20 and 22 - 12 = 10 for the pasted picture, 191 - 91 =
    // 100 and 32 - 12 = 20 for the erasure.
    const auto check = [&](const std::vector<Step>& steps) {
        const QImage picture = area->Image();
        for (const Step& step : steps) {
            EXPECT_EQ(picture.pixelColor(step.point), step.colour)
                << "main event " << step.main_event << " at " << step.point.x() << ","
                << step.point.y();
        }
    };
    // ISAVE at 111, 22 is pasted 20, 10 into the area; ERASE at 191, 32 fills 20 x 10 red.
    check({{1, QPoint(20, 10), kPastedColour},
           {1, QPoint(59, 39), kPastedColour},
           {1, QPoint(60, 40), kFirstPictureColour},
           {1, QPoint(19, 9), kFirstPictureColour},
           {1, QPoint(100, 20), QColor(255, 0, 0)},
           {1, QPoint(119, 29), QColor(255, 0, 0)},
           {1, QPoint(120, 30), kFirstPictureColour}});
    Continue();
    // Window 1 saved 200, 10 (40 x 29) before a picture was pasted over it ...
    check({{2, QPoint(200, 10), kWindowPictureColour}, {2, QPoint(239, 38), kWindowPictureColour}});
    // The last pair checked after this shows that only the saved rectangle goes back: the picture
    // pasted at (20, 10) in the first event stays.
    Continue();
    // ... and closing it puts the saved rectangle back.
    check({{3, QPoint(200, 10), kFirstPictureColour},
           {3, QPoint(239, 38), kFirstPictureColour},
           {3, QPoint(20, 10), kPastedColour}});
    ASSERT_NE(Box(1), nullptr);
    Continue();
    EXPECT_EQ(Box(1), nullptr);
    // The children are searched as well, since a box that was merely hidden, or dropped from the
    // index, would still be found there.
    EXPECT_TRUE(course_.Lesson().findChildren<TextBox*>().isEmpty());
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
}

TEST_F(LessonWindowTest, ButtonsShowTheirNormalPressedAndDisabledCells) {
    ASSERT_TRUE(course_.Open(1));
    LessonWindow& lesson = course_.Lesson();
    struct Case {
        const char* name;
        int column;
        QPoint place;
        ButtonLook look;
    };
    // The colour at the middle of a button tells its cell: red is 20 x the column and the other
    // two channels give the look. Continue in column 5 is (100, 0, 200) when normal, and the
    // disabled Footnote in column 3 is (60, 128, 128).
    for (const Case& c : {Case{"xqnExit", 0, {544, 41}, ButtonLook::Normal},
                          Case{"xqnHelp", 1, {544, 80}, ButtonLook::Normal},
                          Case{"xqnNavigate", 2, {544, 119}, ButtonLook::Normal},
                          Case{"xqnFootnote", 3, {544, 158}, ButtonLook::Disabled},
                          Case{"xqnReview", 4, {544, 197}, ButtonLook::Normal},
                          Case{"xqnContinue", 5, {544, 400}, ButtonLook::Normal}}) {
        auto* button = lesson.findChild<ImageButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->geometry(), QRect(c.place, QSize(83, 36))) << c.name;
        EXPECT_EQ(Shot(*button).pixelColor(40, 18), StripColour(c.column, c.look)) << c.name;
    }
    auto* exit = lesson.findChild<ImageButton*>(QStringLiteral("xqnExit"));
    QTest::mousePress(exit, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Shot(*exit).pixelColor(40, 18), StripColour(0, ButtonLook::Pressed));
    // (200, 10) is beyond the button's 83 pixels, so the button comes up without a click. The
    // empty message list at the end of the test shows that Exit's question was not asked.
    QTest::mouseRelease(exit, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(Shot(*exit).pixelColor(40, 18), StripColour(0, ButtonLook::Normal));
    // A disabled button ignores the mouse.
    auto* footnote = lesson.findChild<ImageButton*>(QStringLiteral("xqnFootnote"));
    QTest::mousePress(footnote, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Shot(*footnote).pixelColor(40, 18), StripColour(3, ButtonLook::Disabled));
    QTest::mouseRelease(footnote, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
}

// What a screen reader is told of a control.
QAccessibleInterface& Heard(QWidget& control) {
    // Qt keeps the interface and drops it with the control, so a caller must neither delete it nor
    // hold it longer than the control.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&control);
    EXPECT_NE(heard, nullptr);
    return *heard;
}

TEST_F(LessonWindowTest, AScreenReaderHearsTheTextsAsPrintedAndTheButtonsByName) {
    ASSERT_TRUE(course_.Open(1));
    LessonWindow& lesson = course_.Lesson();
    QAccessibleInterface& box = Heard(*Box(1));
    EXPECT_EQ(box.role(), QAccessible::StaticText);
    EXPECT_EQ(box.text(QAccessible::Name),
              QStringLiteral("Plain words, red words and underlined words."));
    // The grown chain is heard whole, the continued text after the first.
    Continue();
    // The box is looked up and asked again, because its name must now hold both parts, set apart
    // by a line break.
    EXPECT_EQ(Heard(*Box(1)).text(QAccessible::Name),
              QStringLiteral("Plain words, red words and underlined words.\n"
                             "The chain goes on below the first part."));
    EXPECT_EQ(Heard(lesson.MainPicture()).role(), QAccessible::Graphic);
    for (LessonButton button : kLessonWindowButtons) {
        QAccessibleInterface& heard = Heard(*lesson.Button(button));
        EXPECT_EQ(heard.role(), QAccessible::Button);
        EXPECT_EQ(heard.text(QAccessible::Name), QString::fromLatin1(ButtonName(button)));
        EXPECT_EQ(heard.state().disabled, button == LessonButton::Footnote) << ButtonName(button);
    }
    EXPECT_EQ(LessonButtonSpokenName(LessonButton::SkipTask), QStringLiteral("Skip Task"));
    // The screen reader's press is a click: it goes on as Continue does, to the note, whose
    // text is heard; a disabled button offers none.
    EXPECT_TRUE(
        Heard(*lesson.Button(LessonButton::Footnote)).actionInterface()->actionNames().isEmpty());
    QString note;
    // The press has to wait for the note to close; if it returned at once, WhileModal would stop
    // before its timer saw the window. accept() ends that wait as OK would.
    const int opened = WhileModal(
        [&] {
            Heard(*lesson.Button(LessonButton::Continue))
                .actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        },
        [&](QDialog& shown) {
            note = Heard(*shown.findChild<QWidget*>(QStringLiteral("picTextbox")))
                       .text(QAccessible::Name);
            shown.accept();
        });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(note, QStringLiteral("A note that the learner reads and closes with OK."));
}

TEST_F(LessonWindowTest, ContinueComesFromTheButtonEnterAndCtrlShiftC) {
    ASSERT_TRUE(course_.Open(2));
    LessonWindow& lesson = course_.Lesson();
    // A reference to the session's live playback, so each check below sees the event reached by
    // the key or click before it.
    const Playback& playback = course_.Play().Session().Play();
    ASSERT_EQ(playback.CurrentMainEvent(), 1);
    QTest::mouseClick(lesson.findChild<ImageButton*>(QStringLiteral("xqnContinue")),
                      Qt::LeftButton);
    EXPECT_EQ(playback.CurrentMainEvent(), 2);
    QTest::keyClick(&lesson, Qt::Key_Return);
    EXPECT_EQ(playback.CurrentMainEvent(), 3);
    QTest::keyClick(&lesson, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(playback.CurrentMainEvent(), 4);
    // Alt+C presses the button on the way down and continues on the way up.
    QTest::keyPress(&lesson, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(
        Shot(*lesson.findChild<ImageButton*>(QStringLiteral("xqnContinue"))).pixelColor(40, 18),
        StripColour(5, ButtonLook::Pressed));
    QTest::keyRelease(&lesson, Qt::Key_C, Qt::AltModifier);
    // Event 4 was the last of screen 2, so this Continue goes on to screen 3, where the count of
    // main events starts again at 1.
    EXPECT_EQ(playback.Model().Data.Screen, 3);
    EXPECT_EQ(lesson.windowTitle(), QStringLiteral("Window unit - Screen 3 of 3"));
    // C alone does nothing.
    QTest::keyClick(&lesson, Qt::Key_C);
    EXPECT_EQ(playback.Model().Data.Screen, 3);
    EXPECT_EQ(playback.CurrentMainEvent(), 1);
}

TEST_F(LessonWindowTest, FootnoteHelpAndReviewOpenTheTextWindow) {
    ASSERT_TRUE(course_.Open(3));
    LessonWindow& lesson = course_.Lesson();
    struct Case {
        Qt::Key key;
        QString caption;
        QString text;
        // Set when the text may hold more than the case names, so that only its end is compared;
        // Review is checked this way.
        bool at_end;
    };
    for (const Case& c : {Case{Qt::Key_F, QStringLiteral("Footnote"),
                               QStringLiteral("The footnote of the third screen."), false},
                          Case{Qt::Key_H, QStringLiteral("Help"),
                               QStringLiteral("How to use the lesson window."), false},
                          Case{Qt::Key_R, QStringLiteral("Review"),
                               QStringLiteral("The third screen's box."), true}}) {
        QString caption;
        QString text;
        QSize size;
        QColor corner;
        // The command runs on the key's release, so it is keyRelease that waits until the text
        // window closes.
        const int opened = WhileModal(
            [&] {
                QTest::keyPress(&lesson, c.key, Qt::AltModifier);
                QTest::keyRelease(&lesson, c.key, Qt::AltModifier);
            },
            [&](QDialog& window) {
                caption = window.windowTitle();
                size = window.size();
                corner = Shot(window).pixelColor(2, 2);
                text =
                    window.findChild<QPlainTextEdit*>(QStringLiteral("txtHidden"))->toPlainText();
                // Checked inside the callback, because WhileModal rejects a window left open and a
                // dead Escape key would then go unnoticed.
                QTest::keyClick(&window, Qt::Key_Escape);
                EXPECT_FALSE(window.isVisible()) << "Escape closes the window";
            });
        ASSERT_EQ(opened, 1) << c.caption.toStdString();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(size, QSize(369, 420));
        EXPECT_EQ(corner, kRevboxColour);
        EXPECT_TRUE(c.at_end ? text.trimmed().endsWith(c.text) : text.trimmed() == c.text)
            << text.toStdString();
    }
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
}

TEST(ScrollerWindow, TheScrollingKeysMoveTheTextAndEnterAndEscapeClose) {
    ScrollerWindow window(QImage(), QFont(), 17);
    QString text;
    for (int line = 1; line <= 100; ++line) {
        text += QStringLiteral("Line %1\n").arg(line);
    }
    // The last argument chooses where the text opens: true at its start, false, as in the second
    // Fill below, at its end.
    window.Fill(QStringLiteral("Review"), text, true);
    window.show();
    QScrollBar* bar = window.ScrollBar();
    ASSERT_NE(bar, nullptr);
    const int last = bar->maximum();
    // The length in scroll steps depends on the font, so it is read from the bar. It must exceed
    // 40, or the steps of a page could run into the end and the expected values would not hold.
    ASSERT_GT(last, 40);
    const int page = 18;
    struct Case {
        Qt::Key key;
        int expected;
    };
    // The cases are one sequence, each starting where the one before stopped. Up at 0 stays at 0,
    // Down gives 1, Page Down 1 + 18 = 19, Page Up 1 again, and the next Page Up stops at 0
    // instead of going to -17. Changing the order changes the expected values.
    for (const Case& c : {Case{Qt::Key_Up, 0}, Case{Qt::Key_Down, 1}, Case{Qt::Key_PageDown, 19},
                          Case{Qt::Key_PageUp, 1}, Case{Qt::Key_PageUp, 0}, Case{Qt::Key_End, last},
                          Case{Qt::Key_PageUp, last - page}, Case{Qt::Key_Down, last - page + 1},
                          Case{Qt::Key_Home, 0}}) {
        QTest::keyClick(&window, c.key);
        EXPECT_EQ(bar->value(), c.expected) << QKeySequence(c.key).toString().toStdString();
    }
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(ok->y(), 344);
    EXPECT_EQ(ok->x() + ok->width() / 2, 369 / 2);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // The window is filled and shown a second time after OK closed it, so closing must leave it
    // fit for use again.
    window.Fill(QStringLiteral("Review"), text, false);
    window.show();
    EXPECT_EQ(window.ScrollBar()->value(), window.ScrollBar()->maximum());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(LessonWindowTest, AKeyActsOnItsReleaseOnlyAfterGoingDownInTheWindow) {
    ASSERT_TRUE(course_.Open(2));
    LessonWindow& lesson = course_.Lesson();
    const Playback& playback = course_.Play().Session().Play();
    auto* exit = lesson.findChild<ImageButton*>(QStringLiteral("xqnExit"));
    // Alt let go a moment before X: the release still asks Exit's question (Cancel stays)
    // and the button comes back up.
    QTest::keyPress(&lesson, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(&lesson, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Shot(*exit).pixelColor(40, 18), StripColour(0, ButtonLook::Pressed));
    QTest::keyRelease(&lesson, Qt::Key_Alt);
    // This release carries no Alt. It still counts, because what the key does was settled when it
    // went down with Alt held.
    QTest::keyRelease(&lesson, Qt::Key_X);
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Exit Lesson UI");
    EXPECT_EQ(Shot(*exit).pixelColor(40, 18), StripColour(0, ButtonLook::Normal));
    // The release of an Enter that went down in another window does nothing, and neither
    // does one that went down here before the window was hidden and shown again.
    QTest::keyRelease(&lesson, Qt::Key_Return);
    // Held down since before the window came in front, it reaches the window as repeats.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // The event's last argument marks it as an automatic repeat. It is built by hand because
    // keyPress stands for a fresh press, which would arm the release.
    QApplication::sendEvent(&lesson, &repeat);
    QTest::keyRelease(&lesson, Qt::Key_Return);
    QTest::keyPress(&lesson, Qt::Key_Return);
    // Hiding must forget the key that is down; otherwise the release after show() would count as
    // Enter and move the playback to event 2.
    lesson.hide();
    lesson.show();
    QTest::keyRelease(&lesson, Qt::Key_Return);
    // None of the three releases of Enter has counted so far; the full click that follows does.
    EXPECT_EQ(playback.CurrentMainEvent(), 1);
    QTest::keyClick(&lesson, Qt::Key_Return);
    EXPECT_EQ(playback.CurrentMainEvent(), 2);
}

TEST_F(LessonWindowTest, TheAimsPageContinuesIntoScreenOne) {
    // Screen 0 is the aims page, which has a window of its own in place of the lesson window.
    ASSERT_TRUE(course_.Open(0));
    NotesPage& page = course_.Play().Notes();
    EXPECT_TRUE(page.isVisible());
    EXPECT_FALSE(course_.Lesson().isVisible());
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("labAimSum"))->text(),
              QStringLiteral("Aims of the window unit"));
    EXPECT_EQ(page.findChild<QPlainTextEdit*>(QStringLiteral("picTextViewer"))->toPlainText(),
              QStringLiteral("What this unit shows."));
    // The page's keys go to the lesson commands: Alt+X asks (Cancel stays), Enter continues.
    QTest::keyPress(&page, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(&page, Qt::Key_X, Qt::AltModifier);
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Exit Lesson UI");
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 1);
}

TEST_F(LessonWindowTest, NavigateOpensTheCourseMapAndCloseComesBack) {
    ASSERT_TRUE(course_.Open(1));
    LessonWindow& lesson = course_.Lesson();
    QTest::mouseClick(lesson.findChild<ImageButton*>(QStringLiteral("xqnNavigate")),
                      Qt::LeftButton);
    CourseMapWindow& map = course_.Play().CourseMap();
    EXPECT_TRUE(map.isVisible());
    EXPECT_FALSE(lesson.isVisible());
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Lesson UI - Course Map"));
    // The map marks where the lesson is: unit 1, screen 1.
    EXPECT_EQ(map.ScreenPanel(1)->BackColor(), QColor(166, 202, 240));
    QTest::mouseClick(map.findChild<QAbstractButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());
    EXPECT_TRUE(lesson.isVisible());

    // Exit course asks first; Cancel keeps the lesson as it was.
    QTest::mouseClick(lesson.findChild<ImageButton*>(QStringLiteral("xqnNavigate")),
                      Qt::LeftButton);
    // The scripted answer to the one question that follows: false is Cancel, true is OK.
    course_.Dialogs().Answers = {false};
    QTest::mouseClick(map.findChild<QAbstractButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    EXPECT_EQ(course_.Dialogs().Messages[0].Text, "This will end your Lesson UI session.");
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Exit Lesson UI");
    EXPECT_TRUE(map.isVisible());
}

// The windows the learner closes to leave: the lesson window, the aims page and the map
// reached by Navigate.
QWidget& OpenClosingWindow(LessonUiCourse& course, int window) {
    // The numbers 0 to 2 match the loops in the tests that call this. The map is reached from a
    // running lesson, so its case opens screen 1 first and then clicks Navigate.
    switch (window) {
        case 0:
            course.Open(1);
            return course.Lesson();
        case 1:
            course.Open(0);
            return course.Play().Notes();
        default:
            course.Open(1);
            QTest::mouseClick(
                course.Lesson().findChild<ImageButton*>(QStringLiteral("xqnNavigate")),
                Qt::LeftButton);
            return course.Play().CourseMap();
    }
}

TEST_F(LessonWindowTest, ClosingAWindowAsksExitsQuestionAndCancelKeepsIt) {
    for (int window = 0; window < 3; ++window) {
        SCOPED_TRACE(window);
        // The course is shared by the three rounds, so old messages must go before the check for
        // exactly one.
        course_.Dialogs().Messages.clear();
        QWidget& closing = OpenClosingWindow(course_, window);
        ASSERT_TRUE(closing.isVisible());
        course_.Dialogs().Answers = {false};
        // close() returns false when the window refuses the close event, which is how Cancel shows
        // here.
        EXPECT_FALSE(closing.close());
        ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
        EXPECT_EQ(course_.Dialogs().Messages[0].Text, "This will end your Lesson UI session.");
        EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Exit Lesson UI");
        EXPECT_TRUE(closing.isVisible());
        // Nothing is left busy: the window's buttons still act.
        EXPECT_FALSE(course_.Play().Session().Commands().Busy());
    }
}

TEST_F(LessonWindowTest, MinimisedTheWindowShowsTheCourseName) {
    ASSERT_TRUE(course_.Open(1));
    LessonWindow& lesson = course_.Lesson();
    lesson.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(lesson.windowTitle(), QStringLiteral("Lesson UI"));
    // Restoring the window has to bring back the unit and screen, which the course name had
    // replaced.
    lesson.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(lesson.windowTitle(), QStringLiteral("Window unit - Screen 1 of 3"));
}

TEST(CaptionWindow, MovingTheMouseOverItHidesIt) {
    CaptionWindow caption;
    caption.ShowCaption(QStringLiteral("Tessaline"));
    EXPECT_TRUE(caption.isVisible());
    // Asked beside isVisible() each time, as the two must agree however the caption was hidden.
    EXPECT_TRUE(caption.CaptionShown());
    EXPECT_EQ(caption.objectName(), QStringLiteral("frmCaption"));
    EXPECT_EQ(caption.findChild<QLabel*>(QStringLiteral("labCaption"))->pos(), QPoint(4, 1));
    QTest::mouseMove(&caption, QPoint(20, 5));
    EXPECT_FALSE(caption.isVisible());
    EXPECT_FALSE(caption.CaptionShown());
    // A system close hides it too, and it can be shown again.
    caption.ShowCaption(QStringLiteral("Again"));
    caption.close();
    EXPECT_FALSE(caption.isVisible());
    EXPECT_FALSE(caption.CaptionShown());
}

// OK in the question that a close asks ends the program with status 0, on the lesson window,
// the aims page and the map.
TEST(LessonWindowDeathTest, OkInTheClosesQuestionEndsTheProgram) {
    // In this style the child process starts the test program anew and runs up to the statement,
    // rather than going on from a fork of a process in which Qt may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int window = 0; window < 3; ++window) {
        SCOPED_TRACE(window);
        // EndProcess makes EndProgram leave with the given status instead of throwing. If close()
        // returns, the program did not end and the child leaves with a code that fails the test: 7
        // when exactly one question was asked, 8 otherwise.
        EXPECT_EXIT(
            {
                LessonUiCourse course;
                course.Dialogs().EndProcess = true;
                QWidget& closing = OpenClosingWindow(course, window);
                course.Dialogs().Answers = {true};
                closing.close();
                std::_Exit(course.Dialogs().Messages.size() == 1 ? 7 : 8);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Closing the lesson window while a note waits ends the program at once with status 0.
TEST(LessonWindowDeathTest, ClosingTheWindowDuringANoteEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first Continue grows the box and the second opens the note and waits. The callback then
    // closes the lesson window, not the note, while that wait is still on. No answer is scripted,
    // so the end does not hang on an OK, and reaching the exit with 7 means that the program went
    // on.
    EXPECT_EXIT(
        {
            LessonUiCourse course;
            course.Dialogs().EndProcess = true;
            course.Open(1);
            course.Play().Session().Commands().Run(LessonCommand::Continue);
            WhileModal([&] { course.Play().Session().Commands().Run(LessonCommand::Continue); },
                       [&](QDialog&) { course.Lesson().close(); });
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tessaline
