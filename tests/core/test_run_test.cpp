/*
 * Checks the running of a test from its questions to the learner's scores, first on a bare TestRun
 * and then through a CourseSession. Scripted answers drive the real QuestionMachine over the
 * runner's own totals, so points are earned as in a lesson without a screen. Runner holds what a
 * bare run needs; TestSession adds temporary course and record folders and can start a second
 * session over them. The expected numbers rest on the point values of the questions in the
 * test_run fixture.
 */
#include "lesson/test_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "question_test_support.h"
#include "questions/question_machine.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "session/course_session.h"
#include "shell/text_lines.h"
#include "temp_dir.h"
#include "way_in/logon.h"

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

    // The machine changes the totals by reference, so the next question starts from what this one
    // left. The call is written down first, which is why Calls shows the totals before the answer.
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
        // Leaving asks for confirmation, so the yes has to be queued before the button is pressed.
        if (answer == Answer::Exit) {
            dialogs_.Answers.push_back(true);
            machine.PressButton(4);
        } else {
            // 3 - right swaps 1 and 2, so a wrong answer can only be scripted for questions whose
            // right option is 1 or 2.
            const int right = question.Correct[1];
            machine.ClickOptionBox(answer == Answer::Right ? right : 3 - right);
            // The option must be chosen before the answer is given, and the feedback closed before
            // the outcome is read.
            machine.PressButton(0);
            machine.PressFeedbackOk();
        }
        return machine.Outcome();
    }
    void ShowCourseMap() override { Calls.push_back("CourseMap"); }

  private:
    ScriptedDialogs& dialogs_;
};

// The unit is read from the first two digits, so "020101t" belongs to unit 2. A name that does not
// begin with a number makes stoi throw.
TestQuestion Q(const std::string& name) {
    return {std::stoi(name.substr(0, 2)), name};
}

// Units 1 (questions worth 4, 3 and 2) and 2 (5), unit 3 (1), no question file for unit 4.
struct Runner {
    Runner() : course(TESSALINE_TEST_DATA "/test_run", dialogs), waits(dialogs) {}

    // The record is kept between calls, so a second run shows which scores it leaves alone.
    TestEnd Run(const std::vector<TestQuestion>& questions) { return run.Run(questions, record); }

    // The order of the members matters: dialogs is used to build course and waits, and run takes
    // references to the members above it.
    ScriptedDialogs dialogs;
    CourseDirectory course;
    ScriptedTestWaits waits;
    testing::FixedWidthMeasure font;
    // The same object is passed for both parameters, so questions and the course map are written
    // to one list in the order they happen.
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
    // Unit 1 is worth 4 + 3 + 2 = 9 points and unit 2 is worth 5. Two wrong answers and then a
    // right one score 2 of 9, which is 22.2 and gives 22. Unit 2 has a single question, so it can
    // only reach 0 or 100.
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
        // Scores are stored from index 0, so unit 1 is at TestScore[0].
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
    // A wrong answer raises only the possible points: after the missed question worth 3 the totals
    // go from 4/4 to 4/7. The second run begins at 0/0 again.
    EXPECT_THAT(test.waits.Calls,
                ElementsAre("Ask tques01 010101t from 0/0", "Ask tques01 010102t from 4/4",
                            "Ask tques01 010201t from 4/7", "Ask tques02 020101t from 6/9",
                            "Ask tques01 010102t from 0/0"));
    // UnitPoints holds the possible points first and the scored ones second. The second run asked
    // one question worth 3 and nothing of unit 2.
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
    // In the second case unit 3 is answered rightly but the last question is of unit 1, so unit 3
    // gets no score. In the first case unit 2 lies within the range but had no question, so it
    // stays without one.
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

// Scores are set only when a test finishes, so even the points earned before the exit leave no
// score.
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
    // The question that was left does not count as answered.
    EXPECT_EQ(test.run.Totals().TestQuestionsAnswered, 1);
}

// The skipped question uses up no scripted answer and adds no possible points, so the next one
// still starts from 4/4 and takes the Wrong.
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
    // A score of 0 differs from no score: unit 2 had 5 possible points and earned none.
    EXPECT_EQ(test.record.TestScore[1], 0);

    // The last question missing: its unit has had no possible points and keeps its score.
    Runner last;
    last.Run({Q("010101t"), Q("020102t")});
    EXPECT_EQ(last.record.TestScore[0], 100);
    EXPECT_EQ(last.record.TestScore[1], std::nullopt);
}

// Unlike a question missing from its file, a missing file stops everything: the dialogs stand in
// for the end of the program with an exception, the third question is never asked and the points
// of the first give no score.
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

// The first number is the possible points, the second the scored ones: 7 of 9 is 77.8 and gives
// 78. With no possible points there is nothing to divide by, and the result is empty rather than
// 0.
TEST(TestRun, TestPercentageNeedsPossiblePoints) {
    EXPECT_EQ(TestPercentage({9, 7}), 78);
    EXPECT_EQ(TestPercentage({8, 1}), 13);  // 12.5 rounds up
    EXPECT_EQ(TestPercentage({0, 0}), std::nullopt);
}

