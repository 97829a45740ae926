#pragma once

#include <optional>

#include "course_data/screen_model.h"
#include "questions/question_record.h"
#include "shell/course_directory.h"
#include "shell/text_wrap.h"

namespace tessaline {

// The question the call names (Routine: the file's base name, Argument: the question), read
// from the course with its blanks measured in the question window's font, and every message
// of the reading shown. A missing file ends the program; a question the file does not hold
// has been said and gives nothing.
std::optional<QuestionRecord> LoadCalledQuestion(const CourseDirectory& course,
                                                 const CallSpec& call,
                                                 const TextMeasure& question_font);

}  // namespace tessaline
