/*
 * Checks how test questions are drawn from a parsed test description. The selection tests turn a
 * short inline text into a TestInfo through Info, give it to SelectCourseTest with a random
 * source, or to SelectUnitTest without one, and compare the questions that come back. Scripted
 * fractions pin down exact draws, while seeded sources check rules that must hold for whatever is
 * drawn. The naming of questions and the bound of a random pick are tested on their own.
 */
#include "questions/test_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "shell/helpers.h"

namespace tessaline {
namespace {

// Hands out the fractions it is given, in order, then 0.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::deque<double> fractions) : fractions_(std::move(fractions)) {}
    double Fraction() override {
        if (fractions_.empty()) {
            return 0;
        }
        const double fraction = fractions_.front();
        fractions_.pop_front();
        return fraction;
    }

  private:
    std::deque<double> fractions_;
};

std::vector<std::string> Names(const std::vector<TestQuestion>& questions) {
    std::vector<std::string> names;
    for (const TestQuestion& question : questions) {
        names.push_back(question.Name);
    }
    return names;
}

// EXPECT is used because an ASSERT can't stand in a function that returns a value. A text that
// doesn't parse therefore marks the test as failed, and the test goes on with whatever Value
// holds.
TestInfo Info(std::string_view text) {
    const LoadResult<TestInfo> info = ParseTestInfo(text, "testinfo.inf");
    EXPECT_TRUE(info.Ok());
    return info.Value;
}

TEST(TestQuestionName, IsUnitTopicAndQuestionInTwoDigitsOrMoreThenT) {
    EXPECT_EQ(TestQuestionName(1, 3, 7), "010307t");
    EXPECT_EQ(TestQuestionName(3, 12, 4), "031204t");
    EXPECT_EQ(TestQuestionName(12, 10, 100), "1210100t");
}

TEST(SelectCourseTest, DrawsEachPickFromTheQuestionsNotDrawnYet) {
    struct Case {
        const char* what;
        std::deque<double> fractions;
        std::vector<std::string> expected;
    };
    // One topic of 5 questions asking 3.
    const std::vector<Case> cases = {
        {"the first left each time", {0, 0, 0}, {"010101t", "010102t", "010103t"}},
        {"the last left each time, listed in ascending order",
         {0.9999999999999999, 0.9999999999999999, 0.9999999999999999},
         {"010103t", "010104t", "010105t"}},
        // 5 x 0.5 picks the third of 1..5; 4 x 0.5 the third of 1, 2, 4, 5; 3 x 0.5 the
        // second of 1, 2, 5.
        {"the middle of what is left", {0.5, 0.5, 0.5}, {"010102t", "010103t", "010104t"}},
    };
    const TestInfo info = Info("U,1\nT,1\nA,5\nK,3\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom random(c.fractions);
        EXPECT_EQ(Names(SelectCourseTest(info, random)), c.expected);
    }
}

TEST(SelectCourseTest, AsksEveryTopicItsCountOfDistinctQuestionsInAscendingOrder) {
    // Unit 1: 5 asking 2, 4 asking all (-1); unit 2: none (-1), 6 asking 3, 2 asking all (9).
    const TestInfo info = Info("U,2\nT,2,3\nA,5,4\nK,2,-1\nA,-1,6,2\nK,3,3,9\n");
    struct Topic {
        int unit;
        int topic;
        int available;
        int asked;
    };
    // Unit 2's first topic has -1 available and so has no row here: the questions must pass
    // straight from topic 0102 to topic 0202. The rows add up to 2 + 4 + 3 + 2 = 11 questions.
    const std::vector<Topic> topics = {{1, 1, 5, 2}, {1, 2, 4, 4}, {2, 2, 6, 3}, {2, 3, 2, 2}};
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        SeededRandom random(seed);
        const std::vector<TestQuestion> questions = SelectCourseTest(info, random);
        // Runs on through all topics, so that the comparison after the loop catches questions
        // beyond the last topic's.
        std::size_t next = 0;
        for (const Topic& topic : topics) {
            std::vector<int> numbers;
            for (int i = 0; i < topic.asked; ++i) {
                ASSERT_LT(next, questions.size());
                const TestQuestion& question = questions[next++];
                EXPECT_EQ(question.Unit, topic.unit);
                // Two digits each for unit, topic and question, then t. The length must be right
                // before substr and stoi take the name apart.
                ASSERT_EQ(question.Name.size(), 7u);
                EXPECT_EQ(question.Name.substr(0, 4), UnitCode(topic.unit) + UnitCode(topic.topic));
                EXPECT_EQ(question.Name.back(), 't');
                numbers.push_back(std::stoi(question.Name.substr(4, 2)));
            }
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                EXPECT_GE(numbers[i], 1);
                EXPECT_LE(numbers[i], topic.available);
                if (i > 0) {
                    // Strictly less, so one comparison rules out both a repeated question and a
                    // wrong order.
                    EXPECT_LT(numbers[i - 1], numbers[i]);
                }
            }
        }
        EXPECT_EQ(next, questions.size());
    }
}

