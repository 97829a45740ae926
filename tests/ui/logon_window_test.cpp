/*
 * Drives the logon through simulated keys and clicks and checks the windows, the messages and the
 * learner that result. One fixture puts a logon window straight on a temporary course directory;
 * its tests read the outcome from the dialog result, the Logon object, the shared learner and the
 * recorded messages. The other starts a whole course and goes through the front screen's OK, so a
 * logon is followed on to the course map, a lesson, the progress window or the end of the program.
 * Learner records have to be written before the number is entered. The last test looks at the
 * order in which windows are created at start.
 */
#include "ui/windows/logon_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "course_data/settings.h"
#include "lesson_ui_course.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"
#include "ui/windows/progress_window.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;
using testing::ProgramEnded;
using testing::ScriptedDialogs;
using testing::TempDir;
using testing::WhileModal;

// A fatal assertion needs a function that returns void, and it leaves this helper only: the
// calling test goes on without the record. A bookmark unit of 0 leaves the learner with no
// bookmark.
void CreateLearner(const LearnerRecords& records, const std::string& number,
                   const std::string& password, int bookmark_unit = 0) {
    LearnerRecord record;
    record.Header = "Logon window fixture";
    record.StudentNumber = number;
    record.Password = password;
    record.BookmarkUnit = static_cast<std::int16_t>(bookmark_unit);
    ASSERT_TRUE(records.CreateLearner(number, record).Ok);
}

// "1002" with the password "TESSA", "1003" without one.
class LogonWindowTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the records are added while the window
    // exists but before a number is typed.
    LogonWindowTest() {
        CreateLearner(records_, "1002", "TESSA");
        CreateLearner(records_, "1003", "");
        window_.show();
    }

    // Types into the box and presses Enter there, as the learner does.
    void Enter(QLineEdit* box, const QString& text) {
        // Key events go through the box's own input checks one character at a time, which setText
        // would pass by.
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs in reverse, so the window goes before the logon, records and dialogs it refers to.
    TempDir dir_;
    ScriptedDialogs dialogs_;
    CourseDirectory directory_{dir_.Path(), dialogs_};
    LearnerRecords records_{directory_, kDefaultRecordKey};
    FontMapper fonts_{dir_.Path()};
    Learner learner_;
    Logon logon_{records_, dialogs_, learner_};
    LogonWindow window_{logon_, fonts_};
};

TEST_F(LogonWindowTest, TheGuestEntersAtOnce) {
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("User details"));
    EXPECT_FALSE(window_.SecondBox()->isVisible());
    // Exactly "0" is the guest's number; it needs neither a record nor a second entry.
    Enter(window_.NumberBox(), QStringLiteral("0"));
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    EXPECT_TRUE(logon_.AccessGranted());
    EXPECT_TRUE(learner_.IsGuest());
    EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(LogonWindowTest, ARecordWithoutAPasswordEntersAfterTheNumber) {
    Enter(window_.NumberBox(), QStringLiteral("1003"));
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    EXPECT_EQ(learner_.Number, "1003");
}

