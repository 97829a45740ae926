#include "ui/windows/course_map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <fstream>
#include <set>

#include "lesson_ui_course.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;

const QColor kHighlight(166, 202, 240);
const QColor kBlue(0, 0, 255);
// The filled square the aims and summary screen panels show.
const QString kMark(QChar(0x25A0));

// Whether the picture holds a square of the colour, size pixels a side, inside its border of
// the width: a filled mark does, a hollow box or an outline does not.
bool HasSolidSquare(const QImage& picture, const QColor& colour, int size, int border) {
    for (int top = border; top + size <= picture.height() - border; ++top) {
        for (int left = border; left + size <= picture.width() - border; ++left) {
            bool solid = true;
            for (int y = top; solid && y < top + size; ++y) {
                for (int x = left; solid && x < left + size; ++x) {
                    solid = picture.pixelColor(x, y) == colour;
                }
            }
            if (solid) {
                return true;
            }
        }
    }
    return false;
}

// The fixture course with three more units on its map: one of six screens in one column, one
// of thirty whose fourth topic splits into the second column, and one the topic list lacks.
class CourseMapWindowTest : public ::testing::Test {
  protected:
    CourseMapWindowTest() {
        Write("lu_unit.txt",
              "\"Window unit\"\r\n\"Six screens\"\r\n\"Thirty screens\"\r\n\"Lost\"\r\n");
        Write("lu_topic.txt",
              "\"Window unit\", 4\r\n\"Aims\", 1\r\n\"Drawing\", 2\r\n\"Footnotes\", 1\r\n"
              "\"Summary\", 1\r\n"
              "\"Six screens\", 4\r\n\"Aims\", 1\r\n\"Values\", 2\r\n\"Variables\", 2\r\n"
              "\"Summary\", 1\r\n"
              "\"Thirty screens\", 6\r\n\"Aims\", 1\r\n\"Forms\", 8\r\n\"Controls\", 5\r\n"
              "\"Events\", 8\r\n\"Menus\", 7\r\n\"Summary\", 1\r\n");
        course_.Play().Session().Map().Load();
        course_.Play().Session().Map().ShowAfterLogon();
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(course_.Path() / name, std::ios::binary) << text;
    }

    CourseMapWindow& Map() { return course_.Play().CourseMap(); }
    CourseMapState& State() { return course_.Play().Session().Map(); }

    // Sends the key to the focused control, as the learner's keyboard does.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = Map().focusWidget() != nullptr ? Map().focusWidget() : &Map();
        QTest::keyClick(focused, key, modifiers);
    }

    LessonUiCourse course_;
};

TEST_F(CourseMapWindowTest, SixScreensLieInOneColumn) {
    CourseMapWindow& map = Map();
    EXPECT_TRUE(map.isVisible());
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Lesson UI - Course Map"));
    EXPECT_EQ(map.UnitPanel(0)->geometry(), QRect(4, 25, 210, 26));
    EXPECT_EQ(map.UnitPanel(1)->Caption(), QStringLiteral("Six screens"));

    QTest::mouseClick(map.UnitPanel(1), Qt::LeftButton);
    ASSERT_TRUE(map.UnitArea()->isVisible());
    EXPECT_EQ(map.UnitArea()->geometry(), QRect(215, 29, 210, 242));
    const std::vector<std::pair<int, int>> topics = {{5, 40}, {45, 76}, {121, 76}, {197, 40}};
    for (int t = 0; t < 4; ++t) {
        const Panel3D* panel = map.TopicPanel(t);
        ASSERT_NE(panel, nullptr) << t;
        EXPECT_EQ(panel->y(), topics[t].first) << t;
        EXPECT_EQ(panel->height(), topics[t].second) << t;
    }
    EXPECT_EQ(map.TopicPanel(4), nullptr);
    // Screens beside their topics, numbered, the aims and summary marked with a square.
    EXPECT_EQ(map.ScreenPanel(0)->Caption(), kMark);
    EXPECT_EQ(map.ScreenPanel(3)->Caption(), QStringLiteral(" 3"));
    EXPECT_EQ(map.ScreenPanel(5)->Caption(), kMark);
    EXPECT_EQ(map.ScreenPanel(3)->geometry(), QRect(169, 121, 25, 38));

    // The unit and its aims page are selected: highlight, flat, black; the selected unit
    // panel joins the area, the selected topic panel moves 3 pixels right.
    EXPECT_EQ(map.UnitPanel(1)->BackColor(), kHighlight);
    EXPECT_EQ(map.UnitPanel(1)->BevelWidth(), 0);
    EXPECT_EQ(map.UnitPanel(1)->x(), 10);
    EXPECT_EQ(map.UnitPanel(0)->BackColor(), kBlue);
    EXPECT_EQ(map.UnitPanel(0)->BevelWidth(), 3);
    EXPECT_EQ(map.UnitPanel(0)->x(), 4);
    EXPECT_EQ(map.TopicPanel(0)->geometry(), QRect(38, 5, 131, 40));
    EXPECT_EQ(map.TopicPanel(0)->ForeColor(), QColor(Qt::black));
    EXPECT_EQ(map.TopicPanel(1)->geometry(), QRect(35, 45, 134, 76));
    EXPECT_EQ(map.TopicPanel(1)->BevelWidth(), 2);
    EXPECT_EQ(map.ScreenPanel(0)->BackColor(), kHighlight);
    EXPECT_TRUE(map.Button(MapButton::Ok)->isEnabled());
    EXPECT_FALSE(map.Button(MapButton::Close)->isEnabled());
    // A guest of this run has no bookmark.
    EXPECT_FALSE(map.Button(MapButton::Bookmark)->isEnabled());
    EXPECT_FALSE(map.Button(MapButton::Progress)->isEnabled());
    EXPECT_TRUE(course_.Dialogs().Messages.empty());
}

