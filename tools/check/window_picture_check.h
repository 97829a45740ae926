#pragma once

#include <QSize>
#include <span>
#include <string>
#include <vector>

#include "course_data/screen_model.h"

namespace tessaline::check {

// A picture placed while a screen window is open that reaches outside the window: closing the
// window puts back only the window's area, so the rest of the picture stays on the screen.
struct WindowPictureFinding {
    int Line = 0;  // the picture's line
    std::string Message;

    bool operator==(const WindowPictureFinding&) const = default;
};

// The pictures of a conceptual screen, played in the screen's order, against the windows
// that are open when each is placed and that a later WINCLOS closes. `sizes` holds the size
// of each picture of the screen's picture table, an empty size where it cannot be read.
std::vector<WindowPictureFinding> WindowPictureFindings(const ScreenModel& model,
                                                        std::span<const QSize> sizes);

}  // namespace tessaline::check
