/*
 * Plays lessons through a whole course session and reads the learner's record back from disk to
 * see which progress was saved, then checks the lines of text that report it. PlayerRun builds the
 * session over scripted dialogs, a fixed clock and a records directory of its own. Its helpers are
 * used in order: log on, which also loads the course map, then start a screen from the map, then
 * play on to the summary. The tests judge by the record file, the names in the directory and the
 * messages shown, so unwanted writes and repeated complaints fail too.
 */
#include "way_in/progress_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "course_data/settings.h"
#include "question_test_support.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "session/course_session.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using ::testing::HasSubstr;
using testing::RecordingView;
using testing::ScriptedDialogs;
using testing::TempDir;

class FixedClock : public Clock {
  public:
    // A fixed day makes the access date in the saved record predictable. Its one-digit month and
    // day also show that both are padded with a zero.
    CalendarDate Today() const override { return {2026, 3, 7}; }
};

// A save that fails as in a records directory the player may not write to.
class RefusingWriter : public RecordFileWriter {
  public:
    // The returned text is the reason for the failure, and the test looks for it in the message
    // the learner sees.
    std::string WriteNewFile(const std::filesystem::path&, std::string_view) override {
        return "Permission denied";
    }
};

// The player's pieces over the playback fixture course, with the records in a directory of
// their own holding a fresh record "A1".
struct PlayerRun {
    // The writer is borrowed and has to outlive the run; null leaves saving to the session's own
    // means.
    explicit PlayerRun(RecordFileWriter* writer = nullptr)
        : session(Start(writer), dialogs, clock,
                  [this](const CourseDirectory&, const CourseSetup&) {
                      return SessionViews{view.Views(), map_view, question_font};
                  }) {
        // The record is created through a separate LearnerRecords without the given writer, so it
        // reaches the disk even in a run whose writer refuses every save.
        LearnerRecord fresh;
        fresh.Header = "Recorder fixture";
        fresh.StudentNumber = "A1";
        EXPECT_TRUE(
            LearnerRecords(records_directory, kDefaultRecordKey).CreateLearner("A1", fresh).Ok);
    }

    SessionStart Start(RecordFileWriter* writer) const {
        SessionStart start;
        start.Course = TESSALINE_TEST_DATA "/playback";
        start.Records = records_dir.Path();
        start.DisplayColours = 1 << 24;
        start.Writer = writer;
        return start;
    }

    void LogOn(const std::string& number) {
        Logon logon(session.LearnerFiles(), dialogs, session.CurrentLearner());
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
        // the test still run.
        ASSERT_EQ(logon.Ok(number, ""), LogonReply::Granted);
        session.Map().Load();
        session.Map().ShowAfterLogon();
    }

    void StartAtScreen(int screen) {
        // The map counts units from 0 while the record's bookmark counts from 1, so this is the
        // unit bookmarked as 1.
        session.Map().SelectUnit(0);
        session.Map().SelectScreen(screen);
        session.Map().StartSelected();
    }

    void PlayToSummary() {
        // The limit of 30 presses turns a lesson that never reaches its summary into a failed test
        // instead of an endless loop.
        for (int i = 0; i < 30 && session.Play().Page() != ShownPage::Summary; ++i) {
            session.Commands().Run(LessonCommand::Continue);
        }
        ASSERT_EQ(session.Play().Page(), ShownPage::Summary);
    }

    LearnerRecord OnFile() const {
        LearnerRecord record;
        // Loads the file afresh instead of asking the session, so it shows what was really saved.
        EXPECT_TRUE(
            LearnerRecords(records_directory, kDefaultRecordKey).LoadLearner("A1", record).Ok);
        return record;
    }

    std::string RecordBytes() const { return ReadFileBytes(records_dir.Path() / "A1.NAM").Text; }

    // Names of all files in the directory, so that a file left behind by a save is noticed as well
    // as a missing record.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(records_dir.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    ScriptedDialogs dialogs;
    TempDir records_dir;
    CourseDirectory records_directory{records_dir.Path(), dialogs};
    FixedClock clock;
    RecordingView view;
    testing::FixedWidthMeasure question_font;
    NullCourseMapView map_view;
    // Kept last, because its construction uses the members above: the records directory's path,
    // the dialogs, the clock and the views.
    CourseSession session;
};

TEST(ProgressRecorder, WritesTheRecordAsTheLessonGoes) {
    PlayerRun run;
    run.LogOn("A1");
    run.StartAtScreen(1);
    LearnerRecord expected = run.OnFile();
    EXPECT_EQ(expected.FirstAccessDone, 1);
    EXPECT_EQ(expected.LastAccessDate, "20260307");
    // The status is indexed from 0 by unit: 0 is not accessed, 1 incomplete and 2 complete.
    EXPECT_EQ(expected.UnitStatus[0], 1);
    EXPECT_EQ(expected.UnitStatus[1], 0);
    EXPECT_EQ(
        (std::vector<int>{expected.BookmarkUnit, expected.BookmarkTopic, expected.BookmarkScreen}),
        (std::vector<int>{1, 1, 1}));
    // The record in the session's memory and the one on disk must agree after a save.
    EXPECT_EQ(run.session.CurrentLearner().Record, expected);

    run.PlayToSummary();
    LearnerRecord done = run.OnFile();
    EXPECT_EQ(done.UnitStatus[0], 2);
    // The bookmark stays on the last lesson screen, screen 3 of topic 2; reaching the summary
    // completes the unit without being bookmarked itself.
    EXPECT_EQ((std::vector<int>{done.BookmarkUnit, done.BookmarkTopic, done.BookmarkScreen}),
              (std::vector<int>{1, 2, 3}));

    // A second start keeps the unit complete and moves the bookmark.
    run.StartAtScreen(2);
    LearnerRecord again = run.OnFile();
    EXPECT_EQ(again.UnitStatus[0], 2);
    EXPECT_EQ(again.BookmarkScreen, 2);
    EXPECT_EQ(again.FirstAccessDone, 1);
    EXPECT_TRUE(run.dialogs.Messages.empty());
    EXPECT_EQ(run.Files(), std::set<std::string>{"A1.NAM"});
}