TEST(SelectCourseTest, EveryQuestionOfATopicIsDrawnSometimes) {
    const TestInfo info = Info("U,1\nT,1\nA,6\nK,1\n");
    std::set<std::string> drawn;
    // In a fair draw of one question from six, 200 draws miss a given question with a chance of
    // (5/6)^200, about 1.5e-16. The seeds are fixed, so the result doesn't change from run to run.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SeededRandom random(seed);
        for (const std::string& name : Names(SelectCourseTest(info, random))) {
            drawn.insert(name);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"010101t", "010102t", "010103t", "010104t", "010105t",
                                            "010106t"}));
}

TEST(SelectCourseTest, OneSeedGivesOneDraw) {
    const TestInfo info = Info("U,2\nT,3,2\nA,9,8,7\nK,3,3,3\nA,20,20\nK,5,5\n");
    SeededRandom first(2026);
    SeededRandom again(2026);
    const std::vector<TestQuestion> drawn = SelectCourseTest(info, first);
    EXPECT_EQ(SelectCourseTest(info, again), drawn);
    bool another_seed_differs = false;
    // Another seed may happen to give the same draw, so one that differs among five is enough.
    for (std::uint64_t seed = 0; seed < 5 && !another_seed_differs; ++seed) {
        SeededRandom other(seed);
        another_seed_differs = SelectCourseTest(info, other) != drawn;
    }
    EXPECT_TRUE(another_seed_differs);
}

TEST(SelectUnitTest, AsksEveryQuestionOfTheUnitInOrder) {
    // The K counts play no part here: unit 2 has 1 for each topic, but all 2 + 0 + 3 = 5 available
    // questions are expected. A topic with -1 adds none, and units 0 and 4, outside the three,
    // give an empty list.
    const TestInfo info = Info("U,3\nT,1,3,1\nA,2\nK,1\nA,2,-1,3\nK,1,1,1\nA,-1\nK,1\n");
    struct Case {
        int unit;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {1, {"010101t", "010102t"}},
        {2, {"020101t", "020102t", "020301t", "020302t", "020303t"}},
        {3, {}},
        {0, {}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::vector<TestQuestion> questions = SelectUnitTest(info, c.unit);
        EXPECT_EQ(Names(questions), c.expected);
        for (const TestQuestion& question : questions) {
            EXPECT_EQ(question.Unit, c.unit);
        }
    }
}

TEST(RandomSource, BelowStaysUnderItsBound) {
    struct Case {
        double fraction;
        int bound;
        int expected;
    };
    // The hardest fraction for a bound: 32767 times it must not round up to 32767, and cut to a
    // whole number it gives 32766. At the other end, a bound of 0 gives 0 although no pick lies
    // under it.
    const double largest_below_one = std::nextafter(1.0, 0.0);
    const std::vector<Case> cases = {
        {0, 5, 0},   {0.2, 5, 1}, {largest_below_one, 5, 4}, {largest_below_one, 32767, 32766},
        {0.5, 1, 0}, {0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        ScriptedRandom random({c.fraction});
        EXPECT_EQ(random.Below(c.bound), c.expected);
    }
}

}  // namespace
}  // namespace tessaline
