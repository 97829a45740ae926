/*
 * Answers one question from the command line and prints what its window would show after loading
 * and after each action. RunTry parses all the actions before it starts anything, because the
 * buttons that may be pressed follow from the question's mode, which its name alone gives. It then
 * starts a guest session for the sake of its course, loads the question and hands it to a
 * QuestionMachine. From there each action goes through Apply, which calls the machine as the
 * window's controls would, and Shown, which reads the machine's display back as one JSON line.
 */
#include "try_question.h"

#include <array>
#include <optional>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "course_check.h"
#include "question_font.h"
#include "questions/question_file.h"
#include "questions/question_machine.h"
#include "session/course_session.h"
#include "shell/encoding.h"
#include "tool_json.h"

namespace tessaline::check {
namespace {

// The question buttons by the words that name them, each by its caption, which says where it
// is in the question's mode.
struct ButtonWord {
    const char* Word;
    const char* Caption;
};

// The order here is the order in which ButtonWords lists the buttons in a message. A word absent
// from a mode's captions is still recognised, so that ParseAction can name the buttons that mode
// does have.
constexpr std::array<ButtonWord, 6> kButtonWords = {{
    {"ok", kOkCaption},
    {"cancel", kCancelCaption},
    {"hint", kHintCaption},
    {"redo", kRedoCaption},
    {"status", kStatusCaption},
    {"exit-test", kExitTestButton},
}};

enum class ActionKind { Select, Tick, Type, Button, Continue };

// Kind starts as Continue, so ParseAction can return an untouched action for "continue".
struct Action {
    std::string Given;  // as on the command line
    ActionKind Kind = ActionKind::Continue;
    // Options count from 1 and buttons from 0, each as the machine's call for it takes them.
    int Number = 0;     // the option of select and tick, the button's index
    std::string Typed;  // Windows-1252
};

// An option number of 1 to 10.
std::optional<int> OptionNumber(const std::string& text) {
    const std::optional<int> number = WholeNumber<int>(text);
    // ParseAction's message spells this range out as 1 to 10, so a change of kMaxOptions has to
    // reach that text too.
    if (!number || *number < 1 || *number > kMaxOptions) {
        return std::nullopt;
    }
    return number;
}

// The buttons of a question of that mode, by their words: "ok, cancel, hint and redo".
std::string ButtonWords(const std::array<const char*, kQuestionButtons>& captions) {
    std::vector<std::string> words;
    for (const ButtonWord& button : kButtonWords) {
        for (const char* caption : captions) {
            // Comparing through string_view compares the characters; two const char pointers would
            // compare as addresses.
            if (std::string_view(caption) == button.Caption) {
                words.push_back(button.Word);
            }
        }
    }
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last word gets " and " and the ones between get commas: two words give "ok and
        // cancel", and a single word stands alone because the first-word case is tested first.
        list += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    }
    return list;
}

// The action, or the problem that makes it none, for a question of that mode.
std::optional<Action> ParseAction(const std::string& given, QuestionMode mode,
                                  std::string& problem) {
    Action action;
    action.Given = given;
    const std::size_t colon = given.find(':');
    // Without a colon, find returns npos and substr then takes the whole text as the word.
    const std::string word = given.substr(0, colon);
    const std::string argument =
        colon == std::string::npos ? std::string() : given.substr(colon + 1);
    // The colon is required, so a bare "select" falls through to the "is no action" problem, while
    // "select:3" gives Select with Number 3.
    if (colon != std::string::npos && (word == "select" || word == "tick")) {
        const std::optional<int> option = OptionNumber(argument);
        if (!option) {
            problem = word + " takes an option number from 1 to 10, not \"" + argument + "\"";
            return std::nullopt;
        }
        action.Kind = word == "select" ? ActionKind::Select : ActionKind::Tick;
        action.Number = *option;
        return action;
    }
    if (colon != std::string::npos && word == "type") {
        action.Kind = ActionKind::Type;
        // Only the first colon separates, so "type:a:b" types "a:b". An empty argument is accepted
        // too: "type:" just clears the box.
        action.Typed = Utf8ToCp1252(argument);
        return action;
    }
    if (given == "continue") {
        return action;
    }
    const std::array<const char*, kQuestionButtons> captions = QuestionButtonCaptions(mode);
    for (const ButtonWord& button : kButtonWords) {
        // The whole text is compared, not the part before a colon, so "ok:1" names no button.
        if (given != button.Word) {
            continue;
        }
        for (std::size_t index = 0; index < captions.size(); ++index) {
            if (std::string_view(captions[index]) == button.Caption) {
                action.Kind = ActionKind::Button;
                // The position among this mode's captions is what PressButton takes, so the same
                // word can stand for different numbers in lesson and test questions.
                action.Number = static_cast<int>(index);
                return action;
            }
        }
        problem = "\"" + given + "\" is no button of a " +
                  (mode == QuestionMode::Test ? "test" : "lesson") +
                  " question, whose buttons are " + ButtonWords(captions);
        return std::nullopt;
    }
    problem = "\"" + given + "\" is no action";
    return std::nullopt;
}

// The window of the question: it shows nothing, since the tool prints the machine's display
// after every action; the status window closes at once.
class TryView : public QuestionView {
  public:
    void Show(const QuestionDisplay&) override {}
};

// The option numbers of the shown options for which `member` is set.
Json OptionsWith(const QuestionDisplay& display, bool OptionDisplay::*member) {
    Json numbers = Json::array();
    for (int i = 1; i <= kMaxOptions; ++i) {
        const OptionDisplay& option = display.Options[static_cast<std::size_t>(i)];
        // A hidden option is left out even when the member is set, so the numbers printed are ones
        // the learner could see.
        if (option.Visible && option.*member) {
            numbers.push_back(i);
        }
    }
    return numbers;
}

bool AnyOption(const QuestionDisplay& display, bool OptionDisplay::*member) {
    // Through OptionsWith this too counts shown options only: an enabled but hidden option does
    // not make OptionsEnabled true.
    return !OptionsWith(display, member).empty();
}

// One line of the output: what the window shows after the action.
Json Shown(const std::string& action, const QuestionMachine& machine, const TestTotals& totals) {
    const QuestionDisplay& display = machine.Display();
    const QuestionRecord& question = machine.Question();
    const QuestionType type = QuestionTypeOf(question);
    Json blanks = Json::array();
    // The blanks are numbered from 1. Only visible ones are added, so if just the second is shown
    // its text comes first in the array.
    for (std::size_t blank = 1; blank <= 2; ++blank) {
        if (display.Blanks[blank].Visible) {
            blanks.push_back(display.Blanks[blank].Text);
        }
    }
    // The action arrives as UTF-8 and is converted to Windows-1252, as the question's name and
    // typed text are. Ticked is an empty list for every type but multiple choice, whatever Checked
    // holds.
    Json line = {
        {"action", Utf8ToCp1252(action)},
        {"Feedback", display.Feedback ? Json(*display.Feedback) : Json(nullptr)},
        {"HintTitle", display.HintTitle},
        {"Prompt", display.Prompt ? Json(*display.Prompt) : Json(nullptr)},
        {"Statement", display.Statement},
        {"Blanks", blanks},
        {"Inverse", OptionsWith(display, &OptionDisplay::Inverse)},
        {"Ticked", type == QuestionType::MultipleChoice
                       ? OptionsWith(display, &OptionDisplay::Checked)
                       : Json::array()},
        {"SelectedOption", machine.State().SelectedOption},
        {"OptionsEnabled", AnyOption(display, &OptionDisplay::Enabled)},
        {"OptionsVisible", AnyOption(display, &OptionDisplay::Visible)},
    };
    if (type == QuestionType::FillIn) {
        line["Typed"] = display.TypingBox.Text;
    }
    line["Closed"] = display.Closed;
    if (question.Mode == QuestionMode::Test) {
        line["Totals"] = {{"TestPointsPossible", totals.TestPointsPossible},
                          {"TestPointsScored", totals.TestPointsScored},
                          {"TestQuestionsAnswered", totals.TestQuestionsAnswered}};
        // The result is printed only on the line where the question has closed; before that the
        // line has no such key.
        if (display.Closed) {
            line["QuestionResult"] = machine.QuestionResult();
        }
    }
    return line;
}

void Apply(const Action& action, QuestionMachine& machine) {
    switch (action.Kind) {
        case ActionKind::Select:
            machine.ClickOptionBox(action.Number);
            break;
        case ActionKind::Tick:
            machine.ClickTickBox(action.Number);
            break;
        case ActionKind::Type:
            // What was typed goes first, as Backspace takes it away.
            for (int typed = machine.State().TypedLength; typed > 0; --typed) {
                // The count is read once, before the first Backspace, so the loop does not depend
                // on the length shrinking as it runs.
                machine.TypeCharacter(kBackspace);
            }
            for (const char character : action.Typed) {
                // Where char is signed, a Windows-1252 character above 127 would otherwise arrive
                // negative: byte 0xE9 as -23 instead of 233.
                machine.TypeCharacter(static_cast<unsigned char>(character));
            }
            break;
        case ActionKind::Button:
            machine.PressButton(action.Number);
            break;
        case ActionKind::Continue:
            machine.PressFeedbackOk();
            break;
    }
}

}  // namespace

