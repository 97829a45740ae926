/*
 * Checks that the questions of a built course load without errors and that their texts fit the
 * windows laid out for them. CheckQuestionCalls covers the questions a lesson screen calls and
 * CheckTestQuestions those of the unit tests; both go through CheckQuestion, which loads a
 * question and, if that succeeds, measures it with a Fit object. Nothing stops at the first
 * finding: problems are added as readable lines to the caller's list, and an unchanged list means
 * that nothing was found.
 */
#include "question_check.h"

#include <set>
#include <string_view>
#include <utility>

#include "course_data/course_files.h"
#include "questions/question_file.h"
#include "questions/test_info.h"
#include "questions/test_selection.h"
#include "shell/helpers.h"

namespace tessaline::sample {

namespace {

// The number of text lines the prompt panel has room for, at any question type.
constexpr int kPromptLines = 2;
// Option boxes closer than this to each other or to the statement crowd their option buttons,
// which are 20 pixels high.
constexpr int kLeastOptionGap = 4;

std::string Rectangle(const PixelRect& rect) {
    return "(" + std::to_string(rect.Left) + ", " + std::to_string(rect.Top) + ", " +
           std::to_string(rect.Width) + " x " + std::to_string(rect.Height) + ")";
}

// The first row below the rectangle: top 10 and height 20 give 30. Comparing it with a height by >
// therefore lets a text fill its panel exactly.
int Bottom(const PixelRect& rect) {
    return rect.Top + rect.Height;
}

// Checks the question window as the player lays it out.
class Fit {
  public:
    // The layout is computed once here and the checks read it. Question and font are kept as
    // references, so both must outlive the object.
    Fit(const QuestionRecord& question, const QuestionFont& font)
        : question_(question), font_(font), layout_(LayOutQuestion(question, font)) {}

    // Hands its list over by moving it, so call it once for each object.
    std::vector<std::string> Problems() {
        const PixelRect& window = layout_.Window;
        if (window.Left < 0 || window.Top < 0 ||
            window.Left + window.Width > kQuestionScreenWidth ||
            window.Top + window.Height > kQuestionScreenHeight) {
            Problem("the window " + Rectangle(window) + " is not inside the lesson window");
        }
        CheckPrompt();
        const QuestionType type = QuestionTypeOf(question_);
        if (type == QuestionType::FillIn) {
            // The statement's position counts from the top of the option panel, so its bottom can
            // be compared with the panel's height directly. A fill-in question has no option boxes
            // to check.
            if (Bottom(layout_.Text1) > layout_.OptionPanel.Height) {
                Problem("the statement needs " + std::to_string(Bottom(layout_.Text1)) +
                        " pixels, the option panel has " +
                        std::to_string(layout_.OptionPanel.Height));
            }
        } else if (type != QuestionType::Unrecognised && question_.OptionCount > 0) {
            // Needs at least one option, because the check reads box and button number 1.
            CheckOptions();
        }
        CheckFeedback();
        return std::move(problems_);
    }

  private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    int Lines(std::string_view text, int width) const {
        return LineCount(text, width, font_.Measure);
    }

    // The prompt panel holds two lines at most; a two-step question shows two prompts in it.
    void CheckPrompt() {
        int lines = Lines(question_.Prompt, layout_.Text2.Width);
        if (QuestionTypeOf(question_) == QuestionType::TwoStep) {
            // The longer prompt decides, not the sum: prompts of one and three lines count as
            // three.
            lines = std::max(lines, Lines(question_.SecondPrompt, layout_.Text2.Width));
        }
        if (lines > kPromptLines) {
            Problem("the prompt needs " + std::to_string(lines) + " lines, its panel holds " +
                    std::to_string(kPromptLines));
        }
    }

