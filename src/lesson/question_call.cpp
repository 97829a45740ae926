/*
 * Turns a question call into a loaded question record, showing what the reading had to say on the
 * way.
 */
#include "lesson/question_call.h"

#include <utility>

#include "questions/question_file.h"
#include "shell/load_error.h"

namespace tessaline {

std::optional<QuestionRecord> LoadCalledQuestion(const CourseDirectory& course,
                                                 const CallSpec& call,
                                                 const TextMeasure& question_font) {
    LoadResult<LoadedQuestion> loaded =
        LoadQuestion(course, call.Routine, call.Argument, question_font);
    // Reported before the check, so that messages of a reading that succeeded are shown too.
    Report(course.MessageBoxes(), loaded);
    if (!loaded.Ok()) {
        return std::nullopt;
    }
    return std::move(loaded.Value.Question);
}

}  // namespace tessaline
