#pragma once

#include <optional>
#include <vector>

#include "course_data/learner_record.h"
#include "lesson/lesson_view.h"
#include "questions/question_view.h"
#include "questions/test_selection.h"
#include "shell/course_directory.h"
#include "shell/text_wrap.h"

namespace tessaline {

// How a test ended: every question asked and the units' scores set, or Exit Test, after
// which the learner is back on the course map and no score has changed.
enum class TestEnd { Finished, Exited };

// What one unit's questions of the test have been worth so far.
struct UnitPoints {
    int Possible = 0;
    int Scored = 0;

    bool operator==(const UnitPoints&) const = default;
};

// The percentage a test gives for the points, rounded half up; nothing when no point was
// possible.
std::optional<int> TestPercentage(const UnitPoints& points);

// Hears of a test as it goes: the questions once drawn from the test information file, each
// question once it has been asked, or skipped because its
// file does not hold it (loaded false, nothing scored), with its result (-1 after Exit Test,
// else 0) and the test's totals after it.
class TestObserver {
  public:
    virtual ~TestObserver() = default;
    virtual void TestDrawn(const TestInfo& /*info*/,
                           const std::vector<TestQuestion>& /*questions*/) {}
    virtual void QuestionDone(int /*index*/, const TestQuestion& /*question*/, bool /*loaded*/,
                              int /*result*/, const TestTotals& /*totals*/) {}
};

// Asks a test's questions one after another in test mode, each read from its unit's test
// question file ("tques" + the unit's two digits) and asked through the waits with the
// test's running totals, which the runner owns for the whole test so that the status window
// reads them between questions.
class TestRun {
  public:
    TestRun(const CourseDirectory& course, LessonWaits& waits, LessonPages& pages,
            const TextMeasure& question_font);

    // Runs the test from cleared totals. A question its file does not hold is skipped after
    // its message and scores nothing; a missing question file ends the program. Exit Test
    // ends the test at once and shows the course map. Otherwise, once every question has
    // been asked, each unit from 1 to the last question's sets its score in the record; a
    // unit without possible points keeps the score it had.
    TestEnd Run(const std::vector<TestQuestion>& questions, LearnerRecord& record,
                TestObserver* observer = nullptr);

    const TestTotals& Totals() const { return totals_; }
    // Unit `unit`'s points in the test so far (from 1); none for a unit no question asked
    // has come from.
    UnitPoints Points(int unit) const;

  private:
    void SetScores(int last_unit, LearnerRecord& record) const;

    const CourseDirectory& course_;
    LessonWaits& waits_;
    LessonPages& pages_;
    const TextMeasure& question_font_;
    TestTotals totals_;
    std::vector<UnitPoints> units_;  // entry u - 1 is unit u's
};

}  // namespace tessaline
