/*
 * Loads the front window on a copy of a fixture course whose pictures are flat colours, and checks
 * what it shows, what it reports and what lets the learner go on. A test makes the window over a
 * session that is still empty, then calls the fixture's Load, which answers the window's start-up
 * request by filling that session and keeps the picture shown on the way. The window's pixels, the
 * engine's settings and the scripted dialogs' messages are looked at only after that.
 */
#include "ui/windows/front_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "scripted_dialogs.h"
#include "session/course_session.h"
#include "temp_dir.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// A picture of one colour with a mark in its corner, so that a picture drawn in the wrong
// place or the wrong way up shows.
QImage Picture(QColor colour) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    // The mark covers x 0 to 19 and y 0 to 9, so (5, 5) is white while (30, 5), in the same rows
    // but past its right edge, has the picture's colour.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            image.setPixelColor(x, y, Qt::white);
        }
    }
    return image;
}

const QColor kLoadupColour = QColor(200, 0, 0);
const QColor kLoadup16Colour = QColor(0, 128, 0);
const QColor kCopyrightColour = QColor(0, 0, 160);

class FrontWindowTest : public ::testing::Test {
  protected:
    FrontWindowTest() {
        course_dir_.CopyFixture(TESSALINE_TEST_DATA "/front_course");
        Save(Picture(kLoadupColour), "Loadup.dib");
        Save(Picture(kLoadup16Colour), "Loadup16.dib");
        Save(Picture(kCopyrightColour), "copyrite.dib");
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::yellow);
        EXPECT_TRUE(icon.save(PathToQString(course_dir_.Path() / "fc_icon.ico"), "ICO"));
    }

    // The format is named outright so that the .dib files are written as BMP whatever their
    // suffix. ASSERT_TRUE leaves this function only, not the constructor that calls it.
    void Save(const QImage& image, const std::string& name) {
        ASSERT_TRUE(image.save(PathToQString(course_dir_.Path() / name), "BMP"));
    }

    // Loads the front screen, starting the session as the player does when the window asks
    // for it, and returns the picture it showed while loading.
    QImage Load(FrontWindow& window, std::optional<CourseSession>& session) {
        // Connected before window.Load(), which emits the signal. The slot runs directly inside
        // the emit, so the session is there when the window goes on loading.
        QObject::connect(&window, &FrontWindow::StartUpRequested, [&](int display_colours) {
            SessionStart start;
            start.Course = course_dir_.Path();
            start.Records = course_dir_.Path();
            start.DisplayColours = display_colours;
            session.emplace(start, dialogs_, clock_,
                            [this](const CourseDirectory&, const CourseSetup&) {
                                return SessionViews{lesson_view_.Views(), map_view_, measure_};
                            });
        });
        QImage loading;
        QObject::connect(&window, &FrontWindow::LoadHiddenWindows,
                         [&] { loading = window.Picture(); });
        window.Load();
        return loading;
    }

    // The order of these members matters: fonts_ takes its path from course_dir_, which must be
    // built first, and session_ comes last so that it is destroyed before the dialogs, clock and
    // views it was started with.
    TempDir course_dir_;
    ScriptedDialogs dialogs_;
    FontMapper fonts_{course_dir_.Path()};
    SystemClock clock_;
    NullLessonView lesson_view_;
    NullCourseMapView map_view_;
    QtTextMeasure measure_{QFont()};
    std::optional<CourseSession> session_;
};

