/*
 * Builds the names of a course's files and reads a unit's aims or summary notes. Names come about
 * in two ways: a tail is added to the file stub, or the last four characters of an existing name
 * give way to another ending. For notes, ReadUnitNotes names and reads the file, and
 * ParseUnitNotes cuts out the unit's section. One LineReader then carries the position from the
 * heading on to the body, so the two parts must be read in that order.
 */
#include "course_data/unit_files.h"

#include "course_data/section_file.h"
#include "shell/helpers.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

std::string Joined(std::string_view stub, std::string_view tail) {
    std::string name(stub);
    name += tail;
    return name;
}

// Appends lines to text until one begins with "|" or the section ends; returns the line that
// ended the part, empty at the end of the section.
std::string_view ReadNotesPart(LineReader& lines, std::string& text, int empty_line_breaks) {
    // The "|" line is consumed but not added to the text, so the next call starts on the line
    // after it.
    while (!lines.AtEnd()) {
        std::string_view line = lines.Next();
        if (StartsWith(line, "|")) {
            return line;
        }
        AppendBlockLine(text, line, empty_line_breaks);
    }
    return {};
}

}  // namespace

std::string ReplaceLastFour(std::string_view path, std::string_view ending) {
    // "abc.ctl" has 7 characters, keeps 3 and becomes "abc.txt" with the ending ".txt". The size
    // check keeps the unsigned subtraction from wrapping; a path shorter than four characters
    // gives the ending alone.
    std::string result(path.substr(0, path.size() < 4 ? 0 : path.size() - 4));
    result += ending;
    return result;
}

std::string ControlFileName(std::string_view stub, int unit) {
    return Joined(stub, UnitCode(unit) + ".ctl");
}

std::string TextFileName(std::string_view control_file) {
    return ReplaceLastFour(control_file, ".txt");
}

std::string ReviewFileName(std::string_view control_file) {
    return ReplaceLastFour(control_file, ".REV");
}

std::string ScreenPictureName(std::string_view isave_name) {
    return ReplaceLastFour(isave_name, ".GIF");
}

std::string AimsFileName(std::string_view stub) {
    return Joined(stub, "_aim.txt");
}

std::string SummaryFileName(std::string_view stub) {
    return Joined(stub, "_sum.txt");
}

std::string FootnoteFileName(std::string_view stub, int unit) {
    return Joined(stub, UnitCode(unit) + "ft.txt");
}

std::string HelpFileName(std::string_view stub) {
    return Joined(stub, "help.txt");
}

std::string TopicListFileName(std::string_view stub) {
    return Joined(stub, "_topic.txt");
}

std::string UnitListFileName(std::string_view stub) {
    return Joined(stub, "_unit.txt");
}

std::string TaskFileName(std::string_view stub, int unit) {
    return Joined(stub, UnitCode(unit) + "task.txt");
}

std::string NotesFileName(std::string_view stub, NotesFile file) {
    return file == NotesFile::Aims ? AimsFileName(stub) : SummaryFileName(stub);
}

UnitNotes ParseUnitNotes(std::string_view text, NotesFile file, int unit) {
    LineReader lines(SectionText(text, unit));
    UnitNotes notes;
    const int heading_empty_line_breaks = file == NotesFile::Aims ? 1 : 2;
    // An empty return means the section ended within the heading, and the body then stays empty.
    if (StartsWith(ReadNotesPart(lines, notes.Heading, heading_empty_line_breaks), "|")) {
        ReadNotesPart(lines, notes.Body, 1);
    }
    return notes;
}

UnitNotes ReadUnitNotes(const CourseDirectory& course, std::string_view stub, NotesFile file,
                        int unit) {
    const std::optional<std::string> text = ReadCourseFile(course, NotesFileName(stub, file));
    return text ? ParseUnitNotes(*text, file, unit) : UnitNotes{};
}

}  // namespace tessaline
