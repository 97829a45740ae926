#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

// The glossary sits in the course directory under this name; it is looked up without the
// missing-file message, and a missing glossary is reported with kGlossaryNotFound instead.
inline constexpr const char* kGlossaryFileName = "Glossary.Txt";
inline constexpr const char* kGlossaryNotFound = "Glossary File not found.";

// A term line is longer than two characters and begins "@@"; the term is the rest.
bool IsGlossaryTermLine(std::string_view line);

// The terms of a glossary text, in file order.
std::vector<std::string> ReadGlossaryTerms(std::string_view text);

// The definition of a term (compared exactly): the lines after its term line up to the next
// line beginning "@@", joined with single blanks. While the collected definition is still
// empty every step reads one line more, so empty lines at the start of a definition swallow
// the line after them. A term that is not in the text has the empty definition.
std::string GetDefinition(std::string_view text, std::string_view term);

// The terms of the course's glossary; a missing file gives "Glossary File not found.". The
// glossary window closes again after showing an error.
LoadResult<std::vector<std::string>> FillGlossaryList(const CourseDirectory& course);

// The definition from the course's glossary; empty when the file has gone or cannot be read.
std::string ReadDefinition(const CourseDirectory& course, std::string_view term);

}  // namespace tessaline
