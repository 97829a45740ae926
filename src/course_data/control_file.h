#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/screen_model.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"

namespace tessaline {

inline constexpr const char* kControlFileOpenCaption = "Error opening a control file";
inline constexpr const char* kControlFileLoadCaption = "Error Loading a Control File";
inline constexpr const char* kTopicListCaption = "Error Opening the topic list";

// Loads screen `screen` of the unit whose control file is `path` (the file as located on
// disk) into the model, which the caller has cleared (ScreenModel::Clear). The unit's title
// is entry Unit - 1 of `menu_names`. PAL lines set colours of `palette`. On failure the error
// is the one message to show and the model is incomplete; the caller abandons the screen.
// Warnings do not fail the load (a unit without a title). Every event, the header and the
// backdrop keep the file line they were read from. A file larger than `size_limit` bytes is
// not read.
LoadReport LoadControlFile(const std::filesystem::path& path, std::int16_t screen,
                           const std::vector<std::string>& menu_names, ScreenModel& model,
                           Palette& palette, std::uint64_t size_limit = kDefaultFileSizeLimit);

// The keywords that begin a screen's lines, in the order the loader tries them and in the case
// they must be written in: the first whose characters begin a line wins. Any other line is kept
// whole as an Other event and does nothing.
std::vector<std::string_view> ControlFileKeywords();

// The decoded text of a control file, or the error LoadControlFile reports when the file is
// missing or cannot be read.
LoadResult<std::string> ReadControlFile(const std::filesystem::path& path,
                                        std::uint64_t size_limit = kDefaultFileSizeLimit);

// The lines of a control file's decoded text that may be screen headers (those beginning
// SCREEN or SIMSCRN in any case), found in one pass, so that a caller that loads every screen
// of a unit (the checker) looks at each line once. The text must outlive it.
class ControlFileHeaders {
  public:
    explicit ControlFileHeaders(std::string_view text);

    // The first of them at or after the first header whose first characters are "SCREEN" or
    // "SIMSCRN" and then `numbers`, compared without regard to case, as the search of the
    // file's lines finds it.
    std::optional<LinePlace> Find(const LinePlace& first_header, std::string_view numbers) const;

  private:
    std::string_view text_;
    std::vector<LinePlace> headers_;
};

// The same over the file's decoded text; `path_text` is the path as messages show it. With
// `headers` (built over the same text) the screen's header is looked up there; without, the
// text is searched for it. Either way the model and the result are the same.
LoadReport ParseControlFile(std::string_view text, const std::string& path_text,
                            std::int16_t screen, const std::vector<std::string>& menu_names,
                            ScreenModel& model, Palette& palette,
                            const ControlFileHeaders* headers = nullptr);

}  // namespace tessaline
