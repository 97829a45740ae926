/*
 * Checks the pixel geometry worked out for a task box, its frame lines and a feedback window. The
 * tables use a measure of fixed character width, so line breaks and coordinates can be reckoned by
 * hand. The wrapped lines are also compared with WrapText itself, which ties both layouts to the
 * same wrapping.
 */
#include "simulation/task_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_test_support.h"

namespace tessaline {
namespace {

using testing::FixedWidthMeasure;

// The height is the number of lines times the line height plus 67, and the icon stands 58 left of
// the right edge: width 148 with four lines of 20 gives 4 * 20 + 67 = 147 and 148 - 58 = 90. Empty
// text still counts as one line, and a width of 48 puts the icon at -10.
TEST(LayOutTaskBox, WrapsAt48PixelsLessAndGrowsByItsLines) {
    struct Case {
        std::string text;
        int width;
        int line_height;
        int wrap_width;
        int lines;
        int height;
        int icon_left;
    };
    // Characters are 10 pixels wide.
    const std::vector<Case> cases = {
        {"Open the menu", 248, 20, 200, 1, 87, 190},
        {"Open the File menu and choose New", 148, 20, 100, 4, 147, 90},
        {"One\r\n\r\nTwo", 300, 16, 252, 3, 115, 242},
        {"", 200, 20, 152, 1, 87, 142},
        // A box too narrow for its words is still laid out, a character a line.
        {"Go", 48, 20, 0, 2, 107, -10},
    };
    const FixedWidthMeasure measure;
    for (const Case& c : cases) {
        const TaskBoxLayout box = LayOutTaskBox(c.text, c.width, c.line_height, measure);
        EXPECT_EQ(box.WrapWidth, c.wrap_width) << c.text;
        EXPECT_EQ(box.Lines, WrapText(c.text, c.wrap_width, measure)) << c.text;
        EXPECT_EQ(static_cast<int>(box.Lines.size()), c.lines) << c.text;
        EXPECT_EQ(box.Width, c.width);
        EXPECT_EQ(box.Height, c.height) << c.text;
        EXPECT_EQ(box.Text, (PixelPoint{24, 51}));
        EXPECT_EQ(box.Heading, (PixelPoint{24, 29}));
        EXPECT_EQ(box.Icon, (PixelPoint{c.icon_left, 16})) << c.text;
        EXPECT_EQ(box.Frame, TaskFrame(c.width, box.Height));
    }
}

// The inner rectangle appears twice, from (5, 5) to (91, 79) and again one pixel right and down
// with the opposite flag. The comparison fixes the order of the lines too.
TEST(TaskFrame, IsARaisedEdgeAroundAnEngravedRectangle) {
    // A box 100 wide and 87 high.
    const std::vector<FrameLine> expected = {
        {{0, 0}, {97, 0}, false},  {{0, 1}, {0, 85}, false},   {{0, 86}, {99, 86}, true},
        {{98, 85}, {99, 0}, true}, {{5, 6}, {5, 79}, true},    {{6, 5}, {91, 5}, true},
        {{7, 79}, {91, 79}, true}, {{91, 78}, {91, 7}, true},  {{6, 6}, {6, 80}, false},
        {{7, 6}, {91, 6}, false},  {{7, 80}, {92, 80}, false}, {{92, 79}, {92, 7}, false},
    };
    EXPECT_EQ(TaskFrame(100, 87), expected);
}

// The surface is as high as its lines plus 10, the window 105 higher than the surface. Three lines
// of 20 give 70 and 175. The button is centred with halves dropped: (301 - 100) / 2 gives 100.
TEST(LayOutFeedback, PlacesTheSurfaceAndTheButtonByTheWidthAndTheLines) {
    struct Case {
        std::string text;
        int width;
        int line_height;
        PixelRect surface;
        int height;
        PixelRect button;
    };
    const std::vector<Case> cases = {
        {"No.", 200, 20, {20, 20, 152, 30}, 135, {50, 59, 100, 30}},
        {"That is not the menu you need here", 200, 20, {20, 20, 152, 70}, 175, {50, 99, 100, 30}},
        {"Try again", 301, 16, {20, 20, 253, 26}, 131, {100, 55, 100, 30}},
    };
    const FixedWidthMeasure measure;
    for (const Case& c : cases) {
        const FeedbackLayout window = LayOutFeedback(c.text, c.width, c.line_height, measure);
        EXPECT_EQ(window.Lines, WrapText(c.text, c.width - 48, measure)) << c.text;
        EXPECT_EQ(window.Surface, c.surface) << c.text;
        EXPECT_EQ(window.Width, c.width);
        EXPECT_EQ(window.Height, c.height) << c.text;
        EXPECT_EQ(window.Button, c.button) << c.text;
    }
}

}  // namespace
}  // namespace tessaline
