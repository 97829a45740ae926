/*
 * Resets and copies text styles whole, with defaults from TextStyle's own member initialisers.
 */
#include "shell/text_style.h"

namespace tessaline {

void InitialiseStyles(TextStyle& default_style) {
    default_style = TextStyle{};
}

void CopyDefaultStyle(const TextStyle& default_style, TextStyle& current_style) {
    current_style = default_style;
}

}  // namespace tessaline
