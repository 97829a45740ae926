/*
 * Works out in pixels where the parts of the task box and the feedback window go, and draws
 * nothing itself. Both layouts wrap the stripped text first, turn the number of lines into a
 * height, and place the remaining parts from that height and the given width. No state is kept
 * between calls.
 */
#include "simulation/task_layout.h"

#include <utility>

namespace tessaline {
namespace {

// The words' top at 51 plus the 16 pixels under the last line, so it has to change together with
// kTaskText.
constexpr int kTaskBoxHeightAdded = 67;
constexpr PixelPoint kTaskText{24, 51};
// The icon's left edge is this far from the box's right edge.
constexpr int kIconFromRight = 58;

constexpr int kFeedbackInset = 20;
constexpr int kFeedbackSurfaceHeightAdded = 10;
constexpr int kFeedbackHeightAdded = 105;
// Counted up from the window's bottom, which leaves 105 - 76 - 20 = 9 pixels between the surface
// and the button, whatever the number of lines.
constexpr int kButtonFromBottom = 76;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;

int Lines(const std::vector<WrappedLine>& lines) {
    return static_cast<int>(lines.size());
}

}  // namespace

std::vector<FrameLine> TaskFrame(int width, int height) {
    const int w = width;
    const int h = height;
    return {
        // The raised outer edge.
        {{0, 0}, {w - 3, 0}, false},
        {{0, 1}, {0, h - 2}, false},
        {{0, h - 1}, {w - 1, h - 1}, true},
        {{w - 2, h - 2}, {w - 1, 0}, true},
        // The engraved rectangle: dark, then white one pixel further in and down.
        {{5, 6}, {5, h - 8}, true},
        {{6, 5}, {w - 9, 5}, true},
        {{7, h - 8}, {w - 9, h - 8}, true},
        {{w - 9, h - 9}, {w - 9, 7}, true},
        {{6, 6}, {6, h - 7}, false},
        {{7, 6}, {w - 9, 6}, false},
        {{7, h - 7}, {w - 8, h - 7}, false},
        {{w - 8, h - 8}, {w - 8, 7}, false},
    };
}

TaskBoxLayout LayOutTaskBox(std::string_view stripped_text, int width, int line_height,
                            const TextMeasure& measure) {
    TaskBoxLayout layout;
    layout.WrapWidth = width - kTaskTextWidthLeft;
    layout.Lines = WrapText(stripped_text, layout.WrapWidth, measure);
    layout.Width = width;
    layout.Height = kTaskBoxHeightAdded + Lines(layout.Lines) * line_height;
    layout.Text = kTaskText;
    layout.Heading = kTaskHeading;
    layout.Icon = {width - kIconFromRight, kTaskIconTop};
    layout.Frame = TaskFrame(layout.Width, layout.Height);
    return layout;
}

FeedbackLayout LayOutFeedback(std::vector<WrappedLine> lines, int width, int line_height) {
    FeedbackLayout layout;
    // The lines are counted before they are moved away below. Three lines of 16 pixels give a
    // surface 58 high and a window 163 high.
    const int surface_height = Lines(lines) * line_height + kFeedbackSurfaceHeightAdded;
    layout.Lines = std::move(lines);
    layout.Surface = {kFeedbackInset, kFeedbackInset, width - kTaskTextWidthLeft, surface_height};
    layout.Width = width;
    layout.Height = surface_height + kFeedbackHeightAdded;
    layout.Button = {width / 2 - kButtonWidth / 2, layout.Height - kButtonFromBottom, kButtonWidth,
                     kButtonHeight};
    return layout;
}

FeedbackLayout LayOutFeedback(std::string_view stripped_text, int width, int line_height,
                              const TextMeasure& measure) {
    // The wrap width has to equal the surface's width set in the other overload, or the words
    // would not fit it.
    return LayOutFeedback(WrapText(stripped_text, width - kTaskTextWidthLeft, measure), width,
                          line_height);
}

}  // namespace tessaline
