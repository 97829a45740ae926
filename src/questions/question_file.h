#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "course_data/screen_model.h"
#include "questions/question_record.h"
#include "shell/course_directory.h"
#include "shell/load_error.h"
#include "shell/text_wrap.h"

namespace tessaline {

// The twips per pixel of the question window's rectangle, in both directions.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr const char* kQuestionHeader = "@@QUES ";

// A question as AskQuestion loads it. Faults are what the body gets wrong (entries beyond
// the tenth, an unrecognised type code, a statement without its blanks): the player reads on
// and shows none of them; the course checker prints them. The result's Warnings are the
// messages the player shows while reading (a test-mode fill-in question's "OOPS").
struct LoadedQuestion {
    QuestionRecord Question;
    std::vector<LoadError> Faults;
};

// The n-th comma-separated field of the text (n from 1), blanks around it removed; empty
// when the text has fewer fields.
std::string GetField(std::string_view text, int n);

// Whether the line is the header of the question `name`: longer than 27 characters,
// "@@QUES " and then the name (a longer name that begins with it matches too).
bool IsQuestionHeader(std::string_view line, std::string_view name);

// A fill-in statement with each run of "_" that a character follows made as many "M" (a run
// at the very end is dropped); sets BlankLength to the length of the last run seen and
// BlankText to that many "M".
std::string MakeBlanks(std::string_view statement, QuestionRecord& question);

// The question `name` of a question file's decoded text, in the mode of its name. The
// two-step and fill-option blanks take the width of the wider option in the question window's
// font, which `window_font` measures. `path_text` is the file's path as messages show it. A
// question the file does not hold is an error that names the file; a number too large for
// its field is the reading failure "Overflow" followed by the path.
LoadResult<LoadedQuestion> ParseQuestion(std::string_view file_text, const std::string& path_text,
                                         std::string_view name, const TextMeasure& window_font);

// The question `name` of the question file base + ".txt" in the course directory. A missing
// file ends the program ("There's an error - the file ... was not found.", a fatal error); so
// does a base name that is no plain file name, which no course file may reach outside the
// course directory with. Neither this error nor the question's absence is in a file: their
// File is empty, and the checker puts them at the question call.
LoadResult<LoadedQuestion> LoadQuestion(const CourseDirectory& course, std::string_view base,
                                        std::string_view name, const TextMeasure& window_font);

// What the course checker reports for a screen's question call (Routine: the file's base
// name, Argument: the question's name), loaded as the player loads it: the error, the
// messages shown while reading and the faults of the body, in that order. Problems of the
// call itself (a missing file, a missing question) have an empty File and Line 0.
std::vector<LoadError> CheckQuestionCall(const CallSpec& call, const CourseDirectory& course,
                                         const TextMeasure& window_font);

}  // namespace tessaline
