#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "course_data/control_file.h"
#include "course_data/lesson_engine.h"
#include "course_data/screen_model.h"
#include "course_data/section_file.h"
#include "course_data/text_blocks.h"
#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

// The control file of a unit as the course map names it when the unit is chosen (stub, two
// digits, ".ctl"), located with FilePath, which reports it when it is missing.
std::filesystem::path ControlFilePath(const CourseDirectory& course, const LessonEngine& engine,
                                      int unit);

// Loads one screen as playback does: the screen's section of the control file into the model
// (cleared first), then the blocks of the text file beside it into the text boxes. On failure
// the result's error is the one message to show (fatal for text blocks that do not fit the
// text boxes) and the model is incomplete. The palette takes the colours of the screen's PAL
// lines and keeps them for the screens after it.
LoadReport LoadScreen(const CourseDirectory& course, const LessonEngine& engine, Palette& palette,
                      const std::filesystem::path& control_file, std::int16_t screen,
                      ScreenModel& model);

// The control and text files of one unit, each read and decoded once, with the places of
// their screens' sections, for a caller that loads every screen of the unit while the files
// stay as they are (the checker): loading a unit is then linear in its size. Playback reads
// the files afresh whenever a screen starts, since an author may edit them while it runs.
class UnitTexts {
  public:
    UnitTexts(const CourseDirectory& course, std::filesystem::path control_file);
    UnitTexts(const UnitTexts&) = delete;
    UnitTexts& operator=(const UnitTexts&) = delete;

    // LoadScreen over these files: the same model and the same result; the PAL lines' colours
    // are kept from screen to screen of the unit.
    LoadReport LoadScreen(const LessonEngine& engine, std::int16_t screen, ScreenModel& model);

    // The text file as a screen's load read it (empty before), its path as messages show it,
    // and the lines before a screen's section in it (0 when it has none), to which a text
    // box's BlockLine is counted.
    std::string_view TextFileText() const;
    // The control file as the first load read it (empty before, or when it could not be read).
    std::string_view ControlFileText() const;
    const std::string& TextFilePathText() const { return text_path_text_; }
    int LinesBeforeTextSection(std::int16_t screen) const;

  private:
    const CourseDirectory& course_;
    std::filesystem::path control_file_;
    std::string control_path_text_;
    // Read at the first screen that needs them; the indexes view the texts.
    std::optional<LoadResult<std::string>> control_;
    std::optional<ControlFileHeaders> headers_;
    std::optional<LoadResult<std::string>> text_;
    std::optional<SectionIndex> sections_;
    std::string text_path_text_;
    Palette palette_;
};

}  // namespace tessaline
