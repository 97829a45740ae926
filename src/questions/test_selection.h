#pragma once

#include <string>
#include <vector>

#include "questions/test_info.h"
#include "shell/random_source.h"

namespace tessaline {

// A question of a test: its unit, whose question file holds it, and its name, the unit, the
// topic within the unit and the question's number, each in two digits or more, then "t",
// which makes it a test question ("010307t": unit 1, topic 3, question 7).
struct TestQuestion {
    int Unit = 0;
    std::string Name;

    bool operator==(const TestQuestion&) const = default;
};

std::string TestQuestionName(int unit, int topic, int question);

// The two tests a learner can take: one across the course, or every question of one unit.
enum class TestKind { Course, Unit };

// The questions drawn for a test, with the test information file they were drawn from.
struct DrawnTest {
    TestInfo Info;
    std::vector<TestQuestion> Questions;
};

// A course test: from each topic, unit by unit, as many different questions as it asks,
// drawn at random from those it has and listed in ascending order.
std::vector<TestQuestion> SelectCourseTest(const TestInfo& info, RandomSource& random);

// A unit test: every question of every topic of the unit (from 1), in order; none for a unit
// the file does not describe.
std::vector<TestQuestion> SelectUnitTest(const TestInfo& info, int unit);

}  // namespace tessaline
