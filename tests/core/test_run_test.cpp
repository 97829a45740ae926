#include "lesson/test_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "question_test_support.h"
#include "questions/question_machine.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "session/course_session.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ProgramEnded;
using testing::ScriptedDialogs;

// How the learner answers a test question.
enum class Answer { Right, Wrong, Exit };

class SilentQuestionView : public QuestionView {
  public:
    void Show(const QuestionDisplay&) override {}
};

// The test's waits and pages: each question is answered, as scripted, through the
// interaction itself over the runner's totals (once the script is used up, rightly); the
// calls are written down with the totals each question starts from.
class ScriptedTestWaits : public NullLessonView {
  public:
    explicit ScriptedTestWaits(ScriptedDialogs& dialogs) : dialogs_(dialogs) {}

    std::deque<Answer> Answers;
    std::vector<std::string> Calls;

    QuestionOutcome AskQuestion(const CallSpec& call, const QuestionRecord& question,
                                TestTotals& totals) override {
        Calls.push_back("Ask " + call.Routine + " " + call.Argument + " from " +
                        std::to_string(totals.TestPointsScored) + "/" +
                        std::to_string(totals.TestPointsPossible));
        const Answer answer = Answers.empty() ? Answer::Right : Answers.front();
        if (!Answers.empty()) {
            Answers.pop_front();
        }
        SilentQuestionView view;
        QuestionMachine machine(question, totals, view, dialogs_);
        if (answer == Answer::Exit) {
            dialogs_.Answers.push_back(true);
            machine.PressButton(4);
        } else {
            const int right = question.Correct[1];
            machine.ClickOptionBox(answer == Answer::Right ? right : 3 - right);
            machine.PressButton(0);
            machine.PressFeedbackOk();
        }
        return machine.Outcome();
    }
    void ShowCourseMap() override { Calls.push_back("CourseMap"); }

  private:
    ScriptedDialogs& dialogs_;
};

TestQuestion Q(const std::string& name) {
    return {std::stoi(name.substr(0, 2)), name};
}

// Units 1 (questions worth 4, 3 and 2) and 2 (5), unit 3 (1), no question file for unit 4.
struct Runner {
    Runner() : course(TESSALINE_TEST_DATA "/test_run", dialogs), waits(dialogs) {}

    TestEnd Run(const std::vector<TestQuestion>& questions) { return run.Run(questions, record); }

    ScriptedDialogs dialogs;
    CourseDirectory course;
    ScriptedTestWaits waits;
    testing::FixedWidthMeasure font;
    TestRun run{course, waits, waits, font};
    LearnerRecord record;
};

const std::vector<TestQuestion> kTwoUnits = {Q("010101t"), Q("010102t"), Q("010201t"),
                                             Q("020101t")};

TEST(TestRun, ScoresEachUnitByItsShareOfThePointsRoundedHalfUp) {
    struct Case {
        std::vector<Answer> answers;
        int unit1;
        int unit2;
    };
    using enum Answer;
    const Case cases[] = {
        {{Right, Right, Right, Right}, 100, 100},
        {{Right, Right, Wrong, Wrong}, 78, 0},  // 7 of 9: 77.8
        {{Wrong, Wrong, Right, Right}, 22, 100},
        {{Right, Wrong, Right, Wrong}, 67, 0},  // 6 of 9: 66.7
        {{Wrong, Wrong, Wrong, Right}, 0, 100},
    };
    for (const Case& c : cases) {
        Runner test;
        test.waits.Answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(test.Run(kTwoUnits), TestEnd::Finished);
        EXPECT_EQ(test.record.TestScore[0], c.unit1);
        EXPECT_EQ(test.record.TestScore[1], c.unit2);
        EXPECT_EQ(test.record.TestScore[2], std::nullopt) << "no question of unit 3 was asked";
        EXPECT_EQ(test.run.Totals().TestPointsPossible, 14);
        EXPECT_EQ(test.run.Totals().TestQuestionsAnswered, 4);
        EXPECT_EQ(test.run.Totals().TestPointsScored,
                  test.run.Points(1).Scored + test.run.Points(2).Scored);
        EXPECT_TRUE(test.dialogs.Messages.empty());
    }
}

// The runner's totals run on across the questions of a test and start again at the next.
TEST(TestRun, KeepsTheTotalsAcrossTheTestAndClearsThemForTheNext) {
    Runner test;
    test.waits.Answers = {Answer::Right, Answer::Wrong, Answer::Right, Answer::Right};
    test.Run(kTwoUnits);
    test.Run({Q("010102t")});
    EXPECT_THAT(test.waits.Calls,
                ElementsAre("Ask tques01 010101t from 0/0", "Ask tques01 010102t from 4/4",
                            "Ask tques01 010201t from 4/7", "Ask tques02 020101t from 6/9",
                            "Ask tques01 010102t from 0/0"));
    EXPECT_EQ(test.run.Points(1), (UnitPoints{3, 3}));
    EXPECT_EQ(test.run.Points(2), UnitPoints{});
    EXPECT_EQ(test.record.TestScore[0], 100);
    EXPECT_EQ(test.record.TestScore[1], 100) << "the first test's score stays";
}

