#include "session/course_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "question_test_support.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using ::testing::ElementsAre;
using testing::RecordingView;
using testing::ScriptedDialogs;
using testing::TempDir;

// A session on the playback fixture course, its records in a directory of their own, played
// through a recording view.
struct Session {
    explicit Session(const std::string& settings_extra = "") {
        course_dir.CopyFixture(TESSALINE_TEST_DATA "/playback");
        if (!settings_extra.empty()) {
            course_dir.Write(
                "XQNSETUP.INI",
                ReadFileBytes(course_dir.Path() / "XQNSETUP.INI").Text + settings_extra);
        }
        SessionStart start;
        start.Course = course_dir.Path();
        start.Records = records_dir.Path();
        start.DisplayColours = 256;
        session.emplace(start, dialogs, clock, [this](const CourseDirectory&, const CourseSetup&) {
            return SessionViews{view.Views(), map_view, question_font};
        });
    }

    TempDir course_dir;
    TempDir records_dir;
    ScriptedDialogs dialogs;
    // A guest writes no record, so the date is never read.
    SystemClock clock;
    RecordingView view;
    NullCourseMapView map_view;
    testing::FixedWidthMeasure question_font;
    std::optional<CourseSession> session;
};

// One step reads the setup, limits the records as the course's files are limited, and plays
// through the views given, questions measured in the font given.
TEST(CourseSession, StartsTheRunInOneStep) {
    Session run("[Miscellaneous ]\r\nMaximum File Size=2\r\n");
    CourseSession& session = *run.session;
    EXPECT_TRUE(run.dialogs.Messages.empty());
    EXPECT_EQ(session.Setup().Engine.Settings.FileStub, "pb");
    EXPECT_EQ(session.Setup().Engine.DisplayColours, 256);
    EXPECT_EQ(session.Course().FileSizeLimit(), 2u << 20);
    EXPECT_EQ(session.Records().FileSizeLimit(), 2u << 20);
    EXPECT_EQ(session.Records().Directory(), run.records_dir.Path());
    EXPECT_TRUE(session.CurrentLearner().IsGuest());

    // The map loads before a lesson starts, as the player loads it hidden.
    session.Map().Load();
    const LessonStartResult start = session.LocateStart(1, 3);
    ASSERT_TRUE(start.Start) << start.Problem;
    EXPECT_TRUE(session.StartLesson(*start.Start));
    EXPECT_THAT(run.view.Calls,
                ::testing::Contains("Question pbq first: Which screen is this?/Pick one."));
    EXPECT_EQ(session.Play().Model().Data.Topic, 2);
    EXPECT_EQ(session.Map().TopicFirstScreens().Get(1, 2), 3);
    // The preview's learner is a guest, who has no bookmark and no progress to look at, and
    // finds the map so when Navigate brings it.
    session.Map().ShowFromLesson();
    EXPECT_FALSE(session.Map().ButtonEnabled(MapButton::Bookmark));
    EXPECT_FALSE(session.Map().ButtonEnabled(MapButton::Progress));
    EXPECT_FALSE(session.Map().ButtonEnabled(MapButton::Glossary));  // the course has none
    EXPECT_TRUE(session.Map().ButtonEnabled(MapButton::Close));
}

// The aims page's buttons act only while they accept clicks, as the lesson window's do; a
// start the course does not have is named and nothing shows.
TEST(CourseSession, PageButtonsActOnlyWhileTheyAcceptClicks) {
    Session run;
    CourseSession& session = *run.session;
    session.Map().Load();
    EXPECT_FALSE(session.LocateStart(1, 9).Start);
    EXPECT_TRUE(run.view.Calls.empty());

    const LessonStartResult start = session.LocateStart(1, 0);
    ASSERT_TRUE(start.Start) << start.Problem;
    ASSERT_TRUE(session.StartLesson(*start.Start));
    ASSERT_EQ(session.Play().Page(), ShownPage::Aims);
    run.view.Take();
    session.Click(LessonButton::Help);
    EXPECT_THAT(run.view.Take(), ElementsAre("Help How to use the player."));
    session.Play().SetButtonAccepts(LessonButton::Help, false);
    session.Click(LessonButton::Help);
    EXPECT_TRUE(run.view.Take().empty());
    EXPECT_EQ(session.Play().Page(), ShownPage::Aims);
}

}  // namespace
}  // namespace tessaline
