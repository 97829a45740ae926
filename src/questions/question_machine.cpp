/*
 * Runs one question from its first display to its closing. The click, key and button methods check
 * whether input is accepted and then call the commands, which change the interaction state and a
 * display record; the view receives that record only when the outermost action ends. An OK leads
 * through AnswerCommand to the judging step for the question's type, which picks the feedback and,
 * in a test, adds to the shared totals. The feedback's OK then goes to ContinueAfterFeedback,
 * which offers another try, reveals the full statement or finishes. Outcome is meant to be read
 * after closing.
 */
#include "questions/question_machine.h"

#include "shell/helpers.h"

namespace tessaline {
namespace {

// The two-step combinations: first choice then second, as 10 x first + second.
int CombinationOf(int code) {
    // The second step of JudgeTwoStep builds the code: option 2 and then option 1 gives 21, which
    // is combination 2. A code outside the table comes back unchanged, so callers must check the
    // range before using it as an index.
    switch (code) {
        case 12:
            return 1;
        case 21:
            return 2;
        case 11:
            return 3;
        case 22:
            return 4;
        default:
            return code;
    }
}

// The options of each two-step combination, first blank then second.
int CombinationOption(int combination, int blank) {
    // The reverse of CombinationOf: combination 2 gives option 2 for the first blank and option 1
    // for the second. The 0 for an unknown combination becomes an empty word in OptionWord.
    switch (combination) {
        case 1:
            return blank == 1 ? 1 : 2;
        case 2:
            return blank == 1 ? 2 : 1;
        case 3:
            return 1;
        case 4:
            return 2;
        default:
            return 0;
    }
}

// Sets a flag for the length of a change the program makes, then puts back what it was.
class Suppressed {
  public:
    explicit Suppressed(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    // Puts back the earlier value and not simply false, so that nested uses do not switch the flag
    // off too early.
    ~Suppressed() { flag_ = was_; }
    Suppressed(const Suppressed&) = delete;
    Suppressed& operator=(const Suppressed&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace

// The position in this array is the index that PressButton and AnswerCommand work with. Redo is
// button 1 in a test and button 4 otherwise, which is why AnswerCommand looks at the caption as
// well as the index. A change of order here must be followed there.
std::array<const char*, kQuestionButtons> QuestionButtonCaptions(QuestionMode mode) {
    if (mode == QuestionMode::Test) {
        return {kOkCaption, kRedoCaption, kHelpCaption, kStatusCaption, kExitTestButton};
    }
    return {kOkCaption, kCancelCaption, kHelpCaption, kHintCaption, kRedoCaption};
}

// One action of the interaction. The outermost shows the view what it has changed.
class QuestionMachine::Action {
  public:
    explicit Action(QuestionMachine& machine) : machine_(machine) { ++machine_.depth_; }
    ~Action() {
        // Commands call each other and each opens its own action, so only the last one to close
        // refreshes. The view therefore gets one finished state and no steps in between.
        if (--machine_.depth_ == 0) {
            machine_.Refresh();
        }
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

  private:
    QuestionMachine& machine_;
};

QuestionMachine::QuestionMachine(const QuestionRecord& question, TestTotals& totals,
                                 QuestionView& view, Dialogs& dialogs)
    : question_(question),
      totals_(totals),
      view_(view),
      dialogs_(dialogs),
      type_(QuestionTypeOf(question)) {
    // Holds back the display until the constructor is done, so the view's first Show has the
    // complete question.
    Action action(*this);
    if (Test()) {
        display_.Caption = "Test Question";
    } else {
        display_.Caption = question_.Kind == "R" ? "Review Question" : "Discovery Question";
    }
    const bool two_step = type_ == QuestionType::TwoStep;
    const std::array<const char*, kQuestionButtons> captions =
        QuestionButtonCaptions(question_.Mode);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        display_.Buttons[i].Caption = captions[i];
    }
    // Help is never enabled; Redo only for a two-step question.
    display_.Buttons[0].Enabled = true;
    if (Test()) {
        display_.Buttons[1].Enabled = two_step;
        display_.Buttons[3].Enabled = true;
        display_.Buttons[4].Enabled = true;
    } else {
        display_.Buttons[1].Enabled = true;
        // Without a hint text the hint button stays off, so an empty hint cannot be opened from
        // the window.
        display_.Buttons[3].Enabled = !question_.Hint.empty();
        display_.Buttons[4].Enabled = two_step;
    }
    display_.Statement = question_.Statement;
    prompt_ = question_.Prompt;
    if (UsesOptions()) {
        for (int i = 1; i <= ShownOptionCount(question_); ++i) {
            display_.Options[static_cast<std::size_t>(i)].Visible = true;
            display_.Options[static_cast<std::size_t>(i)].Enabled = true;
        }
    }
    // The same flag decides in the layout whether the boxes get a rectangle, so a box without a
    // position is not made visible.
    const bool placed = question_.BlankPlaced;
    if (two_step || type_ == QuestionType::FillOption) {
        display_.Blanks[1].Visible = placed;
        display_.Blanks[1].Framed = true;
    }
    if (two_step) {
        display_.Blanks[2].Visible = placed;
        display_.Blanks[2].Framed = true;
    }
    if (type_ == QuestionType::FillIn) {
        display_.TypingBox.Visible = placed;
        display_.TypingBox.Framed = true;
        // Lets TypeCharacter accept input. While it is on, PressKey ignores the arrow keys, Enter
        // and Tab.
        state_.InputActive = true;
    }
}

// The types where one option is chosen at a time: choosing another clears the previous mark, and
// choosing the same one again answers.
bool QuestionMachine::SingleChoiceLike() const {
    return type_ == QuestionType::SingleChoice || type_ == QuestionType::TwoStep ||
           type_ == QuestionType::FillOption;
}

bool QuestionMachine::UsesOptions() const {
    return SingleChoiceLike() || type_ == QuestionType::MultipleChoice;
}

bool QuestionMachine::FirstBoxEnabled() const {
    // A fill-in question's typing box is option box 1, and nothing disables it.
    return type_ == QuestionType::FillIn || display_.Options[1].Enabled;
}

// Returns an empty word for a number out of range, which covers 0 for no choice or an unknown
// combination.
std::string QuestionMachine::OptionWord(int option) const {
    return InRange(option, 1, kMaxOptions) ? question_.Options[static_cast<std::size_t>(option)]
                                           : std::string();
}

// Also false while an action is open, so input that the view delivers from inside a call made by
// the machine is dropped. The input methods test this; the commands do not, since they run inside
// actions.
bool QuestionMachine::Accepts() const {
    return depth_ == 0 && !display_.Closed;
}

void QuestionMachine::Refresh() {
    display_.Prompt = prompt_shown_ ? std::optional<std::string>(prompt_) : std::nullopt;
    display_.Feedback = feedback_shown_ ? std::optional<std::string>(feedback_) : std::nullopt;
    display_.InputActive = state_.InputActive;
    // Shows only real changes. The copy is stored before the call, so shown_ already matches when
    // the view runs.
    if (display_ != shown_) {
        shown_ = display_;
        view_.Show(display_);
    }
}

// --- Input.

void QuestionMachine::ClickOptionBox(int option) {
    // For a multiple choice question a click on the option's text also changes its tick, through
    // SelectOption.
    if (!Accepts() || !InRange(option, 1, kMaxOptions)) {
        return;
    }
    const OptionDisplay& box = display_.Options[static_cast<std::size_t>(option)];
    if (box.Visible && box.Enabled) {
        SelectOption(option);
    }
}

void QuestionMachine::ClickOptionButton(int option) {
    if (!Accepts() || state_.SuppressClicks || !SingleChoiceLike() ||
        !InRange(option, 1, kMaxOptions)) {
        return;
    }
    const OptionDisplay& button = display_.Options[static_cast<std::size_t>(option)];
    if (button.Visible && button.Enabled) {
        SelectOption(option);
    }
}

void QuestionMachine::ClickTickBox(int option) {
    if (!Accepts() || state_.SuppressClicks || type_ != QuestionType::MultipleChoice ||
        !InRange(option, 1, kMaxOptions)) {
        return;
    }
    OptionDisplay& box = display_.Options[static_cast<std::size_t>(option)];
    if (!box.Visible || !box.Enabled) {
        return;
    }
    Action action(*this);
    // The mark is flipped three times: here, in SelectOption and in ToggleTick. An empty box goes
    // on, off, on and ends ticked. Taking away just one of the three would make the click appear
    // to do nothing.
    box.Checked = !box.Checked;
    SelectOption(option);
    ToggleTick(option);
}

void QuestionMachine::PressButton(int index) {
    // The visible and enabled tests apply to presses of the button itself. Enter and a second
    // click on an option call AnswerCommand(0) directly and do not pass through here.
    if (!Accepts() || !InRange(index, 0, kQuestionButtons - 1) || !display_.ButtonsVisible ||
        !display_.Buttons[static_cast<std::size_t>(index)].Enabled) {
        return;
    }
    AnswerCommand(index);
}

void QuestionMachine::PressFeedbackOk() {
    if (Accepts() && display_.FeedbackPanel) {
        ContinueAfterFeedback();
    }
}

void QuestionMachine::PressKey(QuestionKey key) {
    if (!Accepts()) {
        return;
    }
    // Enter has nothing to answer while no option is chosen and nothing is typed.
    if (key == QuestionKey::Enter && state_.SelectedOption == 0 && state_.TypedLength == 0) {
        return;
    }
    // Options are disabled once an answer is given, which blocks the keys for the option types. A
    // fill-in question passes this test as soon as typing has stopped.
    if (state_.InputActive || !FirstBoxEnabled()) {
        return;
    }
    Action action(*this);
    const int count = question_.OptionCount;
    int target = 0;
    switch (key) {
        case QuestionKey::Up:
            // The selection wraps around. With four options, Up from 1 or from no selection goes
            // to 4, and Down from 4 goes to 1.
            target = state_.SelectedOption - 1 < 1 ? count : state_.SelectedOption - 1;
            break;
        case QuestionKey::Down:
            target = state_.SelectedOption + 1 > count ? 1 : state_.SelectedOption + 1;
            break;
        case QuestionKey::Enter:
            // In a multiple choice question Enter changes the tick of the current option and does
            // not submit the answer.
            if (type_ == QuestionType::MultipleChoice) {
                ToggleTick(state_.SelectedOption);
            } else if (display_.FeedbackPanel) {
                ContinueAfterFeedback();
            } else {
                AnswerCommand(0);
            }
            return;
        case QuestionKey::Tab:
            view_.MoveFocus(display_.FeedbackPanel ? QuestionFocus::FeedbackOk
                                                   : QuestionFocus::FirstButton);
            return;
    }
    // Up gives 0 when the question has no options, and then there is nothing to select.
    if (target <= 0) {
        return;
    }
    if (type_ == QuestionType::MultipleChoice) {
        // Tells SelectOption to move only the frame. Otherwise each arrow key would change the
        // tick of the option it lands on.
        state_.ArrowMove = true;
        SelectOption(target);
        state_.ArrowMove = false;
    } else if (SingleChoiceLike()) {
        SelectOption(target);
    }
}

void QuestionMachine::TypeCharacter(unsigned char code) {
    if (!Accepts() || !state_.InputActive) {
        return;
    }
    Action action(*this);
    // Leaves out the control codes below 32 as well as 127 and 255. Backspace and Enter are
    // handled in the branches below.
    const bool printable = InRange(code, 32, 126) || InRange(code, 128, 254);
    if (printable) {
        // Characters beyond the blank's length are dropped: with a length of 5 the sixth key adds
        // nothing. TypedLength has to change together with TypedAnswer, because other methods test
        // only the length.
        if (state_.TypedLength < question_.BlankLength) {
            state_.TypedAnswer += static_cast<char>(code);
            ++state_.TypedLength;
        }
    } else if (code == kBackspace) {
        if (state_.TypedLength == 1) {
            state_.TypedAnswer.clear();
            state_.TypedLength = 0;
        } else if (state_.TypedLength > 1) {
            state_.TypedAnswer.pop_back();
            --state_.TypedLength;
        }
    } else if (code == kEnter) {
        // The action opened above is still running, so the judgement and the text copied below
        // reach the view together.
        AnswerCommand(0);
    }
    display_.TypingBox.Text = state_.TypedAnswer;
    display_.TypingBox.Inverse = false;
}

// --- The commands.

void QuestionMachine::SelectOption(int option) {
    // Rejects numbers beyond the shown options, which an arrow key can produce because it counts
    // with OptionCount.
    if (!InRange(option, 1, ShownOptionCount(question_))) {
        return;
    }
    Action action(*this);
    const int old = state_.SelectedOption;
    state_.SelectedOption = option;
    if (SingleChoiceLike()) {
        if (option == old) {
            // A second click on the chosen option answers the question.
            AnswerCommand(0);
            return;
        }
        // Chosen before any answer: this moves the single mark to the new option and clears the
        // others.
        CheckOptionButton(option);
    } else if (type_ == QuestionType::MultipleChoice) {
        if (!state_.ArrowMove) {
            ToggleTick(option);
        }
    } else {
        return;
    }
    // The order matters when a multiple choice option is selected again: old and option are then
    // equal, and framing first would leave it without a frame. Frame ignores an old value of 0.
    Frame(old, false);
    Frame(option, true);
}

QuestionOutcome QuestionMachine::Outcome() const {
    // A confirmed exit from the test is the one place that sets -1, and it takes precedence over a
    // cancel.
    if (result_ == -1) {
        return QuestionOutcome::TestEnded;
    }
    return state_.Cancelled ? QuestionOutcome::Cancelled : QuestionOutcome::Finished;
}

// Handles the buttons that judge nothing first: exit, status, help and Redo return before any
// state of the answer is touched. What remains is OK, Cancel and Hint, which share the steps of
// opening the feedback area and disabling the options.
void QuestionMachine::AnswerCommand(int index) {
    if (!InRange(index, 0, kQuestionButtons - 1) || display_.Closed) {
        return;
    }
    Action action(*this);
    const std::string& caption = display_.Buttons[static_cast<std::size_t>(index)].Caption;
    if (index == 4 && caption == kExitTestButton) {
        // If the learner declines, nothing has changed and the question goes on.
        if (dialogs_.AskOkCancel(kExitTestMessage, kExitTestCaption)) {
            result_ = -1;
            display_.Closed = true;
        }
        return;
    }
    if (index == 3 && caption == kStatusCaption) {
        view_.ShowTestStatus(totals_);
        return;
    }
    if (index == 2) {
        return;
    }
    if (caption == kRedoCaption) {
        Redo();
        return;
    }
    if (type_ == QuestionType::Unrecognised) {
        // Nothing to judge or show: OK and Cancel let the learner go on.
        if (index <= 1) {
            FinishQuestion();
        }
        return;
    }
    // A retry must be granted anew by this command: below, only the hint and a first wrong typed
    // answer switch it on again.
    state_.RetryAllowed = false;
    // OK without a choice or typed text does nothing. The judging steps rely on this, since they
    // use the chosen option as an index.
    if (state_.SelectedOption == 0 && index == 0 && state_.TypedLength == 0) {
        return;
    }
    const bool fill_in = type_ == QuestionType::FillIn;
    // The first OK of a two-step question opens no feedback, because it only fills the first blank
    // and asks for the second.
    const bool panel =
        type_ == QuestionType::SingleChoice || type_ == QuestionType::MultipleChoice ||
        type_ == QuestionType::FillOption ||
        (type_ == QuestionType::TwoStep && (state_.TwoStepPhase == 2 || index == 1)) ||
        (fill_in && (state_.TypedLength > 0 || index == 1 || index == 3));
    if (panel) {
        // Opened before the text is known. That is harmless for the display, as the feedback set
        // below is read only when the action ends.
        ShowFeedbackArea(index == 3);
    }
    if (UsesOptions()) {
        // Blocks further choices while feedback shows. The first step of a two-step question and a
        // retry switch the options on again through ReenableOptions.
        SetAllOptions(&OptionDisplay::Enabled, false);
    }
    if (index == 0) {
        Judge();
    } else if (index == 1) {
        if (Test()) {
            return;
        }
        SetFeedback(question_.CancelFeedback);
        // Must be set before the answer is shown: ShowAnswer and ShowFullStatement read it to
        // decide whether to clear the learner's marks.
        state_.Cancelled = true;
        if (type_ == QuestionType::SingleChoice || type_ == QuestionType::MultipleChoice) {
            ShowAnswer();
        } else if (type_ == QuestionType::TwoStep || type_ == QuestionType::FillOption) {
            // For a fill-option question this replaces the cancel feedback with the full-statement
            // message; a two-step question keeps the cancel feedback.
            ShowFullStatement();
        } else if (fill_in) {
            state_.InputActive = false;
            // Cancelling a fill-in question shows the first entry of the first answer set in the
            // box, inverted to set it apart from typed text.
            display_.TypingBox.Text = question_.AnswerSets[1][1];
            display_.TypingBox.Inverse = true;
        }
    } else if (index == 3) {
        SetFeedback(question_.Hint);
        // Makes the feedback's OK lead back to the prompt for the types that look at this flag.
        state_.RetryAllowed = true;
        state_.HintShowing = true;
        if (fill_in) {
            state_.InputActive = false;
        }
    }
}

void QuestionMachine::ContinueAfterFeedback() {
    if (display_.Closed) {
        return;
    }
    Action action(*this);
    if (state_.HintShowing) {
        feedback_shown_ = false;
        display_.HintTitle = false;
        state_.HintShowing = false;
    }
    // True when the learner has nothing more to be shown: the statement is already complete, the
    // question was cancelled or the answer was right. The next OK then finishes.
    const bool revealed = state_.FullStatementShown || state_.Cancelled || state_.AnsweredRight;
    switch (type_) {
        case QuestionType::SingleChoice:
        case QuestionType::MultipleChoice:
        case QuestionType::FillOption:
            // These types get a retry only after a hint. A judged answer goes on to the reveal or
            // the end.
            if (state_.RetryAllowed) {
                ReenableOptions();
                ShowPromptAgain();
                state_.RetryAllowed = false;
            } else if (type_ == QuestionType::FillOption && !revealed) {
                ShowFullStatement();
                state_.FullStatementShown = true;
            } else {
                state_.FullStatementShown = false;
                FinishQuestion();
            }
            break;
        case QuestionType::FillIn:
            if (state_.RetryAllowed) {
                ShowPromptAgain();
                state_.InputActive = true;
                // This also follows a hint, so a wrong answer after a hint counts as the second
                // one and gets no further try.
                state_.SecondAttempt = true;
            } else {
                state_.FullStatementShown = false;
                FinishQuestion();
            }
            break;
        case QuestionType::TwoStep:
            if (!revealed) {
                ShowFullStatement();
                // ShowFullStatement sets no message for a two-step question, so it is set here.
                // The panel stays open and the next OK finishes.
                SetFeedback(kFullStatementShown);
                state_.FullStatementShown = true;
            } else {
                FinishQuestion();
                state_.FullStatementShown = false;
            }
            break;
        case QuestionType::Unrecognised:
            FinishQuestion();
            break;
    }
}

void QuestionMachine::ToggleTick(int option) {
    if (!InRange(option, 1, ShownOptionCount(question_))) {
        return;
    }
    Action action(*this);
    // Declared after the action and so destroyed before it: the flag is back to its former value
    // when the view is shown the change.
    const Suppressed suppressed(state_.SuppressClicks);
    OptionDisplay& box = display_.Options[static_cast<std::size_t>(option)];
    box.Checked = !box.Checked;
}

void QuestionMachine::CheckTypedAnswer() {
    Action action(*this);
    state_.InputActive = false;
    // Blanks around the typed text and the case of its letters do not count. The entries are only
    // put in upper case, so blanks around an entry would still matter.
    const std::string answer = UpperCase(TrimBlanks(state_.TypedAnswer));
    // Entries are compared index by index across the sets: entry i of every set before
    // entry i + 1 of any.
    for (std::size_t i = 1; i <= kMaxAnswers; ++i) {
        for (std::size_t set = 1; set <= 4; ++set) {
            const std::string& entry = question_.AnswerSets[set][i];
            // Skipping empty entries keeps an answer of nothing but blanks from matching an unused
            // place. The first match wins: a text that is entry 1 of set 2 and entry 2 of set 1
            // gets the partial feedback.
            if (entry.empty() || UpperCase(entry) != answer) {
                continue;
            }
            switch (set) {
                case 1:
                    SetFeedback(question_.CorrectFeedback);
                    break;
                case 2:
                    SetFeedback(question_.PartialFeedback);
                    break;
                case 3:
                    SetFeedback(question_.Set3Feedback);
                    state_.SecondAttempt = true;
                    break;
                default:
                    SetFeedback(question_.Set4Feedback);
                    break;
            }
            // A match in any set leaves the retry off, so the feedback's OK finishes the question.
            return;
        }
    }
    // The first wrong answer allows one more try; after the second the feedback's OK ends the
    // question.
    if (state_.SecondAttempt) {
        SetFeedback(question_.SecondWrongFeedback);
    } else {
        SetFeedback(question_.IncorrectFeedback);
        state_.RetryAllowed = true;
    }
}

// Marks the right options and returns the learner's choice, which JudgeSingleChoice goes on to
// compare.
int QuestionMachine::ShowAnswer() {
    Action action(*this);
    Frame(state_.SelectedOption, false);
    if (type_ == QuestionType::MultipleChoice) {
        const Suppressed suppressed(state_.SuppressClicks);
        for (int i = 1; i <= ShownOptionCount(question_); ++i) {
            // Each entry is an option number, not a yes or no for option i. Entries 1 and 3 invert
            // options 1 and 3, and Invert passes over an unused 0.
            Invert(question_.Correct[static_cast<std::size_t>(i)]);
            // Only a cancel clears the ticks. After an OK they must stay, because
            // JudgeMultipleChoice counts them once this method returns.
            if (state_.Cancelled) {
                display_.Options[static_cast<std::size_t>(i)].Checked = false;
            }
        }
    } else {
        if (state_.Cancelled && InRange(state_.SelectedOption, 1, kMaxOptions)) {
            const Suppressed suppressed(state_.SuppressClicks);
            display_.Options[static_cast<std::size_t>(state_.SelectedOption)].Checked = false;
        }
        Invert(question_.Correct[1]);
    }
    return state_.SelectedOption;
}

void QuestionMachine::ShowFullStatement() {
    Action action(*this);
    if (type_ == QuestionType::FillOption) {
        display_.Blanks[1].Inverse = true;
        display_.Blanks[1].Text = OptionWord(question_.Correct[1]);
        // After a wrong answer the options disappear and the statement stands alone. After a
        // cancel they stay, with the learner's mark removed and the right one inverted.
        if (!state_.Cancelled) {
            SetAllOptions(&OptionDisplay::Visible, false);
        } else if (InRange(state_.SelectedOption, 1, kMaxOptions)) {
            const Suppressed suppressed(state_.SuppressClicks);
            display_.Options[static_cast<std::size_t>(state_.SelectedOption)].Checked = false;
            Frame(state_.SelectedOption, false);
            Invert(question_.Correct[1]);
        }
        SetFeedback(kFullStatementShown);
    } else if (type_ == QuestionType::TwoStep) {
        for (int blank = 1; blank <= 2; ++blank) {
            BoxDisplay& box = display_.Blanks[static_cast<std::size_t>(blank)];
            box.Inverse = true;
            // Here Correct[1] is a combination number, not an option: 3 puts option 1 into both
            // blanks.
            box.Text = OptionWord(CombinationOption(question_.Correct[1], blank));
        }
        SetAllOptions(&OptionDisplay::Visible, false);
    }
}

void QuestionMachine::ReenableOptions() {
    Action action(*this);
    // Goes only up to the shown count, while SetAllOptions disables every place, so unused places
    // stay off.
    for (int i = 1; i <= ShownOptionCount(question_); ++i) {
        display_.Options[static_cast<std::size_t>(i)].Enabled = true;
    }
    view_.MoveFocus(QuestionFocus::FirstOption);
}

void QuestionMachine::FinishQuestion() {
    Action action(*this);
    if (Test()) {
        // The window stays loaded for the next question of the test.
        state_.SelectedOption = 0;
        display_.FeedbackPanel = false;
        ResetQuestionWindow();
        // The flags take their starting values from a fresh state, so a changed default in
        // InteractionState carries over to here. Clearing Cancelled also affects Outcome, which
        // reads it after closing.
        const InteractionState cleared;
        state_.RetryAllowed = cleared.RetryAllowed;
        state_.SuppressClicks = cleared.SuppressClicks;
        state_.FullStatementShown = cleared.FullStatementShown;
        state_.Cancelled = cleared.Cancelled;
        state_.AnsweredRight = cleared.AnsweredRight;
        state_.ArrowMove = cleared.ArrowMove;
        state_.InputActive = cleared.InputActive;
        state_.HintShowing = cleared.HintShowing;
        state_.SecondAttempt = cleared.SecondAttempt;
    }
    // Set last, after the cleared window has been shown. From here on Accepts refuses all input.
    display_.Closed = true;
}

void QuestionMachine::ResetQuestionWindow() {
    Action action(*this);
    state_.SuppressClicks = true;
    display_.Options = {};
    display_.Blanks = {};
    display_.TypingBox = {};
    display_.Statement.clear();
    prompt_.clear();
    feedback_.clear();
    feedback_shown_ = false;
    prompt_shown_ = true;
    display_.FeedbackPanel = false;
    display_.ButtonsVisible = true;
    // Called directly because the open actions would hold the cleared display back until they end,
    // and the view should have it before it processes events.
    Refresh();
    // Input that arrives during this call is dropped, since the open action makes Accepts false.
    view_.ProcessPendingEvents();
    state_.SuppressClicks = false;
}

// --- Steps of the commands.

void QuestionMachine::SetFeedback(std::string text) {
    feedback_ = std::move(text);
}

void QuestionMachine::ShowFeedbackArea(bool hint) {
    prompt_shown_ = false;
    feedback_shown_ = true;
    display_.FeedbackPanel = true;
    // Under a hint the question buttons stay visible, so the learner can answer or cancel without
    // closing it first.
    if (hint) {
        display_.HintTitle = true;
    } else {
        display_.ButtonsVisible = false;
        // A judgement or a cancel that follows a hint does not keep its title.
        display_.HintTitle = false;
        state_.HintShowing = false;
    }
    // Reaches the view at once, before the Show that comes with the end of the action.
    view_.MoveFocus(QuestionFocus::FeedbackOk);
}

// Undoes ShowFeedbackArea except for the hint title, which ContinueAfterFeedback has already taken
// away.
void QuestionMachine::ShowPromptAgain() {
    prompt_shown_ = true;
    feedback_shown_ = false;
    display_.FeedbackPanel = false;
    display_.ButtonsVisible = true;
}

void QuestionMachine::Frame(int option, bool framed) {
    // An option of 0 means that nothing is selected, so callers can pass the selection unchecked.
    if (InRange(option, 1, kMaxOptions)) {
        display_.Options[static_cast<std::size_t>(option)].Framed = framed;
    }
}

void QuestionMachine::Invert(int option) {
    if (InRange(option, 1, kMaxOptions)) {
        // Nothing turns a single option back; the inversion goes when ResetQuestionWindow replaces
        // all options.
        display_.Options[static_cast<std::size_t>(option)].Inverse = true;
    }
}

void QuestionMachine::CheckOptionButton(int option) {
    const Suppressed suppressed(state_.SuppressClicks);
    for (int i = 1; i <= kMaxOptions; ++i) {
        display_.Options[static_cast<std::size_t>(i)].Checked = i == option;
    }
}

// The member pointer lets the same loop serve Enabled and Visible. It covers all places, including
// those beyond the shown options.
void QuestionMachine::SetAllOptions(bool OptionDisplay::*member, bool value) {
    for (int i = 1; i <= kMaxOptions; ++i) {
        display_.Options[static_cast<std::size_t>(i)].*member = value;
    }
}

void QuestionMachine::Judge() {
    switch (type_) {
        case QuestionType::SingleChoice:
        case QuestionType::FillOption:
            JudgeSingleChoice();
            break;
        case QuestionType::MultipleChoice:
            JudgeMultipleChoice();
            break;
        case QuestionType::TwoStep:
            JudgeTwoStep();
            break;
        case QuestionType::FillIn:
            CheckTypedAnswer();
            break;
        case QuestionType::Unrecognised:
            break;
    }
}

void QuestionMachine::JudgeSingleChoice() {
    if (Test()) {
        // The possible points are added before judging, so a wrong answer lowers the learner's
        // share.
        totals_.TestPointsPossible += question_.Score;
        ++totals_.TestQuestionsAnswered;
    }
    const int chosen = ShowAnswer();
    if (type_ == QuestionType::FillOption) {
        // The blank shows the word the learner chose, right or wrong. The right word appears only
        // with the full statement.
        display_.Blanks[1].Text = OptionWord(chosen);
        display_.Blanks[1].Framed = true;
    }
    if (chosen == question_.Correct[1]) {
        if (Test()) {
            totals_.TestPointsScored += question_.Score;
        }
        SetFeedback(question_.CorrectFeedback);
        if (type_ == QuestionType::FillOption) {
            // Tells ContinueAfterFeedback to skip the reveal, as the blank already holds the right
            // word.
            state_.AnsweredRight = true;
        }
        return;
    }
    // An option may have its own feedback; if that is empty, the general one for a wrong answer is
    // used.
    const std::string& own = question_.OptionFeedback[static_cast<std::size_t>(chosen)];
    SetFeedback(own.empty() ? question_.IncorrectFeedback : own);
}

void QuestionMachine::JudgeMultipleChoice() {
    if (Test()) {
        totals_.TestPointsPossible += question_.Score;
        ++totals_.TestQuestionsAnswered;
    }
    ShowAnswer();
    int right = 0;
    int right_ticked = 0;
    int ticked = 0;
    for (int i = 1; i <= ShownOptionCount(question_); ++i) {
        // Correct lists option numbers, so the tick is looked up at the named option and not at i.
        // With 1 and 3 correct and 1 and 2 ticked: right is 2, right_ticked 1, ticked 2 and wrong
        // 1, which is partly correct.
        const int named = question_.Correct[static_cast<std::size_t>(i)];
        if (named > 0) {
            ++right;
            if (InRange(named, 1, kMaxOptions) &&
                display_.Options[static_cast<std::size_t>(named)].Checked) {
                ++right_ticked;
            }
        }
        if (display_.Options[static_cast<std::size_t>(i)].Checked) {
            ++ticked;
        }
    }
    const int wrong = ticked - right_ticked;
    if (right_ticked == 0) {
        SetFeedback(question_.NoneCorrectFeedback);
    } else if (right_ticked == right && wrong == 0) {
        SetFeedback(question_.CorrectFeedback);
        if (Test()) {
            totals_.TestPointsScored += question_.Score;
        }
    } else {
        SetFeedback(question_.PartialFeedback);
        if (Test()) {
            // Points are given for each right tick, and wrong ticks take nothing off.
            totals_.TestPointsScored += right_ticked * question_.ItemScore;
        }
    }
}

void QuestionMachine::JudgeTwoStep() {
    const int chosen = state_.SelectedOption;
    if (state_.TwoStepPhase == 1) {
        // Keeps the first choice as the tens digit until the second arrives: option 2 gives 20,
        // and adding option 1 then gives 21.
        state_.ComboCode = 10 * chosen;
        state_.TwoStepPhase = 2;
        display_.Blanks[1].Text = OptionWord(chosen);
        display_.Blanks[1].Framed = true;
        prompt_ = question_.SecondPrompt;
        // AnswerCommand has just disabled the options, so the second choice needs them back. The
        // selection is kept, so another OK or a click on the same option chooses it for the second
        // blank too.
        ReenableOptions();
        return;
    }
    // Counted only in the second step, so the two steps make one answered question.
    if (Test()) {
        totals_.TestPointsPossible += question_.Score;
        ++totals_.TestQuestionsAnswered;
    }
    display_.Blanks[2].Text = OptionWord(chosen);
    display_.Blanks[2].Framed = true;
    state_.ComboCode = CombinationOf(state_.ComboCode + chosen);
    if (state_.ComboCode == question_.Correct[1]) {
        if (Test()) {
            totals_.TestPointsScored += question_.Score;
        }
        SetFeedback(question_.CorrectFeedback);
        state_.AnsweredRight = true;
        return;
    }
    const int combination = state_.ComboCode;
    // A wrong combination can still earn points of its own. The range check keeps a code that
    // CombinationOf left unchanged from being used as an index.
    if (Test() && InRange(combination, 0, kWrongCombinations)) {
        totals_.TestPointsScored += question_.ComboScore[static_cast<std::size_t>(combination)];
    }
    // The feedback is looked up by combination number, not by the option chosen last.
    SetFeedback(InRange(combination, 0, kMaxOptions)
                    ? question_.OptionFeedback[static_cast<std::size_t>(combination)]
                    : std::string());
}

void QuestionMachine::Redo() {
    {
        const Suppressed suppressed(state_.SuppressClicks);
        display_.Options[1].Checked = false;
        display_.Options[2].Checked = false;
    }
    if (state_.SelectedOption > 0) {
        Frame(state_.SelectedOption, false);
        state_.SelectedOption = 0;
    }
    state_.TypedLength = 0;
    for (std::size_t blank = 1; blank <= 2; ++blank) {
        display_.Blanks[blank].Text.clear();
        display_.Blanks[blank].Framed = true;
    }
    // Starts again at the first blank with the first prompt. ComboCode needs no clearing, because
    // the first step assigns it anew.
    state_.TwoStepPhase = 1;
    prompt_ = question_.Prompt;
}

}  // namespace tessaline
