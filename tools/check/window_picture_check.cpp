/*
 * Replays a screen's events in order without drawing anything and reports the pictures that a
 * closing window leaves partly behind. An opening notes the window's rectangle under the number
 * playback would give it, a picture is noted under each open number, and a closing measures the
 * noted pictures against that rectangle. ScreenWindows decides which numbers are open, so the
 * array kept beside it means something only for a number that OpenAt reports as open.
 */
#include "window_picture_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>

#include "course_check.h"
#include "lesson/screen_windows.h"
#include "shell/helpers.h"

namespace tessaline::check {
namespace {

// A rectangle of window pixels, both edges of each pair inside it.
struct Area {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Edges that coincide count as inside, so a picture exactly as large as its window gives no
    // finding.
    bool Holds(const Area& other) const {
        return other.Left >= Left && other.Right <= Right && other.Top >= Top &&
               other.Bottom <= Bottom;
    }
};

// As the control file writes it: the top left corner's x and y, then the bottom right's.
std::string Written(const Area& area) {
    // Window pixels count y downwards and the control file upwards, hence the reversed subtraction
    // from kYOrigin.
    return std::to_string(area.Left - kXOrigin) + " " + std::to_string(kYOrigin - area.Top) +
           " to " + std::to_string(area.Right - kXOrigin) + " " +
           std::to_string(kYOrigin - area.Bottom);
}

// What a window open under a number covers, where it was opened, and the pictures placed
// while it was open.
struct OpenWindow {
    Area Saved;
    int Line = 0;
    std::vector<std::int16_t> Pictures;
};

}  // namespace

std::vector<WindowPictureFinding> WindowPictureFindings(const ScreenModel& model,
                                                        std::span<const QSize> sizes) {
    std::vector<WindowPictureFinding> findings;
    // The numbers as playback gives them, and what is open under each.
    ScreenWindows numbers;
    std::array<OpenWindow, ScreenWindows::kCount> windows;
    // A picture number is reported once for the screen, however many windows it spills from.
    std::set<std::int16_t> reported;
    for (const PresentationEvent& event : model.Events) {
        if (event.Kind == EventKind::OpenWindow) {
            const WindowSpec& spec = model.OpenWindows(event.Index);
            const int number = numbers.NextFree();
            // A rectangle the player refuses ends it before anything is put back.
            if (number != 0 && spec.Right > spec.Left && spec.Bottom > spec.Top) {
                numbers.Open(number, event.Index);
                // The whole slot is replaced, which also drops the pictures noted for an earlier
                // window under the same number.
                windows[static_cast<std::size_t>(number - 1)] =
                    OpenWindow{{spec.Left, spec.Top, spec.Right, spec.Bottom}, event.Line, {}};
            }
        } else if (event.Kind == EventKind::Picture) {
            // With windows 1 and 2 open the picture goes on both lists, since either closing could
            // leave part of it.
            for (int number = 1; number <= ScreenWindows::kCount; ++number) {
                if (numbers.OpenAt(number) != 0) {
                    windows[static_cast<std::size_t>(number - 1)].Pictures.push_back(event.Index);
                }
            }
        } else if (event.Kind == EventKind::CloseWindow) {
            const int number = model.CloseWindows(event.Index);
            if (numbers.OpenAt(number) == 0) {
                continue;
            }
            const OpenWindow& window = windows[static_cast<std::size_t>(number - 1)];
            for (const std::int16_t k : window.Pictures) {
                // Picture numbers start at 1, so picture k has its size at k - 1 and the span must
                // cover the whole picture table.
                const QSize size = sizes[static_cast<std::size_t>(k - 1)];
                const PictureSpec& picture = model.Pictures(k);
                // The edges are inclusive: Left 10 and a width of 100 end at 109.
                const Area placed{picture.Left, picture.Top, picture.Left + size.width() - 1,
                                  picture.Top + size.height() - 1};
                // The insert stands last so that a picture that fits this window is not marked as
                // reported and can still be reported at another closing.
                if (size.isEmpty() || window.Saved.Holds(placed) || !reported.insert(k).second) {
                    continue;
                }
                const Area both{std::min(placed.Left, window.Saved.Left),
                                std::min(placed.Top, window.Saved.Top),
                                std::max(placed.Right, window.Saved.Right),
                                std::max(placed.Bottom, window.Saved.Bottom)};
                findings.push_back(
                    {model.EntryLine(EventKind::Picture, k),
                     "The picture " + picture.File + " covers " + Written(placed) +
                         " and the window opened at line " + std::to_string(window.Line) +
                         " covers " + Written(window.Saved) +
                         ": the part of the picture outside the window stays on the screen "
                         "after WINCLOS at line " +
                         std::to_string(event.Line) + " puts the window's area back. A window of " +
                         Written(both) + " takes all of it away." +
                         GuideSection("The control file")});
            }
            numbers.Close(number);
        }
    }
    return findings;
}

}  // namespace tessaline::check
