/*
 * Turns the text codes of question files into enums and prepares option text for display. The
 * lookups keep no state, and text they don't recognise gets a fallback value, not an error.
 */
#include "questions/question_record.h"

#include "shell/helpers.h"

namespace tessaline {

QuestionMode QuestionModeOf(std::string_view name) {
    // One lower-case "t" anywhere in the name is enough, not only at its end; "010203T" is a
    // lesson.
    return name.find('t') == std::string_view::npos ? QuestionMode::Lesson : QuestionMode::Test;
}

const char* QuestionModeName(QuestionMode mode) {
    return mode == QuestionMode::Test ? "Test" : "Lesson";
}

QuestionType QuestionTypeOf(std::string_view type_code) {
    if (type_code == "SXY") {
        return QuestionType::SingleChoice;
    }
    if (type_code == "XYF") {
        return QuestionType::FillOption;
    }
    if (type_code == "MXY") {
        return QuestionType::MultipleChoice;
    }
    if (type_code == "FIB") {
        return QuestionType::FillIn;
    }
    if (type_code == "DTF") {
        return QuestionType::TwoStep;
    }
    // The comparisons are exact, so "sxy" or a code with a trailing space ends here too.
    return QuestionType::Unrecognised;
}

QuestionType QuestionTypeOf(const QuestionRecord& question) {
    return QuestionTypeOf(question.Type);
}

std::string Capitalise(std::string_view text) {
    std::string result(text);
    if (!result.empty()) {
        result.front() = UpperChar(result.front());
    }
    return result;
}

std::string OptionText(const QuestionRecord& question, int option) {
    // The bounds are the array's, not OptionCount's: option 0 gives an empty string although entry
    // 0 exists.
    if (option < 1 || option > kMaxOptions) {
        return {};
    }
    const auto i = static_cast<std::size_t>(option);
    return question.Literal[i] ? question.Options[i] : Capitalise(question.Options[i]);
}

}  // namespace tessaline
