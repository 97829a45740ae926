#pragma once

#include <array>
#include <string>

#include "questions/question_record.h"
#include "questions/question_view.h"
#include "shell/dialogs.h"

namespace tessaline {

inline constexpr const char* kExitTestMessage =
    "This will end the test and return you to the course map.";
inline constexpr const char* kExitTestCaption = "Exit Test";
inline constexpr const char* kFullStatementShown = "The full statement is now shown.";

// The question buttons' captions.
inline constexpr const char* kOkCaption = "&OK";
inline constexpr const char* kCancelCaption = "&Cancel";
inline constexpr const char* kHelpCaption = "&Help";
inline constexpr const char* kHintCaption = "H&int";
inline constexpr const char* kRedoCaption = "&Redo";
inline constexpr const char* kStatusCaption = "&Status";
inline constexpr const char* kExitTestButton = "&Exit Test";

// The captions of the question buttons 0 .. 4: OK, Cancel, Help, Hint and Redo in a lesson;
// in a test Redo takes Cancel's place, Status Hint's and Exit Test Redo's.
std::array<const char*, kQuestionButtons> QuestionButtonCaptions(QuestionMode mode);

// The interaction's own state, as the window's commands leave it.
struct InteractionState {
    int SelectedOption = 0;  // the option chosen, or carrying the frame (multiple choice)
    std::string TypedAnswer;
    int TypedLength = 0;
    bool InputActive = false;
    bool SecondAttempt = false;  // fill-in: the next wrong answer is the second
    bool RetryAllowed = false;   // continuing goes back to the question instead of finishing
    bool HintShowing = false;
    bool Cancelled = false;
    bool FullStatementShown = false;
    bool AnsweredRight = false;
    bool SuppressClicks = false;  // clicks from option buttons and tick boxes are ignored
    bool ArrowMove = false;       // multiple choice: an arrow key moves the frame, no tick
    int TwoStepPhase = 1;         // two-step: 1 the first blank, 2 the second
    int ComboCode = 0;            // two-step: the combination chosen, 1 .. 4 once judged

    bool operator==(const InteractionState&) const = default;
};

// The keys the window hands on to the interaction (Alt is the window's own business).
enum class QuestionKey { Up, Down, Enter, Tab };

inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kEnter = 13;

// The interaction with one question while its window is open: choosing and ticking options,
// typing, the question buttons and the feedback panel's OK, judging, feedback and the test's
// points. The question and the totals belong to the caller and outlive the machine; a test
// makes one machine per question over the same totals.
//
// The input functions (Click..., Press..., TypeCharacter) act as the window's controls do: a
// disabled or hidden control gives nothing, and nothing acts once the question has closed.
// The commands below them are the interaction's own steps, which the input functions run.
class QuestionMachine {
  public:
    QuestionMachine(const QuestionRecord& question, TestTotals& totals, QuestionView& view,
                    Dialogs& dialogs);

    const QuestionDisplay& Display() const { return display_; }
    const InteractionState& State() const { return state_; }
    const QuestionRecord& Question() const { return question_; }
    // 0, or -1 once the learner has ended the test with "Exit Test".
    int QuestionResult() const { return result_; }
    bool Closed() const { return display_.Closed; }
    // How the question has ended so far.
    QuestionOutcome Outcome() const;

    // --- Input.
    void ClickOptionBox(int option);
    void ClickOptionButton(int option);
    // The tick box has flipped itself; the interaction takes that flip and its own.
    void ClickTickBox(int option);
    void PressButton(int index);  // the question buttons 0 .. 4
    void PressFeedbackOk();
    void PressKey(QuestionKey key);
    // A character typed into the fill-in box (Windows-1252), Backspace or Enter.
    void TypeCharacter(unsigned char code);

    // --- The commands.
    void SelectOption(int option);
    void AnswerCommand(int index);
    void ContinueAfterFeedback();
    void ToggleTick(int option);
    void CheckTypedAnswer();
    int ShowAnswer();
    void ShowFullStatement();
    void ReenableOptions();
    void FinishQuestion();
    void ResetQuestionWindow();

  private:
    class Action;

    bool Test() const { return question_.Mode == QuestionMode::Test; }
    bool SingleChoiceLike() const;
    bool UsesOptions() const;
    bool FirstBoxEnabled() const;
    std::string OptionWord(int option) const;
    void SetFeedback(std::string text);
    void ShowFeedbackArea(bool hint);
    void ShowPromptAgain();
    void Frame(int option, bool framed);
    void Invert(int option);
    void CheckOptionButton(int option);
    void SetAllOptions(bool OptionDisplay::*member, bool value);
    void Judge();
    void JudgeSingleChoice();
    void JudgeMultipleChoice();
    void JudgeTwoStep();
    bool Accepts() const;
    void Redo();
    void Refresh();

    const QuestionRecord& question_;
    TestTotals& totals_;
    QuestionView& view_;
    Dialogs& dialogs_;
    const QuestionType type_;
    QuestionDisplay display_;
    InteractionState state_;
    std::string feedback_;
    bool feedback_shown_ = false;
    std::string prompt_;
    bool prompt_shown_ = true;
    int result_ = 0;
    int depth_ = 0;          // actions under way: input that arrives meanwhile is dropped
    QuestionDisplay shown_;  // what the view was last shown
};

}  // namespace tessaline