TEST(ProgressRecorder, GuestTouchesNoFile) {
    PlayerRun run;
    const std::string before = run.RecordBytes();
    // The number 0 logs on as a guest, without a record of its own. The bytes of the record
    // already there must not change either.
    run.LogOn("0");
    run.StartAtScreen(1);
    run.PlayToSummary();
    EXPECT_EQ(run.RecordBytes(), before);
    EXPECT_EQ(run.Files(), std::set<std::string>{"A1.NAM"});
    EXPECT_TRUE(run.dialogs.Messages.empty());
}

TEST(ProgressRecorder, MissingRecordIsSaidOnceAndNothingIsWritten) {
    PlayerRun run;
    run.LogOn("A1");
    // Removed after the logon, so the session still holds the record in memory. It must not use
    // that to create the file again.
    std::filesystem::remove(run.records_dir.Path() / "A1.NAM");
    run.StartAtScreen(1);
    run.PlayToSummary();
    const std::vector<std::string> messages = run.dialogs.Texts();
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_THAT(messages[0], HasSubstr("A1.NAM is missing."));
    EXPECT_TRUE(run.Files().empty());
}

TEST(ProgressRecorder, UnsavableRecordIsSaidOnceAndTheLessonGoesOn) {
    RefusingWriter refusing;
    PlayerRun run(&refusing);
    const std::string before = run.RecordBytes();
    run.LogOn("A1");
    run.StartAtScreen(1);
    run.PlayToSummary();
    const std::vector<std::string> messages = run.dialogs.Texts();
    // Both the start and the completion of the unit change the record, as the first test shows,
    // yet the learner is told only once.
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_THAT(messages[0], HasSubstr("could not be saved: Permission denied"));
    EXPECT_THAT(messages[0], HasSubstr("Your progress cannot be saved."));
    // A failed save has to leave the earlier record as it was, byte for byte.
    EXPECT_EQ(run.RecordBytes(), before);
    EXPECT_EQ(run.Files(), std::set<std::string>{"A1.NAM"});
}

TEST(ProgressLines, OneFixedPitchLinePerUnit) {
    LearnerRecord record;
    record.UnitStatus[0] = 0;
    record.UnitStatus[1] = 1;
    record.UnitStatus[2] = 2;
    // A status outside the three known ones leaves its column blank.
    record.UnitStatus[3] = 7;
    const std::string long_name(45, 'L');
    const std::vector<std::string> lines =
        ProgressLines({"Variables", "Loops", long_name, "Odd", "", "After the gap"}, record);
    // The empty name ends the list, so the unit after the gap gets no line: six names give four
    // lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Variables" + std::string(31, ' ') + "Not accessed");
    EXPECT_EQ(lines[1], "Loops" + std::string(35, ' ') + "Incomplete");
    // Names are cut or padded to 40 characters, so the 45 letters lose five and the status follows
    // without a space.
    EXPECT_EQ(lines[2], std::string(40, 'L') + "Complete");
    EXPECT_EQ(lines[3], "Odd" + std::string(37, ' '));

    const std::vector<std::string> many(45, "Unit");
    // At most 40 units are listed, however many names are given.
    EXPECT_EQ(ProgressLines(many, record).size(), 40u);

    // A unit's test score stands in a column after the longest status.
    record.TestScore[0] = 78;
    record.TestScore[2] = 100;
    record.TestScore[3] = 0;
    const std::vector<std::string> scored =
        ProgressLines({"Variables", "Loops", long_name, "Odd"}, record);
    ASSERT_EQ(scored.size(), 4u);
    EXPECT_EQ(scored[0], "Variables" + std::string(31, ' ') + "Not accessed 78%");
    EXPECT_EQ(scored[1], "Loops" + std::string(35, ' ') + "Incomplete");
    // The status is padded to the 12 characters of "Not accessed", then come a space and the
    // score, which makes five spaces after "Complete". Loops has no score set and gets nothing,
    // whereas a score of 0 is shown as 0%.
    EXPECT_EQ(scored[2], std::string(40, 'L') + "Complete     100%");
    EXPECT_EQ(scored[3], "Odd" + std::string(37 + 12, ' ') + " 0%");
}

TEST(TestProgressLines, EachUnitsNameInFortyCharactersThenItsScore) {
    LearnerRecord record;
    record.TestScore[0] = 78;
    record.TestScore[1] = 100;
    const std::string long_name(45, 'L');
    const std::vector<std::string> lines =
        TestProgressLines({"Variables", long_name, "Never tested", "", "After the gap"}, record);
    // As in the progress lines, an empty name ends the list and the name after it is left out.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Variables" + std::string(31, ' ') + " 78");
    // The score follows the 40 characters after one space and, unlike in the progress lines,
    // without a percent sign.
    EXPECT_EQ(lines[1], std::string(40, 'L') + " 100");
    // A unit never tested shows no score, not a score of 0.
    EXPECT_EQ(lines[2], "Never tested" + std::string(28, ' '));

    const std::vector<std::string> many(45, "Unit");
    EXPECT_EQ(TestProgressLines(many, record).size(), 40u);
}

TEST(SystemDateText, MonthDayYear) {
    EXPECT_EQ(SystemDateText({2026, 3, 7}), "03-07-2026");
    EXPECT_EQ(SystemDateText({1999, 12, 31}), "12-31-1999");
}

}  // namespace
}  // namespace tessaline