TEST_F(LogonWindowTest, APasswordTypedInLowerCaseMatchesTheStoredOne) {
    Enter(window_.NumberBox(), QStringLiteral("1002"));
    QLineEdit* password = window_.SecondBox();
    ASSERT_TRUE(password->isVisible());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // With the second box showing, the window has its taller size and the button sits below the
    // box. mapTo gives the button's position in window coordinates, whatever its direct parent is.
    EXPECT_EQ(window_.height(), 239);
    EXPECT_EQ(
        window_.findChild<QWidget*>(QStringLiteral("OkButton"))->mapTo(&window_, QPoint()).y(),
        189);
    // The mask shows; the typed letters never do.
    QTest::keyClicks(password, QStringLiteral("tessa"));
    // displayText returns what is painted, here the mask characters, while text would return the
    // letters themselves.
    EXPECT_FALSE(password->displayText().contains(QStringLiteral("tessa")));
    // The password is sent with the button here, so both ways of confirming are covered: Enter for
    // the number, a click for the password.
    QTest::mouseClick(window_.findChild<Button3D*>(QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    EXPECT_EQ(learner_.Number, "1002");
    EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(LogonWindowTest, ThreeWrongPasswordsDenyAccess) {
    Enter(window_.NumberBox(), QStringLiteral("1002"));
    // The tries are a password one letter short, one a letter too long and one unrelated, so a
    // match on the beginning alone would be noticed.
    for (const char* wrong : {"tess", "TESSAA", "x"}) {
        ASSERT_TRUE(window_.isVisible());
        Enter(window_.SecondBox(), QString::fromLatin1(wrong));
        // After the third wrong try the window is closed, so the emptied box is checked only for
        // the first two.
        if (window_.isVisible()) {
            EXPECT_TRUE(window_.SecondBox()->text().isEmpty());
        }
    }
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(window_.result(), QDialog::Rejected);
    EXPECT_FALSE(logon_.AccessGranted());
    // Three tries give two messages: the third closes the window without one. The size is asserted
    // first because the lines below index into the list.
    ASSERT_EQ(dialogs_.Messages.size(), 2u);
    EXPECT_EQ(dialogs_.Messages[0].Text, kIncorrectPassword);
    EXPECT_EQ(dialogs_.Messages[1].Text, kIncorrectPassword);
}

TEST_F(LogonWindowTest, AnInvalidNumberIsSaidAndTheBoxEmptied) {
    Enter(window_.NumberBox(), QStringLiteral("1009"));
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Text, "1009 is an invalid student number.");
    EXPECT_EQ(dialogs_.Messages[0].Caption, kApplicationTitle);
    EXPECT_TRUE(window_.NumberBox()->text().isEmpty());
    EXPECT_TRUE(window_.isVisible());
    // An empty box only takes the focus back.
    QTest::keyClick(window_.NumberBox(), Qt::Key_Return);
    // The count is still 1, so confirming the emptied box added no second message.
    EXPECT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(LogonWindowTest, TheNumberBoxTakesLettersAndDigitsOnly) {
    // The hyphen, blank and full stop are dropped, leaving "1002x123456789", and the box stops at
    // eight characters: "1002x123".
    QTest::keyClicks(window_.NumberBox(), QStringLiteral("10-0 2.x123456789"));
    EXPECT_EQ(window_.NumberBox()->text(), QStringLiteral("1002x123"));
    // A pasted text is checked on OK as well.
    window_.NumberBox()->setText(QStringLiteral("../1002"));
    // setText put the dots and slash in without key events, so only the check on confirming can
    // refuse them. The message repeats the text unchanged.
    QTest::keyClick(window_.NumberBox(), Qt::Key_Return);
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Text, "../1002 is an invalid student number.");
}

// Blanks cannot be typed, but a pasted " 0 " asks for a name, which is kept nowhere.
TEST_F(LogonWindowTest, AGuestNumberWithBlanksAsksForAName) {
    // Compare the plain "0", which enters at once: with blanks around it the text still leads to a
    // guest, but by way of the second box.
    window_.NumberBox()->setText(QStringLiteral(" 0 "));
    QTest::keyClick(window_.NumberBox(), Qt::Key_Return);
    QLineEdit* name = window_.SecondBox();
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(name->maxLength(), 17);
    // The second box serves for password and name alike; its label, echo mode and length limit
    // tell which one is being asked for.
    EXPECT_EQ(window_.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Please enter your name"));
    // An empty name is not accepted, and the window stays open for another try.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(window_.isVisible());
    Enter(name, QStringLiteral("Ann"));
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    EXPECT_TRUE(learner_.IsGuest());
}

TEST_F(LogonWindowTest, QuitDeniesAccess) {
    QTest::mouseClick(window_.findChild<Button3D*>(QStringLiteral("QuitButton")), Qt::LeftButton);
    EXPECT_FALSE(window_.isVisible());
    EXPECT_FALSE(logon_.AccessGranted());
}

// The front screen's OK opens the logon, modal; what follows depends on its outcome.
class FrontScreenOkTest : public ::testing::Test {
  protected:
    FrontScreenOkTest() { course_.Play().Start(); }

    // Presses the front screen's OK and runs the logon with the action.
    void PressOk(const std::function<void(LogonWindow&)>& logon) {
        // The signal is emitted directly below, without a mouse event, so the visibility check is
        // what shows that a user could have pressed the button.
        auto* ok = course_.Play().Front().findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_TRUE(ok->isVisible());
        const int modal =
            WhileModal([&] { emit ok->clicked(); },
                       [&](QDialog& window) {
                           // The name is checked before the cast, since static_cast would not
                           // notice a different dialog. A failed assertion leaves only this
                           // lambda.
                           ASSERT_EQ(window.objectName(), QStringLiteral("frmUserLogon"));
                           logon(static_cast<LogonWindow&>(window));
                       });
        // Not reached when the logon is denied, because ProgramEnded then passes through this
        // function to the test.
        EXPECT_EQ(modal, 1);
    }

    LessonUiCourse course_{false};
};

TEST_F(FrontScreenOkTest, AGrantedLogonShowsTheNoticeThenTheMap) {
    CreateLearner(LearnerRecords(course_.Play().Session().Records(), kDefaultRecordKey), "1002",
                  "TESSA", 1);
    // Messages from the start of the course are dropped, so the last one found below must come
    // from the logon.
    course_.Dialogs().Messages.clear();
    PressOk([](LogonWindow& window) {
        QTest::keyClicks(window.NumberBox(), QStringLiteral("1002"));
        QTest::keyClick(window.NumberBox(), Qt::Key_Return);
        QTest::keyClicks(window.SecondBox(), QStringLiteral("tessa"));
        QTest::keyClick(window.SecondBox(), Qt::Key_Return);
    });
    ASSERT_FALSE(course_.Dialogs().Messages.empty());
    EXPECT_EQ(course_.Dialogs().Messages.back().Text, kQuestionsNotice);
    EXPECT_EQ(course_.Dialogs().Messages.back().Caption, kApplicationTitle);
    EXPECT_FALSE(course_.Play().Front().isVisible());
    CourseMapWindow& map = course_.Play().CourseMap();
    EXPECT_TRUE(map.isVisible());
    EXPECT_EQ(course_.Play().Session().CurrentLearner().Number, "1002");
    // A learner with a bookmark may go back to it and see the progress.
    EXPECT_TRUE(map.Button(MapButton::Bookmark)->isEnabled());
    EXPECT_TRUE(map.Button(MapButton::Progress)->isEnabled());
    // focusWidget names the child that holds the focus within the map, even if the map is not the
    // active window.
    EXPECT_EQ(map.focusWidget(), map.findChild<QWidget*>(QStringLiteral("cmdHide")));
}

TEST_F(FrontScreenOkTest, TheGuestReachesTheMapWithoutBookmarkOrProgress) {
    PressOk([](LogonWindow& window) {
        QTest::keyClicks(window.NumberBox(), QStringLiteral("0"));
        QTest::keyClick(window.NumberBox(), Qt::Key_Return);
    });
    CourseMapWindow& map = course_.Play().CourseMap();
    EXPECT_TRUE(map.isVisible());
    EXPECT_FALSE(map.Button(MapButton::Bookmark)->isEnabled());
    EXPECT_FALSE(map.Button(MapButton::Progress)->isEnabled());
}

TEST_F(FrontScreenOkTest, ADeniedLogonEndsTheProgramWithTheCourseNameAsCaption) {
    // The end of the program arrives as an exception, so the test can go on and inspect the course
    // afterwards. Should PressOk return normally, FAIL reports it.
    try {
        PressOk([](LogonWindow& window) {
            QTest::mouseClick(window.findChild<Button3D*>(QStringLiteral("QuitButton")),
                              Qt::LeftButton);
        });
        FAIL() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 0);
    }
    ASSERT_FALSE(course_.Dialogs().Messages.empty());
    EXPECT_EQ(course_.Dialogs().Messages.back().Text, kAccessDenied);
    // The granted logon's notice carries kApplicationTitle; this message has the course's name
    // instead.
    EXPECT_EQ(course_.Dialogs().Messages.back().Caption, "Lesson UI");
    EXPECT_FALSE(course_.Play().CourseMap().isVisible());
}

// Logged on with a bookmark, the learner plays unit 1 from the map to its end: the summary,
// then the map, and the progress window says the unit is complete.
TEST_F(FrontScreenOkTest, AUnitPlayedToItsEndShowsCompleteInTheProgressWindow) {
    // With an empty password the number alone logs the learner on, so the action below needs only
    // one entry.
    CreateLearner(LearnerRecords(course_.Play().Session().Records(), kDefaultRecordKey), "1002", "",
                  1);
    PressOk([](LogonWindow& window) {
        QTest::keyClicks(window.NumberBox(), QStringLiteral("1002"));
        QTest::keyClick(window.NumberBox(), Qt::Key_Return);
    });
    CourseMapWindow& map = course_.Play().CourseMap();
    ASSERT_TRUE(map.isVisible());
    // Unit panels count from 0, so panel 0 is unit 1, and its state is in UnitStatus[0] further
    // down.
    QTest::mouseClick(map.UnitPanel(0), Qt::LeftButton);
    QTest::mouseClick(map.Button(MapButton::Ok), Qt::LeftButton);
    ASSERT_TRUE(course_.Play().Notes().isVisible());
    // Every note and text window on the way is closed as it opens.
    QTimer closer;
    // A modal window runs its own event loop and would hold up the Continue command that opened
    // it. The timer still fires inside that loop and accepts the window, which lets the command
    // return.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->accept();
        }
    });
    closer.start(10);
    // The limit of 40 keeps a unit that never gets back to the map from looping forever; the
    // assertion after the loop then reports it.
    for (int press = 0; press < 40 && !map.isVisible(); ++press) {
        course_.Play().Session().Commands().Run(LessonCommand::Continue);
    }
    // The timer must be stopped before the progress window opens, or it could accept that window
    // before its list is read.
    closer.stop();
    ASSERT_TRUE(map.isVisible());
    EXPECT_FALSE(map.Button(MapButton::Close)->isEnabled());
    // Status 2 is the value the progress window shows as "Complete".
    EXPECT_EQ(course_.Play().Session().CurrentLearner().Record.UnitStatus[0], 2);

    QStringList lines;
    WhileModal([&] { QTest::mouseClick(map.Button(MapButton::Progress), Qt::LeftButton); },
               [&](QDialog& window) {
                   ASSERT_EQ(window.windowTitle(), QStringLiteral("Student Progress"));
                   auto* list = static_cast<ProgressWindow&>(window).List();
                   for (int row = 0; row < list->count(); ++row) {
                       lines << list->item(row)->text();
                   }
                   QTest::mouseClick(window.findChild<Button3D*>(QStringLiteral("cmdOk")),
                                     Qt::LeftButton);
                   EXPECT_FALSE(window.isVisible());
               });
    // "Window unit" has 11 characters, so 29 blanks follow and the status starts at column 40,
    // counted from 0. Comparing whole lists also proves there is just this one row.
    EXPECT_EQ(lines, QStringList{QStringLiteral("Window unit").leftJustified(40) +
                                 QStringLiteral("Complete")});
}

