/*
 * Checks how marker codes in course text become styled runs. ParseAttributes strips the codes from
 * the text and keeps each one's number and position; MarkLines and MarkRuns then turn that result
 * into stretches of one look, the first per wrapped line, the second over the whole text. The
 * tests walk tables of cases, comparing whole results, so a wrong offset, a missing run or an
 * extra empty one fails alike. The colour count handed to the two run builders matters for the
 * code Z, whose colour depends on it.
 */
#include "course_data/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

// The colours the run tests expect: R and H give this red, G the green below, and Z either red or
// yellow by the display's colour count.
constexpr RgbColour kRed = Rgb(255, 0, 0);
constexpr RgbColour kYellow = Rgb(255, 255, 0);
constexpr RgbColour kGreen = Rgb(0, 128, 0);

TEST(ParseAttributes, TakesTheCodesOutAndKeepsWhereTheyTakeEffect) {
    struct Case {
        std::string text;
        char marker;
        std::string stripped;
        // Positions count from 1 in the stripped text, so in "@Rred@r text" the r code stands at
        // 4, just after "red". A code at the end of the text gets the length plus one, as in
        // "a@Z@z".
        std::vector<std::pair<int, std::size_t>> attributes;  // code, position
    };
    const std::vector<Case> cases = {
        {"@Rred@r text", '@', "red text", {{3, 1}, {4, 4}}},
        {"plain", '@', "plain", {}},
        {"@R@Ux@u@r", '@', "x", {{3, 1}, {17, 1}, {18, 2}, {4, 2}}},
        {"@R is text, ~Gis not", '~', "@R is text, is not", {{5, 13}}},
        {"a@Z@z", '@', "a", {{15, 2}, {16, 2}}},
    };
    for (const Case& c : cases) {
        // The marker is chosen by the caller: with '~' the "@R" in the fourth case is plain text
        // and counts towards the position, which puts the G code at 13.
        const ParsedMarkup parsed = ParseAttributes(c.text, c.marker);
        ASSERT_FALSE(parsed.Error) << c.text;
        EXPECT_EQ(parsed.Marked.Text, c.stripped);
        std::vector<std::pair<int, std::size_t>> attributes;
        for (const Attribute& attribute : parsed.Marked.Attributes) {
            attributes.emplace_back(attribute.Code, attribute.Position);
        }
        EXPECT_EQ(attributes, c.attributes) << c.text;
    }
}

TEST(ParseAttributes, AnUnknownLetterIsFatalWithTheStartOfTheText) {
    // The message quotes the text up to and including the offending marker. The second case has no
    // letter after the marker, so the message names the marker alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Choose the @Qmenu now", "Invalid attribute: @Q in task text:   Choose the @ ..."},
        {"ends with @", "Invalid attribute: @ in task text:   ends with @ ..."},
    };
    for (const auto& [text, message] : cases) {
        const ParsedMarkup parsed = ParseAttributes(text, '@');
        ASSERT_TRUE(parsed.Error) << text;
        EXPECT_TRUE(parsed.Error->Fatal);
        EXPECT_EQ(parsed.Error->Message, message);
    }
}

TEST(ParseAttributes, LaterMarkersStayOnceTwoHundredCodesAreTaken) {
    std::string text;
    // One code more than the limit: 200 are taken, and the last "@U" stays in the text as ordinary
    // characters without raising an error.
    for (int i = 0; i < 201; ++i) {
        text += "@U";
    }
    const ParsedMarkup parsed = ParseAttributes(text, '@');
    ASSERT_FALSE(parsed.Error);
    EXPECT_EQ(parsed.Marked.Attributes.size(), 200u);
    EXPECT_EQ(parsed.Marked.Text, "@U");
}

