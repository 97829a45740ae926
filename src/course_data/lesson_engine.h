#pragma once

#include <string>
#include <vector>

#include "course_data/course_files.h"
#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "shell/text_style.h"

namespace tessaline {

// What the lesson engine's start-up reads, fixed for the whole run and read by every screen
// that plays. The state that changes as the lesson goes is playback's and the course map's.
struct LessonEngine {
    TextStyle DefaultStyle;
    tessaline::Settings Settings;
    // Entry k is the title of unit k + 1.
    std::vector<std::string> MenuNames;
    int DisplayColours = 0;
    // The files the windows name, for the course's stub and the display.
    CourseFiles Files;
};

// The one-time start-up of the lesson engine: the built-in text style, the settings file
// (with the 16-colour backdrops on a display of 16 colours or fewer, and the file size limit,
// which the course directory takes on), the fixed files for the display and the unit titles.
void InitialiseLessonEngine(LessonEngine& engine, CourseDirectory& course, int display_colours);
LessonEngine StartLessonEngine(CourseDirectory& course, int display_colours);

}  // namespace tessaline
