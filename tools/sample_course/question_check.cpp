#include "question_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "questions/question_file.h"
#include "shell/helpers.h"

namespace tessaline::sample {

namespace {

constexpr int kLessonWidth = 640;
constexpr int kLessonHeight = 480;
// The button box holds three rows of 320-twip buttons at 140, 550 and 960 twips from its top,
// with the first row's margin below the last; the feedback panel holds its one button with
// the same margins. Each sits a fixed distance above the window's bottom edge.
constexpr int kButtonBoxHeight = (960 + 320 + 140) / kTwipsPerPixel;
constexpr int kButtonBoxBelow = 28;
constexpr int kFeedbackPanelHeight = (140 + 320 + 140) / kTwipsPerPixel;
constexpr int kFeedbackPanelBelow = 30;
constexpr int kPromptLines = 2;
constexpr int kOnePromptLinePanel = 30;
constexpr int kTwoPromptLinesPanel = 50;
constexpr int kStatementTop = 10;
// The option buttons stand 25 pixels left of their boxes and are 20 pixels high, so boxes
// closer than this would crowd them.
constexpr int kOptionButtonOffset = 25;
constexpr int kLeastOptionGap = 4;
constexpr int kNarrowestOptionBox = 40;

class Layout {
  public:
    Layout(const QuestionRecord& question, const QuestionWindowText& font)
        : question_(question), font_(font) {}

    std::vector<std::string> Problems() {
        width_ = question_.Width / kTwipsPerPixel;
        height_ = question_.Height / kTwipsPerPixel;
        CheckRectangle();
        const int prompt_panel = PromptPanelHeight();
        option_panel_height_ = height_ - kButtonBoxHeight - kButtonBoxBelow - prompt_panel - 2;
        statement_bottom_ =
            kStatementTop + Lines(question_.Statement, width_ - 40) * font_.LineHeight;
        const QuestionType type = QuestionTypeOf(question_);
        if (type == QuestionType::FillIn) {
            if (statement_bottom_ > option_panel_height_) {
                Problem("the statement needs " + std::to_string(statement_bottom_) +
                        " pixels, the option panel has " + std::to_string(option_panel_height_));
            }
        } else if (type != QuestionType::Unrecognised) {
            CheckOptions();
        }
        CheckFeedback();
        return std::move(problems_);
    }

  private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    int Lines(std::string_view text, int width) const {
        return static_cast<int>(WrapText(text, width, font_.Measure).size());
    }

    void CheckRectangle() {
        const int left = question_.Left / kTwipsPerPixel;
        const int top = question_.Top / kTwipsPerPixel;
        if (left < 0 || top < 0 || left + width_ > kLessonWidth || top + height_ > kLessonHeight) {
            Problem("the window (" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                    std::to_string(width_) + " x " + std::to_string(height_) +
                    ") is not inside the lesson window");
        }
    }

    // A prompt of two lines gets the taller panel; the panel holds no more than two.
    int PromptPanelHeight() {
        const int text_width = width_ - 12 - 14;
        int lines = Lines(question_.Prompt, text_width);
        if (QuestionTypeOf(question_) == QuestionType::TwoStep) {
            lines = std::max(lines, Lines(question_.SecondPrompt, text_width));
        }
        if (lines > kPromptLines) {
            Problem("the prompt needs " + std::to_string(lines) + " lines, its panel holds " +
                    std::to_string(kPromptLines));
        }
        return lines > 1 ? kTwoPromptLinesPanel : kOnePromptLinePanel;
    }

    // The narrowest width, never below 40, at which the text wraps into no more lines than
    // at the full width.
    int ShrinkWidth(std::string_view text, int widest) const {
        const int lines = Lines(text, widest);
        int high = widest;
        int low = kNarrowestOptionBox;
        int previous = 0;
        for (;;) {
            const int middle = (high + low) / 2;
            if (middle == previous) {
                return high;
            }
            const int count = Lines(text, middle);
            if (count == lines) {
                high = middle;
            } else if (count > lines) {
                low = middle;
            }
            previous = middle;
        }
    }