// A session over the playback course with the test fixture's questions and test information
// file (three units: topics of 2 and 1 questions, 1 and 1), answered by script.
struct TestSession {
    // Both fixtures go into one course folder, and they have to be there before Start builds the
    // session over it.
    explicit TestSession(std::optional<std::uint64_t> seed = std::nullopt) : waits(dialogs) {
        course_dir.CopyFixture(TESSALINE_TEST_DATA "/playback");
        course_dir.CopyFixture(TESSALINE_TEST_DATA "/test_run");
        Start(seed);
    }
    // Calling this again replaces the session but keeps both folders, the dialogs and the scripted
    // waits, as if the program were started anew over the same records.
    void Start(std::optional<std::uint64_t> seed) {
        SessionStart start{course_dir.Path(), records_dir.Path(), 256};
        start.Seed = seed;
        session.emplace(start, dialogs, clock, [this](const CourseDirectory&, const CourseSetup&) {
            return SessionViews{{screen, waits, waits}, map_view, font};
        });
    }

    testing::TempDir course_dir;
    testing::TempDir records_dir;
    ScriptedDialogs dialogs;
    SystemClock clock;
    testing::RecordingView screen;
    ScriptedTestWaits waits;
    NullCourseMapView map_view;
    testing::FixedWidthMeasure font;
    // Declared last so that it is destroyed first, while the folders, dialogs and views it was
    // given still exist.
    std::optional<CourseSession> session;
};

// Writes down what the session's test tells its observer.
class TestSteps : public TestObserver {
  public:
    std::vector<std::string> Drawn;
    std::vector<std::string> Done;

    void TestDrawn(const TestInfo& info, const std::vector<TestQuestion>& questions) override {
        Drawn.push_back(std::to_string(info.Units.size()) + " units");
        for (const TestQuestion& question : questions) {
            Drawn.push_back(question.Name);
        }
    }
    void QuestionDone(int index, const TestQuestion& question, bool loaded, int result,
                      const TestTotals& totals) override {
        Done.push_back(std::to_string(index) + " " + question.Name + (loaded ? " " : " missing ") +
                       std::to_string(result) + " " + std::to_string(totals.TestPointsScored) +
                       "/" + std::to_string(totals.TestPointsPossible));
    }
};

// The session runs a test for the learner: the learner's record takes the scores.
TEST(TestRun, TheSessionRunsATestForTheLearner) {
    TestSession test;
    CourseSession& session = *test.session;
    test.waits.Answers = {Answer::Right, Answer::Right, Answer::Wrong, Answer::Wrong};
    EXPECT_EQ(session.RunTest(kTwoUnits), TestEnd::Finished);
    EXPECT_EQ(session.CurrentLearner().Record.TestScore[0], 78);
    EXPECT_EQ(session.CurrentLearner().Record.TestScore[1], 0);
    EXPECT_EQ(session.Test().Totals().TestPointsScored, 7);
    EXPECT_TRUE(test.dialogs.Messages.empty());
    // The scores of a learner who has not logged on go to the record in memory only, so no file
    // may appear.
    EXPECT_TRUE(std::filesystem::is_empty(test.records_dir.Path())) << "a guest's stay in memory";
}

// The course test's draw comes from the run's seed: the same seed draws the same test, and
// each topic gives as many different questions as it asks, in ascending order.
TEST(TestRun, TheSessionDrawsACourseTestFromItsSeed) {
    std::set<std::string> first_topic;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::string> drawn;
        // Each seed is run twice in fresh sessions: the first draw is remembered and the second
        // has to equal it.
        for (int run = 0; run < 2; ++run) {
            TestSession test(seed);
            TestSteps steps;
            EXPECT_EQ(test.session->TakeTest(TestKind::Course, 0, &steps), TestEnd::Finished);
            // One line for the units and four for the questions; the check has to stop the test
            // here because the lines below index into the list.
            ASSERT_EQ(steps.Drawn.size(), 5u);
            EXPECT_EQ(steps.Drawn[0], "3 units");
            // Only the first topic leaves a choice, one question out of two, so this is the one
            // place where the seed can show.
            EXPECT_THAT(steps.Drawn[1], ::testing::AnyOf("010101t", "010102t"));
            EXPECT_THAT(std::vector<std::string>(steps.Drawn.begin() + 2, steps.Drawn.end()),
                        ElementsAre("010201t", "020101t", "030101t"));
            EXPECT_EQ(steps.Done.size(), 4u);
            if (run == 0) {
                drawn = steps.Drawn;
            } else {
                EXPECT_EQ(steps.Drawn, drawn) << "seed " << seed;
            }
        }
        first_topic.insert(drawn[1]);
    }
    // Both questions must turn up among the 12 seeds, otherwise the draw would not depend on the
    // seed.
    EXPECT_EQ(first_topic.size(), 2u) << "the seed decides the draw";
}

