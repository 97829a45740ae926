/*
 * Takes a whole test by simulated clicks and typing and writes its steps as JSON. RunTest starts a
 * CourseSession whose views come from a TestTaker, logs the learner on if one is given, and has
 * TakeTest call back into the TestTaker. A question arrives through AskQuestion, where Answer
 * works a QuestionMachine; QuestionDone then prints the result and moves on the count that picks
 * the next answer. The session and the machines share one CollectingDialogs, whose messages
 * PassMessages sends to err between steps.
 */
#include "take_test.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "course_check.h"
#include "log_on.h"
#include "question_font.h"
#include "questions/question_machine.h"
#include "shell/helpers.h"
#include "tool_json.h"

namespace tessaline::check {
namespace {

// A question answered this many steps without closing is left as it stands.
constexpr int kMaxSteps = 20;

const char* AnswerName(TestAnswer answer) {
    switch (answer) {
        case TestAnswer::Right:
            return "right";
        case TestAnswer::Wrong:
            return "wrong";
        case TestAnswer::Exit:
            return "exit";
    }
    return "right";
}

// The index of the question button with that caption in the question's mode; -1 for none.
int ButtonIndex(QuestionMode mode, std::string_view caption) {
    const std::array<const char*, kQuestionButtons> captions = QuestionButtonCaptions(mode);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (caption == captions[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsRightOption(const QuestionRecord& question, int option) {
    for (int i = 1; i <= kMaxOptions; ++i) {
        // Options count from 1, so slot 0 of Correct is not looked at.
        if (question.Correct[static_cast<std::size_t>(i)] == option) {
            return true;
        }
    }
    return false;
}

// The two-step choices, first blank then second, whose combination is or is not the right
// one: 1 then 2 is combination 1, 2 then 1 is 2, 1 then 1 is 3, 2 then 2 is 4.
std::array<int, 2> TwoStepChoices(const QuestionRecord& question, bool right) {
    constexpr std::array<std::array<int, 3>, 4> kCombinations = {{
        {1, 1, 2},
        {2, 2, 1},
        {3, 1, 1},
        {4, 2, 2},
    }};
    // Takes the first row whose match with Correct[1] is the one wanted. With Correct[1] at 1,
    // right gives 1 then 2, and wrong passes over that row and gives 2 then 1; with Correct[1] at
    // 3, wrong gives 1 then 2.
    for (const std::array<int, 3>& combination : kCombinations) {
        if ((combination[0] == question.Correct[1]) == right) {
            return {combination[1], combination[2]};
        }
    }
    return {1, 1};
}

// A word that no answer of set 1 is: the first of a few that is not accepted as right.
std::string WrongWord(const QuestionRecord& question) {
    // Case does not count: where set 1 accepts "Wrong", the first word is passed over and "none"
    // is tried. "?" is left for a set that accepts all three.
    for (const char* word : {"wrong", "none", "x"}) {
        bool accepted = false;
        for (int i = 1; i <= kMaxAnswers; ++i) {
            accepted = accepted || UpperCase(question.AnswerSets[1][static_cast<std::size_t>(i)]) ==
                                       UpperCase(word);
        }
        if (!accepted) {
            return word;
        }
    }
    return "?";
}

// Closes the question as the learner would after answering: the feedback panel's OK, and OK
// again where the question goes back for a second try.
void Finish(QuestionMachine& machine) {
    // The limit keeps a question that meets each press with another panel from looping without
    // end.
    for (int step = 0; step < kMaxSteps && !machine.Closed(); ++step) {
        if (machine.Display().FeedbackPanel) {
            machine.PressFeedbackOk();
        } else {
            machine.PressButton(0);
        }
    }
}

void Answer(QuestionMachine& machine, TestAnswer answer) {
    const QuestionRecord& question = machine.Question();
    // Leaving is a single press: it returns before Finish, which would otherwise go on pressing
    // buttons.
    if (answer == TestAnswer::Exit) {
        machine.PressButton(ButtonIndex(question.Mode, kExitTestButton));
        return;
    }
    const bool right = answer == TestAnswer::Right;
    switch (QuestionTypeOf(question)) {
        case QuestionType::SingleChoice:
        case QuestionType::FillOption: {
            // Starts from the right option; a wrong answer replaces it with the first shown option
            // that differs. With 1 right, that is 2; with 3 right, it is 1.
            int option = question.Correct[1];
            for (int i = 1; !right && i <= ShownOptionCount(question); ++i) {
                if (i != question.Correct[1]) {
                    option = i;
                    break;
                }
            }
            machine.ClickOptionBox(option);
            machine.PressButton(0);
            break;
        }
        case QuestionType::MultipleChoice:
            for (int i = 1; i <= ShownOptionCount(question); ++i) {
                // A right answer ticks every right option, a wrong one ticks the first wrong
                // option and stops. With 1 and 3 right out of four, right ticks 1 and 3, wrong
                // ticks just 2.
                if (IsRightOption(question, i) == right) {
                    machine.ClickTickBox(i);
                    if (!right) {
                        break;
                    }
                }
            }
            machine.PressButton(0);
            break;
        case QuestionType::TwoStep:
            // Each blank is chosen and confirmed by itself, so OK is pressed twice.
            for (const int option : TwoStepChoices(question, right)) {
                machine.ClickOptionBox(option);
                machine.PressButton(0);
            }
            break;
        case QuestionType::FillIn:
            for (const char character : right ? question.AnswerSets[1][1] : WrongWord(question)) {
                // The cast keeps bytes above 127 positive: 0xE9 goes in as 233, not as -23 where
                // char is signed.
                machine.TypeCharacter(static_cast<unsigned char>(character));
            }
            machine.PressButton(0);
            break;
        case QuestionType::Unrecognised:
            break;
    }
    Finish(machine);
}

// The question window, shown to no one: the status window closes at once.
class SilentQuestionView : public QuestionView {
  public:
    void Show(const QuestionDisplay&) override {}
};

// Answers each question as the list says and prints each step.
class TestTaker : public NullLessonView, public TestObserver {
  public:
    // Exit Test's question is answered OK by the dialogs.
    TestTaker(const TestRequest& request, CollectingDialogs& dialogs, std::ostream& out,
              std::ostream& err)
        : request_(request), dialogs_(dialogs), out_(out), err_(err) {}

    std::size_t UnitCount() const { return units_; }

    QuestionOutcome AskQuestion(const CallSpec&, const QuestionRecord& question,
                                TestTotals& totals) override {
        // Sends on what was said before this question, so that it stands ahead of the messages the
        // question itself causes.
        PassMessages(dialogs_, err_);
        SilentQuestionView view;
        QuestionMachine machine(question, totals, view, dialogs_);
        Answer(machine, AnswerOf(asked_));
        return machine.Outcome();
    }

    void TestDrawn(const TestInfo& info, const std::vector<TestQuestion>& questions) override {
        units_ = info.Units.size();
        Json names = Json::array();
        for (const TestQuestion& question : questions) {
            names.push_back(question.Name);
        }
        Print(Json{{"step", "test"},
                   {"Kind", request_.Kind == TestKind::Course ? "Course" : "Unit"},
                   {"Unit", request_.Kind == TestKind::Unit ? Json(request_.Unit) : Json(nullptr)},
                   {"Questions", names}});
    }

    void QuestionDone(int index, const TestQuestion& question, bool loaded, int result,
                      const TestTotals& totals) override {
        PassMessages(dialogs_, err_);
        Print(Json{{"step", "question"},
                   {"Index", index},
                   {"Name", question.Name},
                   {"File", "tques" + UnitCode(question.Unit) + ".txt"},
                   {"Answer", AnswerName(AnswerOf(asked_))},
                   {"Loaded", loaded},
                   {"Result", result},
                   {"Totals",
                    {{"PointsPossible", totals.TestPointsPossible},
                     {"PointsScored", totals.TestPointsScored},
                     {"QuestionsAnswered", totals.TestQuestionsAnswered}}}});
        // Comes after the printing, which still needs this question's answer. It also counts a
        // question that did not load, so the list goes by questions reported: with "right,wrong"
        // and a first question that fails to load, the second is answered wrong.
        ++asked_;
    }

    void Print(const Json& step) { out_ << JsonText(step, -1) << "\n"; }

  private:
    TestAnswer AnswerOf(std::size_t index) const {
        return index < request_.Answers.size() ? request_.Answers[index] : TestAnswer::Right;
    }

    const TestRequest& request_;
    CollectingDialogs& dialogs_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t asked_ = 0;
    std::size_t units_ = 0;
};

}  // namespace

bool ParseTestAnswers(const std::string& list, std::vector<TestAnswer>& answers) {
    answers.clear();
    std::size_t start = 0;
    // The <= gives a trailing comma one more round: in "right," start becomes 6, the list's
    // length, the word is empty and the list is refused. After "right" alone start is 6 with a
    // length of 5, and the loop ends. An empty list succeeds with no answers.
    while (!list.empty() && start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string word = list.substr(start, comma - start);
        if (word == "right") {
            answers.push_back(TestAnswer::Right);
        } else if (word == "wrong") {
            answers.push_back(TestAnswer::Wrong);
        } else if (word == "exit") {
            answers.push_back(TestAnswer::Exit);
        } else {
            return false;
        }
        start = comma + 1;
    }
    return true;
}

int RunTest(const TestRequest& request, std::ostream& out, std::ostream& err) {
    if (const std::string problem = CourseDirectoryProblem(request.Course); !problem.empty()) {
        err << "tessaline-check: " << problem << "\n";
        return kUnreadableStatus;
    }
    CollectingDialogs dialogs;
    const QuestionFontMeasure question_font(request.Course);
    TestTaker taker(request, dialogs, out, err);
    NullCourseMapView map_view;
    SessionStart start;
    start.Course = request.Course;
    start.Records = request.Records.value_or(request.Course);
    start.DisplayColours = kTrueColourDisplay;
    start.Seed = request.Seed;
    const SystemClock clock;
    // The views handed over refer to locals of this function, so taker, map_view and question_font
    // are declared before the session and outlive it.
    CourseSession session(start, dialogs, clock, [&](const CourseDirectory&, const CourseSetup&) {
        return SessionViews{taker.Views(), map_view, question_font};
    });
    if (request.Learner && !LogOn(session.LearnerFiles(), dialogs, *request.Learner,
                                  request.Password, session.CurrentLearner())) {
        // LogOn leaves its refusal among the dialogs' messages; without this the run would end
        // with no word of why.
        PassMessages(dialogs, err);
        return kProblemsStatus;
    }
    PassMessages(dialogs, err);
    try {
        const std::optional<TestEnd> end = session.TakeTest(request.Kind, request.Unit, &taker);
        // No end means the test could not be taken: the last message goes to out as JSON with
        // status kProblemsStatus. A ProgramEndRequested, caught below, prints the same way but
        // returns kLoadFailedStatus.
        if (!end) {
            out << JsonText(Json(LastMessageAsError(dialogs, false, &err)), -1) << "\n";
            return kProblemsStatus;
        }
        PassMessages(dialogs, err);
        // A test that was left prints an exit step in place of the scores, and still returns
        // kCleanStatus.
        if (*end == TestEnd::Exited) {
            taker.Print(Json{{"step", "exit"}});
        } else {
            taker.Print(Json{{"step", "scores"},
                             {"Scores", TestScoresJson(session.CurrentLearner().Record.TestScore,
                                                       taker.UnitCount())}});
        }
    } catch (const ProgramEndRequested&) {
        out << JsonText(Json(LastMessageAsError(dialogs, true, &err)), -1) << "\n";
        return kLoadFailedStatus;
    }
    return kCleanStatus;
}

}  // namespace tessaline::check