// The bookmark of one run is where the next run's Bookmark starts.
TEST_F(FrontScreenOkTest, BookmarkStartsWhereTheLastRunLeft) {
    CreateLearner(LearnerRecords(course_.Play().Session().Records(), kDefaultRecordKey), "1003",
                  "");
    const auto log_on = [this] {
        PressOk([](LogonWindow& window) {
            QTest::keyClicks(window.NumberBox(), QStringLiteral("1003"));
            QTest::keyClick(window.NumberBox(), Qt::Key_Return);
        });
    };
    log_on();
    // A pointer rather than a reference, because it is set again from the restarted course below.
    CourseMapWindow* map = &course_.Play().CourseMap();
    // No bookmark yet.
    EXPECT_FALSE(map->Button(MapButton::Bookmark)->isEnabled());
    QTest::mouseClick(map->UnitPanel(0), Qt::LeftButton);
    // Unlike the unit panels, panel 2 here stands for screen 2, as the bookmark shows. The double
    // click opens the lesson without the map's OK.
    QTest::mouseDClick(map->ScreenPanel(2), Qt::LeftButton);
    ASSERT_TRUE(course_.Lesson().isVisible());
    EXPECT_EQ(course_.Play().Session().CurrentLearner().Record.BookmarkScreen, 2);

    // The fixture's constructor started the first run only, so the restarted course needs its own
    // Start before the logon. The bookmark has to come from the stored record.
    course_.Restart(false);
    course_.Play().Start();
    log_on();
    map = &course_.Play().CourseMap();
    ASSERT_TRUE(map->Button(MapButton::Bookmark)->isEnabled());
    QTest::mouseClick(map->Button(MapButton::Bookmark), Qt::LeftButton);
    ASSERT_TRUE(course_.Lesson().isVisible());
    EXPECT_FALSE(map->isVisible());
    // Unit and screen match what was opened in the first run: unit panel 0 and screen panel 2.
    const ScreenData& position = course_.Play().Session().Play().Model().Data;
    EXPECT_EQ(position.Unit, 1);
    EXPECT_EQ(position.Topic, 1);
    EXPECT_EQ(position.Screen, 2);
}

