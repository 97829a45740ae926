/*
 * Carries out the engine's start-up in one fixed order, because later reads depend on what earlier
 * steps put into the engine and the course directory.
 */
#include "course_data/lesson_engine.h"

namespace tessaline {

void InitialiseLessonEngine(LessonEngine& engine, CourseDirectory& course, int display_colours) {
    engine.DisplayColours = display_colours;
    InitialiseStyles(engine.DefaultStyle);
    // Takes the default style as input, so InitialiseStyles has to run first.
    engine.Settings = ReadSettings(course, engine.DefaultStyle);
    ApplyDisplayColours(engine.Settings, display_colours);
    course.SetFileSizeLimit(engine.Settings.FileSizeLimit);
    engine.Files = CourseFilesFor(engine.Settings.FileStub, display_colours);
    engine.MenuNames = ReadMenuNames(course);
}

LessonEngine StartLessonEngine(CourseDirectory& course, int display_colours) {
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, display_colours);
    return engine;
}

}  // namespace tessaline
