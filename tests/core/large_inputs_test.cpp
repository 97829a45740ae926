// Readers take time in proportion to their input, and messages quote only an excerpt of it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "course_data/course_lists.h"
#include "course_data/lesson_texts.h"
#include "course_data/screen_model.h"
#include "course_data/text_blocks.h"
#include "course_data/unit_files.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"
#include "time_limit.h"

namespace tessaline {
namespace {

using testing::kSanitizedBuild;

// Generous, so that a slow machine does not fail; a reader that rescans or rebuilds its text
// per line takes minutes on these inputs.
constexpr std::chrono::seconds kFast{1};

std::chrono::steady_clock::duration TimeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

// The inputs the fuzz targets may give: 64 KB of one kind of line end, of separators, of text.
std::vector<std::pair<const char*, std::string>> LargeInputs() {
    constexpr std::size_t kSize = 64 * 1024;
    std::string separators;
    // Six bytes a turn, so the text ends at 65538 bytes, two more than kSize: the limit is a least
    // size, not an exact one.
    while (separators.size() < kSize) {
        separators += "@@\n|\r\n";
    }
    return {{"LF", std::string(kSize, '\n')},
            {"CR", std::string(kSize, '\r')},
            {"CR LF",
             [] {
                 std::string text;
                 while (text.size() < kSize) {
                     text += "\r\n";
                 }
                 return text;
             }()},
            {"separators", separators},
            {"one long line", std::string(kSize, 'a')}};
}

TEST(LargeInputs, LessonTextsAndNotesReadFast) {
    for (const auto& [name, text] : LargeInputs()) {
        // The init capture gives the lambda an ordinary variable; before C++20 a structured
        // binding could not be captured by name.
        const auto took = TimeOf([&text = text] {
            for (int k = 0; k <= 4; ++k) {
                FootnoteText(text, k);
            }
            HelpText(text);
            // On the long line of a's this text matches 30 characters at nearly every position and
            // then fails on the b, the costly case for a plain search.
            ReviewText(text, std::string(30, 'a') + "b");
            ReviewText(text, "@@");
            ParseUnitNotes(text, NotesFile::Aims, 3);
            ParseUnitNotes(text, NotesFile::Summary, 1000);
            WithCrLfLineEnds(text);
        });
        // The readers run in a sanitized build too, so that memory errors show; only the time is
        // not judged there.
        if (!kSanitizedBuild) {
            EXPECT_LT(took, kFast) << name;
        }
    }
}

TEST(LargeInputs, ATextFileOfNothingButLineEndsReadsFast) {
    if (kSanitizedBuild) {
        GTEST_SKIP() << "five megabytes take too long under the sanitizers to say anything";
    }
    const std::string text(5 * 1024 * 1024, '\n');
    ScreenModel model;
    model.TextBoxes.Append(TextBoxSpec{});
    const auto took = TimeOf([&] {
        // The three screens share the one limit of kFast, so together they must stay below a
        // second.
        for (std::int16_t screen = 1; screen <= 3; ++screen) {
            ParseTextFile(text, "bc01.txt", screen, "bc01.ctl", model);
        }
    });
    EXPECT_LT(took, kFast);
}

TEST(Excerpt, QuotesAtMostSixtyCharacters) {
    // 60 characters are quoted whole; the 61st brings the dots, which come on top of the 60.
    EXPECT_EQ(Excerpt(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(Excerpt(std::string(61, 'a')), std::string(60, 'a') + "...");
    EXPECT_EQ(QuotedExcerpt("short"), "\"short\"");

    // The name is 10 MB long, so a warning that quoted it whole would grow as large as the file
    // itself.
    const std::string huge_name(10 * 1024 * 1024, 'x');
    const TopicList list = ParseTopicList("\"Unit\", 1\r\n\"" + huge_name + "\", many\r\n");
    EXPECT_EQ(list.Warnings,
              std::vector<std::string>{"The number of screens of topic \"" + std::string(60, 'x') +
                                       "...\" of unit \"Unit\" in the topic list is not a number "
                                       "from 0 to 32767: \"many\"."});
}

}  // namespace
}  // namespace tessaline
