#include "shell/course_directory.h"

#include <system_error>

#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool IsFileEntry(const std::filesystem::file_status& status) {
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

CourseDirectory::CourseDirectory(std::filesystem::path directory, Dialogs& dialogs)
    : directory_(std::move(directory)), dialogs_(dialogs) {}

std::optional<std::filesystem::path> CourseDirectory::Locate(std::string_view name) const {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    const std::string on_disk = Cp1252ToUtf8(name);
    std::error_code ec;
    const auto exact = directory_ / on_disk;
    if (IsFileEntry(std::filesystem::status(exact, ec))) {
        return exact;
    }
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(directory_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = Utf8ToCp1252(it->path().filename().string());
        if (EqualsIgnoringCase(entry, name) && IsFileEntry(it->status(ec))) {
            // Directory order is arbitrary; the smallest name keeps the choice repeatable.
            if (!found || it->path() < *found) {
                found = it->path();
            }
        }
    }
    return found;
}

std::string CourseDirectory::MissingPathText(std::string_view name) const {
    std::string directory = PathText(directory_);
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory + UpperCase(name);
}

std::string CourseDirectory::MissingFileMessage(std::string_view name) const {
    return "The file " + MissingPathText(name) + " is missing.";
}

std::filesystem::path CourseDirectory::FilePath(std::string_view name) const {
    if (auto found = Locate(name)) {
        return *found;
    }
    const std::string upper = UpperCase(name);
    if (upper.size() < 3 || upper.substr(upper.size() - 3) != "GIF") {
        dialogs_.ShowMessage(MissingFileMessage(name), kMissingFileCaption,
                             MessageIcon::Information);
    }
    if (!IsPlainFileName(name)) {
        return {};
    }
    return directory_ / Cp1252ToUtf8(name);
}

std::string PathText(const std::filesystem::path& path) {
    return Utf8ToCp1252(path.string());
}

std::vector<std::string> ReadMenuNames(const CourseDirectory& course) {
    const std::filesystem::path path = course.FilePath(kUnitTitlesFileName);
    const FileText file = ReadCourseText(path, course.FileSizeLimit());
    if (!file.Ok) {
        // A missing file has had its message from FilePath.
        if (course.Locate(kUnitTitlesFileName)) {
            Report(course.MessageBoxes(), ReadFailure(file, path));
        }
        return {};
    }
    return SplitLines(file.Text);
}

}  // namespace tessaline
