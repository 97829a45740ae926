/*
 * Drives the notes page of a course through simulated mouse and key events and checks what it
 * shows, how its body unfolds, scrolls and folds, and where control goes when the learner leaves.
 * The tests open the course with Open(0), which brings the page up on the unit's aims, then reach
 * its controls by object name and read colours from a grab. Continue leads from the aims to lesson
 * screen 1 and from the summary to the course map; Navigate also goes to the map, whose Close
 * comes back. A text file that a test wants on the page has to be written before Open.
 */
#include "ui/windows/notes_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "lesson_ui_course.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/image_button.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;

class NotesPageTest : public ::testing::Test {
  protected:
    NotesPage& Page() { return course_.Play().Notes(); }

    // findChild searches the whole tree under the page and returns null when no T bears the name,
    // so the names passed here must match the page's object names letter for letter.
    template <typename T>
    T* Child(const char* name) {
        return Page().findChild<T*>(QString::fromLatin1(name));
    }

    // Presses and releases the key on the page, as the learner does.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Goes straight to the page widget, whatever control has the focus. Tests about the focus
        // need WindowKey.
        QTest::keyClick(&Page(), key, modifiers);
    }

    // Presses and releases the key on the page's window, as the keyboard does: the control
    // with the focus takes it first.
    void WindowKey(Qt::Key key) { QTest::keyClick(Page().windowHandle(), key); }

    LessonUiCourse course_;
};

// Whether a dotted frame, black pixels, crosses the picture's third row.
bool ShowsFocusFrame(const QImage& shown) {
    for (int x = 0; x < shown.width(); ++x) {
        // One black pixel is enough, so the gaps between the dots do not matter.
        if (shown.pixelColor(x, 2) == QColor(Qt::black)) {
            return true;
        }
    }
    return false;
}

TEST_F(NotesPageTest, TheAimsPageShowsItsPicturesHeadingAndButtons) {
    ASSERT_TRUE(course_.Open(0));
    NotesPage& page = Page();
    ASSERT_TRUE(page.isVisible());
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
    EXPECT_EQ(Child<QLabel>("labAimSum")->text(), QStringLiteral("Aims of the window unit"));
    EXPECT_EQ(Child<QLabel>("labAimSum")->geometry(), QRect(150, 40, 230, 100));
    const QImage shown = page.grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 20), testing::kPageColour);
    // The sum keeps an origin (91, 12) apart from a point 50 right and 100 down from it; the pixel
    // read is (141, 112).
    EXPECT_EQ(shown.pixelColor(91 + 50, 12 + 100), testing::kUnfoldColour);
    EXPECT_EQ(shown.pixelColor(20, 20), testing::kBackdropColour);
    EXPECT_FALSE(page.BodyShown());
    EXPECT_FALSE(Child<ImageButton>("xqnFootnote")->isEnabled());
    EXPECT_FALSE(Child<ImageButton>("xqnReview")->isEnabled());
    EXPECT_TRUE(Child<ImageButton>("xqnHelp")->isEnabled());
}

