/*
 * Measures text boxes and works out whether their words fit. FitTextBoxes goes through the boxes
 * by number, keeps one running chain for each first box, and takes its sizes from the small
 * functions above it, so a change to the insets or the border reaches its results as well.
 */
#include "lesson/screen_layout.h"

#include <map>

#include "course_data/markup.h"

namespace tessaline {

int TextBoxWidth(const TextBoxSpec& box) {
    return box.Right - box.Left + 1;
}

int TextBoxHeight(const TextBoxSpec& box) {
    return box.Bottom - box.Top + 1;
}

int TextBoxWrapWidth(int box_width) {
    // A box 200 pixels wide wraps its words at 200 - 12 - 8 = 180.
    return box_width - 2 * kTextMarginX - 2 * kTextBoxBorder;
}

int TextBoxHeightFor(int lines, int line_height) {
    return kTextBoxTextTop + lines * line_height + kTextBoxBorder;
}

int GrownChainHeight(int chain_height, const TextBoxSpec& growing) {
    return chain_height + (growing.Bottom - growing.Top) - kGrowOverlap;
}

std::vector<TextBoxFit> FitTextBoxes(const Table<TextBoxSpec>& boxes, char marker,
                                     const TextMeasure& measure, int line_height) {
    // A chain's height and the lines printed in it so far: all of them, and up to the last
    // that shows words, since empty lines at the end take no room that shows.
    struct Chain {
        int Height = 0;
        int Printed = 0;
        int Showing = 0;
    };
    std::map<std::int16_t, Chain> chains;
    std::vector<TextBoxFit> fits;
    for (std::int16_t i = 1; i <= boxes.Count(); ++i) {
        const TextBoxSpec& box = boxes(i);
        // A growing box whose first box does not exist is passed over, since that box is read
        // below for its width and top.
        if (box.IsNote || (box.RootBox != 0 && !boxes.Contains(box.RootBox))) {
            continue;
        }
        const std::int16_t root = box.RootBox == 0 ? i : box.RootBox;
        Chain& chain = chains[root];
        chain.Height = box.RootBox == 0 ? TextBoxHeight(box) : GrownChainHeight(chain.Height, box);
        const std::string words = ParseAttributes(MarkupText(box), marker).Marked.Text;
        const std::vector<WrappedLine> lines =
            WrapText(words, TextBoxWrapWidth(TextBoxWidth(boxes(root))), measure);
        for (const WrappedLine& line : lines) {
            ++chain.Printed;
            if (line.Length > 0) {
                // A blank line counts once a later line shows: words, blank, words, blank give
                // Printed 4 and Showing 3.
                chain.Showing = chain.Printed;
            }
        }
        TextBoxFit fit{i, root, chain.Showing, TextBoxHeightFor(chain.Showing, line_height),
                       chain.Height};
        // The lowest row belongs to the box, hence the 1 taken off: top 10 and height 50 give 59.
        fit.Bottom = boxes(root).Top + (fit.Fits() ? fit.Height : fit.Needed) - 1;
        fits.push_back(fit);
    }
    return fits;
}

}  // namespace tessaline
