/*
 * Loads a screen in two steps: its section of the control file fills the model, then the text file
 * named after that control file fills the text boxes. The free LoadScreen goes to both files on
 * each call, whereas UnitTexts reads each once, on first need, and keeps it with an index of its
 * sections. Both ways clear the model first and stop at the first error.
 */
#include "course_data/screen_loader.h"

#include <utility>

#include "course_data/unit_files.h"
#include "shell/text_lines.h"

namespace tessaline {

std::filesystem::path ControlFilePath(const CourseDirectory& course, const LessonEngine& engine,
                                      int unit) {
    return course.FilePath(ControlFileName(engine.Settings.FileStub, unit));
}

LoadReport LoadScreen(const CourseDirectory& course, const LessonEngine& engine, Palette& palette,
                      const std::filesystem::path& control_file, std::int16_t screen,
                      ScreenModel& model) {
    model.Clear();
    LoadReport report = LoadControlFile(control_file, screen, engine.MenuNames, model, palette,
                                        course.FileSizeLimit());
    if (!report.Ok()) {
        return report;
    }
    const std::string text_name = TextFileName(PathText(control_file.filename()));
    // Only the error is taken over; the rest of the report stays as the control file's load left
    // it.
    report.Error = LoadTextFile(course.PathOf(text_name), screen, PathText(control_file), model,
                                course.FileSizeLimit())
                       .Error;
    return report;
}

UnitTexts::UnitTexts(const CourseDirectory& course, std::filesystem::path control_file)
    : course_(course),
      control_file_(std::move(control_file)),
      control_path_text_(PathText(control_file_)) {}

std::string_view UnitTexts::TextFileText() const {
    return text_ ? std::string_view(text_->Value) : std::string_view();
}

std::string_view UnitTexts::ControlFileText() const {
    return control_ ? std::string_view(control_->Value) : std::string_view();
}

int UnitTexts::LinesBeforeTextSection(std::int16_t screen) const {
    const std::optional<std::size_t> start = sections_ ? sections_->Start(screen) : std::nullopt;
    return start ? static_cast<int>(CountLines(TextFileText().substr(0, *start))) : 0;
}

LoadReport UnitTexts::LoadScreen(const LessonEngine& engine, std::int16_t screen,
                                 ScreenModel& model) {
    model.Clear();
    // A failed read is kept as well, so later screens get the same error without another attempt.
    if (!control_) {
        control_ = ReadControlFile(control_file_, course_.FileSizeLimit());
        // The index views the text held in control_, which must not be reassigned or moved while
        // the index is in use.
        headers_.emplace(control_->Value);
    }
    if (control_->Error) {
        LoadReport report;
        report.Error = control_->Error;
        return report;
    }
    LoadReport report = ParseControlFile(control_->Value, control_path_text_, screen,
                                         engine.MenuNames, model, palette_, &*headers_);
    if (!report.Ok()) {
        return report;
    }
    // Reached once a screen's control section has loaded without error, so until then TextFileText
    // and TextFilePathText are empty.
    if (!text_) {
        const std::filesystem::path text_path =
            course_.PathOf(TextFileName(PathText(control_file_.filename())));
        text_path_text_ = PathText(text_path);
        text_ = ReadTextFile(text_path, course_.FileSizeLimit());
        sections_.emplace(text_->Value);
    }
    if (text_->Error) {
        report.Error = text_->Error;
        return report;
    }
    report.Error =
        ParseTextFile(text_->Value, text_path_text_, screen, control_path_text_, model, &*sections_)
            .Error;
    return report;
}

}  // namespace tessaline
