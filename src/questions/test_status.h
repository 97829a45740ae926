#pragma once

#include <optional>
#include <string>

#include "questions/question_view.h"

namespace tessaline {

// The whole percentage that part is of whole, rounded half up; nothing when whole is 0.
std::optional<int> RoundedPercentage(int part, int whole);

// What the test status window draws: nothing before the first answer, else a sector of the
// circle for the share answered, or the whole disc once that share is 100.
enum class TestChart { Empty, Sector, Disc };

// The test status window's contents after some of a test's questions: the share of the
// questions answered and the score so far (0 while no point was possible), each a whole
// percentage, the sentence that says both, and the chart.
struct TestStatus {
    int Completed = 0;
    int Score = 0;
    std::string Sentence;
    TestChart Chart = TestChart::Empty;
    // The sector in the angles of drawing, degrees counter-clockwise from 3 o'clock: it
    // starts at 12 o'clock and sweeps clockwise (a negative span) through the completed
    // share of the turn.
    double StartDegrees = 90.0;
    double SpanDegrees = 0.0;

    bool operator==(const TestStatus&) const = default;
};

TestStatus StatusOfTest(const TestTotals& totals);

}  // namespace tessaline