TEST_F(NotesPageTest, TheBodyUnfoldsScrollsByKeyAndFoldsAgain) {
    std::string body;
    for (int line = 1; line <= 30; ++line) {
        body += "Line " + std::to_string(line) + " of the aims.\r\n";
    }
    // Binary mode keeps the CR LF pairs as written, and the temporary stream closes at the end of
    // the statement, so the file is complete when Open runs. The heading stands before the bar
    // line, the body between it and the @@ line.
    std::ofstream(course_.Path() / "lu_aim.txt", std::ios::binary)
        << "Aims of the window unit\r\n|\r\n"
        << body << "@@\r\n";
    ASSERT_TRUE(course_.Open(0));
    auto* unfold = Child<ImageButton>("picEraseShowButton");
    // Press and release are sent apart so that the pressed picture can be seen in between.
    QTest::mousePress(unfold, Qt::LeftButton);
    EXPECT_EQ(unfold->Picture().pixelColor(5, 5), testing::kPressedColour);
    QTest::mouseRelease(unfold, Qt::LeftButton);
    ASSERT_TRUE(Page().BodyShown());
    EXPECT_FALSE(unfold->isVisible());
    // The viewer's text starts after the bar line, without the heading, and has LF where the file
    // has CR LF.
    EXPECT_TRUE(Child<QPlainTextEdit>("picTextViewer")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Line 1 of the aims.\nLine 2")));
    EXPECT_EQ(Page().grab().toImage().pixelColor(126 + 40, 145 + 60), testing::kTextHolderColour);

    QScrollBar* bar = Page().ScrollBar();
    // The thirty lines must overflow the viewer, or the key checks below would have nothing to
    // move.
    ASSERT_GT(bar->maximum(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    Key(Qt::Key_PageUp);
    // One line up from the end would give maximum - 1, so this bound tells a page step from a line
    // step.
    EXPECT_LT(bar->value(), bar->maximum() - 1);
    Key(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    // Already at the top: Up stays at 0.
    Key(Qt::Key_Up);
    EXPECT_EQ(bar->value(), 0);

    QTest::mouseClick(Child<ImageButton>("xqnClose"), Qt::LeftButton);
    EXPECT_FALSE(Page().BodyShown());
    // isVisible() is true only while the parents show too, so Close has folded the body and left
    // the page itself up.
    EXPECT_TRUE(unfold->isVisible());
}

TEST_F(NotesPageTest, TabReachesTheUnfoldButtonWhichSpaceOrEnterPresses) {
    ASSERT_TRUE(course_.Open(0));
    auto* unfold = Child<ImageButton>("picEraseShowButton");
    EXPECT_FALSE(unfold->hasFocus());
    EXPECT_FALSE(ShowsFocusFrame(unfold->grab().toImage()));
    WindowKey(Qt::Key_Tab);
    ASSERT_TRUE(unfold->hasFocus());
    EXPECT_TRUE(ShowsFocusFrame(unfold->grab().toImage()));

    // Space goes down on the button, which looks pressed, and up opens the body.
    QTest::keyPress(Page().windowHandle(), Qt::Key_Space);
    EXPECT_EQ(unfold->Picture().pixelColor(5, 5), testing::kPressedColour);
    EXPECT_FALSE(Page().BodyShown());
    QTest::keyRelease(Page().windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(Page().BodyShown());
    // The button is hidden by now, but it comes back when the body folds, so its picture must
    // already be the unpressed one.
    EXPECT_EQ(unfold->Picture().pixelColor(5, 5), testing::kUnfoldColour);

    // Enter on the button opens the body too and does not continue; once the button is gone
    // Enter continues.
    QTest::mouseClick(Child<ImageButton>("xqnClose"), Qt::LeftButton);
    ASSERT_FALSE(Page().BodyShown());
    WindowKey(Qt::Key_Tab);
    ASSERT_TRUE(unfold->hasFocus());
    WindowKey(Qt::Key_Return);
    EXPECT_TRUE(Page().BodyShown());
    EXPECT_TRUE(Page().isVisible());
    WindowKey(Qt::Key_Return);
    EXPECT_FALSE(Page().isVisible());
    ASSERT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 1);
}

TEST_F(NotesPageTest, AShortBodyDoesNotScroll) {
    ASSERT_TRUE(course_.Open(0));
    QTest::mouseClick(Child<ImageButton>("picEraseShowButton"), Qt::LeftButton);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Page().ScrollBar()->value(), 0);
    EXPECT_EQ(Page().ScrollBar()->maximum(), 0);
}

TEST_F(NotesPageTest, ContinueOnTheAimsGoesToScreenOneAndOnTheSummaryToTheMap) {
    ASSERT_TRUE(course_.Open(0));
    QTest::mouseClick(Child<ImageButton>("xqnContinue"), Qt::LeftButton);
    EXPECT_FALSE(Page().isVisible());
    ASSERT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 1);

    // The summary (the unit's last screen, 4): Enter continues to the map, Close disabled.
    CourseMapState& state = course_.Play().Session().Map();
    // SelectScreen has to come first: StartSelected takes no number and starts what the map has
    // selected.
    state.SelectScreen(4);
    state.StartSelected();
    ASSERT_TRUE(Page().isVisible());
    EXPECT_TRUE(Page().windowTitle().endsWith(QStringLiteral(": Summary")));
    Key(Qt::Key_Return);
    CourseMapWindow& map = course_.Play().CourseMap();
    EXPECT_FALSE(Page().isVisible());
    ASSERT_TRUE(map.isVisible());
    // Close works on a map reached by Navigate, as the next test shows, but not on one reached
    // from the summary.
    EXPECT_FALSE(map.Button(MapButton::Close)->isEnabled());
    EXPECT_EQ(state.SelectedScreen(), 4);
    // A second Continue on the same page is dropped.
    course_.Play().Session().Commands().Run(LessonCommand::Continue);
    EXPECT_TRUE(map.isVisible());
}

TEST_F(NotesPageTest, NavigateLeavesThePageForTheMapAndCloseBringsItBack) {
    ASSERT_TRUE(course_.Open(0));
    QTest::mouseClick(Child<ImageButton>("xqnNavigate"), Qt::LeftButton);
    CourseMapWindow& map = course_.Play().CourseMap();
    ASSERT_TRUE(map.isVisible());
    EXPECT_FALSE(Page().isVisible());
    QTest::mouseClick(map.Button(MapButton::Close), Qt::LeftButton);
    EXPECT_TRUE(Page().isVisible());
    EXPECT_FALSE(map.isVisible());
    // Alt+X asks to end the session; Cancel stays.
    QTest::keyClick(&Page(), Qt::Key_X, Qt::AltModifier);
    // The size is asserted before element 0 is read. One entry also means that the trip to the map
    // and back raised no message.
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Exit Lesson UI");
    EXPECT_TRUE(Page().isVisible());
}

}  // namespace
}  // namespace tessaline
