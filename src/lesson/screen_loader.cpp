/*
 * Finds a unit's control file and fills a screen model from it and then from its text file, in
 * that order because the texts go into the boxes the control file has defined.
 */
#include "lesson/screen_loader.h"

#include "lesson/control_file.h"
#include "lesson/text_blocks.h"
#include "lesson/unit_files.h"

namespace tessaline {

std::filesystem::path ControlFilePath(const CourseDirectory& course, const LessonEngine& engine,
                                      int unit) {
    return course.FilePath(ControlFileName(engine.Settings.FileStub, unit));
}

LoadReport LoadScreen(const CourseDirectory& course, LessonEngine& engine,
                      const std::filesystem::path& control_file, std::int16_t screen,
                      ScreenModel& model) {
    model.Clear();
    LoadReport report =
        LoadControlFile(control_file, screen, engine.MenuNames, model, engine.Palette,
                        course.FileSizeLimit());
    if (!report.Ok()) {
        return report;
    }
    // The name comes from the control file given, not from a unit number, so the two files stay a
    // pair.
    const std::string text_name = TextFileName(PathText(control_file.filename()));
    // Only the error is taken over; the rest of the report stays the control file's.
    report.Error =
        LoadTextFile(course.PathOf(text_name), screen, PathText(control_file), model,
                     course.FileSizeLimit()).Error;
    return report;
}

}  // namespace tessaline
