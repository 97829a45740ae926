#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

inline constexpr const char* kTestInformationCaption = "Error reading test information";

// One topic's test questions: how many exist (0 when the file says -1) and how many a course
// test asks, already cut down to those that exist.
struct TestTopic {
    int Available = 0;
    int Asked = 0;

    bool operator==(const TestTopic&) const = default;
};

// The test information file: the units in course order, each with its topics in file order.
struct TestInfo {
    std::vector<std::vector<TestTopic>> Units;

    bool operator==(const TestInfo&) const = default;
};

// The test information file's text. Items are separated by commas and line ends; blanks around
// an item are ignored; a quoted item may hold commas. Each line starts with a label, then:
// line 1 the number of units, line 2 each unit's topics, then per unit a line of questions
// available per topic (-1: none) and a line of questions to ask (-1 or more than available:
// all of them). A number is the item's leading number rounded to a whole one; a count of 0,
// a number outside -32768 to 32767, any negative number but -1, more than 32767 topics or
// questions in all, or an item missing where the file ends are the error "Error in line N of
// the test file PATH" of the line the item belongs to, which gives no value.
LoadResult<TestInfo> ParseTestInfo(std::string_view text, const std::string& path_text);

// The course's test information file, located with FilePath, which has reported it when it
// is missing (MissingReported); an unreadable file gives the system's description followed
// by its path.
LoadResult<TestInfo> ReadTestInfo(const CourseDirectory& course);

}  // namespace tessaline