TEST_F(CourseMapWindowTest, TheAimsAndSummaryPanelsShowAFilledMark) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(1), Qt::LeftButton);
    // The summary panel is not selected: white on blue; a numbered panel has no such square.
    const Panel3D* summary = map.ScreenPanel(5);
    ASSERT_EQ(summary->ForeColor(), QColor(Qt::white));
    const int border = summary->BevelWidth() + 2;
    EXPECT_TRUE(HasSolidSquare(map.ScreenPanel(5)->grab().toImage(), Qt::white, 4, border));
    EXPECT_FALSE(HasSolidSquare(map.ScreenPanel(3)->grab().toImage(), Qt::white, 4, border));
}

TEST_F(CourseMapWindowTest, AThirtyScreenUnitSplitsItsFourthTopic) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(2), Qt::LeftButton);
    EXPECT_EQ(map.UnitArea()->width(), 400);
    const Panel3D* contd = map.TopicPanel(kContinuationPanel);
    ASSERT_NE(contd, nullptr);
    EXPECT_EQ(contd->Caption(), QStringLiteral("Events Contd"));
    EXPECT_EQ(contd->pos(), QPoint(220, 5));
    EXPECT_EQ(map.ScreenPanel(29)->Caption(), kMark);

    // The continuation panel selects the split topic and both its panels show it.
    QTest::mouseClick(map.TopicPanel(kContinuationPanel), Qt::LeftButton);
    EXPECT_EQ(State().SelectedTopic(), 3);
    EXPECT_EQ(State().SelectedScreen(), 14);
    EXPECT_EQ(map.TopicPanel(3)->BackColor(), kHighlight);
    EXPECT_EQ(map.TopicPanel(kContinuationPanel)->BackColor(), kHighlight);
    EXPECT_EQ(map.TopicPanel(0)->BackColor(), kBlue);
    EXPECT_EQ(map.ScreenPanel(0)->BackColor(), kBlue);
    EXPECT_EQ(map.ScreenPanel(14)->BackColor(), kHighlight);
}

