/*
 * Checks the windows a learner meets around a test, first each one built directly, then a whole
 * test run started from the course map. The direct tests build a window from plain values, show
 * it, and compare its texts, geometry and grabbed pixels. The map tests share a fixture that sets
 * up a course folder and loads the map. Serve then opens the Test menu by key and keeps answering
 * whatever menu or modal window is active, through callbacks each test supplies, until the test's
 * own condition holds and the map is back. The callbacks record what they saw, and the
 * expectations follow once Serve returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "lesson/button_layout.h"
#include "lesson_ui_course.h"
#include "questions/question_file.h"
#include "shell/text_lines.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/question_font.h"
#include "ui/windows/course_map_window.h"
#include "ui/windows/progress_window.h"
#include "ui/windows/question_window.h"
#include "ui/windows/test_status_window.h"
#include "ui/windows/test_window.h"
#include "way_in/progress_recorder.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;

const QColor kDarkRed(128, 0, 0);
const QColor kGround(192, 192, 192);
const QColor kLightYellow(255, 255, 128);

// The chart's pixel 60 pixels out from the circle's centre, at the angle clockwise from
// 12 o'clock.
QColor ChartPixel(const QImage& chart, double degrees_clockwise) {
    // The sine gives x and the cosine y because the angle starts at 12 o'clock, and the cosine is
    // subtracted because y grows downwards in an image. 0 degrees gives (100, 40), 90 gives (160,
    // 100) and 180 gives (100, 160).
    const double radians = degrees_clockwise * M_PI / 180.0;
    const int x = static_cast<int>(std::lround(100 + 60 * std::sin(radians)));
    const int y = static_cast<int>(std::lround(100 - 60 * std::cos(radians)));
    return chart.pixelColor(x, y);
}

// Draws the chart for the given totals and returns it as an image that outlives the window, which
// is destroyed on return. The sentence is copied out for the same reason, and only when the caller
// passes somewhere to put it.
QImage ChartOf(const TestTotals& totals, QString* sentence = nullptr) {
    const FontMapper fonts(std::filesystem::temp_directory_path());
    TestStatusWindow window(totals, QuestionWindowFont(fonts));
    window.show();
    if (sentence != nullptr) {
        *sentence = window.Sentence()->text();
    }
    return window.Chart()->grab().toImage();
}

// The window is placed and sized as the design says, and its sentence is blue.
TEST(TestStatusWindow, TakesItsPlaceOnTheScreenWithTheSentenceInBlue) {
    const FontMapper fonts(std::filesystem::temp_directory_path());
    const QFont font = QuestionWindowFont(fonts);
    // The totals give both figures of the sentence: 2 of 5 is the 40% completed, and 3 of 4 is the
    // 75% score. All four numbers differ, so mixing up two of them would tend to show in the text.
    TestStatusWindow window(TestTotals{4, 3, 2, 5}, font);
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmTestStatus"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Test Results"));
    EXPECT_EQ(window.size(), QSize(360, 400));
    // With a size of 360 by 400 this place leaves 140 on either side and 40 above and below in an
    // area of 640 by 480.
    EXPECT_EQ(window.pos(), QPoint(140, 40));
    EXPECT_EQ(window.Chart()->geometry(), QRect(69, 25, 220, 220));
    EXPECT_EQ(window.Sentence()->text(),
              QStringLiteral("You have completed 40% of the test and your current score is 75%."));
    EXPECT_EQ(window.Sentence()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(window.Sentence()->font().bold());
    EXPECT_EQ(window.Sentence()->geometry().topLeft(), QPoint(49, 270));
    EXPECT_EQ(window.Ok()->y(), 328);
    EXPECT_EQ(window.Ok()->text(), QStringLiteral("&OK"));
    QTest::mouseClick(window.Ok(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// 3 of 8 answered is 38 %: dark red clockwise from 12 o'clock to 137 degrees, the rest of
// the disc the window's grey, the circle's outline black.
TEST(TestStatusWindow, TheSectorCoversTheShareAnsweredClockwiseFromTwelve) {
    QString sentence;
    // 3 of 8 is 37.5%, shown as 38, and 38% of 360 degrees is 136.8, where the sector should end.
    // 6 of 8 is the 75% score.
    const QImage chart = ChartOf({8, 6, 3, 8}, &sentence);
    EXPECT_EQ(sentence,
              QStringLiteral("You have completed 38% of the test and your current score is 75%."));
    // The samples at 130 and 145 degrees stay clear of the sector's edge, so they would accept an
    // end at 135 (an unrounded 37.5%) as well as at 136.8. The ones at 3 and 357 lie on either
    // side of 12 o'clock and would both fail if the sector ran anticlockwise.
    for (const double inside : {3.0, 45.0, 90.0, 130.0}) {
        EXPECT_EQ(ChartPixel(chart, inside), kDarkRed) << inside;
    }
    for (const double outside : {145.0, 180.0, 270.0, 357.0}) {
        EXPECT_EQ(ChartPixel(chart, outside), kGround) << outside;
    }
    // The circle has its centre at (100, 100) and a radius of 100, so these two points are its top
    // and its leftmost point. The point (210, 210) is still inside the 220 by 220 chart but well
    // outside the circle.
    EXPECT_EQ(chart.pixelColor(100, 0), QColor(Qt::black));
    EXPECT_EQ(chart.pixelColor(0, 100), QColor(Qt::black));
    EXPECT_EQ(chart.pixelColor(210, 210), kGround);
}

// The two ends of the range: a full turn must fill the disc rather than collapse to an empty
// sector, and with nothing answered the score, which would be 0 divided by 0, must read 0%.
TEST(TestStatusWindow, TheWholeDiscWhenAllIsAnsweredAndNothingBeforeTheFirstAnswer) {
    QString sentence;
    const QImage full = ChartOf({8, 8, 8, 8});
    const QImage none = ChartOf({0, 0, 0, 8}, &sentence);
    EXPECT_EQ(sentence,
              QStringLiteral("You have completed 0% of the test and your current score is 0%."));
    // Steps of 15 degrees sample 24 points on the ring 60 pixels out. The centre lies off that
    // ring, so it is checked on its own below.
    for (double angle = 0; angle < 360; angle += 15) {
        EXPECT_EQ(ChartPixel(full, angle), kDarkRed) << angle;
        EXPECT_EQ(ChartPixel(none, angle), kGround) << angle;
    }
    EXPECT_EQ(full.pixelColor(100, 100), kDarkRed);
    EXPECT_EQ(none.pixelColor(100, 100), kGround);
    EXPECT_EQ(none.pixelColor(100, 0), QColor(Qt::black)) << "the circle is drawn";
}

// Reads the rows from top to bottom with their padding kept, so that callers can compare the
// column in which a score starts and not just the words.
QStringList ListLines(const ProgressWindow& window) {
    QStringList lines;
    for (int row = 0; row < window.List()->count(); ++row) {
        lines << window.List()->item(row)->text();
    }
    return lines;
}

// A name of 45 characters is cut to 40 with its score right after; of 45 units 40 show.
TEST(TestProgressWindow, ListsEachUnitInFortyCharactersWithItsScore) {
    const FontMapper fonts(std::filesystem::temp_directory_path());
    // Scores are optional: the two set here must show a number, while the other units stay unset
    // and must show their padded name alone, as the last visible row does.
    LearnerRecord record;
    record.TestScore[0] = 78;
    record.TestScore[1] = 100;
    std::vector<std::string> names(45, "Unit");
    names[0] = std::string(45, 'N');
    ProgressWindow window(kTestProgress, TestProgressLines(names, record), fonts);
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmTestProgress"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Test Progress"));
    const QStringList lines = ListLines(window);
    // An assertion that stops the test, because the lines below index up to row 39.
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[0], QString(40, QLatin1Char('N')) + QStringLiteral(" 78"));
    // The name is padded with 36 spaces to 40 characters, so " 100" starts in the same column as "
    // 78" does after the name that was cut.
    EXPECT_EQ(lines[1], QStringLiteral("Unit").leftJustified(40) + QStringLiteral(" 100"));
    EXPECT_EQ(lines[39], QStringLiteral("Unit").leftJustified(40));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblUnit"))->text(), QStringLiteral("Unit"));
    const auto* heading = window.findChild<QLabel*>(QStringLiteral("lblProgress"));
    EXPECT_EQ(heading->text(), QStringLiteral("% Score"));
    // The heading stands over the scores, after the names' 40 characters.
    const QFontMetrics metrics(window.List()->font());
    // mapTo turns the heading's position into window coordinates, the same ones the list's x is
    // in, whatever widget the label sits in. The width is measured in the list's own font, since
    // that font decides where the scores begin.
    EXPECT_GE(heading->mapTo(&window, QPoint(0, 0)).x(),
              window.List()->x() + metrics.horizontalAdvance(QString(40, QLatin1Char('N'))));
    auto* ok = window.findChild<Button3D*>(QStringLiteral("cmdOk"));
    EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// A strip of 498 by 108 pixels in a single colour. That is enough here, as the test looks at which
// buttons react and not at their faces.
QImage ButtonStrip() {
    QImage strip(6 * 83, 3 * 36, QImage::Format_RGB32);
    strip.fill(Qt::darkBlue);
    return strip;
}

// The test window is the lesson window on light yellow in which only Continue and Review
// act.
TEST(TestWindow, OnlyContinueAndReviewAct) {
    // Declared before the window that is built with it, so that it is destroyed after that window.
    testing::TestDialogs dialogs;
    TestWindow window(dialogs);
    window.Prepare(LessonUiCourse::Solid(300, 200, QColor(10, 10, 10)), ButtonStrip(),
                   LessonButtonLayout());
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmTest"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("XQN Test Form"));
    const QImage shot = window.grab().toImage();
    // The picture is 300 by 200, so (150, 100) lies in it, while (350, 300) lies beyond it and
    // shows the window's own background.
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(10, 10, 10));
    EXPECT_EQ(shot.pixelColor(350, 300), kLightYellow);

    std::vector<LessonButton> clicks;
    int keys = 0;
    QObject::connect(&window, &LessonWindow::ButtonClicked,
                     [&](LessonButton button) { clicks.push_back(button); });
    QObject::connect(&window, &LessonWindow::KeyDown, [&] { ++keys; });
    for (LessonButton button : kLessonWindowButtons) {
        // Visibility is asserted before the click, so that a button giving no signal is known to
        // be inert and not merely hidden.
        ASSERT_TRUE(window.Button(button)->isVisible()) << ButtonName(button);
        QTest::mouseClick(window.Button(button), Qt::LeftButton);
    }
    // The comparison includes the order. The buttons are clicked in the order of
    // kLessonWindowButtons, so Review is recorded before Continue.
    EXPECT_EQ(clicks, (std::vector<LessonButton>{LessonButton::Review, LessonButton::Continue}));
    // Neither Return nor Alt+C may come out of the window as a KeyDown signal; the test window
    // takes its input from the two buttons.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(keys, 0);
}

// The fixture course with unit 1's test questions (010101t, 010102t and 010201t, each worth
// its points for option 1), a test information file and the test window's picture, and a
// learner on the course map.
class TestFromMapTest : public ::testing::Test {
  protected:
    // The course files are written before Load and ShowAfterLogon, since whether the map shows its
    // Test button depends on the test information file being there.
    TestFromMapTest() {
        std::filesystem::copy_file(
            std::filesystem::path(TESSALINE_TEST_DATA) / "test_run" / "tques01.txt",
            course_.Path() / "tques01.txt");
        WriteTestInfo("Units,1\r\nTopics,2\r\nAvail1,2,1\r\nAsk1,-1,-1\r\n");
        course_.Save(LessonUiCourse::Solid(300, 200, QColor(10, 10, 10)), "tbakad1a.dib");
        State().Load();
        State().ShowAfterLogon();
    }

    void WriteTestInfo(const std::string& text) {
        // Binary mode keeps each "\r\n" as written on every platform. Opening the file replaces
        // earlier content, and the temporary stream closes at the end of the statement, so the
        // text is on disk before anything reads it.
        std::ofstream(course_.Path() / "testinfo.inf", std::ios::binary) << text;
    }

    CourseMapWindow& Map() { return course_.Play().CourseMap(); }
    CourseMapState& State() { return course_.Play().Session().Map(); }

    // Alt+T, then serves the menu and every modal window that opens, one step at a time,
    // until `done` and the map is back with nothing open: `popup` answers the Test menu,
    // `step` a modal window. True when that happened within ten seconds. Each step runs on
    // its own turn of the event loop, so that a window it opens is served in turn.
    bool Serve(const std::function<void(QMenu&)>& popup, const std::function<void(QDialog&)>& step,
               const std::function<bool()>& done) {
        QTimer server;
        bool pending = false;
        QObject::connect(&server, &QTimer::timeout, [&] {
            // The timer fires every 20 ms, but at most one step is queued at a time; otherwise
            // several could pile up and act on a window that an earlier one had already dealt
            // with.
            if (pending) {
                return;
            }
            pending = true;
            QTimer::singleShot(0, [&] {
                // Cleared before the step runs, not after it. A step that opens a modal window may
                // not return until that window closes, and with the flag still set no further step
                // would be queued to serve the window.
                pending = false;
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    popup(*menu);
                } else if (auto* modal =
                               qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    step(*modal);
                }
            });
        });
        // Started before the key press, so that the menu is served even if the press does not
        // return while the menu is open.
        server.start(20);
        // The button's access key works in the active window.
        Map().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Map()));
        // The key goes to the widget that has the focus, as a real key press would, or to the map
        // itself when none has it.
        QWidget* focused = Map().focusWidget() != nullptr ? Map().focusWidget() : &Map();
        QTest::keyClick(focused, Qt::Key_T, Qt::AltModifier);
        // 500 waits of 20 ms make the ten seconds. Each wait runs the event loop, which is what
        // lets the timer and the steps work.
        for (int tick = 0; tick < 500; ++tick) {
            QTest::qWait(20);
            if (done() && Map().isVisible() && QApplication::activeModalWidget() == nullptr &&
                QApplication::activePopupWidget() == nullptr) {
                return true;
            }
        }
        return false;
    }

    // Several children share one object name and are told apart by their "index" property. A child
    // without that property reads as index 0. The result is null when nothing matches, and Press
    // passes it straight on, so the index given there must exist.
    template <typename T>
    static T* Indexed(QWidget& window, const char* name, int index) {
        for (T* child : window.findChildren<T*>(QString::fromLatin1(name))) {
            if (child->property("index").toInt() == index) {
                return child;
            }
        }
        return nullptr;
    }
    static void Press(QWidget& window, const char* name, int index) {
        QTest::mouseClick(Indexed<QWidget>(window, name, index), Qt::LeftButton);
    }
    // Option 1, OK, then the feedback's OK.
    static void Answer(QDialog& question) {
        // One call takes one stage of a question: if the feedback's OK can be pressed it is,
        // otherwise option 1 is chosen and confirmed. Getting a question fully done therefore
        // takes two calls, and the dialog must have a child named OkButton2.
        auto* feedback_ok = question.findChild<QWidget*>(QStringLiteral("OkButton2"));
        if (feedback_ok->isVisible() && feedback_ok->isEnabled()) {
            QTest::mouseClick(feedback_ok, Qt::LeftButton);
            return;
        }
        Press(question, "OpText", 1);
        Press(question, "QuestionButton", 0);
    }

    LessonUiCourse course_;
};

TEST_F(TestFromMapTest, TheTestButtonIsThereOnlyWithATestInformationFile) {
    CourseMapWindow& map = Map();
    Button3D* test = map.TestButton();
    ASSERT_TRUE(test->isVisible());
    EXPECT_EQ(test->text(), QStringLiteral("&Test"));
    EXPECT_EQ(test->accessibleName(), QStringLiteral("Test"));
    EXPECT_EQ(map.TestMenu()->accessibleName(), QStringLiteral("Test"));
    QStringList items;
    for (const QAction* item : map.TestMenu()->actions()) {
        items << item->text();
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("&Course Test"), QStringLiteral("&Unit Test")}));
    // Beside Progress, the row closer together.
    EXPECT_EQ(test->x(), map.Button(MapButton::Progress)->geometry().right() + 7);
    // QRect::right() is the last pixel inside the rectangle, so adding 7 leaves 6 free pixels
    // between two buttons.
    EXPECT_EQ(map.Button(MapButton::Ok)->x(), test->geometry().right() + 7);
    EXPECT_LE(map.Button(MapButton::ExitCourse)->geometry().right(), map.width());

    // Alt+T opens the menu; Escape closes it and nothing starts.
    int menus = 0;
    // Escape must leave the map with nothing open; a modal window turning up is recorded as a
    // failure and rejected so that the run can still end.
    EXPECT_TRUE(Serve(
        [&](QMenu& menu) {
            ++menus;
            EXPECT_EQ(&menu, map.TestMenu());
            QTest::keyClick(&menu, Qt::Key_Escape);
        },
        [](QDialog& modal) {
            ADD_FAILURE() << modal.objectName().toStdString();
            modal.reject();
        },
        [&] { return menus == 1; }));
    EXPECT_FALSE(course_.Play().Test().isVisible());

    // A second course in which no test information file is written, to compare with the fixture's
    // course.
    LessonUiCourse without;
    without.Play().Session().Map().Load();
    without.Play().Session().Map().ShowAfterLogon();
    CourseMapWindow& plain = without.Play().CourseMap();
    // isHidden tells that the button itself was hidden, whereas isVisible would also be false if
    // just its window were not on screen.
    EXPECT_TRUE(plain.TestButton()->isHidden());
    EXPECT_EQ(plain.Button(MapButton::Progress)->geometry(), QRect(224, 418, 92, 33));
    // Progress covers x 224 to 315, so Ok at 324 leaves 8 free pixels, against 6 in the row that
    // includes Test.
    EXPECT_EQ(plain.Button(MapButton::Ok)->x(), 324);
}

// Alt+T, U: unit 1's questions in the test window, the status between them, then the test
// progress with the unit's score, and its Ok back to the map. A lesson question after it has
// the lesson's buttons again.
TEST_F(TestFromMapTest, AUnitTestRunsFromTheMapToTheTestProgress) {
    QStringList statuses;
    QStringList progress;
    QStringList questions;
    // Makes each question go through Status once before it is answered. It is set when Status is
    // pressed and cleared when the question closes, so the next question starts with Status again.
    bool status_pressed = false;
    const auto step = [&](QDialog& modal) {
        if (modal.objectName() == QStringLiteral("frmQuestion")) {
            if (!status_pressed) {
                status_pressed = true;
                questions << modal.windowTitle();
                EXPECT_TRUE(course_.Play().Test().isVisible());
                EXPECT_FALSE(Map().isVisible());
                EXPECT_EQ(modal.parentWidget(), &course_.Play().Test());
                Press(modal, "QuestionButton", 3);
                return;
            }
            Answer(modal);
            // After the first Answer the question is still open with its feedback, so the flag
            // stays set; once the feedback's OK has closed it, the flag is reset for the next
            // question.
            if (!modal.isVisible()) {
                status_pressed = false;
            }
        } else if (modal.objectName() == QStringLiteral("frmTestStatus")) {
            statuses << static_cast<TestStatusWindow&>(modal).Sentence()->text();
            QTest::mouseClick(static_cast<TestStatusWindow&>(modal).Ok(), Qt::LeftButton);
        } else if (modal.objectName() == QStringLiteral("frmTestProgress")) {
            // Filling this list is also what tells Serve that the run is complete, so it is read
            // before the window is closed.
            progress = ListLines(static_cast<ProgressWindow&>(modal));
            QTest::mouseClick(modal.findChild<Button3D*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        } else {
            ADD_FAILURE() << modal.objectName().toStdString();
            modal.reject();
        }
    };
    ASSERT_TRUE(Serve([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_U); }, step,
                      [&] { return !progress.isEmpty(); }));
    EXPECT_EQ(questions, QStringList(3, QStringLiteral("Test Question")));
    // Status is pressed before each answer, so the three sentences count 0, 1 and 2 of 3
    // questions: 0%, 33% and 67%. The score is 0% at first, with nothing answered, and 100% after
    // each right answer.
    EXPECT_EQ(
        statuses,
        (QStringList{
            QStringLiteral("You have completed 0% of the test and your current score is 0%."),
            QStringLiteral("You have completed 33% of the test and your current score is 100%."),
            QStringLiteral("You have completed 67% of the test and your current score is 100%.")}));
    EXPECT_EQ(progress, QStringList{QStringLiteral("Window unit").leftJustified(40) +
                                    QStringLiteral(" 100")});
    EXPECT_TRUE(Map().isVisible());
    EXPECT_FALSE(course_.Play().Test().isVisible());
    EXPECT_EQ(course_.Play().Session().CurrentLearner().Record.TestScore[0], 100);
    EXPECT_TRUE(course_.Dialogs().Messages.empty());

    // The next lesson question gets a window of its own, with the lesson's buttons.
    const QFont font = QuestionWindowFont(FontMapper(course_.Path()));
    const FileText file =
        ReadCourseText(std::filesystem::path(TESSALINE_TEST_DATA) / "questions" / "window.txt");
    const LoadResult<LoadedQuestion> lesson =
        ParseQuestion(file.Text, "window.txt", "s1", QtTextMeasure(font));
    ASSERT_TRUE(lesson.Ok());
    QStringList captions;
    TestTotals totals;
    // The first callback asks the question and the second handles the window while it is open,
    // noting its captions and closing it so that the call can return.
    testing::WhileModal(
        [&] {
            course_.Play().Views().Views().Waits.AskQuestion({"window", "s1"},
                                                             lesson.Value.Question, totals);
        },
        [&](QDialog& window) {
            captions << window.windowTitle();
            for (int i = 0; i < kQuestionButtons; ++i) {
                captions << Indexed<QAbstractButton>(window, "QuestionButton", i)->text();
            }
            static_cast<QuestionWindow&>(window).done(QDialog::Accepted);
        });
    // The title comes first, then the buttons by index. Index 3, Status in the test, is Hint here,
    // and index 4, Exit Test there, is Redo, so captions left over from the test would show up.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Review Question"), QStringLiteral("&OK"),
                                     QStringLiteral("&Cancel"), QStringLiteral("&Help"),
                                     QStringLiteral("H&int"), QStringLiteral("&Redo")}));
}

// Exit Test asks first; Cancel keeps the question, OK ends the test on the course map with no
// progress shown and no score set.
TEST_F(TestFromMapTest, ExitTestAsksThenEndsTheTestOnTheMap) {
    // The replies to the two confirmations, in order: the first refuses to end the test, the
    // second agrees.
    course_.Dialogs().Answers = {false, true};
    int asked = 0;
    int exit_presses = 0;
    const auto step = [&](QDialog& modal) {
        // Every modal window in this run must be a question, so a status or progress window
        // appearing after the exit would fail here.
        ASSERT_EQ(modal.objectName(), QStringLiteral("frmQuestion"));
        auto* exit = Indexed<QAbstractButton>(modal, "QuestionButton", 4);
        EXPECT_EQ(exit->text(), QStringLiteral("&Exit Test"));
        EXPECT_EQ(Indexed<QAbstractButton>(modal, "QuestionButton", 1)->text(),
                  QStringLiteral("&Redo"));
        EXPECT_EQ(Indexed<QAbstractButton>(modal, "QuestionButton", 3)->text(),
                  QStringLiteral("&Status"));
        // The first question is answered completely, both stages in one turn, so that the test
        // already has a result when it is ended. Returning afterwards leaves the next question to
        // a later turn.
        if (asked == 0) {
            ++asked;
            Answer(modal);
            Answer(modal);
            return;
        }
        ++exit_presses;
        // The first press is cancelled and the question stays, so the next turn finds it again and
        // presses a second time, which ends the test.
        QTest::mouseClick(exit, Qt::LeftButton);
        if (exit_presses == 1) {
            EXPECT_TRUE(modal.isVisible()) << "Cancel keeps the question";
        }
    };
    ASSERT_TRUE(Serve([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_C); }, step,
                      [&] { return exit_presses == 2; }));
    EXPECT_EQ(exit_presses, 2);
    ASSERT_EQ(course_.Dialogs().Messages.size(), 2u);
    for (const testing::ShownMessage& message : course_.Dialogs().Messages) {
        EXPECT_EQ(message.Text, "This will end the test and return you to the course map.");
        EXPECT_EQ(message.Caption, "Exit Test");
    }
    EXPECT_TRUE(Map().isVisible());
    EXPECT_FALSE(course_.Play().Test().isVisible());
    // Unit 1 stays without a score although one question was answered: a test that is broken off
    // records nothing.
    EXPECT_EQ(course_.Play().Session().CurrentLearner().Record.TestScore[0], std::nullopt);
}

// An error in the test information file is said, and no test starts.
TEST_F(TestFromMapTest, AnErrorInTheTestInformationFileStartsNoTest) {
    WriteTestInfo("Units,1\r\nTopics,2\r\nAvail1,2,0\r\n");
    ASSERT_TRUE(Serve([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_U); },
                      [](QDialog& modal) {
                          ADD_FAILURE() << modal.objectName().toStdString();
                          modal.reject();
                      },
                      [&] { return !course_.Dialogs().Messages.empty(); }));
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    // Only the start and the end of the text are matched, which leaves room for the folder in
    // front of the file name.
    EXPECT_THAT(course_.Dialogs().Messages[0].Text,
                ::testing::AllOf(::testing::StartsWith("Error in line 3 of the test file "),
                                 ::testing::EndsWith("testinfo.inf")));
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, "Error reading test information");
    EXPECT_FALSE(course_.Play().Test().isVisible());
    EXPECT_TRUE(Map().isVisible());
}

}  // namespace
}  // namespace tessaline