TEST_F(FrontWindowTest, ShowsTheCopyrightPictureAndTheOkButton) {
    // 0 names no colour count, so the display's own is used and the engine ends with more than
    // 256.
    FrontWindow window(session_, fonts_, 0, dialogs_);
    const QImage loading = Load(window, session_);

    EXPECT_TRUE(dialogs_.Messages.empty());
    EXPECT_EQ(window.objectName(), QStringLiteral("frmFront"));
    EXPECT_EQ(window.geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_FALSE(window.windowIcon().isNull());

    // The display here has true colour, so the loading picture is the full-colour one.
    EXPECT_EQ(loading.pixelColor(100, 100), kLoadupColour);
    ASSERT_TRUE(session_);
    const LessonEngine& engine = session_->Engine();
    EXPECT_GT(engine.DisplayColours, 256);
    EXPECT_EQ(engine.Settings.FileStub, "fc");
    EXPECT_EQ(engine.MenuNames, std::vector<std::string>{"Getting started"});

    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(30, 5), kCopyrightColour);
    EXPECT_EQ(shown.pixelColor(639, 479), kCopyrightColour);

    auto* ok = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(ok->pos(), QPoint(270, 340));
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
}

TEST_F(FrontWindowTest, PlaysAsOnTheDisplayTheCommandLineNames) {
    struct Case {
        int colours;
        QColor loading;
        std::string backdrop;
    };
    // 256 colours already get the full-colour pictures; of the two cases only 16 turns to Loadup16
    // and backdrop16.bmp.
    for (const Case& c :
         {Case{16, kLoadup16Colour, "backdrop16.bmp"}, Case{256, kLoadupColour, "backdrop.bmp"}}) {
        std::optional<CourseSession> session;
        FrontWindow window(session, fonts_, c.colours, dialogs_);
        EXPECT_EQ(Load(window, session).pixelColor(100, 100), c.loading) << c.colours;
        ASSERT_TRUE(session);
        const LessonEngine& engine = session->Engine();
        EXPECT_EQ(engine.DisplayColours, c.colours);
        EXPECT_EQ(engine.Settings.ConceptualStyle.Backdrop, c.backdrop);
        EXPECT_EQ(engine.Settings.SimulationStyle.Backdrop, c.backdrop);
    }
    EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(FrontWindowTest, AMissingPictureIsReportedOnceAndLeavesAPlainBackground) {
    std::filesystem::remove(course_dir_.Path() / "copyrite.dib");
    FrontWindow window(session_, fonts_, 0, dialogs_);
    Load(window, session_);

    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    // The message gives the name in capitals although the file was saved as copyrite.dib, and the
    // comparison is exact.
    EXPECT_EQ(dialogs_.Messages[0].Text,
              "The file " + PathText(course_dir_.Path()) + "/COPYRITE.DIB is missing.");
    EXPECT_EQ(dialogs_.Messages[0].Caption, kMissingFileCaption);
    EXPECT_TRUE(window.Picture().isNull());
    const QImage shown = window.grab().toImage();
    // (5, 5) would be white if the picture were drawn, so equal pixels mean a plain background;
    // the next check shows that the loading picture did not stay either.
    EXPECT_EQ(shown.pixelColor(5, 5), shown.pixelColor(300, 200));
    EXPECT_NE(shown.pixelColor(300, 200), kLoadupColour);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
}

TEST_F(FrontWindowTest, OnlyTheOkButtonGoesOn) {
    FrontWindow window(session_, fonts_, 0, dialogs_);
    Load(window, session_);
    QSignalSpy ok_pressed(&window, &FrontWindow::OkPressed);

    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_X);
    EXPECT_EQ(ok_pressed.count(), 0);
    EXPECT_TRUE(window.isVisible());

    // Only a button the learner can see can be pressed.
    QPushButton* ok = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(ok_pressed.count(), 1);
}

TEST_F(FrontWindowTest, EnterPressesTheFocusedDefaultOkButton) {
    FrontWindow window(session_, fonts_, 0, dialogs_);
    Load(window, session_);
    QSignalSpy ok_pressed(&window, &FrontWindow::OkPressed);
    window.activateWindow();
    // focusWidget() gives null until the window is active, so the wait has to come first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_TRUE(ok->isDefault());
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ok_pressed.count(), 1);
}

}  // namespace
}  // namespace tessaline
