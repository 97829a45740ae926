/*
 * Turns a test's running totals into the percentages, sentence and chart of the status window. The
 * sentence and the sector both use the rounded share, so they agree.
 */
#include "questions/test_status.h"

#include <cmath>

#include "shell/helpers.h"

namespace tessaline {

std::optional<int> RoundedPercentage(int part, int whole) {
    if (whole == 0) {
        return std::nullopt;
    }
    // Working in double keeps part * 100 from overflowing an int; 1 of 8 is 12.5 and gives 13.
    return static_cast<int>(std::floor(static_cast<double>(part) * 100.0 / whole + 0.5));
}

TestStatus StatusOfTest(const TestTotals& totals) {
    TestStatus status;
    status.Completed =
        RoundedPercentage(totals.TestQuestionsAnswered, totals.TestQuestionCount).value_or(0);
    status.Score =
        RoundedPercentage(totals.TestPointsScored, totals.TestPointsPossible).value_or(0);
    status.Sentence = "You have completed" + NumberText(status.Completed) +
                      "% of the test and your current score is" + NumberText(status.Score) + "%.";
    // The count decides here, not the percentage: 1 of 300 rounds to 0 yet is a sector.
    if (totals.TestQuestionsAnswered == 0) {
        status.Chart = TestChart::Empty;
    } else if (status.Completed >= 100) {
        status.Chart = TestChart::Disc;
        status.SpanDegrees = -360.0;
    } else {
        status.Chart = TestChart::Sector;
        status.SpanDegrees = -360.0 * status.Completed / 100.0;
    }
    return status;
}

}  // namespace tessaline
