#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "questions/question_file.h"
#include "shell/text_lines.h"
#include "shell/text_wrap.h"

namespace tessaline::testing {

inline const std::filesystem::path kQuestions =
    std::filesystem::path(TESSALINE_TEST_DATA) / "questions";

// Every character is 10 pixels wide, so the longer option is the wider one.
class FixedWidthMeasure : public TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * 10;
    }
};

// Question `name` of the fixture question file, its path shown as /course/<file>.
inline LoadResult<LoadedQuestion> ParseFixture(const std::string& file, const std::string& name) {
    const FileText text = ReadCourseText(kQuestions / file);
    EXPECT_TRUE(text.Ok) << file;
    return ParseQuestion(text.Text, "/course/" + file, name, FixedWidthMeasure());
}

}  // namespace tessaline::testing
