#pragma once

#include <optional>
#include <string>

#include "course_data/course_lists.h"
#include "course_data/lesson_engine.h"
#include "shell/course_directory.h"

namespace tessaline {

// Where the course map starts a lesson when the learner picks screen `Screen` of a unit: the
// topic whose screens hold it (0 for the aims page at screen 0) and the number of the unit's
// screens with the aims and summary pages, as Playback::StartUnit takes them.
struct LessonStart {
    int Unit = 0;
    int Topic = 0;
    int Screen = 0;
    int UnitScreens = 0;
    // The unit's row of TopicFirstScreen, as the map lays the unit out.
    TopicFirstScreenRow FirstScreens{};

    bool operator==(const LessonStart&) const = default;
};

// The start, or why there is none: the message names the unit or screen that is not there.
struct LessonStartResult {
    std::optional<LessonStart> Start;
    std::string Problem;
};

// Lays the unit out from the course's unit and topic lists as the course map does
// (LoadMapUnit), with its row of TopicFirstScreen. The unit needs its place
// in both lists and a control file; the screen lies between 0 (the aims page) and the unit's
// last lesson screen. Nothing is reported through the course's dialogs: the caller shows the
// problem.
LessonStartResult LocateLessonStart(const CourseDirectory& course, const LessonEngine& engine,
                                    int unit, int screen);

}  // namespace tessaline
