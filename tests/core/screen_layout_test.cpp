#include "lesson/screen_layout.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace tessaline