// Scores are set for units 1 to the unit of the last question, and a unit without possible
// points keeps the score it had.
TEST(TestRun, SetsTheScoresOfTheUnitsUpToTheLastQuestionsUnit) {
    struct Case {
        std::vector<TestQuestion> questions;
        std::vector<int> scores;  // units 1 to 4 afterwards, -1 for none
    };
    const Case cases[] = {
        {{Q("010101t"), Q("030101t")}, {100, -1, 100, -1}},
        {{Q("030101t"), Q("010101t")}, {100, -1, -1, -1}},
        {{Q("030101t")}, {-1, -1, 100, -1}},
        {{}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Runner test;
        EXPECT_EQ(test.Run(c.questions), TestEnd::Finished);
        std::vector<int> scores;
        for (std::size_t unit = 0; unit < 4; ++unit) {
            scores.push_back(test.record.TestScore[unit].value_or(-1));
        }
        EXPECT_EQ(scores, c.scores);
    }
}

TEST(TestRun, ExitTestEndsTheTestAtOnceOnTheCourseMapWithNoScoreSet) {
    Runner test;
    test.waits.Answers = {Answer::Right, Answer::Exit};
    EXPECT_EQ(test.Run(kTwoUnits), TestEnd::Exited);
    EXPECT_THAT(test.waits.Calls, ElementsAre("Ask tques01 010101t from 0/0",
                                              "Ask tques01 010102t from 4/4", "CourseMap"));
    EXPECT_THAT(test.dialogs.Texts(), ElementsAre(kExitTestMessage));
    for (const std::optional<std::int16_t>& score : test.record.TestScore) {
        EXPECT_EQ(score, std::nullopt);
    }
    EXPECT_EQ(test.run.Totals().TestQuestionsAnswered, 1);
}

TEST(TestRun, SkipsAQuestionItsFileDoesNotHoldAfterItsMessage) {
    Runner test;
    test.waits.Answers = {Answer::Right, Answer::Wrong};
    EXPECT_EQ(test.Run({Q("010101t"), Q("020102t"), Q("020101t")}), TestEnd::Finished);
    EXPECT_THAT(test.waits.Calls,
                ElementsAre("Ask tques01 010101t from 0/0", "Ask tques02 020101t from 4/4"));
    ASSERT_EQ(test.dialogs.Messages.size(), 1u);
    EXPECT_THAT(test.dialogs.Messages[0].Text, HasSubstr("020102t"));
    EXPECT_EQ(test.run.Points(2), (UnitPoints{5, 0}));
    EXPECT_EQ(test.record.TestScore[0], 100);
    EXPECT_EQ(test.record.TestScore[1], 0);

    // The last question missing: its unit has had no possible points and keeps its score.
    Runner last;
    last.Run({Q("010101t"), Q("020102t")});
    EXPECT_EQ(last.record.TestScore[0], 100);
    EXPECT_EQ(last.record.TestScore[1], std::nullopt);
}

TEST(TestRun, AMissingQuestionFileEndsTheProgram) {
    Runner test;
    try {
        test.Run({Q("010101t"), Q("040101t"), Q("020101t")});
        FAIL() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 1);
    }
    EXPECT_THAT(test.waits.Calls, ElementsAre("Ask tques01 010101t from 0/0"));
    ASSERT_EQ(test.dialogs.Messages.size(), 1u);
    EXPECT_THAT(test.dialogs.Messages[0].Text, HasSubstr("TQUES04.TXT"));
    EXPECT_EQ(test.record.TestScore[0], std::nullopt);
}

TEST(TestRun, TestPercentageNeedsPossiblePoints) {
    EXPECT_EQ(TestPercentage({9, 7}), 78);
    EXPECT_EQ(TestPercentage({8, 1}), 13);  // 12.5 rounds up
    EXPECT_EQ(TestPercentage({0, 0}), std::nullopt);
}

// The session runs a test for the learner: the learner's record takes the scores.
TEST(TestRun, TheSessionRunsATestForTheLearner) {
    testing::TempDir course_dir;
    course_dir.CopyFixture(TESSALINE_TEST_DATA "/playback");
    course_dir.CopyFixture(TESSALINE_TEST_DATA "/test_run");
    testing::TempDir records_dir;
    ScriptedDialogs dialogs;
    SystemClock clock;
    testing::RecordingView screen;
    ScriptedTestWaits waits(dialogs);
    NullCourseMapView map_view;
    testing::FixedWidthMeasure font;
    CourseSession session({course_dir.Path(), records_dir.Path(), 256}, dialogs, clock,
                          [&](const CourseDirectory&, const CourseSetup&) {
                              return SessionViews{{screen, waits, waits}, map_view, font};
                          });
    waits.Answers = {Answer::Right, Answer::Right, Answer::Wrong, Answer::Wrong};
    EXPECT_EQ(session.RunTest(kTwoUnits), TestEnd::Finished);
    EXPECT_EQ(session.CurrentLearner().Record.TestScore[0], 78);
    EXPECT_EQ(session.CurrentLearner().Record.TestScore[1], 0);
    EXPECT_EQ(session.Test().Totals().TestPointsScored, 7);
    EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace tessaline
