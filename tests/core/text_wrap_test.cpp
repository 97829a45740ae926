#include "shell/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

// Every character is 10 pixels wide, except "W", which is 30, so widths are easy to count.
class FixedWidthMeasure : public TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        int width = 0;
        for (char c : text) {
            width += c == 'W' ? 30 : 10;
        }
        return width;
    }
};

std::vector<std::string> LineTexts(std::string_view text, int width) {
    std::vector<std::string> texts;
    for (const WrappedLine& line : WrapText(text, width, FixedWidthMeasure())) {
        texts.emplace_back(text.substr(line.Start, line.Length));
    }
    return texts;
}

TEST(WrapText, BreaksAtBlanksBreaksLongWordsAndKeepsHardBreaks) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", 100, {""}},
        {"short", 100, {"short"}},
        // The blank after the last word that fits stays on its line.
        {"one two three", 60, {"one ", "two ", "three"}},
        {"one two three", 80, {"one two ", "three"}},
        // A text that just fits needs no break; one pixel less does.
        {"abcde", 50, {"abcde"}},
        {"ab cd", 40, {"ab ", "cd"}},
        // Runs of blanks stay with the line they end, even past the width.
        {"ab      cd", 40, {"ab      ", "cd"}},
        {"ab   ", 20, {"ab   "}},
        // Leading blanks of a paragraph are kept.
        {"  ab cd", 50, {"  ab ", "cd"}},
        // A word wider than the line is broken after the last character that fits.
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"x abcdefgh", 40, {"x ", "abcd", "efgh"}},
        {"WWa", 50, {"W", "Wa"}},
        // Too narrow for even one character: one character per line all the same.
        {"abc", 5, {"a", "b", "c"}},
        // Hard breaks: CR LF, a lone LF and a lone CR each end a line.
        {"ab\r\ncd", 100, {"ab", "cd"}},
        {"ab\ncd\ref", 100, {"ab", "cd", "ef"}},
        {"ab\r\n\r\ncd", 100, {"ab", "", "cd"}},
        {"ab\r\n", 100, {"ab", ""}},
        {"\r\n", 100, {"", ""}},
        {"one two\r\nthree four", 60, {"one ", "two", "three ", "four"}},
        // CR CR LF is a lone CR and a CR LF.
        {"ab\r\r\ncd", 100, {"ab", "", "cd"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineTexts(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
    }
}

TEST(WrapText, GivesPositionsIntoTheWholeText) {
    const std::string text = "alpha beta\r\ngamma";
    const std::vector<WrappedLine> expected = {{0, 6}, {6, 4}, {12, 5}};
    EXPECT_EQ(WrapText(text, 60, FixedWidthMeasure()), expected);
}

// Kerning and proportional faces make a line's width differ from the sum of its words, so
// the line is measured as a whole.
TEST(WrapText, MeasuresTheWholeLine) {
    class PairMeasure : public TextMeasure {
      public:
        int TextWidth(std::string_view text) const override {
            // A blank costs 40 pixels only when it stands between two words.
            int width = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const bool inner = text[i] == ' ' && i > 0 && i + 1 < text.size();
                width += inner ? 40 : 10;
            }
            return width;
        }
    };
    std::vector<std::string> lines;
    const std::string text = "ab cd";
    for (const WrappedLine& line : WrapText(text, 70, PairMeasure())) {
        lines.push_back(text.substr(line.Start, line.Length));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab ", "cd"}));
}

}  // namespace
}  // namespace tessaline
