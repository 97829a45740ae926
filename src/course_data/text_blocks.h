#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/screen_model.h"
#include "course_data/section_file.h"
#include "shell/load_error.h"

namespace tessaline {

inline constexpr const char* kTextFileCaption = "Error Opening A Text File";

// Hands block k of screen `screen`'s section of the unit's text file to text box k of the
// model, which the control file has just filled: Text, TextLength and LineTotal (the lines of
// blocks 1 ... k). `text_path` is the text file as located on disk; `control_path_text` is
// the control file's path as messages show it, since the section errors name the control
// file. A missing or unreadable file (or one larger than `size_limit` bytes) abandons the
// screen; a section that does not fit the screen's text boxes is course data the learner
// cannot repair (Fatal).
LoadReport LoadTextFile(const std::filesystem::path& text_path, std::int16_t screen,
                        const std::string& control_path_text, ScreenModel& model,
                        std::uint64_t size_limit = kDefaultFileSizeLimit);

// The decoded text of a text file, or the error LoadTextFile reports when the file is missing
// or cannot be read.
LoadResult<std::string> ReadTextFile(const std::filesystem::path& text_path,
                                     std::uint64_t size_limit = kDefaultFileSizeLimit);

// The same over the file's decoded text; `text_path_text` is the text file's path as messages
// show it. The screen's section is section `screen` of the text (section_file.h): with
// `sections` (built over the same text) it is looked up there; without, the text is searched
// for it. Either way the model and the result are the same.
LoadReport ParseTextFile(std::string_view text, const std::string& text_path_text,
                         std::int16_t screen, const std::string& control_path_text,
                         ScreenModel& model, const SectionIndex* sections = nullptr);

}  // namespace tessaline
