#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "shell/dialogs.h"
#include "shell/text_lines.h"

namespace tessaline {

// What a course-file reader reports instead of showing a dialog itself: the message the
// learner or author sees, its caption, and whether the program must end (course data the
// learner cannot repair). Line is the file line the problem was found on (0 when none
// applies), for the course checker.
struct LoadError {
    std::string Message;
    std::string Caption;
    bool Fatal = false;
    std::string File;  // the file the problem is in, as the core holds text; may be empty
    int Line = 0;
};

// What a reader gives: its value, or the error the caller reports. Warnings do not fail the
// read and are shown first, in order. A file that FilePath has already reported missing has
// failed without an error of its own (MissingReported).
template <typename T>
struct LoadResult {
    T Value{};
    std::optional<LoadError> Error;
    std::vector<LoadError> Warnings;
    bool MissingReported = false;

    bool Ok() const { return !Error && !MissingReported; }
};

// The value of a reader that fills the caller's model.
struct Loaded {};
using LoadReport = LoadResult<Loaded>;

// A file that could not be read: the system's description of the failure, then the path.
LoadError ReadFailure(const FileText& file, const std::filesystem::path& path,
                      const std::string& caption = kApplicationTitle);

// Reads a course file located with FilePath, which has reported it when it is missing
// (MissingReported), and makes the result's value from its text. A file that cannot be read
// gives the system's description followed by its path.
template <typename T, typename Make>
LoadResult<T> ReadLocatedFile(const std::filesystem::path& path, Make make,
                              std::uint64_t size_limit = kDefaultFileSizeLimit) {
    LoadResult<T> result;
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        result.MissingReported = true;
        return result;
    }
    const FileText file = ReadCourseText(path, size_limit);
    if (!file.Ok) {
        result.Error = ReadFailure(file, path);
        return result;
    }
    result.Value = make(file.Text);
    return result;
}

// The one place that turns a reader's error into a dialog: a message box, or a fatal error
// that ends the program (FatalError's text for the fatal caption, else the message with its
// own caption, then the end).
void Report(Dialogs& dialogs, const LoadError& error);

// The warnings, then the error.
template <typename T>
void Report(Dialogs& dialogs, const LoadResult<T>& result) {
    for (const LoadError& warning : result.Warnings) {
        Report(dialogs, warning);
    }
    if (result.Error) {
        Report(dialogs, *result.Error);
    }
}

}  // namespace tessaline