    void CheckOptions() {
        const int count = question_.OptionCount;
        const int statement = Bottom(layout_.Text1);
        int option_height = 0;
        for (int i = 1; i <= count; ++i) {
            // Boxes are numbered from 1, like the options; element 0 is left out.
            option_height += layout_.OptionBoxes[static_cast<std::size_t>(i)].Height;
        }
        // The gap between statement and first box tells whether the options are crowded.
        const int first_gap = layout_.OptionBoxes[1].Top - statement;
        if (first_gap < kLeastOptionGap) {
            // The height named in the message allows one least gap above each option and one below
            // the last. A statement ending at 40 with four options of 20 pixels needs 40 + 80 + 5
            // * 4 = 140.
            Problem("the statement and " + std::to_string(option_height / font_.LineHeight) +
                    " lines of options need " +
                    std::to_string(statement + option_height + (count + 1) * kLeastOptionGap) +
                    " pixels, the option panel has " + std::to_string(layout_.OptionPanel.Height));
        }
        // The buttons stand to the left of their boxes, so boxes that are too wide push them past
        // the panel's left edge, to a negative position.
        if (layout_.OptionButtons[1].Left < 0) {
            Problem("the option boxes are " + std::to_string(layout_.OptionBoxes[1].Width) +
                    " pixels wide, which leaves their option buttons no room");
        }
    }

    // Every feedback text fits the feedback area; a hint fits it under the hint's title.
    void CheckFeedback() {
        const auto check = [&](const std::string& what, const std::string& text, bool hint) {
            // The area depends on the hint flag, since a title takes part of the room above a
            // hint.
            const PixelRect area = LayOutFeedbackArea(layout_, hint).Text3;
            const int lines = Lines(text, area.Width);
            // With lines of 16 pixels, four lines need 64. An area of 60 is then reported as
            // holding 60 / 16 = 3 lines.
            if (lines * font_.LineHeight > area.Height) {
                Problem("the " + what + " \"" + text.substr(0, 40) + "\" needs " +
                        std::to_string(lines) + " lines, the feedback area holds " +
                        std::to_string(area.Height / font_.LineHeight));
            }
        };
        check("hint", question_.Hint, true);
        // The first entry spells out the pair's type, from which the list's element type is
        // deduced; the others can then use plain braces. The texts are held by reference, not
        // copied.
        for (const auto& [what, text] :
             {std::pair<const char*, const std::string&>{"correct feedback",
                                                         question_.CorrectFeedback},
              {"incorrect feedback", question_.IncorrectFeedback},
              {"cancel feedback", question_.CancelFeedback},
              {"partial feedback", question_.PartialFeedback},
              {"none-correct feedback", question_.NoneCorrectFeedback},
              {"set 3 feedback", question_.Set3Feedback},
              {"set 4 feedback", question_.Set4Feedback},
              {"second-wrong feedback", question_.SecondWrongFeedback}}) {
            check(what, text, false);
        }
        // Goes through every option number up to the maximum, whatever the question's own count,
        // so a text for an option that isn't offered is measured too.
        for (int i = 1; i <= kMaxOptions; ++i) {
            check("feedback" + NumberText(i), question_.OptionFeedback[static_cast<std::size_t>(i)],
                  false);
        }
    }

