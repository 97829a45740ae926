/*
 * Finds terms and definitions in a course's glossary text. The parsers work on text alone;
 * FillGlossaryList and ReadDefinition locate and read the file anew at each call, so nothing is
 * kept between calls. A failure while filling the list is returned as an error, whereas a failed
 * look-up gives an empty definition.
 */
#include "course_data/glossary.h"

#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {

bool IsGlossaryTermLine(std::string_view line) {
    return line.size() > 2 && StartsWith(line, "@@");
}

std::vector<std::string> ReadGlossaryTerms(std::string_view text) {
    std::vector<std::string> terms;
    for (const std::string& line : SplitLines(text)) {
        if (IsGlossaryTermLine(line)) {
            terms.push_back(line.substr(2));
        }
    }
    return terms;
}

std::string GetDefinition(std::string_view text, std::string_view term) {
    LineReader lines(text);
    bool found = false;
    std::string definition;
    while (!lines.AtEnd()) {
        std::string_view line = lines.Next();
        if (IsGlossaryTermLine(line)) {
            // The next term's line clears the flag, so the rest of the text is read without being
            // added.
            found = std::string_view(line).substr(2) == term;
        }
        if (!found) {
            continue;
        }
        // For the lines "@@A", "", "x", "y" the first step takes the empty line, the second reads
        // "x" and then "y", and the definition is "y".
        if (definition.empty()) {
            // A term on the file's last line, or an empty line there, ends the definition
            // at the end of the file.
            if (lines.AtEnd()) {
                break;
            }
            line = lines.Next();
        }
        // The line may have been read just above, past the term test. A bare "@@" is no term line,
        // yet it also ends the definition.
        if (StartsWith(line, "@@")) {
            break;
        }
        if (definition.empty()) {
            definition = line;
        } else {
            definition += ' ';
            definition += line;
        }
    }
    return definition;
}

LoadResult<std::vector<std::string>> FillGlossaryList(const CourseDirectory& course) {
    LoadResult<std::vector<std::string>> result;
    const auto path = course.Locate(kGlossaryFileName);
    if (!path) {
        result.Error = LoadError{kGlossaryNotFound, kApplicationTitle, false, kGlossaryFileName, 0};
        return result;
    }
    const FileText file = ReadCourseText(*path, course.FileSizeLimit());
    if (!file.Ok) {
        result.Error = ReadFailure(file, *path);
        return result;
    }
    result.Value = ReadGlossaryTerms(file.Text);
    return result;
}

std::string ReadDefinition(const CourseDirectory& course, std::string_view term) {
    const auto path = course.Locate(kGlossaryFileName);
    if (!path) {
        return {};
    }
    const FileText file = ReadCourseText(*path, course.FileSizeLimit());
    return file.Ok ? GetDefinition(file.Text, term) : std::string();
}

}  // namespace tessaline