// A unit test does not draw: both questions of the first topic are asked. Right, Wrong, Right
// scores 4 + 0 + 2 = 6 of 9, which is 66.7 and gives 67.
TEST(TestRun, AUnitTestAsksEveryQuestionOfTheUnitAndTellsEachStep) {
    TestSession test;
    TestSteps steps;
    test.waits.Answers = {Answer::Right, Answer::Wrong, Answer::Right};
    EXPECT_EQ(test.session->TakeTest(TestKind::Unit, 1, &steps), TestEnd::Finished);
    EXPECT_THAT(steps.Drawn, ElementsAre("3 units", "010101t", "010102t", "010201t"));
    EXPECT_THAT(steps.Done, ElementsAre("1 010101t 0 4/4", "2 010102t 0 4/7", "3 010201t 0 6/9"));
    EXPECT_EQ(test.session->CurrentLearner().Record.TestScore[0], 67);

    test.waits.Answers = {Answer::Right, Answer::Exit};
    TestSteps exited;
    EXPECT_EQ(test.session->TakeTest(TestKind::Unit, 1, &exited), TestEnd::Exited);
    // The question that was left is still told to the observer, with result -1 and unchanged
    // totals.
    EXPECT_THAT(exited.Done, ElementsAre("1 010101t 0 4/4", "2 010102t -1 4/4"));
    EXPECT_EQ(test.session->CurrentLearner().Record.TestScore[0], 67) << "an exit keeps it";
}

// An error in the test information file is said, and no question is asked.
TEST(TestRun, AnErrorInTheTestInformationFileStartsNoTest) {
    TestSession test;
    test.course_dir.Write("testinfo.inf", "Units,2\r\nTopics,1,1\r\nAvail1,3\r\nAsk1,0\r\n");
    TestSteps steps;
    // No value means that no test was begun, which the caller can tell apart from Finished and
    // Exited.
    EXPECT_EQ(test.session->TakeTest(TestKind::Course, 0, &steps), std::nullopt);
    EXPECT_TRUE(steps.Drawn.empty());
    EXPECT_TRUE(test.waits.Calls.empty());
    ASSERT_EQ(test.dialogs.Messages.size(), 1u);
    EXPECT_EQ(
        test.dialogs.Messages[0].Text,
        "Error in line 4 of the test file " + (test.course_dir.Path() / "testinfo.inf").string());
    EXPECT_EQ(test.dialogs.Messages[0].Caption, kTestInformationCaption);
}

// A learner's scores are saved beside the record and come back at the next logon.
TEST(TestRun, ALearnersScoresLastFromOneRunToTheNext) {
    TestSession test;
    LearnerRecord fresh;
    fresh.Header = "record";
    ASSERT_TRUE(test.session->LearnerFiles().CreateLearner("1002", fresh).Ok);
    // The session is looked up at each call, so the same helper logs on to the new session after
    // Start.
    const auto log_on = [&test] {
        Logon logon(test.session->LearnerFiles(), test.dialogs, test.session->CurrentLearner());
        return logon.Ok("1002", "");
    };
    ASSERT_EQ(log_on(), LogonReply::Granted);
    // Kept to show that saving scores leaves the record file itself unchanged; they go to the .TST
    // file beside it.
    const std::string record_bytes = ReadFileBytes(test.records_dir.Path() / "1002.NAM").Text;
    // The three answers are used up by unit 1, which scores 7 of 9. Unit 2 then finds the script
    // empty and is answered rightly, hence the 78 and 100 below.
    test.waits.Answers = {Answer::Right, Answer::Right, Answer::Wrong};
    EXPECT_EQ(test.session->TakeTest(TestKind::Unit, 1), TestEnd::Finished);
    EXPECT_EQ(test.session->TakeTest(TestKind::Unit, 2), TestEnd::Finished);
    EXPECT_EQ(ReadFileBytes(test.records_dir.Path() / "1002.NAM").Text, record_bytes);
    ASSERT_TRUE(std::filesystem::exists(test.records_dir.Path() / "1002.TST"));

    test.Start(std::nullopt);
    // A new session knows nothing of the learner until the logon, so the scores found afterwards
    // must come from the file.
    EXPECT_EQ(test.session->CurrentLearner().Record.TestScore[0], std::nullopt);
    ASSERT_EQ(log_on(), LogonReply::Granted);
    const TestScoreTable& scores = test.session->CurrentLearner().Record.TestScore;
    EXPECT_EQ(scores[0], 78);
    EXPECT_EQ(scores[1], 100);
    EXPECT_EQ(scores[2], std::nullopt);
    EXPECT_TRUE(test.dialogs.Messages.empty());

    // Scores that cannot be read are said; the learner still comes in.
    test.records_dir.Write("1002.TST", "broken\r\n");
    test.Start(std::nullopt);
    ASSERT_EQ(log_on(), LogonReply::Granted);
    ASSERT_EQ(test.dialogs.Messages.size(), 1u);
    EXPECT_THAT(test.dialogs.Messages[0].Text, HasSubstr("cannot be read"));
    // An unreadable file gives an empty table, not the scores of the session before.
    EXPECT_EQ(test.session->CurrentLearner().Record.TestScore, TestScoreTable{});
}

}  // namespace
}  // namespace tessaline