TEST_F(CourseMapWindowTest, TheKeysMoveTheSelection) {
    CourseMapWindow& map = Map();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int unit;
        int topic;
        int screen;
    };
    // Unit 1 (the fixture's own) is the first selected: Page Down goes to the six screens.
    QTest::mouseClick(map.UnitPanel(0), Qt::LeftButton);
    for (const Step& step :
         {Step{Qt::Key_PageDown, Qt::NoModifier, 1, 0, 0},
          Step{Qt::Key_Down, Qt::NoModifier, 1, 1, 1}, Step{Qt::Key_Down, Qt::NoModifier, 1, 1, 2},
          Step{Qt::Key_Down, Qt::NoModifier, 1, 2, 3},
          Step{Qt::Key_Down, Qt::ControlModifier, 1, 3, 5},
          Step{Qt::Key_Down, Qt::NoModifier, 1, 3, 5}, Step{Qt::Key_Up, Qt::ShiftModifier, 1, 2, 3},
          Step{Qt::Key_Up, Qt::NoModifier, 1, 1, 2},
          Step{Qt::Key_PageDown, Qt::NoModifier, 2, 0, 0},
          Step{Qt::Key_PageUp, Qt::NoModifier, 1, 0, 0},
          Step{Qt::Key_Up, Qt::NoModifier, 1, 0, 0}}) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(State().SelectedUnit(), step.unit) << step.key;
        EXPECT_EQ(State().SelectedTopic(), step.topic) << step.key;
        EXPECT_EQ(State().SelectedScreen(), step.screen) << step.key;
    }
    EXPECT_EQ(map.ScreenPanel(0)->BackColor(), kHighlight);
    EXPECT_EQ(map.ScreenPanel(2)->BackColor(), kBlue);
}

TEST_F(CourseMapWindowTest, EveryPanelAndButtonIsNamedAndReachedByTab) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(1), Qt::LeftButton);
    EXPECT_EQ(map.UnitPanel(1)->accessibleName(), QStringLiteral("Six screens"));
    EXPECT_EQ(map.TopicPanel(2)->accessibleName(), QStringLiteral("Variables"));
    EXPECT_EQ(map.ScreenPanel(3)->accessibleName(), QStringLiteral("Screen 3 of topic Variables"));
    EXPECT_EQ(map.ScreenPanel(0)->accessibleName(), QStringLiteral("Aims"));
    EXPECT_EQ(map.ScreenPanel(5)->accessibleName(), QStringLiteral("Summary"));
    EXPECT_EQ(map.Button(MapButton::ExitCourse)->accessibleName(), QStringLiteral("Exit course"));
    QTest::mouseClick(map.UnitPanel(2), Qt::LeftButton);
    EXPECT_EQ(map.ScreenPanel(16)->accessibleName(), QStringLiteral("Screen 16 of topic Events"));
    EXPECT_EQ(map.ScreenPanel(0)->accessibleName(), QStringLiteral("Aims"));
    EXPECT_EQ(map.ScreenPanel(29)->accessibleName(), QStringLiteral("Summary"));

    // Tab visits every unit, topic and screen panel and every enabled button.
    std::set<QWidget*> reached;
    map.findChild<QWidget*>(QStringLiteral("cmdHide"))->setFocus();
    for (int press = 0; press < 200; ++press) {
        Key(Qt::Key_Tab);
        reached.insert(map.focusWidget());
    }
    for (int u = 0; u < 4; ++u) {
        EXPECT_TRUE(reached.count(map.UnitPanel(u))) << u;
    }
    for (int s = 0; s < 30; ++s) {
        EXPECT_TRUE(reached.count(map.ScreenPanel(s))) << s;
    }
    EXPECT_TRUE(reached.count(map.TopicPanel(kContinuationPanel)));
    EXPECT_TRUE(reached.count(map.Button(MapButton::Ok)));
    EXPECT_TRUE(reached.count(map.Button(MapButton::ExitCourse)));
    for (QWidget* widget : reached) {
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }

    // Space on a focused panel selects it, as a click does.
    map.UnitPanel(1)->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(State().SelectedUnit(), 1);
    map.ScreenPanel(4)->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(State().SelectedScreen(), 4);
    EXPECT_EQ(State().SelectedTopic(), 2);
}

TEST_F(CourseMapWindowTest, AUnitTheTopicListLacksLaysOutNothing) {
    QTest::mouseClick(Map().UnitPanel(3), Qt::LeftButton);
    EXPECT_FALSE(Map().UnitArea()->isVisible());
    EXPECT_FALSE(Map().Button(MapButton::Ok)->isEnabled());
    EXPECT_EQ(Map().TopicPanel(0), nullptr);
}