std::string TryUsage() {
    // RunTry prints this after a bad action. The words have to agree with ParseAction and
    // kButtonWords, since nothing ties them together.
    return "try BASE NAME [ACTION ...], each ACTION one of:\n"
           "  select:N      click option N's text\n"
           "  tick:N        click option N's tick box\n"
           "  type:TEXT     type TEXT into the typing box, in place of what it holds\n"
           "  ok, cancel, hint, redo, status, exit-test\n"
           "                the question button of that caption (exit-test answered OK)\n"
           "  continue      the feedback panel's OK\n";
}

int RunTry(const TryRequest& request, std::ostream& out, std::ostream& err) {
    if (const std::string problem = CourseDirectoryProblem(request.Course); !problem.empty()) {
        err << "tessaline-check: " << VisibleControls(problem) << "\n";
        return kUnreadableStatus;
    }
    const std::string name = Utf8ToCp1252(request.Name);
    const QuestionMode mode = QuestionModeOf(name);
    std::vector<Action> actions;
    for (const std::string& given : request.Actions) {
        std::string problem;
        const std::optional<Action> action = ParseAction(given, mode, problem);
        if (!action) {
            err << "tessaline-check: " << VisibleControls(problem) << "\n" << TryUsage();
            return kUnreadableStatus;
        }
        // Reached only by a valid action; the first bad one returns above, before the session
        // exists and before anything is printed on out.
        actions.push_back(*action);
    }

    // The dialogs, font, views and clock are declared before the session that is given them, so
    // they are destroyed after it.
    CollectingDialogs dialogs;
    const QuestionFontMeasure font(request.Course);
    // The course starts as the player starts it, for a guest; the question is tried on its own.
    NullLessonView lesson_view;
    NullCourseMapView map_view;
    SessionStart start;
    start.Course = request.Course;
    start.Records = request.Course;
    start.DisplayColours = kTrueColourDisplay;
    const SystemClock clock;
    const CourseSession session(start, dialogs, clock,
                                [&](const CourseDirectory&, const CourseSetup&) {
                                    return SessionViews{lesson_view.Views(), map_view, font};
                                });
    PassMessages(dialogs, err);
    const LoadResult<LoadedQuestion> loaded =
        LoadQuestion(session.Course(), Utf8ToCp1252(request.Base), name, font);
    for (const LoadError& warning : loaded.Warnings) {
        // Warnings do not stop the question: they join the dialogs' messages and go to err ahead
        // of the first line of output.
        Report(dialogs, warning);
    }
    PassMessages(dialogs, err);
    if (loaded.Error) {
        out << JsonText(Json(*loaded.Error), -1) << "\n";
        return kLoadFailedStatus;
    }

    TestTotals totals;
    TryView view;
    QuestionMachine machine(loaded.Value.Question, totals, view, dialogs);
    out << JsonText(Shown("load", machine, totals), -1) << "\n";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // This is tested before an action, not after one, so a question closed by the last action
        // still ends with a clean status. If the second of three actions closes it, the lines for
        // load and two actions are out and the message names action 3.
        if (machine.Closed()) {
            err << "tessaline-check: the question has closed; action " << i + 1 << ", \""
                << VisibleControls(actions[i].Given) << "\", has nothing to act on\n";
            return kProblemsStatus;
        }
        Apply(actions[i], machine);
        PassMessages(dialogs, err);
        out << JsonText(Shown(actions[i].Given, machine, totals), -1) << "\n";
    }
    return kCleanStatus;
}

}  // namespace tessaline::check