TEST(MarkLines, RunsCarryTheLookOfTheCodesBeforeThem) {
    struct Case {
        const char* name;
        std::string text;
        // Each line is an offset from 0 and a length in the stripped text, line breaks counted:
        // "abc\r\ndef" has its second line at 5.
        std::vector<WrappedLine> lines;
        int colours;
        std::vector<std::vector<TextRun>> runs;
    };
    const std::vector<Case> cases = {
        {"colour on and off",
         "@Rred@r text",
         {{0, 8}},
         1 << 24,
         {{{0, 3, kRed, false}, {3, 5, std::nullopt, false}}}},
        {"a colour holds across lines",
         "@Gab cd",
         {{0, 3}, {3, 2}},
         1 << 24,
         {{{0, 3, kGreen, false}}, {{3, 2, kGreen, false}}}},
        {"a code at the next line's start is applied at this line's end",
         "ab @Rcd",
         {{0, 3}, {3, 2}},
         1 << 24,
         {{{0, 3, std::nullopt, false}}, {{3, 2, kRed, false}}}},
        {"codes at one place apply in turn",
         "@R@Ux@u@r y",
         {{0, 3}},
         1 << 24,
         {{{0, 1, kRed, true}, {1, 2, std::nullopt, false}}}},
        {"Z is red on a true-colour display", "@Zz", {{0, 1}}, 1 << 24, {{{0, 1, kRed, false}}}},
        {"Z is yellow on 16 colours", "@Zz", {{0, 1}}, 16, {{{0, 1, kYellow, false}}}},
        {"codes in a line break apply at the next line's start",
         "abc\r@R@G\ndef",
         {{0, 3}, {5, 3}},
         1 << 24,
         {{{0, 3, std::nullopt, false}}, {{5, 3, kGreen, false}}}},
        {"an empty line after the first prints nothing",
         "a\r\n\r\n@Ub",
         {{0, 1}, {3, 0}, {5, 1}},
         1 << 24,
         {{{0, 1, std::nullopt, false}}, {}, {{5, 1, std::nullopt, true}}}},
    };
    for (const Case& c : cases) {
        const ParsedMarkup parsed = ParseAttributes(c.text, '@');
        ASSERT_FALSE(parsed.Error) << c.name;
        // The result holds one list of runs per line, so a look that holds over a break still
        // gives two runs, and an empty line gives an empty list.
        EXPECT_EQ(MarkLines(parsed.Marked, c.lines, c.colours), c.runs) << c.name;
    }
}

TEST(MarkRuns, TheWholeTextInMaximalRunsNoneEmpty) {
    struct Case {
        const char* name;
        std::string text;
        int colours;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases = {
        {"colour on and off",
         "@Rred@r text",
         1 << 24,
         {{0, 3, kRed, false}, {3, 5, std::nullopt, false}}},
        {"two reds in a row are one run", "@Rab@Rcd@r", 1 << 24, {{0, 4, kRed, false}}},
        {"R and H are the same red", "@Hab@Rcd", 1 << 24, {{0, 4, kRed, false}}},
        {"codes with no text between leave no empty run",
         "a@R@Gb@g@u",
         1 << 24,
         {{0, 1, std::nullopt, false}, {1, 1, kGreen, false}}},
        {"underlining splits a colour",
         "@Gab@Ucd@ue",
         1 << 24,
         {{0, 2, kGreen, false}, {2, 2, kGreen, true}, {4, 1, kGreen, false}}},
        {"line breaks stay inside a run", "a\r\nb", 1 << 24, {{0, 4, std::nullopt, false}}},
        {"Z on 256 colours is red", "@Zz", 256, {{0, 1, kRed, false}}},
        {"Z on 16 colours is yellow", "@Zz", 16, {{0, 1, kYellow, false}}},
        {"only codes", "@R@r", 1 << 24, {}},
        {"nothing", "", 1 << 24, {}},
    };
    for (const Case& c : cases) {
        const ParsedMarkup parsed = ParseAttributes(c.text, '@');
        ASSERT_FALSE(parsed.Error) << c.name;
        // Runs join when the look stays the same, whatever codes lie between: "@Rab@Rcd@r" is one
        // run of 4. In "a@R@Gb@g@u" red covers no character and leaves no trace.
        EXPECT_EQ(MarkRuns(parsed.Marked, c.colours), c.runs) << c.name;
    }
}

}  // namespace
}  // namespace tessaline
