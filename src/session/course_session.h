#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "lesson/lesson_commands.h"
#include "lesson/lesson_view.h"
#include "lesson/playback.h"
#include "lesson/test_run.h"
#include "questions/test_selection.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/load_error.h"
#include "shell/random_source.h"
#include "shell/text_wrap.h"
#include "way_in/course_map_state.h"
#include "way_in/lesson_start.h"
#include "way_in/logon.h"
#include "way_in/progress_recorder.h"

namespace tessaline {

// What the course's start-up reads once, fixed for the whole run.
struct CourseSetup {
    // The settings (with the 16-colour backdrops on such a display), the unit titles, the
    // display's colours, the built-in text style and the catalogue of the course's fixed
    // files for the display (Files: the pictures, strips and icon the windows name).
    LessonEngine Engine;
};

// Where a run plays and on what display.
struct SessionStart {
    std::filesystem::path Course;
    std::filesystem::path Records;
    // The colours the course plays as on: the display's, or those the command line names.
    int DisplayColours = 0;
    // Where learner records are written; the disk unless given.
    RecordFileWriter* Writer = nullptr;
    // The seed of the run's random choices (--seed), so that a run repeats; the clock's
    // when none is given.
    std::optional<std::uint64_t> Seed = std::nullopt;
};

// What a session plays through: the lesson's screen, waits and pages, the course map, the
// measure of the question window's font, and an observer told of the lesson's progress after
// the learner's record has been written (nullptr for none).
struct SessionViews {
    LessonViews Lesson;
    CourseMapView& Map;
    const TextMeasure& QuestionFont;
    PlaybackObserver* Observer = nullptr;
};

// Makes the views once the course's directory and setup are known (the player's windows
// show the course's pictures and name); the tools' views exist before and ignore both.
using SessionViewMaker =
    std::function<SessionViews(const CourseDirectory& course, const CourseSetup& setup)>;

// One run of a course, built in one step once the display's colours are known: the course and
// records directories, the setup, the learner records and the learner, the record kept as
// the lesson goes, the simulation screens' tasks and imitation, playback, the lesson commands
// and the course map's decisions. It answers what the windows ask; the player adds its
// windows, the author's tools and the tests views of their own.
class CourseSession {
  public:
    CourseSession(const SessionStart& start, Dialogs& dialogs, const Clock& clock,
                  const SessionViewMaker& make_views);
    // The session keeps the clock it is given: a temporary one would be gone at once.
    CourseSession(const SessionStart&, Dialogs&, const Clock&&, const SessionViewMaker&) = delete;
    CourseSession(const CourseSession&) = delete;
    CourseSession& operator=(const CourseSession&) = delete;

    const CourseDirectory& Course() const { return course_; }
    const CourseDirectory& Records() const { return records_; }
    const CourseSetup& Setup() const { return setup_; }
    const LessonEngine& Engine() const { return setup_.Engine; }
    const LearnerRecords& LearnerFiles() const { return learner_records_; }
    // Empty, the guest, until a logon grants access to a learner.
    Learner& CurrentLearner() { return learner_; }
    const Learner& CurrentLearner() const { return learner_; }
    SimulationSession& Simulation() { return simulation_; }
    const SimulationSession& Simulation() const { return simulation_; }
    Playback& Play() { return playback_; }
    const Playback& Play() const { return playback_; }
    LessonCommands& Commands() { return commands_; }
    CourseMapState& Map() { return map_; }
    const CourseMapState& Map() const { return map_; }
    // The learner's record as the lesson went: whether some progress could not be saved.
    const ProgressRecorder& Progress() const { return recorder_; }

    // A click on a button of the lesson window or of the aims and summary page: only a
    // button that accepts clicks acts.
    void Click(LessonButton button) { commands_.Click(button); }
    void KeyDown(int key, int shift) { commands_.KeyDown(key, shift); }
    void KeyUp(int key, int shift) { commands_.KeyUp(key, shift); }
    void ForgetKeys() { commands_.ForgetKeys(); }
    // The learner closed the lesson window, the aims and summary page or the course map: what
    // Exit and Exit course ask, Cancel keeping the window.
    void CloseByLearner() { commands_.CloseByLearner(); }

    // The glossary's terms, and a term's definition.
    LoadResult<std::vector<std::string>> GlossaryTerms() const;
    std::string Definition(const std::string& term) const;
    // The progress window's lines for the learner, and the test progress window's.
    std::vector<std::string> ProgressLines() const;
    std::vector<std::string> TestProgressLines() const;

    // The author's preview: the start at a unit's screen, or why there is none (nothing is
    // shown), then the lesson opened there as the map's OK opens it, so that Navigate and
    // Close behave as after a start from the map. False when the screen failed to load (its
    // message has been shown); the learner is then on the course map.
    LessonStartResult LocateStart(int unit, int screen) const;
    bool StartLesson(const LessonStart& start);

    // The questions of a test, read afresh from the course's test information file: a course
    // test's drawn at random, a unit test's every question of the unit. An error in the file
    // is the result's, and no test should start.
    LoadResult<DrawnTest> DrawTest(TestKind kind, int unit);
    // A test over the questions, asked one by one in the question window; the learner's
    // record takes the units' scores when the test finishes (the caller then shows the test's
    // progress), and Exit Test returns to the course map with no score changed. A logged-on
    // learner's scores are saved in the scores file beside the record (a save that fails is
    // said and the scores stay for the run); a guest's stay for the run.
    TestEnd RunTest(const std::vector<TestQuestion>& questions, TestObserver* observer = nullptr);
    // A test as the learner takes it: the test information file read afresh, the questions
    // drawn (a course test at random from the run's random source, a unit test of `unit`)
    // and the test run. Nothing when the file is missing or holds an error: its message has
    // been shown and no question is asked.
    std::optional<TestEnd> TakeTest(TestKind kind, int unit, TestObserver* observer = nullptr);
    // The test running or last run: its totals and each unit's points.
    const TestRun& Test() const { return test_; }

  private:
    CourseDirectory course_;
    const CourseSetup setup_;
    CourseDirectory records_;
    DiskFileWriter disk_;
    LearnerRecords learner_records_;
    Learner learner_;
    ProgressRecorder recorder_;
    const SessionViews views_;
    PlaybackObservers observers_;
    SimulationSession simulation_;
    Playback playback_;
    LessonCommands commands_;
    CourseMapState map_;
    TestRun test_;
    SeededRandom random_;
};

}  // namespace tessaline
