#pragma once

#include <string>
#include <vector>

#include "lesson/course_files.h"
#include "lesson/screen_model.h"
#include "lesson/settings.h"
#include "navigation/course_map.h"
#include "shell/course_directory.h"
#include "shell/text_style.h"

namespace tessaline {

// The lesson engine's state that lives for the whole run: set up once at start-up and read
// by every screen that plays.
struct LessonEngine {
    TextStyle DefaultStyle;
    TextStyle CurrentStyle;
    tessaline::Settings Settings;
    // Entry k is the title of unit k + 1.
    std::vector<std::string> MenuNames;
    int DisplayColours = 0;
    // The files the windows name, for the course's stub and the display.
    CourseFiles Files;
    // Colours of PAL lines, kept from screen to screen.
    tessaline::Palette Palette;
    // Where each unit's topics start; the course map writes a unit's row when it lays the
    // unit out.
    TopicFirstScreen TopicFirstScreens;
};

// The one-time start-up of the lesson engine: the built-in text style, the settings file
// (with the 16-colour backdrops on a display of 16 colours or fewer, and the file size limit,
// which the course directory takes on), the fixed files for the display and the unit titles.
void InitialiseLessonEngine(LessonEngine& engine, CourseDirectory& course, int display_colours);

}  // namespace tessaline
