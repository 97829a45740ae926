#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::check {

// The values of a settings file that make no sense, as the author wrote them: the settings
// reader keeps a font size within 16 bits and a file size limit above nothing, so the
// player never shows what was wrong.
std::vector<std::string> SettingsValueProblems(std::string_view settings_text);

}  // namespace tessaline::check
