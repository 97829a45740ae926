#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::check {

// The values of a settings file that make no sense, as the author wrote them: the settings
// reader keeps a font size within 16 bits and a file size limit above nothing, so the
// player never shows what was wrong.
std::vector<std::string> SettingsValueProblems(std::string_view settings_text);

// The keys the player passes over without a word, each at its line, with the key or section
// nearest to what was written: a key its section does not have ("Textbox Background Colour"),
// and the keys of a section the player reads none of. "[Miscellaneous]" without its blank is
// left to its own message.
struct SettingsKeyFinding {
    int Line = 0;
    std::string Message;
};
std::vector<SettingsKeyFinding> UnknownSettingsKeys(std::string_view settings_text);

}  // namespace tessaline::check
