#pragma once

#include <string>
#include <vector>

#include "lesson/settings.h"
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
};

// The one-time start-up of the lesson engine: the built-in text style, the settings file
// (with the 16-colour backdrops on a display of 16 colours or fewer, and the file size limit,
// which the course directory takes on) and the unit titles.
void InitialiseLessonEngine(LessonEngine& engine, CourseDirectory& course, int display_colours);
LessonEngine StartLessonEngine(CourseDirectory& course, int display_colours);

// The colours of a true-colour display: the author's tools load a course as the player does on
// such a display.
inline constexpr int kTrueColourDisplay = 1 << 24;

}  // namespace tessaline