TEST_F(CourseMapWindowTest, StartsFromTheMapAndComesBackThroughNavigate) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(0), Qt::LeftButton);
    // A double-click on a screen starts there.
    QTest::mouseDClick(map.ScreenPanel(1), Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());
    ASSERT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 1);
    course_.Play().Session().Commands().Run(LessonCommand::Navigate);
    EXPECT_TRUE(map.isVisible());
    EXPECT_TRUE(map.Button(MapButton::Close)->isEnabled());
    EXPECT_EQ(map.ScreenPanel(1)->BackColor(), kHighlight);
    QTest::mouseClick(map.Button(MapButton::Close), Qt::LeftButton);
    EXPECT_FALSE(map.isVisible());
    EXPECT_TRUE(course_.Lesson().isVisible());

    // Enter starts the selection; topic 0 is the aims page.
    course_.Play().Session().Commands().Run(LessonCommand::Navigate);
    QTest::mouseClick(map.TopicPanel(0), Qt::LeftButton);
    Key(Qt::Key_Return);
    EXPECT_FALSE(map.isVisible());
    EXPECT_TRUE(course_.Play().Notes().isVisible());
    EXPECT_FALSE(course_.Lesson().isVisible());
}

// The map starts on Enter's press; the aims page that opens takes nothing from the rest of
// that key, held (its repeats) or let go, and goes on with the next Enter.
TEST_F(CourseMapWindowTest, TheEnterThatOpensTheAimsPageLeavesItThere) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(0), Qt::LeftButton);
    QTest::mouseClick(map.TopicPanel(0), Qt::LeftButton);
    QTest::keyPress(map.focusWidget() != nullptr ? map.focusWidget() : &map, Qt::Key_Return);
    NotesPage& page = course_.Play().Notes();
    ASSERT_TRUE(page.isVisible());
    for (int repeats = 0; repeats < 3; ++repeats) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&page, &repeat);
    }
    QTest::keyRelease(&page, Qt::Key_Return);
    EXPECT_TRUE(page.isVisible());
    EXPECT_FALSE(course_.Lesson().isVisible());
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 1);
}

// The six-screen unit has no control file: its start is said and the learner stays on the map.
TEST_F(CourseMapWindowTest, AStartThatFailsKeepsTheLearnerOnTheMap) {
    CourseMapWindow& map = Map();
    QTest::mouseClick(map.UnitPanel(1), Qt::LeftButton);
    QTest::mouseClick(map.ScreenPanel(1), Qt::LeftButton);
    QTest::mouseClick(map.Button(MapButton::Ok), Qt::LeftButton);
    EXPECT_FALSE(course_.Dialogs().Messages.empty());
    EXPECT_TRUE(map.isVisible());
    EXPECT_FALSE(course_.Lesson().isVisible());
    EXPECT_FALSE(course_.Play().Notes().isVisible());
    EXPECT_TRUE(map.Button(MapButton::Ok)->isEnabled());
}

// The author's preview starts without a logon: its guest's map, which Navigate brings, offers
// neither Bookmark nor Progress.
TEST(CourseMapWindowPreview, TheGuestsMapOffersNoBookmarkOrProgress) {
    LessonUiCourse course;
    ASSERT_TRUE(course.Open(1));
    course.Play().Session().Commands().Run(LessonCommand::Navigate);
    CourseMapWindow& map = course.Play().CourseMap();
    ASSERT_TRUE(map.isVisible());
    EXPECT_FALSE(map.Button(MapButton::Bookmark)->isEnabled());
    EXPECT_FALSE(map.Button(MapButton::Progress)->isEnabled());
    EXPECT_TRUE(map.Button(MapButton::Close)->isEnabled());
    EXPECT_TRUE(map.Button(MapButton::ExitCourse)->isEnabled());
}

// The map reads the pictures of its two hidden holders, which nothing shows, before its
// background: a missing one is said as a missing background is, and the map still comes.
TEST(CourseMapWindowPictures, AMissingHolderPictureIsSaidBeforeTheBackground) {
    LessonUiCourse course(false);
    for (const char* name : {"iconmdi2.dib", "newmap.dib"}) {
        std::filesystem::remove(course.Path() / name);
    }
    course.Play().StartEngine();
    std::vector<std::string> said;
    for (const testing::ShownMessage& message : course.Dialogs().Messages) {
        EXPECT_EQ(message.Caption, kMissingFileCaption);
        said.push_back(message.Text);
    }
    const std::string d = PathText(course.Path());
    EXPECT_EQ(said, (std::vector<std::string>{"The file " + d + "/ICONMDI2.DIB is missing.",
                                              "The file " + d + "/NEWMAP.DIB is missing."}));
    course.Play().Session().Map().ShowAfterLogon();
    EXPECT_TRUE(course.Play().CourseMap().isVisible());
}

}  // namespace
}  // namespace tessaline