// The front screen's first paint comes before any other window of the program is made; by the
// time its OK shows, the course map is there, hidden, and the lesson's windows follow from the
// event loop.
TEST(FrontScreenStart, PaintsBeforeTheOtherWindowsAreMade) {
    const auto made = [](const char* name) {
        // topLevelWidgets includes hidden windows, so this tells whether a window has been
        // created, not whether it is showing.
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [name](const QWidget* window) {
            return window->objectName() == QString::fromLatin1(name);
        });
    };
    LessonUiCourse course(false);
    struct FirstPaint : QObject {
        std::function<void()> Seen;
        bool eventFilter(QObject*, QEvent* event) override {
            // Seen is emptied after its first call, so later paints cannot overwrite the result.
            // Returning false lets every event go on to the front screen.
            if (event->type() == QEvent::Paint && Seen) {
                Seen();
                Seen = nullptr;
            }
            return false;
        }
    } first_paint;
    // Stays empty if no paint arrives, and then differs from the three false values expected
    // below, so a missing paint fails the test too.
    std::vector<bool> made_at_paint;
    first_paint.Seen = [&] {
        made_at_paint = {made("frmNavigate"), made("frmLesson"), made("frmSummary")};
    };
    // The filter must be in place before Start, during which the first paint is expected.
    course.Play().Front().installEventFilter(&first_paint);
    course.Play().Start();
    EXPECT_EQ(made_at_paint, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(made("frmNavigate"));
    EXPECT_FALSE(course.Play().CourseMap().isVisible());
    // Gives the event loop a turn, in which the lesson window is made.
    QTest::qWait(0);
    EXPECT_TRUE(made("frmLesson"));
}

}  // namespace
}  // namespace tessaline