    const QuestionRecord& question_;
    const QuestionFont& font_;
    const QuestionLayout layout_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> QuestionLayoutProblems(const QuestionRecord& question,
                                                const QuestionFont& font) {
    // The Fit object lives just for this expression, so its references stay valid, and the list is
    // moved out before it ends.
    return Fit(question, font).Problems();
}

namespace {

// The question loads through the player's reader with no error, message or fault, and its
// window lays out with room for what it shows.
void CheckQuestion(const CourseDirectory& course, const CallSpec& call, const QuestionFont& font,
                   const std::string& where, std::vector<std::string>& problems) {
    // Load errors end the check. The code after this reads the loaded question without testing for
    // success, so the early return must stay in front of it.
    const std::vector<LoadError> loaded = CheckQuestionCall(call, course, font.Measure);
    for (const LoadError& error : loaded) {
        problems.push_back(where + ": " + error.Message);
    }
    if (!loaded.empty()) {
        return;
    }
    const LoadResult<LoadedQuestion> question =
        LoadQuestion(course, call.Routine, call.Argument, font.Measure);
    for (const std::string& problem : QuestionLayoutProblems(question.Value.Question, font)) {
        problems.push_back(where + ": " + problem);
    }
}

}  // namespace

void CheckQuestionCalls(const CourseDirectory& course, const ScreenModel& model,
                        const QuestionFont& font, const std::string& where,
                        std::vector<std::string>& problems) {
    for (const CallSpec& call : model.Calls) {
        const std::string call_where =
            where + ", question " + call.Argument + " of " + call.Routine + ".txt";
        // A wrong name doesn't end the check; the question is still loaded and measured, and may
        // add further problems.
        if (QuestionModeOf(call.Argument) != QuestionMode::Lesson) {
            problems.push_back(call_where + ": the name makes it a test question");
        }
        CheckQuestion(course, call, font, call_where, problems);
    }
}

void CheckTestQuestions(const CourseDirectory& course, int units, const QuestionFont& font,
                        std::vector<std::string>& problems) {
    const LoadResult<TestInfo> info = ReadTestInfo(course);
    if (!info.Ok()) {
        // The fallback supplies the word "missing" when the result failed without giving an error
        // of its own.
        problems.push_back(std::string(kTestInformationFileName) + ": " +
                           info.Error.value_or(LoadError{"missing", "", false, "", 0}).Message);
        return;
    }
    // A wrong number of units is reported, and the loop below goes on with the units the file
    // describes.
    if (static_cast<int>(info.Value.Units.size()) != units) {
        problems.push_back(std::string(kTestInformationFileName) + " describes " +
                           std::to_string(info.Value.Units.size()) + " units, the course has " +
                           std::to_string(units));
    }
    // Collected over all units, so a type needs to occur in one unit's test and not in each.
    std::set<std::string> types;
    for (std::size_t u = 1; u <= info.Value.Units.size(); ++u) {
        // Units and topics are counted from 1, as in the messages, while the lists start at 0.
        const std::vector<TestTopic>& topics = info.Value.Units[u - 1];
        const int unit = static_cast<int>(u);
        if (topics.size() < 2) {
            problems.push_back("unit " + std::to_string(unit) + " has fewer than two test topics");
        }
        for (std::size_t t = 1; t <= topics.size(); ++t) {
            if (topics[t - 1].Available < 1) {
                problems.push_back("topic " + std::to_string(t) + " of unit " +
                                   std::to_string(unit) + " has no test question");
            }
        }
        // Questions that SelectUnitTest returns are the ones loaded and measured, and their types
        // are the ones counted.
        for (const TestQuestion& question : SelectUnitTest(info.Value, unit)) {
            const CallSpec call{"tques" + UnitCode(unit), question.Name};
            const std::string where =
                "test question " + question.Name + " of " + call.Routine + ".txt";
            CheckQuestion(course, call, font, where, problems);
            // CheckQuestion gives back no question, so it is loaded again for its type. A failure
            // needs no message here because CheckQuestion has already reported it.
            const LoadResult<LoadedQuestion> loaded =
                LoadQuestion(course, call.Routine, call.Argument, font.Measure);
            if (loaded.Ok()) {
                types.insert(loaded.Value.Question.Type);
                if (QuestionTypeOf(loaded.Value.Question) == QuestionType::FillIn) {
                    problems.push_back(where + ": a fill-in question scores nothing in a test");
                }
            }
        }
    }
    // True/false and yes/no questions are single choice once loaded.
    for (const char* type : {"SXY", "MXY", "DTF", "XYF"}) {
        // Codes are compared as they stand in the loaded question, and each one not found adds its
        // own problem.
        if (!types.contains(type)) {
            problems.push_back(std::string("no test question is of the type ") + type);
        }
    }
}

}  // namespace tessaline::sample
