/*
 * Runs whole tests over a small course through RunTest and checks the returned status, the JSON
 * lines printed and the text on the error stream, then checks how RunInspect reports the test
 * information file. Take points a request at the fixture's directory and gathers one run into a
 * Taken; Question spells out the line expected for one question. Runs within a test share that
 * directory, so a file rewritten or removed stays so for the next run. googletest builds a new
 * fixture for each test.
 */
#include "take_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "course_check.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "inspect.h"
#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline::check {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

struct Taken {
    int Status = -1;
    std::vector<std::string> Lines;
    std::string Err;
};

// The playback course with the test fixture's questions and test information file: unit 1
// has topics of 2 and 1 questions (worth 4, 3 and 2), units 2 and 3 one each (5 and 1); a
// course test asks one question of unit 1's first topic.
class TakeTestTest : public ::testing::Test {
  protected:
    TakeTestTest() {
        dir.CopyFixture(std::filesystem::path(TESSALINE_TEST_DATA) / "playback");
        dir.CopyFixture(std::filesystem::path(TESSALINE_TEST_DATA) / "test_run");
    }

    // The request is taken by value so that the course path can be filled in here while the
    // caller's copy stays reusable for a second run.
    Taken Take(TestRequest request) const {
        request.Course = dir.Path();
        std::ostringstream out;
        std::ostringstream err;
        Taken taken;
        taken.Status = RunTest(request, out, err);
        taken.Lines = SplitLines(out.str());
        // Drops the empty entries left by a final line break, so Lines.back() is the last JSON
        // line and whole-vector comparisons need no padding.
        while (!taken.Lines.empty() && taken.Lines.back().empty()) {
            taken.Lines.pop_back();
        }
        taken.Err = err.str();
        return taken;
    }

    // Totals are running sums after this question, not its own points. The file name comes from
    // the first two digits of the name, so "010201t" gives tques01.txt.
    static std::string Question(int index, const std::string& name, const char* answer, int result,
                                int possible, int scored, int answered) {
        return "{\"step\":\"question\",\"Index\":" + std::to_string(index) + ",\"Name\":\"" + name +
               "\",\"File\":\"tques" + name.substr(0, 2) + ".txt\",\"Answer\":\"" + answer +
               "\",\"Loaded\":true,\"Result\":" + std::to_string(result) +
               ",\"Totals\":{\"PointsPossible\":" + std::to_string(possible) +
               ",\"PointsScored\":" + std::to_string(scored) +
               ",\"QuestionsAnswered\":" + std::to_string(answered) + "}}";
    }

    TempDir dir;
};

// Possible points grow 4, 7, 9 as the questions worth 4, 3 and 2 are answered. The wrong last
// answer leaves 7 scored, and 7 of 9 is 77.8 percent, rounded to 78. Units not tested stay null.
TEST_F(TakeTestTest, AUnitTestAnsweredRightWrongAndExited) {
    TestRequest request;
    request.Kind = TestKind::Unit;
    request.Answers = {TestAnswer::Right, TestAnswer::Right, TestAnswer::Wrong};
    const Taken finished = Take(request);
    EXPECT_EQ(finished.Status, kCleanStatus) << finished.Err;
    EXPECT_EQ(finished.Lines,
              (std::vector<std::string>{
                  "{\"step\":\"test\",\"Kind\":\"Unit\",\"Unit\":1,\"Questions\":[\"010101t\","
                  "\"010102t\",\"010201t\"]}",
                  Question(1, "010101t", "right", 0, 4, 4, 1),
                  Question(2, "010102t", "right", 0, 7, 7, 2),
                  Question(3, "010201t", "wrong", 0, 9, 7, 3),
                  "{\"step\":\"scores\",\"Scores\":[78,null,null]}"}));

    // Exiting at question 2 gives Result -1 and leaves the totals as question 1 set them: 4
    // possible, 0 scored, 1 answered. An exit line then stands where the scores would be.
    request.Answers = {TestAnswer::Wrong, TestAnswer::Exit};
    const Taken exited = Take(request);
    EXPECT_EQ(exited.Status, kCleanStatus);
    EXPECT_EQ(exited.Lines,
              (std::vector<std::string>{
                  "{\"step\":\"test\",\"Kind\":\"Unit\",\"Unit\":1,\"Questions\":[\"010101t\","
                  "\"010102t\",\"010201t\"]}",
                  Question(1, "010101t", "wrong", 0, 4, 0, 1),
                  Question(2, "010102t", "exit", -1, 4, 0, 1), "{\"step\":\"exit\"}"}));
    EXPECT_NE(exited.Err.find("This will end the test"), std::string::npos) << exited.Err;
}

TEST_F(TakeTestTest, ACourseTestIsDrawnFromTheSeed) {
    TestRequest request;
    // The seed fixes the draw, so a second run with the same request must give identical lines. No
    // answers are listed, and the expected 100s show that such questions are answered right.
    request.Seed = 5;
    const Taken first = Take(request);
    ASSERT_EQ(first.Status, kCleanStatus) << first.Err;
    // One test line, four questions and one scores line.
    ASSERT_EQ(first.Lines.size(), 6u);
    EXPECT_EQ(Take(request).Lines, first.Lines);
    const std::string drawn = first.Lines[0];
    // The prefix stops before the last digit because the seed may pick either 010101t or 010102t;
    // the other three questions have no alternative in their topics.
    EXPECT_TRUE(
        drawn.starts_with("{\"step\":\"test\",\"Kind\":\"Course\",\"Unit\":null,"
                          "\"Questions\":[\"01010"))
        << drawn;
    EXPECT_TRUE(drawn.ends_with("\"010201t\",\"020101t\",\"030101t\"]}")) << drawn;
    EXPECT_EQ(first.Lines[5], "{\"step\":\"scores\",\"Scores\":[100,100,100]}");
}

