#include "questions/test_status.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

// The share answered and the score, each rounded half up, and the chart: nothing before the
// first answer, a clockwise sector from 12 o'clock, the whole disc at 100.
TEST(StatusOfTest, TheSharesRoundHalfUpAndTheChartFollowsTheAnswers) {
    struct Case {
        TestTotals totals;  // possible, scored, answered, questions
        int completed;
        int score;
        TestChart chart;
        double span;
    };
    const Case cases[] = {
        {{0, 0, 0, 8}, 0, 0, TestChart::Empty, 0.0},
        {{8, 1, 3, 8}, 38, 13, TestChart::Sector, -136.8},  // 37.5 and 12.5
        {{4, 3, 2, 5}, 40, 75, TestChart::Sector, -144.0},
        {{9, 7, 8, 8}, 100, 78, TestChart::Disc, -360.0},
        {{0, 0, 199, 200}, 100, 0, TestChart::Disc, -360.0},  // 99.5; no point possible yet
        {{3, 3, 1, 300}, 0, 100, TestChart::Sector, 0.0},
    };
    for (const Case& c : cases) {
        const TestStatus status = StatusOfTest(c.totals);
        const std::string name = std::to_string(c.totals.TestQuestionsAnswered) + " of " +
                                 std::to_string(c.totals.TestQuestionCount);
        EXPECT_EQ(status.Completed, c.completed) << name;
        EXPECT_EQ(status.Score, c.score) << name;
        EXPECT_EQ(status.Chart, c.chart) << name;
        EXPECT_DOUBLE_EQ(status.StartDegrees, 90.0) << name;
        EXPECT_NEAR(status.SpanDegrees, c.span, 1e-9) << name;
    }
}

TEST(StatusOfTest, TheSentenceGivesBothNumbersAfterABlank) {
    EXPECT_EQ(StatusOfTest({4, 3, 2, 5}).Sentence,
              "You have completed 40% of the test and your current score is 75%.");
    EXPECT_EQ(StatusOfTest({}).Sentence,
              "You have completed 0% of the test and your current score is 0%.");
}

}  // namespace
}  // namespace tessaline
