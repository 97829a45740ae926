/*
 * Builds one run of a course and carries out the steps that need several of its parts: the
 * preview's start, the tests and the progress lines. The constructor hands earlier parts to later
 * ones, so their order matters. A test goes from the information file through the draw to the run;
 * its scores then stand in the learner's record and, for a logged-on learner, are merged into the
 * saved ones.
 */
#include "session/course_session.h"

#include "course_data/glossary.h"
#include "questions/test_info.h"

namespace tessaline {
namespace {

CourseSetup ReadCourseSetup(CourseDirectory& course, int display_colours) {
    return CourseSetup{StartLessonEngine(course, display_colours)};
}

// The records are limited to the course's file size as the course's own files are.
CourseDirectory RecordsDirectory(const std::filesystem::path& records, Dialogs& dialogs,
                                 const CourseDirectory& course) {
    CourseDirectory directory(records, dialogs);
    directory.SetFileSizeLimit(course.FileSizeLimit());
    return directory;
}

// The recorder goes first, as the other observer is to hear of progress after the record is
// written. A null observer is left out, so the list holds no null pointer from it.
std::vector<PlaybackObserver*> Observers(PlaybackObserver& recorder, PlaybackObserver* other) {
    std::vector<PlaybackObserver*> observers{&recorder};
    if (other != nullptr) {
        observers.push_back(other);
    }
    return observers;
}

}  // namespace

// Fields are initialised in the order the class declares them, whatever the order written here, so
// each may use only those declared before it. The setup is read through course_, the learner
// records need the setup's record key, and the views must exist before playback and the map.
CourseSession::CourseSession(const SessionStart& start, Dialogs& dialogs, const Clock& clock,
                             const SessionViewMaker& make_views)
    : course_(start.Course, dialogs),
      setup_(ReadCourseSetup(course_, start.DisplayColours)),
      records_(RecordsDirectory(start.Records, dialogs, course_)),
      learner_records_(records_, setup_.Engine.Settings.RecordKey,
                       start.Writer != nullptr ? *start.Writer : disk_),
      recorder_(learner_records_, learner_, clock),
      views_(make_views(course_, setup_)),
      observers_(Observers(recorder_, views_.Observer)),
      simulation_(course_, setup_.Engine.Settings, views_.Lesson.Waits),
      playback_(course_, setup_.Engine, views_.Lesson, views_.QuestionFont, observers_,
                simulation_),
      commands_(playback_, views_.Lesson, dialogs, setup_.Engine.Settings.CourseName),
      map_(course_, setup_.Engine, playback_, commands_, learner_, views_.Map, recorder_),
      test_(course_, views_.Lesson.Waits, views_.Lesson.Pages, views_.QuestionFont),
      random_(start.Seed ? SeededRandom(*start.Seed) : ClockSeededRandom()) {}

LoadResult<std::vector<std::string>> CourseSession::GlossaryTerms() const {
    return FillGlossaryList(course_);
}

std::string CourseSession::Definition(const std::string& term) const {
    return ReadDefinition(course_, term);
}

std::vector<std::string> CourseSession::ProgressLines() const {
    // The qualifier is needed: the bare name would find this member, which takes no arguments.
    return tessaline::ProgressLines(map_.UnitNames(), learner_.Record);
}

std::vector<std::string> CourseSession::TestProgressLines() const {
    return tessaline::TestProgressLines(map_.UnitNames(), learner_.Record);
}

LessonStartResult CourseSession::LocateStart(int unit, int screen) const {
    return LocateLessonStart(course_, setup_.Engine, unit, screen);
}

bool CourseSession::StartLesson(const LessonStart& start) {
    // The preview skips the logon; its guest finds on the map what a guest finds there.
    map_.OfferLearnersButtons();
    // The map counts units from 0 here, so unit 1 is passed as 0, while the screen goes unchanged.
    // Both must be selected before StartSelected.
    map_.SelectUnit(start.Unit - 1);
    map_.SelectScreen(start.Screen);
    map_.StartSelected();
    // Whether the start worked is read from playback: no page shown means that it failed.
    const bool started = playback_.Page() != ShownPage::None;
    if (!started) {
        // The learner stays on the course map, as after a failed start from the map.
        map_.ShowAfterLogon();
    }
    return started;
}

// The error, warnings and missing flag are carried over even on failure, so a caller can report
// from this result alone. Only a course test uses random_, so drawing a unit test leaves later
// random draws as they were.
LoadResult<DrawnTest> CourseSession::DrawTest(TestKind kind, int unit) {
    const LoadResult<TestInfo> info = ReadTestInfo(course_);
    LoadResult<DrawnTest> drawn;
    drawn.Error = info.Error;
    drawn.Warnings = info.Warnings;
    drawn.MissingReported = info.MissingReported;
    if (info.Ok()) {
        drawn.Value.Info = info.Value;
        drawn.Value.Questions = kind == TestKind::Course ? SelectCourseTest(info.Value, random_)
                                                         : SelectUnitTest(info.Value, unit);
    }
    return drawn;
}

TestEnd CourseSession::RunTest(const std::vector<TestQuestion>& questions, TestObserver* observer) {
    const TestEnd end = test_.Run(questions, learner_.Record, observer);
    // A guest's scores go no further than the record in memory. An empty list has to leave here
    // too, because questions.back() below needs a question.
    if (end != TestEnd::Finished || questions.empty() || learner_.IsGuest()) {
        return end;
    }
    // The units the test gave a score, as the record now holds them; the file's other units
    // keep theirs.
    const TestScoreTable scored = learner_.Record.TestScore;
    std::vector<std::size_t> units;
    // Relies on the questions being in unit order, as both selections give them: the last one then
    // has the highest unit. The second bound keeps the index within the record's table.
    for (int unit = 1; unit <= questions.back().Unit && unit <= kRecordUnits; ++unit) {
        if (TestPercentage(test_.Points(unit))) {
            units.push_back(static_cast<std::size_t>(unit) - 1);
        }
    }
    TestScoreTable saved = scored;
    const RecordOutcome outcome = learner_records_.ChangeTestScores(
        learner_.Number,
        [&](TestScoreTable& scores) {
            // Only the tested units are written over: after a test of unit 3 alone, only scores[2]
            // changes.
            for (const std::size_t unit : units) {
                scores[unit] = scored[unit];
            }
        },
        saved);
    // If the save fails, the record keeps the scores the test gave it, and a message appears only
    // when the outcome carries an error.
    if (outcome.Ok) {
        learner_.Record.TestScore = saved;
    } else if (outcome.Error) {
        Report(records_.MessageBoxes(), *outcome.Error);
    }
    return end;
}

std::optional<TestEnd> CourseSession::TakeTest(TestKind kind, int unit, TestObserver* observer) {
    const LoadResult<DrawnTest> drawn = DrawTest(kind, unit);
    if (!drawn.Ok()) {
        // The whole result is passed on, with its flag that a missing file has already been
        // reported.
        Report(course_.MessageBoxes(), drawn);
        return std::nullopt;
    }
    // The observer learns the full list before the first question is asked.
    if (observer != nullptr) {
        observer->TestDrawn(drawn.Value.Info, drawn.Value.Questions);
    }
    return RunTest(drawn.Value.Questions, observer);
}

}  // namespace tessaline
