#pragma once

#include <array>
#include <optional>
#include <string>

#include "questions/question_record.h"

namespace tessaline {

// The points of one test so far: cleared when a test starts, added to by every judged test
// question, read by the test status and progress windows. The caller owns them across the
// test's questions, and says how many questions the test has, against which the status
// window counts the answered ones (0 for a lesson question).
struct TestTotals {
    int TestPointsPossible = 0;
    int TestPointsScored = 0;
    int TestQuestionsAnswered = 0;
    int TestQuestionCount = 0;

    bool operator==(const TestTotals&) const = default;
};

// How a question ended: finished (answered, right or not), cancelled (its answer shown), or
// the test ended with Exit Test.
enum class QuestionOutcome { Finished, Cancelled, TestEnded };

// One option as the window shows it: its box (OpText) and its option button or tick box,
// which are enabled and shown together.
struct OptionDisplay {
    bool Visible = false;
    bool Enabled = false;
    bool Framed = false;   // the thin frame of the option the learner is on
    bool Inverse = false;  // white on black: the right answer revealed
    bool Checked = false;  // its option button set, or its tick box ticked

    bool operator==(const OptionDisplay&) const = default;
};

// A box over the statement: a blank box of a two-step or fill-option question, or the typing
// box of a fill-in question. Its text is printed centred (the typing box's from the left,
// with the caret after it while typing is accepted).
struct BoxDisplay {
    bool Visible = false;
    bool Framed = false;
    bool Inverse = false;
    std::string Text;

    bool operator==(const BoxDisplay&) const = default;
};

struct ButtonDisplay {
    std::string Caption;
    bool Enabled = false;

    bool operator==(const ButtonDisplay&) const = default;
};

inline constexpr int kQuestionButtons = 5;

// Everything the question window shows, as the interaction leaves it after each action.
struct QuestionDisplay {
    std::string Caption;  // "Review Question", "Discovery Question" or "Test Question"
    std::string Statement;
    std::optional<std::string> Prompt;    // nothing while the feedback area replaces it
    std::optional<std::string> Feedback;  // nothing while the feedback area is hidden
    bool HintTitle = false;               // the "Hint" title above the feedback area
    bool FeedbackPanel = false;           // the panel with its OK button, shown and enabled
    bool ButtonsVisible = true;           // the question buttons' box
    std::array<ButtonDisplay, kQuestionButtons> Buttons;
    OptionArray<OptionDisplay> Options;  // 1 .. 10
    std::array<BoxDisplay, 3> Blanks;    // 1 and 2
    BoxDisplay TypingBox;
    bool InputActive = false;  // the typing box takes typed characters
    bool Closed = false;       // the question has finished, or the test was ended

    bool operator==(const QuestionDisplay&) const = default;
};

// Where the interaction puts the keyboard focus.
enum class QuestionFocus { FirstOption, FeedbackOk, FirstButton };

// What the question window does for the interaction. The player's window shows the display
// with its controls; the author's tools and the tests record it. Input that reaches the
// interaction while one of these calls runs is dropped.
class QuestionView {
  public:
    virtual ~QuestionView() = default;
    // The display has changed; called once per action that changed it.
    virtual void Show(const QuestionDisplay& display) = 0;
    virtual void MoveFocus(QuestionFocus /*focus*/) {}
    // The test status window, modal: returns when it has closed.
    virtual void ShowTestStatus(const TestTotals& /*totals*/) {}
    // Lets the window's pending events run while the interaction ignores clicks from option
    // buttons and tick boxes (the window has just been cleared for the next test question).
    virtual void ProcessPendingEvents() {}
};

}  // namespace tessaline
