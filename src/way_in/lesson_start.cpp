/*
 * Turns a unit and screen number into the values a lesson starts with, or into one message saying
 * why it cannot start. The first check that fails ends the search. The screen is checked last
 * because its range is known only once the unit is laid out.
 */
#include "way_in/lesson_start.h"

#include "course_data/unit_files.h"
#include "shell/helpers.h"
#include "way_in/map_start.h"

namespace tessaline {
namespace {

LessonStartResult Problem(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

LessonStartResult LocateLessonStart(const CourseDirectory& course, const LessonEngine& engine,
                                    int unit, int screen) {
    const std::string& stub = engine.Settings.FileStub;
    const std::string directory = PathText(course.Directory());
    // The lists are looked for first, so that LoadMapUnit has no missing file to report.
    for (const auto& [list, name] : {std::pair{"unit list", UnitListFileName(stub)},
                                     std::pair{"topic list", TopicListFileName(stub)}}) {
        if (!course.Locate(name)) {
            return Problem(std::string("The course has no ") + list + " " + name + " in " +
                           directory + ".");
        }
    }
    const LoadResult<MapUnit> map_unit = LoadMapUnit(course, engine, unit);
    if (map_unit.Error) {
        return Problem(map_unit.Error->Message);
    }
    const std::string control_file = ControlFileName(stub, unit);
    if (!course.Locate(control_file)) {
        return Problem("Unit" + NumberText(unit) + " has no control file " + control_file + " in " +
                       directory + ".");
    }
    const UnitLayout& layout = map_unit.Value.Layout;
    // ScreenCount includes the aims and summary pages: a count of 12 makes 10 the last screen, and
    // the summary page at 11 is refused.
    const int last_screen = layout.ScreenCount - 2;
    if (screen < 0 || screen > last_screen) {
        return Problem("Screen" + NumberText(screen) + " is outside unit" + NumberText(unit) +
                       " (screens 0 to" + NumberText(last_screen) + ", 0 being the aims page).");
    }
    // Screen 0 is settled here because TopicOfScreen passes over a topic without screens: with
    // counts 0 and 5 it would put the aims page in topic 1.
    const int topic = screen == 0 ? 0 : TopicOfScreen(map_unit.Value.Topics, screen);
    return {LessonStart{unit, topic, screen, layout.ScreenCount, layout.FirstScreens}, {}};
}

}  // namespace tessaline
