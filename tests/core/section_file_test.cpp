/*
 * Checks how a text is cut into sections by closing lines, through several ways of asking that
 * have to agree. One table of texts feeds both SectionIndex, built once per text, and
 * FindSectionStart, SectionText and SectionAt, which are given the text or an offset into it. A
 * second test pins the rule for what makes a line a closing line, on which the cutting rests.
 */
#include "course_data/section_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {
namespace {

// Each text with its sections as the search finds them (every section up to the one after the
// last closing line) and the number of sections that hold a line.
struct SectionCase {
    const char* name;
    std::string text;
    std::vector<std::string> sections;
    // A closing line counts as a line of the section it ends, so "a\r\n@@" gives two sections but
    // a count of 1, as nothing follows the "@@".
    int count;
};

TEST(SectionFile, SectionsOfEveryShapeOfFile) {
    const std::vector<SectionCase> cases = {
        {"empty file", "", {""}, 0},
        {"no closing line", "one\r\ntwo", {"one\r\ntwo"}, 1},
        {"two sections", "a\r\n@@\r\nb\r\n", {"a\r\n", "b\r\n"}, 2},
        {"closing line with text after it", "a\n@@ end of one\nb\n@@\n", {"a\n", "b\n", ""}, 2},
        {"lone CR line ends", "a\r@@\rb", {"a\r", "b"}, 2},
        {"mixed line ends", "a\r\n@@\rb\n@@ x\r\n\r\n", {"a\r\n", "b\n", "\r\n"}, 3},
        {"closing line without a line end", "a\r\n@@", {"a\r\n", ""}, 1},
        {"only a closing line", "@@", {"", ""}, 1},
        {"closing lines in a row", "@@\n@@\n", {"", "", ""}, 2},
        {"\"@@\" not at a line's start and a single \"@\" close nothing",
         "x @@\n@\nb@@\n@@@\nc",
         {"x @@\n@\nb@@\n", "c"},
         2},
        {"empty lines are lines", "\r\n@@\r\n\r\n", {"\r\n", "\r\n"}, 2},
    };
    for (const SectionCase& c : cases) {
        const SectionIndex index(c.text);
        EXPECT_EQ(index.Count(), c.count) << c.name;
        // The first section number without a start: with two sections it is 3, so the loop asks
        // for 0, 1, 2 and 3.
        const int beyond = static_cast<int>(c.sections.size()) + 1;
        for (int k = 0; k <= beyond; ++k) {
            const std::optional<std::size_t> start = FindSectionStart(c.text, k);
            EXPECT_EQ(index.Start(k), start) << c.name << ", section " << k;
            // Section 0 reads as section 1, since max(k, 1) - 1 is index 0 for both; past the end
            // the text is empty.
            const std::string expected =
                k == beyond ? std::string()
                            : c.sections[static_cast<std::size_t>(std::max(k, 1) - 1)];
            EXPECT_EQ(start.has_value(), k < beyond) << c.name << ", section " << k;
            EXPECT_EQ(SectionText(c.text, k), expected) << c.name << ", section " << k;
            if (start) {
                EXPECT_EQ(SectionAt(c.text, *start), expected) << c.name << ", section " << k;
            }
        }
    }
}

TEST(SectionFile, OnlyLinesBeginningWithTwoAtSignsCloseASection) {
    for (const char* line : {"@@", "@@ end", "@@@", "@@QUES"}) {
        EXPECT_TRUE(ClosesSection(line)) << line;
    }
    // One "@", or a character before the pair, even a blank, leaves the line inside its section.
    for (const char* line : {"", "@", " @@", "a@@", "|"}) {
        EXPECT_FALSE(ClosesSection(line)) << line;
    }
}

}  // namespace
}  // namespace tessaline
