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

// The map offers tests only when the course has a test information file; a unit test asks the
// unit selected on the map, unit 1 when none is, and a course test draws from every unit, the
// same questions for the same seed. An error in the file draws nothing.
TEST(CourseSession, TestsAreOfferedAndDrawnFromTheTestInformationFile) {
    Session run;
    CourseSession& session = *run.session;
    session.Map().Load();
    session.Map().ShowAfterLogon();
    EXPECT_FALSE(session.Map().TestOffered());
    run.course_dir.Write("TESTINFO.INF",
                         "Units,2\r\nTopics,2,1\r\nAvail1,2,1\r\nAsk1,1,1\r\n"
                         "Avail2,3\r\nAsk2,2\r\n");
    session.Map().ShowAfterLogon();
    EXPECT_TRUE(session.Map().TestOffered());
    EXPECT_EQ(session.Map().TestUnit(), 1);
    session.Map().SelectUnit(1);
    EXPECT_EQ(session.Map().TestUnit(), 2);

    const LoadResult<DrawnTest> unit = session.DrawTest(TestKind::Unit, session.Map().TestUnit());
    ASSERT_TRUE(unit.Ok());
    EXPECT_EQ(unit.Value.Questions,
              (std::vector<TestQuestion>{{2, "020101t"}, {2, "020102t"}, {2, "020103t"}}));
    const LoadResult<DrawnTest> course = session.DrawTest(TestKind::Course, 1);
    ASSERT_TRUE(course.Ok());
    ASSERT_EQ(course.Value.Questions.size(), 4u);
    EXPECT_EQ(course.Value.Questions[1], (TestQuestion{1, "010201t"}));
    EXPECT_EQ(course.Value.Questions[2].Unit, 2);

    run.course_dir.Write("TESTINFO.INF", "Units,2\r\nTopics,2,0\r\n");
    const LoadResult<DrawnTest> broken = session.DrawTest(TestKind::Unit, 1);
    ASSERT_TRUE(broken.Error);
    EXPECT_THAT(broken.Error->Message, ::testing::StartsWith("Error in line 2 of the test file"));
    EXPECT_EQ(broken.Error->Caption, "Error reading test information");
    EXPECT_TRUE(broken.Value.Questions.empty());
    EXPECT_TRUE(run.dialogs.Messages.empty());
}

TEST(CourseSession, ACourseTestDrawsTheSameQuestionsForTheSameSeed) {
    const auto draw = [](std::uint64_t seed) {
        TempDir course_dir;
        course_dir.CopyFixture(TESSALINE_TEST_DATA "/playback");
        course_dir.Write("testinfo.inf", "Units,1\r\nTopics,1\r\nAvail1,20\r\nAsk1,3\r\n");
        TempDir records_dir;
        ScriptedDialogs dialogs;
        SystemClock clock;
        RecordingView view;
        NullCourseMapView map_view;
        testing::FixedWidthMeasure font;
        SessionStart start;
        start.Course = course_dir.Path();
        start.Records = records_dir.Path();
        start.DisplayColours = 256;
        start.Seed = seed;
        CourseSession session(start, dialogs, clock,
                              [&](const CourseDirectory&, const CourseSetup&) {
                                  return SessionViews{view.Views(), map_view, font};
                              });
        return session.DrawTest(TestKind::Course, 1).Value.Questions;
    };
    EXPECT_EQ(draw(7), draw(7));
    bool differs = false;
    for (std::uint64_t seed = 8; seed < 20 && !differs; ++seed) {
        differs = draw(seed) != draw(7);
    }
    EXPECT_TRUE(differs) << "the seed chooses the questions";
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
