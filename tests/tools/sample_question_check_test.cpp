#include "question_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "course_data/screen_model.h"
#include "questions/question_file.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline::sample {
namespace {

// Eight pixels a character and 17-pixel lines: the window of 440 pixels wraps its prompt at
// 51 characters, its statement at 50 and its feedback at 49.
class EightPixelFont : public TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        return 8 * static_cast<int>(text.size());
    }
};

const EightPixelFont kFont;
const QuestionFont kWindowText{kFont, 17, 17};

QuestionRecord ThreeOptions() {
    QuestionRecord question;
    question.Type = "SXY";
    question.Left = 100 * kTwipsPerPixel;
    question.Top = 50 * kTwipsPerPixel;
    question.Width = 440 * kTwipsPerPixel;
    question.Height = 300 * kTwipsPerPixel;
    question.Statement = "Which tool selects a control?";
    question.Prompt = "Choose an option.";
    question.OptionCount = 3;
    question.Options[1] = "Pointer";
    question.Options[2] = "Label";
    question.Options[3] = "Text box";
    question.Hint = "It draws nothing.";
    question.CorrectFeedback = "Right.";
    question.IncorrectFeedback = "Not quite.";
    return question;
}

std::string Words(int characters) {
    std::string text;
    while (static_cast<int>(text.size()) < characters) {
        text += "word ";
    }
    return text.substr(0, static_cast<std::size_t>(characters));
}

struct LayoutCase {
    const char* Name;
    std::function<void(QuestionRecord&)> Change;
    const char* Problem;  // what the one problem says; nothing when the question fits

    friend void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.Name; }
};

class QuestionLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(QuestionLayout, FindsWhatDoesNotFit) {
    QuestionRecord question = ThreeOptions();
    GetParam().Change(question);
    const std::vector<std::string> problems = QuestionLayoutProblems(question, kWindowText);
    if (GetParam().Problem == nullptr) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(GetParam().Problem), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionLayout,
    ::testing::Values(
        LayoutCase{"Fits", [](QuestionRecord&) {}, nullptr},
        // 300 pixels leave 145 for the statement, the options and their gaps: 10 + 17 + 51
        // and 4 x 4 need 94; 190 pixels leave 35.
        LayoutCase{"TooLowForItsOptions",
                   [](QuestionRecord& q) { q.Height = 190 * kTwipsPerPixel; },
                   "the statement and 3 lines of options need 94 pixels, the option panel has 35"},
        LayoutCase{"PastTheRightEdge", [](QuestionRecord& q) { q.Left = 201 * kTwipsPerPixel; },
                   "the window (201, 50, 440 x 300) is not inside the lesson window"},
        LayoutCase{"PastTheBottom", [](QuestionRecord& q) { q.Top = 181 * kTwipsPerPixel; },
                   "is not inside the lesson window"},
        // A prompt of two lines takes a 50-pixel panel, 20 pixels more than one line: at 250
        // pixels the options fit under a one-line prompt, but not under two lines.
        LayoutCase{"OnePromptLine", [](QuestionRecord& q) { q.Height = 250 * kTwipsPerPixel; },
                   nullptr},
        LayoutCase{"TwoPromptLines",
                   [](QuestionRecord& q) {
                       q.Height = 250 * kTwipsPerPixel;
                       q.Prompt = Words(100);
                   },
                   "the option panel has 75"},
        LayoutCase{"ThreePromptLines", [](QuestionRecord& q) { q.Prompt = Words(110); },
                   "the prompt needs 3 lines, its panel holds 2"},
        LayoutCase{"TwoStepSecondPrompt",
                   [](QuestionRecord& q) {
                       q.Type = "DTF";
                       q.OptionCount = 2;
                       q.SecondPrompt = Words(110);
                   },
                   "the prompt needs 3 lines"},
        // The feedback area is 82 pixels high: four lines of feedback, three of a hint
        // under its title.
        LayoutCase{"FourFeedbackLines", [](QuestionRecord& q) { q.IncorrectFeedback = Words(190); },
                   nullptr},
        LayoutCase{"FiveFeedbackLines", [](QuestionRecord& q) { q.OptionFeedback[2] = Words(240); },
                   "the feedback 2 \""},
        LayoutCase{"FeedbackLineBreaks",
                   [](QuestionRecord& q) { q.CancelFeedback = "a\r\nb\r\nc\r\nd\r\ne"; },
                   "the cancel feedback \"a"},
        LayoutCase{"FourHintLines", [](QuestionRecord& q) { q.Hint = Words(190); },
                   "the hint \"word word"},
        // An option that fills the panel's width keeps its box that wide, which leaves its
        // option button no room to the left of it.
        LayoutCase{"WideOption", [](QuestionRecord& q) { q.Options[1] = std::string(47, 'x'); },
                   "leaves their option buttons no room"},
        // A fill-in question has no options: its statement alone must fit above the prompt.
        LayoutCase{"FillInStatement",
                   [](QuestionRecord& q) {
                       q.Type = "FIB";
                       q.OptionCount = 0;
                       q.Height = 180 * kTwipsPerPixel;
                       q.Statement = Words(60);
                   },
                   "the statement needs 44 pixels, the option panel has 25"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.Name; });

// A call is checked as the player loads it: its file, its question and its name's mode.
TEST(QuestionCalls, ReportTheReaderAndTheMode) {
    tessaline::testing::TempDir dir;
    dir.Write("quiz.txt",
              "@@QUES q1 T/FR,100,429,440,260\r\nA form is a window.\r\n|\r\n1\r\n|\r\n|\r\n"
              "Right.\r\n|\r\nNo, it is.\r\n|\r\nIt is a window.\r\n"
              "@@QUES q2t T/FR,100,429,440,260\r\nA form is a window.\r\n|\r\n1\r\n");
    tessaline::testing::ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    ScreenModel model;
    model.Calls.Append({"quiz", "q1"});
    model.Calls.Append({"quiz", "q2t"});
    model.Calls.Append({"quiz", "q3"});
    std::vector<std::string> problems;
    CheckQuestionCalls(course, model, kWindowText, "quiz.ctl, screen 1", problems);
    const std::string path = (dir.Path() / "quiz.txt").string();
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "quiz.ctl, screen 1, question q2t of quiz.txt: the name makes it a "
                            "test question",
                            "quiz.ctl, screen 1, question q3 of quiz.txt: The question q3 was not "
                            "found in " +
                                path + ".",
                        }));
    EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace tessaline::sample
