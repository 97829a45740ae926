#include "lesson/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/text_wrap.h"

namespace tessaline {
namespace {

TextBoxSpec Box(int left, int top, int right, int bottom) {
    TextBoxSpec box;
    box.Left = static_cast<std::int16_t>(left);
    box.Top = static_cast<std::int16_t>(top);
    box.Right = static_cast<std::int16_t>(right);
    box.Bottom = static_cast<std::int16_t>(bottom);
    return box;
}

// A box's words wrap 20 pixels inside its width (6 of margin and 4 of border on each side)
// and start 9 pixels in from its left edge and 12 down from its top.
TEST(ScreenLayout, TextBoxSizesAndWrapWidths) {
    struct Case {
        int left, top, right, bottom;
        int width, height, wrap_width;
    };
    for (const Case& c : std::vector<Case>{{70, 110, 478, 194, 409, 85, 389},
                                           {10, 20, 209, 86, 200, 67, 180},
                                           {0, 0, 19, 0, 20, 1, 0},
                                           {91, 12, 518, 434, 428, 423, 408}}) {
        const TextBoxSpec box = Box(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(TextBoxWidth(box), c.width) << c.left << "," << c.right;
        EXPECT_EQ(TextBoxHeight(box), c.height) << c.top << "," << c.bottom;
        EXPECT_EQ(TextBoxWrapWidth(TextBoxWidth(box)), c.wrap_width) << c.left << "," << c.right;
    }
    EXPECT_EQ(kTextBoxTextLeft, 9);
    EXPECT_EQ(kTextBoxTextTop, 12);
}

// The first line starts 12 pixels down and the bottom border takes 4: three lines of 17
// pixels need a box 67 high.
TEST(ScreenLayout, HeightThatLinesNeed) {
    struct Case {
        int lines, line_height, height;
    };
    for (const Case& c : std::vector<Case>{{0, 17, 16}, {1, 17, 33}, {3, 17, 67}, {10, 20, 216}}) {
        EXPECT_EQ(TextBoxHeightFor(c.lines, c.line_height), c.height) << c.lines;
    }
}

// A chain's first box, 85 high, grows box by box: each growing box adds its bottom less its
// top, less the 4 pixels of border the chain loses.
TEST(ScreenLayout, ChainHeightsAfterGrowth) {
    struct Step {
        int top, bottom;
        int chain_height;
    };
    const std::vector<Step> steps = {
        {195, 230, 116},  // 85 + 35 - 4
        {231, 280, 161},  // 116 + 49 - 4
        {281, 281, 157},  // a growing box one pixel high takes the border away and adds nothing
        {100, 149, 202},  // its place does not matter, only its height: 157 + 49 - 4
    };
    int height = TextBoxHeight(Box(70, 110, 478, 194));
    ASSERT_EQ(height, 85);
    for (const Step& step : steps) {
        height = GrownChainHeight(height, Box(70, step.top, 478, step.bottom));
        EXPECT_EQ(height, step.chain_height) << step.top << "-" << step.bottom;
    }
}

// Every character is 10 pixels wide: a box 120 wide wraps its words at 10 characters.
class TenPixelCharacters : public TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * 10;
    }
};

// Words are wrapped without their attribute codes, a growing box's words go on below its
// chain's on a new line in the chain as grown, empty lines at the end need no room, and
// notes and empty boxes are not measured.
TEST(ScreenLayout, TextFitsItsBox) {
    const auto box = [](int top, int bottom, std::string text, int root = 0, bool note = false) {
        TextBoxSpec spec = Box(0, top, 119, bottom);
        spec.Text = std::move(text);
        spec.RootBox = static_cast<std::int16_t>(root);
        spec.IsNote = note;
        return spec;
    };
    Table<TextBoxSpec> boxes;
    boxes.Append(box(0, 41, "^Raaaa bbbb cccc^r dddd"));  // two lines, 36 of 42
    boxes.Append(box(42, 51, "eeee", 1));                 // four lines, 56 of 42 + 9 - 4
    boxes.Append(box(0, 25, "x\r\n\r\n"));                // one line, 26 of 26
    boxes.Append(box(0, 10, "a note far too long for its box", 0, true));
    boxes.Append(box(0, 0, ""));
    boxes.Append(box(0, 24, "ffff gggg"));  // one pixel short of its line
    const std::vector<TextBoxFit> fits = FitTextBoxes(boxes, '^', TenPixelCharacters(), 10);
    // A chain's foot is its bottom edge, or its last line's when they run past it.
    const std::vector<TextBoxFit> expected = {{1, 1, 2, 36, 42, 41},
                                              {2, 1, 4, 56, 47, 55},
                                              {3, 3, 1, 26, 26, 25},
                                              {5, 5, 0, 16, 1, 0},
                                              {6, 6, 1, 26, 25, 25}};
    EXPECT_EQ(fits, expected);
    std::vector<bool> fitting;
    for (const TextBoxFit& fit : fits) {
        fitting.push_back(fit.Fits());
    }
    EXPECT_EQ(fitting, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
}  // namespace tessaline