TEST_F(TakeTestTest, ALearnersScoresAreKeptAndAWrongPasswordAsksNothing) {
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    const LearnerRecords records(course, kDefaultRecordKey);
    LearnerRecord fresh;
    fresh.Password = "SECRET";
    ASSERT_TRUE(records.CreateLearner("1002", fresh).Ok);
    // Taken before both runs, to show at the end that neither the refusal nor the finished test
    // changed the learner's record.
    const std::string record_bytes = ReadFileBytes(dir.Path() / "1002.NAM").Text;

    TestRequest request;
    request.Kind = TestKind::Unit;
    request.Unit = 2;
    request.Learner = "1002";
    request.Password = "wrong";
    const Taken refused = Take(request);
    EXPECT_EQ(refused.Status, kProblemsStatus);
    // The refusal comes before the test line is printed, so standard output stays empty and the
    // reason is on the error stream alone.
    EXPECT_TRUE(refused.Lines.empty());
    EXPECT_NE(refused.Err.find("Incorrect Password. Please try again."), std::string::npos);

    // Differs from the stored "SECRET" in case only and is accepted.
    request.Password = "secret";
    const Taken taken = Take(request);
    EXPECT_EQ(taken.Status, kCleanStatus) << taken.Err;
    ASSERT_FALSE(taken.Lines.empty());
    EXPECT_EQ(taken.Lines.back(), "{\"step\":\"scores\",\"Scores\":[null,100,null]}");
    TestScoreTable scores{};
    ASSERT_TRUE(records.LoadTestScores("1002", scores).Ok);
    // The table counts units from 0, so unit 2 is entry 1, matching the middle value of the scores
    // line.
    EXPECT_EQ(scores[1], 100);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "1002.NAM").Text, record_bytes)
        << "a test does not touch the record";
}

TEST_F(TakeTestTest, AnErrorInTheTestFileAndAFatalError) {
    dir.Write("testinfo.inf", "Units,2\r\nTopics,1,1\r\nAvail1,3\r\nAsk1,0\r\n");
    const Taken error = Take({});
    EXPECT_EQ(error.Status, kProblemsStatus);
    EXPECT_EQ(
        error.Lines,
        (std::vector<std::string>{"{\"error\":\"Error in line 4 of the test file " +
                                  (dir.Path() / "testinfo.inf").string() +
                                  "\",\"caption\":\"Error reading test information\",\"fatal\":"
                                  "false}"}));

    // Unit 2's question file is gone: the program would end at its first question.
    dir.Write("testinfo.inf",
              "Units,2\r\nTopics,1,1\r\nAvail1,1\r\nAsk1,1\r\nAvail2,1\r\nAsk2,1\r\n");
    std::filesystem::remove(dir.Path() / "tques02.txt");
    const Taken fatal = Take({});
    EXPECT_EQ(fatal.Status, kLoadFailedStatus);
    // The test line, unit 1's question and the error: the missing file is noticed only when unit 2
    // is reached, after output has begun.
    ASSERT_EQ(fatal.Lines.size(), 3u);
    EXPECT_EQ(fatal.Lines[2], "{\"error\":\"There's an error - the file " +
                                  (dir.Path() / "TQUES02.TXT").string() +
                                  " was not found.\",\"caption\":\"Tessaline\",\"fatal\":true}");
}

TEST_F(TakeTestTest, InspectTestInfoAppliesTheFilesRules) {
    dir.Write("testinfo.inf",
              "Units,2\r\nTopics,2,1\r\nAvail1,5,-1\r\nAsk1,9,3\r\nAvail2,\"4.6, really\"\r\n"
              "Ask2,2\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunInspect({{"testinfo"}, dir.Path(), std::nullopt}, out, err), kCleanStatus);
    // Topics of all units run on in one list. Unit 1's -1 available becomes 0, its 9 asked is cut
    // to the 5 available and its 3 to 0. The quoted "4.6, really" stays one field despite its
    // comma and is read as 5.
    EXPECT_EQ(out.str(),
              "{\n  \"Units\": 2,\n  \"TopicsPerUnit\": [\n    2,\n    1\n  ],\n"
              "  \"QuestionsAvailable\": [\n    5,\n    0,\n    5\n  ],\n"
              "  \"QuestionsAsked\": [\n    5,\n    0,\n    2\n  ]\n}\n");

    dir.Write("testinfo.inf", "Units,0\r\n");
    std::ostringstream failed;
    EXPECT_EQ(RunInspect({{"testinfo"}, dir.Path(), std::nullopt}, failed, err), kLoadFailedStatus);
    // The error goes to standard output in place of the JSON values, so it is looked for in failed
    // and not in err.
    EXPECT_NE(failed.str().find("Error in line 1 of the test file"), std::string::npos);
}

}  // namespace
}  // namespace tessaline::check
