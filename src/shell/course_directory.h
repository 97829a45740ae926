#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/dialogs.h"
#include "shell/text_lines.h"

namespace tessaline {

inline constexpr const char* kMissingFileCaption = "Missing File";

// Whether a directory's files may change while it is looked up in: the player's may (an author
// edits the course while it plays), so every lookup asks the file system; a course that is
// checked is taken as it is when it is first looked up in, so its lookups are answered from
// the list of its files read then.
enum class DirectoryChanges { Seen, Unseen };

// A directory of course or record files, looked up by name without regard to case.
class CourseDirectory {
  public:
    CourseDirectory(std::filesystem::path directory, Dialogs& dialogs,
                    DirectoryChanges changes = DirectoryChanges::Seen);

    const std::filesystem::path& Directory() const { return directory_; }
    Dialogs& MessageBoxes() const { return dialogs_; }

    // The largest file its readers read ("Maximum File Size" of the settings).
    std::uint64_t FileSizeLimit() const { return file_size_limit_; }
    void SetFileSizeLimit(std::uint64_t bytes) { file_size_limit_ = bytes; }

    // The file of that name as it is on disk; an exact-case match wins over other matches.
    // Any entry but a directory counts, so that a FIFO or a device in a course file's place
    // is reported as unreadable by its reader rather than as missing.
    // A name with "/", "\" or ".." is one no course file may use and is never found, so no
    // course file can reach outside the directory.
    std::optional<std::filesystem::path> Locate(std::string_view name) const;

    // The file of that name as it is on disk, or where it would be (the directory and the
    // name as given) when it is missing; the empty path for a name that is not a plain file
    // name. Nothing is reported.
    std::filesystem::path PathOf(std::string_view name) const;

    // Locate, reporting a missing file ("The file ... is missing.", caption "Missing File")
    // unless its name ends in GIF. Returns the path even when the file is missing; the caller
    // then fails or carries on on its own terms. A name that is not a plain file name gives
    // the empty path, which no reader can open.
    std::filesystem::path FilePath(std::string_view name) const;

    // The path that a missing file's message shows: the directory as it is, "/" and the
    // name in upper case.
    std::string MissingPathText(std::string_view name) const;
    // "The file ... is missing.": what FilePath reports for a missing file of that name.
    std::string MissingFileMessage(std::string_view name) const;

  private:
    // The first file of the index whose name matches (a directory is no file).
    std::optional<std::filesystem::path> FromIndex(const std::string& upper_name) const;
    // The file of the index whose name matches as Locate chooses it, without asking the file
    // system: the exact-case match, or else the first.
    std::optional<std::filesystem::path> FromUnchangedIndex(
        const std::string& upper_name, const std::filesystem::path& exact) const;
    void ReadIndex() const;
    // Whether the index holds every file the directory holds now: its modification time is
    // the one it had when the index was read, and it was then old enough that no change made
    // since could have left it as it was.
    bool IndexIsCurrent() const;

    // An entry of the directory, and whether it was a directory when the index was read.
    struct IndexEntry {
        std::filesystem::path Path;
        bool Directory = false;
    };

    std::filesystem::path directory_;
    Dialogs& dialogs_;
    DirectoryChanges changes_;
    // The directory's file names in upper case, each with its files as on disk, smallest
    // first: read at the first name that is not found in its exact case, and read again
    // when it holds no file of a name and the directory may have changed since, so files
    // added since are found and a course's missing names do not read it again and again.
    // A directory whose changes are unseen reads it at its first lookup, once.
    mutable std::unordered_map<std::string, std::vector<IndexEntry>> index_;
    mutable bool indexed_ = false;
    // The directory's modification time when the index was read, and when that was.
    mutable std::optional<std::filesystem::file_time_type> indexed_modified_;
    mutable std::filesystem::file_time_type indexed_at_;
    std::uint64_t file_size_limit_ = kDefaultFileSizeLimit;
};

// A path as the core holds text (Windows-1252), for messages.
std::string PathText(const std::filesystem::path& path);

// The text of the course file of that name, located with FilePath, which has reported it when
// it is missing; a file that cannot be read is reported through the directory's dialogs.
// Either gives nothing.
std::optional<std::string> ReadCourseFile(const CourseDirectory& course, std::string_view name);

// The path a missing-file message ("The file ... is missing.") names; none for any other
// message. The tools turn such messages back into problems of that file.
std::optional<std::string> MissingFileOfMessage(std::string_view message);

inline constexpr const char* kUnitTitlesFileName = "menuname.txt";

// Line k (from 0) of "menuname.txt" is the title of unit k + 1. A missing or unreadable file
// is reported by ReadCourseFile and gives an empty list.
std::vector<std::string> ReadMenuNames(const CourseDirectory& course);

}  // namespace tessaline
