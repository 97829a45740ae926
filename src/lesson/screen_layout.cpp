#include "lesson/screen_layout.h"

namespace tessaline {

int TextBoxWidth(const TextBoxSpec& box) {
    return box.Right - box.Left + 1;
}

int TextBoxHeight(const TextBoxSpec& box) {
    return box.Bottom - box.Top + 1;
}

int TextBoxWrapWidth(int box_width) {
    return box_width - 2 * kTextMarginX - 2 * kTextBoxBorder;
}

int TextBoxHeightFor(int lines, int line_height) {
    return kTextBoxTextTop + lines * line_height + kTextBoxBorder;
}

int GrownChainHeight(int chain_height, const TextBoxSpec& growing) {
    return chain_height + (growing.Bottom - growing.Top) - kGrowOverlap;
}

}  // namespace tessaline
