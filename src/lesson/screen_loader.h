#pragma once

#include <cstdint>
#include <filesystem>

#include "lesson/lesson_engine.h"
#include "lesson/screen_model.h"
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
// text boxes) and the model is incomplete.
LoadReport LoadScreen(const CourseDirectory& course, LessonEngine& engine,
                      const std::filesystem::path& control_file, std::int16_t screen,
                      ScreenModel& model);

}  // namespace tessaline
