/*
 * Checks a unit and screen number against the course and turns them into a lesson start. The
 * checks run from the unit's title through the files to the range of screens, and the first that
 * fails is returned as a text. Only when all have passed is the engine's table of first screens
 * changed, so a refused start leaves it as it was.
 */
#include "navigation/lesson_start.h"

#include "lesson/unit_files.h"
#include "navigation/course_map.h"

namespace tessaline {
namespace {

LessonStartResult Problem(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// The topic whose first screen is the last one at or before the screen.
int TopicOfScreen(const UnitLayout& layout, int screen) {
    // Screens before topic 1 belong to topic 0. With first screens 1 and 5 for topics 1 and 2,
    // screen 6 gives topic 2.
    int topic = 0;
    for (int t = 1; t <= layout.TopicCount - 2; ++t) {
        const int first = layout.FirstScreens[static_cast<std::size_t>(t)];
        if (first != 0 && first <= screen) {
            topic = t;
        }
    }
    return topic;
}

}  // namespace

LessonStartResult LocateLessonStart(const CourseDirectory& course, LessonEngine& engine, int unit,
                                    int screen) {
    const std::string unit_text = "unit " + std::to_string(unit);
    if (unit < 1 || unit > static_cast<int>(engine.MenuNames.size())) {
        return Problem(unit_text + " has no title in " + kUnitTitlesFileName);
    }
    const std::string& stub = engine.Settings.FileStub;
    const std::string control_file = ControlFileName(stub, unit);
    if (!course.Locate(control_file)) {
        return Problem(unit_text + " has no control file " + control_file + " in " +
                       PathText(course.Directory()));
    }
    const std::string topic_file = TopicListFileName(stub);
    // Looked for first because the reading goes through FilePath, which reports a missing file
    // itself.
    if (!course.Locate(topic_file)) {
        return Problem("the course has no topic list " + topic_file + " in " +
                       PathText(course.Directory()));
    }
    const TopicListFile topics = ReadTopicList(course, stub);
    if (topics.Error) {
        return Problem(topics.Error->Message);
    }
    const std::string& title = engine.MenuNames[static_cast<std::size_t>(unit - 1)];
    const UnitTopics* unit_topics = FindUnitTopics(topics.List, title);
    if (unit_topics == nullptr) {
        return Problem(unit_text + " (\"" + title + "\") is not in the topic list " + topic_file);
    }
    const UnitLayout layout = LayOutUnit(title, unit_topics->Topics);
    // Screens count from 0 and a lesson cannot start at the last one, the summary: 9 screens allow
    // 0 to 7.
    const int last_screen = layout.ScreenCount - 2;
    if (screen < 0 || screen > last_screen) {
        return Problem("screen " + std::to_string(screen) + " is outside " + unit_text +
                       " (screens 0 to " + std::to_string(last_screen) + ", 0 being the aims)");
    }
    engine.TopicFirstScreens.SetUnit(unit, layout.FirstScreens);
    return {LessonStart{unit, TopicOfScreen(layout, screen), screen, layout.ScreenCount}, {}};
}

}  // namespace tessaline
