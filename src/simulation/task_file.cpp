#include "simulation/task_file.h"

#include "course_data/unit_files.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

bool EndsText(std::string_view line) {
    return line.starts_with('|') || line.starts_with('#');
}

// One line of a task or feedback text: lines follow each other directly, and an empty line
// is a paragraph break.
void AppendTaskLine(std::string& text, std::string_view line) {
    if (line.empty()) {
        text += kLineBreak;
        text += kLineBreak;
    } else {
        text += line;
    }
}

// Reads the lines of one text up to the line that ends it, which is left in `line`; the
// file's last line belongs to the text unless it ends it. True when a line ended the text
// before the end of the file.
bool ReadText(LineReader& lines, std::string_view& line, std::string& text) {
    line = lines.Next();
    while (!EndsText(line)) {
        AppendTaskLine(text, line);
        if (lines.AtEnd()) {
            return false;
        }
        line = lines.Next();
    }
    return !lines.AtEnd();
}

}  // namespace

const std::string& SimTask::FeedbackText(int k) const {
    static const std::string kNone;
    if (k < 1 || k > kMaxFeedback) {
        return kNone;
    }
    return Feedback[static_cast<std::size_t>(k - 1)];
}

LoadResult<SimTask> ParseTask(std::string_view file_text, std::string_view name,
                              const std::string& path_text) {
    LoadResult<SimTask> result;
    const std::string key = "#task " + std::string(name);
    const auto fail = [&](const std::string& ending, const char* caption, std::size_t line) {
        result.Value = {};
        result.Error = LoadError{key + ending, caption, true, path_text, static_cast<int>(line)};
        return result;
    };

    LineReader lines(file_text);
    bool found = false;
    while (!found && !lines.AtEnd()) {
        found = lines.Next().find(key) != std::string_view::npos;
    }
    // A key on the last line has no section after it.
    if (!found || lines.AtEnd()) {
        return fail(" not found.", kTaskNotFoundCaption, found ? lines.LineNumber() : 0);
    }
    const std::size_t key_line = lines.LineNumber();

    SimTask& task = result.Value;
    std::string_view line;
    if (!ReadText(lines, line, task.Text) || line.starts_with('#')) {
        return fail(" has no feedback.", kFeedbackNotFoundCaption, lines.LineNumber());
    }
    bool more = true;
    while (more && task.FeedbackCount < kMaxFeedback) {
        more = ReadText(lines, line, task.Feedback[static_cast<std::size_t>(task.FeedbackCount)]);
        ++task.FeedbackCount;
        more = more && !line.starts_with('#');
    }
    if (task.FeedbackCount == 1) {
        return fail(" has only one feedback.", kSecondFeedbackNotFoundCaption, key_line);
    }
    return result;
}

LoadResult<SimTask> LoadTask(const CourseDirectory& course, std::string_view stub, int unit,
                             std::string_view name) {
    const std::string file_name = TaskFileName(stub, unit);
    const std::optional<std::filesystem::path> located = course.Locate(file_name);
    if (!located) {
        LoadResult<SimTask> result;
        result.Error = LoadError{course.MissingFileMessage(file_name), kMissingFileCaption, true,
                                 course.MissingPathText(file_name), 0};
        return result;
    }
    const FileText file = ReadCourseText(*located, course.FileSizeLimit());
    if (!file.Ok) {
        LoadResult<SimTask> result;
        result.Error = ReadFailure(file, *located);
        result.Error->Fatal = true;
        return result;
    }
    return ParseTask(file.Text, name, PathText(*located));
}

}  // namespace tessaline
