/*
 * Finds course and record files by their Windows-1252 name without regard to case, and turns
 * missing or unreadable ones into messages. Locate does the lookup; PathOf and FilePath add an
 * answer for a missing file, ReadCourseFile reads what FilePath gives, and ReadMenuNames splits
 * one such text into lines. Depending on the DirectoryChanges given at construction, Locate either
 * checks its answers with the file system or trusts an index read once. That index is mutable, so
 * a lookup through a const object may rewrite it.
 */
#include "shell/course_directory.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// An empty name would join to the directory itself. The ".." test looks anywhere in the name, so
// "a..b.txt" is refused as well.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The callers pass the result of status(), which follows links: a link to a file counts, a link to
// a directory or to nothing does not.
bool IsFileEntry(const std::filesystem::file_status& status) {
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

// Nothing is read here, so a bad directory shows only at the first lookup. The dialogs are kept by
// reference and must outlive this object.
CourseDirectory::CourseDirectory(std::filesystem::path directory, Dialogs& dialogs,
                                 DirectoryChanges changes)
    : directory_(std::move(directory)), dialogs_(dialogs), changes_(changes) {}

std::optional<std::filesystem::path> CourseDirectory::Locate(std::string_view name) const {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    const std::string on_disk = Cp1252ToUtf8(name);
    std::error_code ec;
    const auto exact = directory_ / on_disk;
    if (changes_ == DirectoryChanges::Unseen) {
        // The flag, not an empty index, tells whether the directory was read, so an empty
        // directory is not read at every lookup.
        if (!indexed_) {
            ReadIndex();
        }
        return FromUnchangedIndex(UpperCase(name), exact);
    }
    if (IsFileEntry(std::filesystem::status(exact, ec))) {
        return exact;
    }
    const std::string upper = UpperCase(name);
    // An old index may still be tried first, because FromIndex checks its hits on disk. Only a
    // miss raises the question whether the index is out of date.
    if (indexed_) {
        if (auto found = FromIndex(upper)) {
            return found;
        }
        if (IndexIsCurrent()) {
            return std::nullopt;
        }
    }
    ReadIndex();
    return FromIndex(upper);
}

std::optional<std::filesystem::path> CourseDirectory::FromIndex(
    const std::string& upper_name) const {
    const auto entry = index_.find(upper_name);
    if (entry == index_.end()) {
        return std::nullopt;
    }
    std::error_code ec;
    // A file listed here may have been deleted since, so the next spelling gets its turn: with
    // "Unit.txt" gone, "unit.txt" is returned.
    for (const IndexEntry& file : entry->second) {
        if (IsFileEntry(std::filesystem::status(file.Path, ec))) {
            return file.Path;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> CourseDirectory::FromUnchangedIndex(
    const std::string& upper_name, const std::filesystem::path& exact) const {
    const auto entry = index_.find(upper_name);
    if (entry == index_.end()) {
        return std::nullopt;
    }
    const IndexEntry* first = nullptr;
    for (const IndexEntry& file : entry->second) {
        if (file.Directory) {
            continue;
        }
        // With "A.TXT" and "a.txt" listed, asking for "a.txt" gives that file, while "A.txt"
        // matches neither exactly and gives "A.TXT", the first in order.
        if (file.Path.native() == exact.native()) {
            return file.Path;
        }
        if (first == nullptr) {
            first = &file;
        }
    }
    return first != nullptr ? std::optional(first->Path) : std::nullopt;
}

bool CourseDirectory::IndexIsCurrent() const {
    // Some file systems keep modification times to two seconds only.
    constexpr std::chrono::seconds kTimeGranularity{3};
    std::error_code ec;
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(directory_, ec);
    return !ec && indexed_modified_ == modified && indexed_at_ - modified > kTimeGranularity;
}

void CourseDirectory::ReadIndex() const {
    index_.clear();
    std::error_code ec;
    // Taken before the entries, so that a change made while they are read shows as a later
    // time.
    indexed_at_ = std::filesystem::file_time_type::clock::now();
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(directory_, ec);
    // Without a value this equals no time, so IndexIsCurrent stays false and the next miss reads
    // the directory again.
    indexed_modified_ = ec ? std::nullopt : std::optional(modified);
    ec.clear();
    for (std::filesystem::directory_iterator it(directory_, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Only an index that stands for the directory needs to know its directories; the
        // entry's type comes with the name, so it costs a call only for a link.
        std::error_code type_ec;
        const bool directory =
            changes_ == DirectoryChanges::Unseen && it->is_directory(type_ec) && !type_ec;
        // The key goes through the same steps as the name in Locate: Windows-1252, then upper
        // case. UpperCase changes only A to Z, so names differing in the case of an accented
        // letter have different keys.
        index_[UpperCase(Utf8ToCp1252(it->path().filename().string()))].push_back(
            {it->path(), directory});
    }
    // Directory order is arbitrary; the smallest name keeps the choice repeatable.
    for (auto& [name, files] : index_) {
        std::sort(files.begin(), files.end(),
                  [](const IndexEntry& a, const IndexEntry& b) { return a.Path < b.Path; });
    }
    // Set even when reading failed, so an unseen directory that cannot be opened counts as one
    // without files.
    indexed_ = true;
}

std::string CourseDirectory::MissingPathText(std::string_view name) const {
    std::string directory = PathText(directory_);
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory + UpperCase(name);
}

namespace {

// Building a message and recognising it share these two pieces; a change of wording here keeps
// both in step.
constexpr std::string_view kMissingFileStart = "The file ";
constexpr std::string_view kMissingFileEnd = " is missing.";

}  // namespace

std::string CourseDirectory::MissingFileMessage(std::string_view name) const {
    return std::string(kMissingFileStart) + MissingPathText(name) + std::string(kMissingFileEnd);
}

std::optional<std::string> MissingFileOfMessage(std::string_view message) {
    // The two pieces may not overlap: "The file is missing." starts and ends as required, but its
    // 20 characters are fewer than the 21 of both together, and the length computed below would
    // wrap around.
    if (message.size() <= kMissingFileStart.size() + kMissingFileEnd.size() ||
        !message.starts_with(kMissingFileStart) || !message.ends_with(kMissingFileEnd)) {
        return std::nullopt;
    }
    return std::string(
        message.substr(kMissingFileStart.size(),
                       message.size() - kMissingFileStart.size() - kMissingFileEnd.size()));
}

std::filesystem::path CourseDirectory::PathOf(std::string_view name) const {
    if (auto found = Locate(name)) {
        return *found;
    }
    // Locate gives nothing both for a missing file and for a refused name; only the first may be
    // joined to the directory.
    if (!IsPlainFileName(name)) {
        return {};
    }
    return directory_ / Cp1252ToUtf8(name);
}

std::filesystem::path CourseDirectory::FilePath(std::string_view name) const {
    if (auto found = Locate(name)) {
        return *found;
    }
    const std::string upper = UpperCase(name);
    // The length test comes first because the subtraction would wrap for a name such as "A". No
    // dot is asked for, so any name ending in these letters is passed over silently.
    if (upper.size() < 3 || upper.substr(upper.size() - 3) != "GIF") {
        dialogs_.ShowMessage(MissingFileMessage(name), kMissingFileCaption,
                             MessageIcon::Information);
    }
    // Looks again rather than joining the name, so a file added while the message was open is
    // found.
    return PathOf(name);
}

std::string PathText(const std::filesystem::path& path) {
    return Utf8ToCp1252(path.string());
}

std::optional<std::string> ReadCourseFile(const CourseDirectory& course, std::string_view name) {
    const std::filesystem::path path = course.FilePath(name);
    FileText file = ReadCourseText(path, course.FileSizeLimit());
    if (!file.Ok) {
        // A missing file has had its message from FilePath.
        if (course.Locate(name)) {
            // The file is there but its reading failed, which FilePath could not know; this is its
            // first message.
            Report(course.MessageBoxes(), ReadFailure(file, path));
        }
        return std::nullopt;
    }
    return std::move(file.Text);
}

std::vector<std::string> ReadMenuNames(const CourseDirectory& course) {
    const std::optional<std::string> text = ReadCourseFile(course, kUnitTitlesFileName);
    return text ? SplitLines(*text) : std::vector<std::string>{};
}

}  // namespace tessaline
