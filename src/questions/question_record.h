#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline {

// Test questions are named with a lower-case "t" (such as "010203t"); any other name is a
// lesson question. The mode decides how a question file's sections are read and judged.
enum class QuestionMode { Lesson, Test };

QuestionMode QuestionModeOf(std::string_view name);
// "Lesson" or "Test".
const char* QuestionModeName(QuestionMode mode);

// What a question's type code makes of it once it is loaded ("T/F" and "Y/N" are single
// choice).
enum class QuestionType {
    SingleChoice,    // "SXY"
    FillOption,      // "XYF": single choice, the choice written into the statement's blank
    MultipleChoice,  // "MXY"
    FillIn,          // "FIB": the learner types into the statement's blank
    TwoStep,         // "DTF": two blanks, each filled with one of two options
    Unrecognised,    // any other code: the file holds no body the player can read
};

QuestionType QuestionTypeOf(std::string_view type_code);

// Arrays are numbered from 1, as the question files count options and answers; entry 0
// exists (a two-step question's wrong-combination counter can write to it) and is unused.
inline constexpr int kMaxOptions = 10;
inline constexpr int kMaxAnswers = 10;
inline constexpr int kWrongCombinations = 4;

template <typename T>
using OptionArray = std::array<T, kMaxOptions + 1>;

// One question as the reader leaves it: the current question of the caller. Positions are
// twips (15 per pixel).
struct QuestionRecord {
    QuestionMode Mode = QuestionMode::Lesson;
    std::string Type;  // "SXY", "MXY", "FIB", "DTF", "XYF", or the unrecognised code read
    std::string Kind;  // "R": a review question; anything else: a discovery question
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::string Statement;
    std::string Prompt;
    std::string SecondPrompt;
    std::int16_t OptionCount = 0;
    OptionArray<std::string> Options;
    OptionArray<bool> Literal{};
    OptionArray<std::int16_t> Correct{};
    std::string Hint;
    std::string CorrectFeedback;
    std::string IncorrectFeedback;
    std::string CancelFeedback;
    OptionArray<std::string> OptionFeedback;
    std::string PartialFeedback;
    std::string NoneCorrectFeedback;
    std::array<OptionArray<std::string>, 5> AnswerSets;  // sets 1 .. 4; set 0 is unused
    std::string Set3Feedback;
    std::string Set4Feedback;
    std::string SecondWrongFeedback;
    std::int16_t BlankLength = 0;
    std::string BlankText;
    std::int16_t Score = 0;
    std::array<std::int16_t, kWrongCombinations + 1> ComboScore{};
    std::int16_t ItemScore = 0;
    std::int16_t Set2Score = 0;

    // Whether the statement has the place the window puts its blank boxes or typing box at;
    // a question without it is shown without the boxes.
    bool BlankPlaced = false;
    // The file line (from 1) of the question's header.
    int Line = 0;
};

QuestionType QuestionTypeOf(const QuestionRecord& question);

// Empty stays empty; otherwise the first character upper-cased and the rest unchanged.
std::string Capitalise(std::string_view text);

// The number of options the window has boxes for: the option count, at most kMaxOptions.
inline int ShownOptionCount(const QuestionRecord& question) {
    return question.OptionCount < kMaxOptions ? question.OptionCount : kMaxOptions;
}

// Option i as the option list shows it: as written when it is literal, else capitalised.
std::string OptionText(const QuestionRecord& question, int option);

}  // namespace tessaline
