#pragma once

#include <string>
#include <string_view>

#include "shell/course_directory.h"

namespace tessaline {

// The names of a unit's files, built from the course's file stub (the "File Stub" setting)
// and the unit number. They are looked up with CourseDirectory::FilePath.

// The path with its last four characters (the extension and its dot) replaced.
std::string ReplaceLastFour(std::string_view path, std::string_view ending);

std::string ControlFileName(std::string_view stub, int unit);
// The text, review and picture names follow the control file or the ISAVE name they belong to.
std::string TextFileName(std::string_view control_file);
std::string ReviewFileName(std::string_view control_file);
std::string ScreenPictureName(std::string_view isave_name);
std::string AimsFileName(std::string_view stub);
std::string SummaryFileName(std::string_view stub);
std::string FootnoteFileName(std::string_view stub, int unit);
std::string HelpFileName(std::string_view stub);
std::string TopicListFileName(std::string_view stub);
std::string UnitListFileName(std::string_view stub);
std::string TaskFileName(std::string_view stub, int unit);

// The aims or the summary of one unit.
struct UnitNotes {
    std::string Heading;
    std::string Body;

    bool operator==(const UnitNotes&) const = default;
};

enum class NotesFile { Aims, Summary };

std::string NotesFileName(std::string_view stub, NotesFile file);

// The notes of the unit from the text of its notes file: section `unit` (section_file.h), the
// heading, then a line beginning "|", then the body up to another such line. An empty line of
// the heading adds one line break in the aims but two in the summary. A unit beyond the
// file's sections gets empty notes.
UnitNotes ParseUnitNotes(std::string_view text, NotesFile file, int unit);

// Reads the notes of the unit from stub + "_aim.txt" or stub + "_sum.txt". A missing file
// is reported by FilePath, an unreadable one through the directory's dialogs; either gives
// empty notes.
UnitNotes ReadUnitNotes(const CourseDirectory& course, std::string_view stub, NotesFile file,
                        int unit);

}  // namespace tessaline