    void CheckOptions() {
        const int panel_width = width_ - 10;
        std::string all;
        for (int i = 1; i <= question_.OptionCount; ++i) {
            all += kLineBreak + OptionText(question_, i);
        }
        const int box_width = ShrinkWidth(all, panel_width - 50) + 8;
        int option_lines = 0;
        for (int i = 1; i <= question_.OptionCount; ++i) {
            option_lines += Lines(question_.Options[static_cast<std::size_t>(i)], box_width);
        }
        const int total = option_lines * font_.LineHeight;
        const double gap = static_cast<double>(option_panel_height_ - statement_bottom_ - total) /
                           (question_.OptionCount + 1);
        if (std::lround(gap) < kLeastOptionGap) {
            Problem("the statement and " + std::to_string(option_lines) +
                    " lines of options need " +
                    std::to_string(statement_bottom_ + total +
                                   (question_.OptionCount + 1) * kLeastOptionGap) +
                    " pixels, the option panel has " + std::to_string(option_panel_height_));
        }
        if ((panel_width - box_width) / 2 < kOptionButtonOffset) {
            Problem("the option boxes are " + std::to_string(box_width) +
                    " pixels wide, which leaves their option buttons no room");
        }
    }

    // The feedback area reaches from the prompt panel's top down to the feedback panel; a
    // hint shares it with its title.
    void CheckFeedback() {
        const int feedback_panel_top = height_ - kFeedbackPanelHeight - kFeedbackPanelBelow;
        const int area = feedback_panel_top - option_panel_height_ - 3;
        const int text_width = width_ - 12 - 14 - 20;
        const auto check = [&](const std::string& what, const std::string& text, int room) {
            const int lines = Lines(text, text_width);
            if (lines * font_.LineHeight > room) {
                Problem("the " + what + " \"" + text.substr(0, 40) + "\" needs " +
                        std::to_string(lines) + " lines, the feedback area holds " +
                        std::to_string(room / font_.LineHeight));
            }
        };
        check("hint", question_.Hint, area - 30);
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
            check(what, text, area - 12);
        }
        for (int i = 1; i <= kMaxOptions; ++i) {
            check("feedback" + NumberText(i), question_.OptionFeedback[static_cast<std::size_t>(i)],
                  area - 12);
        }
    }

    const QuestionRecord& question_;
    const QuestionWindowText& font_;
    int width_ = 0;
    int height_ = 0;
    int option_panel_height_ = 0;
    int statement_bottom_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> QuestionLayoutProblems(const QuestionRecord& question,
                                                const QuestionWindowText& font) {
    return Layout(question, font).Problems();
}

void CheckQuestionCalls(const CourseDirectory& course, const ScreenModel& model,
                        const QuestionWindowText& font, const std::string& where,
                        std::vector<std::string>& problems) {
    for (const CallSpec& call : model.Calls) {
        const std::string call_where =
            where + ", question " + call.Argument + " of " + call.Routine + ".txt";
        if (QuestionModeOf(call.Argument) != QuestionMode::Lesson) {
            problems.push_back(call_where + ": the name makes it a test question");
        }
        const std::vector<LoadError> loaded = CheckQuestionCall(call, course, font.Measure);
        for (const LoadError& error : loaded) {
            problems.push_back(call_where + ": " + error.Message);
        }
        if (!loaded.empty()) {
            continue;
        }
        const LoadResult<LoadedQuestion> question =
            LoadQuestion(course, call.Routine, call.Argument, font.Measure);
        for (const std::string& problem : QuestionLayoutProblems(question.Value.Question, font)) {
            problems.push_back(call_where + ": " + problem);
        }
    }
}

}  // namespace tessaline::sample
