/*
 * Turns the counts of a parsed test information file into the list of questions a test asks. Both
 * selections walk units and topics in file order and name them from 1, so the result runs unit by
 * unit. The course test thins each topic by a random draw, while the unit test takes the topic
 * whole.
 */
#include "questions/test_selection.h"

#include <algorithm>
#include <numeric>

#include "shell/helpers.h"

namespace tessaline {
namespace {

// The numbers 1 .. topic.Available, Asked of them, each drawn from those not drawn yet, then
// put in ascending order.
std::vector<int> DrawQuestions(const TestTopic& topic, RandomSource& random) {
    std::vector<int> pool(static_cast<std::size_t>(topic.Available));
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<int> picks;
    picks.reserve(static_cast<std::size_t>(topic.Asked));
    // The empty check ends the draw early if Asked is above Available. With 5 available and 2
    // asked, drawing index 1 twice picks 2 and then 3, since erasing 2 moves 3 into its place.
    for (int i = 0; i < topic.Asked && !pool.empty(); ++i) {
        const auto r = pool.begin() + random.Below(static_cast<int>(pool.size()));
        picks.push_back(*r);
        pool.erase(r);
    }
    std::sort(picks.begin(), picks.end());
    return picks;
}

}  // namespace

std::string TestQuestionName(int unit, int topic, int question) {
    return UnitCode(unit) + UnitCode(topic) + UnitCode(question) + "t";
}

std::vector<TestQuestion> SelectCourseTest(const TestInfo& info, RandomSource& random) {
    std::vector<TestQuestion> questions;
    for (std::size_t u = 0; u < info.Units.size(); ++u) {
        const int unit = static_cast<int>(u) + 1;
        const std::vector<TestTopic>& topics = info.Units[u];
        for (std::size_t t = 0; t < topics.size(); ++t) {
            for (const int pick : DrawQuestions(topics[t], random)) {
                questions.push_back({unit, TestQuestionName(unit, static_cast<int>(t) + 1, pick)});
            }
        }
    }
    return questions;
}

std::vector<TestQuestion> SelectUnitTest(const TestInfo& info, int unit) {
    std::vector<TestQuestion> questions;
    // Tested before the subtraction below, where unit 0 would wrap round to a huge index.
    if (unit < 1 || unit > static_cast<int>(info.Units.size())) {
        return questions;
    }
    const std::vector<TestTopic>& topics = info.Units[static_cast<std::size_t>(unit) - 1];
    for (std::size_t t = 0; t < topics.size(); ++t) {
        for (int q = 1; q <= topics[t].Available; ++q) {
            questions.push_back({unit, TestQuestionName(unit, static_cast<int>(t) + 1, q)});
        }
    }
    return questions;
}

}  // namespace tessaline
