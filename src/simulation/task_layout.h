#pragma once

#include <string_view>
#include <vector>

#include "shell/pixel_rect.h"
#include "shell/text_wrap.h"

namespace tessaline {

// A point in pixels of the surface it is on.
struct PixelPoint {
    int X = 0;
    int Y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// One line of the task box's frame, from one end to the other, in the box's pixels: white,
// or the frame's shadow colour (Dark).
struct FrameLine {
    PixelPoint From;
    PixelPoint To;
    bool Dark = false;

    bool operator==(const FrameLine&) const = default;
};

// The task box and the feedback window keep 24 pixels of their width on each side of the
// words.
inline constexpr int kTaskTextWidthLeft = 48;

// Where the task box shows its heading picture, and how far down its icon is.
inline constexpr PixelPoint kTaskHeading{24, 29};
inline constexpr int kTaskIconTop = 16;

// The task box of a given width for its stripped text: 24-pixel margins at the sides, the
// heading picture at the top left, the icon at the top right, the words from 51 pixels down
// and 16 pixels below the last line, inside a raised outer edge and an engraved rectangle.
struct TaskBoxLayout {
    int WrapWidth = 0;
    std::vector<WrappedLine> Lines;
    int Width = 0;
    int Height = 0;
    PixelPoint Text;
    PixelPoint Heading;
    PixelPoint Icon;
    std::vector<FrameLine> Frame;
};

TaskBoxLayout LayOutTaskBox(std::string_view stripped_text, int width, int line_height,
                            const TextMeasure& measure);

// The task box's frame for a box of that size.
std::vector<FrameLine> TaskFrame(int width, int height);

// The feedback window of a given width for its stripped text, in the window's pixels: the
// text surface at (20, 20), 48 pixels narrower than the window and 10 pixels higher than its
// lines; the window 105 pixels higher than the surface; the OK button centred, 76 pixels
// above the window's bottom edge.
struct FeedbackLayout {
    std::vector<WrappedLine> Lines;
    PixelRect Surface;
    int Width = 0;
    int Height = 0;
    PixelRect Button;
};

FeedbackLayout LayOutFeedback(std::string_view stripped_text, int width, int line_height,
                              const TextMeasure& measure);
// The same for text already wrapped at the surface's width.
FeedbackLayout LayOutFeedback(std::vector<WrappedLine> lines, int width, int line_height);

}  // namespace tessaline
