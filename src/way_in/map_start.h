#pragma once

#include <string>
#include <vector>

#include "course_data/lesson_engine.h"
#include "shell/course_directory.h"
#include "shell/load_error.h"
#include "way_in/course_map.h"

namespace tessaline {

// A unit as the course map lays it out: its name in the unit list, its topics (the aims page
// first, the summary last) and their layout.
struct MapUnit {
    std::string Name;
    std::vector<Topic> Topics;
    UnitLayout Layout;
};

// Reads the unit list and the topic list and lays unit `unit` out. A missing list has been
// reported by FilePath; a unit beyond the unit list, or absent from the topic list, is an
// error that names the list. The lists' and the layout's warnings come with the result.
LoadResult<MapUnit> LoadMapUnit(const CourseDirectory& course, const LessonEngine& engine,
                                int unit);

// The topic whose screens hold the screen, counting the aims page as screen 0 of topic 0;
// the last topic for a screen beyond them.
int TopicOfScreen(const std::vector<Topic>& topics, int screen);

}  // namespace tessaline
