/*
 * Runs a test question by question and turns the points into unit scores. Run loads each question,
 * has the waits ask it against the running totals, books the change in those totals to the
 * question's unit and tells the observer; SetScores writes to the record only after the last
 * question. Totals and unit points are cleared when a run starts, not when it ends, so they can
 * still be read afterwards.
 */
#include "lesson/test_run.h"

#include <cstddef>

#include "lesson/question_call.h"
#include "questions/test_status.h"
#include "shell/helpers.h"

namespace tessaline {

std::optional<int> TestPercentage(const UnitPoints& points) {
    return RoundedPercentage(points.Scored, points.Possible);
}

TestRun::TestRun(const CourseDirectory& course, LessonWaits& waits, LessonPages& pages,
                 const TextMeasure& question_font)
    : course_(course), waits_(waits), pages_(pages), question_font_(question_font) {}

TestEnd TestRun::Run(const std::vector<TestQuestion>& questions, LearnerRecord& record,
                     TestObserver* observer) {
    totals_ = {};
    totals_.TestQuestionCount = static_cast<int>(questions.size());
    units_.clear();
    int index = 0;
    for (const TestQuestion& question : questions) {
        ++index;
        const CallSpec call{"tques" + UnitCode(question.Unit), question.Name};
        const std::optional<QuestionRecord> loaded =
            LoadCalledQuestion(course_, call, question_font_);
        // Grown even for a question that was not loaded, so that its unit has an entry of zero
        // points.
        if (question.Unit > static_cast<int>(units_.size())) {
            units_.resize(static_cast<std::size_t>(question.Unit));
        }
        if (!loaded) {
            if (observer != nullptr) {
                observer->QuestionDone(index, question, false, 0, totals_);
            }
            continue;
        }
        // The totals run over the whole test, so a question's own points are the difference:
        // possible points going from 10 to 13 add 3 to its unit.
        const TestTotals before = totals_;
        const QuestionOutcome outcome = waits_.AskQuestion(call, *loaded, totals_);
        if (question.Unit >= 1) {
            UnitPoints& unit = units_[static_cast<std::size_t>(question.Unit) - 1];
            unit.Possible += totals_.TestPointsPossible - before.TestPointsPossible;
            unit.Scored += totals_.TestPointsScored - before.TestPointsScored;
        }
        const bool ended = outcome == QuestionOutcome::TestEnded;
        if (observer != nullptr) {
            observer->QuestionDone(index, question, true, ended ? -1 : 0, totals_);
        }
        if (ended) {
            pages_.ShowCourseMap();
            return TestEnd::Exited;
        }
    }
    if (!questions.empty()) {
        SetScores(questions.back().Unit, record);
    }
    return TestEnd::Finished;
}

UnitPoints TestRun::Points(int unit) const {
    return unit >= 1 && unit <= static_cast<int>(units_.size())
               ? units_[static_cast<std::size_t>(unit) - 1]
               : UnitPoints{};
}

void TestRun::SetScores(int last_unit, LearnerRecord& record) const {
    // The record's table ends at kRecordUnits, so a unit past it has points but sets no score.
    for (int unit = 1; unit <= last_unit && unit <= kRecordUnits; ++unit) {
        if (const std::optional<int> score = TestPercentage(Points(unit))) {
            record.TestScore[static_cast<std::size_t>(unit) - 1] = ToInt16(*score);
        }
    }
}

}  // namespace tessaline
