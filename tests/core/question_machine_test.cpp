/*
 * Drives a QuestionMachine with scripted clicks, keys and typing and checks what it displays,
 * scores and reports. A SequenceCase names a fixture question and its steps; Apply turns each
 * action word into a machine call, Summary flattens the resulting display into text, and the
 * step's expected piece must occur there. The view must have received that same display, and the
 * totals are compared once the steps are done. The plain tests further down check button captions,
 * dialogs, focus, outcomes and state. Each run builds its own machine, view, dialogs and totals,
 * so no case depends on another.
 */
#include "questions/question_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_test_support.h"
#include "scripted_dialogs.h"

namespace tessaline {
namespace {

using testing::ParseFixture;

// Keeps what the interaction asked of the window beyond the display.
class RecordingQuestionView : public QuestionView {
  public:
    void Show(const QuestionDisplay& display) override { Shown.push_back(display); }
    void MoveFocus(QuestionFocus focus) override { Focus.push_back(focus); }
    void ShowTestStatus(const TestTotals& totals) override { Status.push_back(totals); }

    // Entries are copies in call order, so a display recorded early keeps its values while the
    // machine moves on. The first one comes from the machine's constructor, before any input.
    std::vector<QuestionDisplay> Shown;
    std::vector<QuestionFocus> Focus;
    std::vector<TestTotals> Status;
};

// Takes a pointer to one of the bool fields of OptionDisplay, so the same loop serves Inverse,
// Checked, Framed, Enabled and Visible. With the flag set on options 1 and 3 it gives "1,3", and
// with no flag set it gives an empty string.
std::string Numbers(const QuestionDisplay& display, bool OptionDisplay::*member) {
    std::string list;
    // Options are numbered from 1, up to and including kMaxOptions, and entry 0 is not read. The
    // numbers therefore match the N in "select:N" and "tick:N".
    for (int i = 1; i <= kMaxOptions; ++i) {
        if (display.Options[static_cast<std::size_t>(i)].*member) {
            list += (list.empty() ? "" : ",") + std::to_string(i);
        }
    }
    return list;
}

// Gives a box's text with two marks: "hidden " in front when it is not visible and "*" behind when
// it is inverse. A visible inverse box holding form gives "form*". A hidden empty one gives
// "hidden " with its trailing space, which is why expected pieces read "Typed=hidden |".
std::string Box(const BoxDisplay& box) {
    return (box.Visible ? "" : "hidden ") + box.Text + (box.Inverse ? "*" : "");
}

// What the learner sees, one field after another, each ended by "|", so that a case can
// name the fields it cares about as one piece of this text.
std::string Summary(const QuestionMachine& machine) {
    const QuestionDisplay& d = machine.Display();
    // An optional that holds nothing prints as "-", which keeps it apart from one that holds an
    // empty string: "P=-" against "P=". The field order is part of the contract with the tables,
    // since many expected pieces run across several neighbouring fields. A piece should also end
    // in "|", because "|Checked=1" alone would match "|Checked=1,3|" as well.
    std::string text =
        "F=" + d.Feedback.value_or("-") + "|P=" + d.Prompt.value_or("-") +
        "|Hint=" + (d.HintTitle ? "1" : "0") + "|Inverse=" + Numbers(d, &OptionDisplay::Inverse) +
        "|Checked=" + Numbers(d, &OptionDisplay::Checked) +
        "|Framed=" + Numbers(d, &OptionDisplay::Framed) +
        "|Enabled=" + Numbers(d, &OptionDisplay::Enabled) +
        "|Visible=" + Numbers(d, &OptionDisplay::Visible) + "|B1=" + Box(d.Blanks[1]) +
        "|B2=" + Box(d.Blanks[2]) + "|Typed=" + Box(d.TypingBox) +
        "|Panel=" + (d.FeedbackPanel ? "1" : "0") + "|Buttons=" + (d.ButtonsVisible ? "1" : "0") +
        "|Closed=" + (d.Closed ? "1" : "0") + "|";
    return text;
}

// Applies one action as the window's controls give it: "select:N" (option box N),
// "button:N", "tick:N", "ok", "cancel" (button 1), "hint" (button 3), "redo" (button 4 in
// a lesson, 1 in a test), "status", "exit", "continue", "type:TEXT", "bs", "up", "down",
// "enter".
void Apply(QuestionMachine& machine, const std::string& action) {
    // Only the first colon splits the action, so text after "type:" may hold colons or blanks of
    // its own. Without a colon, substr(0, npos) takes the whole word as the verb and the argument
    // stays empty.
    const auto colon = action.find(':');
    const std::string verb = action.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : action.substr(colon + 1);
    // The same button index has a different meaning in each mode: 1 is Cancel in a lesson and Redo
    // in a test, 4 is Redo in a lesson and Exit Test in a test. Only "redo" adjusts for this; the
    // other words press a fixed index, so "cancel" in a test case really presses Redo.
    const bool test = machine.Question().Mode == QuestionMode::Test;
    if (verb == "select") {
        // std::stoi throws when the argument is empty or not a number, so "select", "button" and
        // "tick" must be written with their number.
        machine.ClickOptionBox(std::stoi(argument));
    } else if (verb == "button") {
        machine.ClickOptionButton(std::stoi(argument));
    } else if (verb == "tick") {
        machine.ClickTickBox(std::stoi(argument));
    } else if (verb == "ok") {
        machine.PressButton(0);
    } else if (verb == "cancel") {
        machine.PressButton(1);
    } else if (verb == "hint" || verb == "status") {
        // Index 3 is Hint in a lesson and Status in a test, so both words lead here and the
        // question's mode decides the effect.
        machine.PressButton(3);
    } else if (verb == "redo") {
        machine.PressButton(test ? 1 : 4);
    } else if (verb == "exit") {
        machine.PressButton(4);
    } else if (verb == "continue") {
        machine.PressFeedbackOk();
    } else if (verb == "type") {
        // Sends the text one character at a time, as a keyboard would, so a length limit or a "\r"
        // in the middle takes effect at that character.
        for (char c : argument) {
            // Where char is signed, a character above 127 would be negative; the cast keeps the
            // code in the range 0 to 255.
            machine.TypeCharacter(static_cast<unsigned char>(c));
        }
    } else if (verb == "bs") {
        machine.TypeCharacter(kBackspace);
    } else if (verb == "up") {
        machine.PressKey(QuestionKey::Up);
    } else if (verb == "down") {
        machine.PressKey(QuestionKey::Down);
    } else if (verb == "enter") {
        // This is the key event and not the character: "enter" goes through PressKey, while
        // "type:\r" goes through TypeCharacter. The fill-in cases use "\r" to answer, and the
        // true/false cases use the key.
        machine.PressKey(QuestionKey::Enter);
    } else {
        // FAIL returns from the enclosing function, which is allowed here because Apply returns
        // void. It ends Apply alone: the caller's loop goes on with its checks and the remaining
        // steps, but the test is already marked as failed.
        FAIL() << "unknown action " << action;
    }
}

// One action and the text that must be visible directly after it. Steps build on each other, since
// a whole case runs on a single machine.
struct Step {
    std::string action;
    std::string shows;  // a piece of the summary after the action; empty checks nothing
};

struct SequenceCase {
    // Doubles as the test's name through TitleOf, so it must be made of letters and digits and be
    // unique within its table. "SingleRight" may appear in both tables because their prefixes,
    // Lesson and Test, differ.
    std::string title;
    std::string file;
    std::string name;
    std::vector<Step> steps;
    // Expected totals after the last step. Cases that leave this out expect the default value, so
    // each lesson case also checks that a lesson adds nothing to the totals.
    TestTotals totals = {};
};

class QuestionSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(QuestionSequences, ShowWhatTheLearnerSeesAfterEachAction) {
    const SequenceCase& c = GetParam();
    const LoadResult<LoadedQuestion> loaded = ParseFixture(c.file, c.name);
    // A fatal check, because the machine below is built from loaded.Value, which is only
    // meaningful when parsing succeeded.
    ASSERT_TRUE(loaded.Ok());
    // The machine changes these totals and calls back into the view and the dialogs, so all three
    // are declared before it and are destroyed after it.
    TestTotals totals;
    RecordingQuestionView view;
    testing::ScriptedDialogs dialogs;
    QuestionMachine machine(loaded.Value.Question, totals, view, dialogs);
    for (const Step& step : c.steps) {
        Apply(machine, step.action);
        const std::string summary = Summary(machine);
        // Searching for an empty string finds it at position 0, so a step with an empty "shows"
        // passes here. The failure text prints the whole summary, which shows the fields next to
        // the one that differs.
        EXPECT_NE(summary.find(step.shows), std::string::npos)
            << c.title << ", after " << step.action << ":\n  wanted " << step.shows << "\n  shows  "
            << summary;
        // Calling back() on an empty vector is undefined, so the case stops here if nothing has
        // been shown yet.
        ASSERT_FALSE(view.Shown.empty());
        // Runs even for steps with an empty "shows". It fails when the machine alters its display
        // without passing the new one to Show.
        EXPECT_EQ(view.Shown.back(), machine.Display()) << "the view missed a change";
    }
    EXPECT_EQ(totals, c.totals) << c.title;
}

std::string TitleOf(const ::testing::TestParamInfo<SequenceCase>& info) {
    return info.param.title;
}

// Some paths to follow when changing a lesson. A wrong fill-option or two-step answer needs two
// continues, the first showing the full statement with its inverse words and the second closing; a
// right one closes at the first. In FillInWrongTwice "Lett" loses a letter and gains x, giving
// "Letx"; y is ignored while the feedback shows, then the second attempt keeps the text and
// accepts y, giving "Letxy". In FillInTypingStopsAtTheBlanksLength ten letters leave eight, seven
// backspaces leave "a", and a backspace on empty text changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Lesson, QuestionSequences,
    ::testing::Values(
        SequenceCase{"SingleRight",
                     "single.txt",
                     "q1",
                     {{"ok", "F=-|P=Choose an option.|"},
                      {"select:1", "|Checked=1|Framed=1|Enabled=1,2,3|"},
                      {"ok",
                       "F=Right: a form holds controls.|P=-|Hint=0|Inverse=1|Checked=1|Framed=|"
                       "Enabled=|Visible=1,2,3|"},
                      {"select:2", "|Checked=1|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"SingleWrongHasTheOptionsOwnFeedback",
                     "single.txt",
                     "q1",
                     {{"button:2", "|Checked=2|Framed=2|"},
                      {"ok", "F=Menus belong to the menu bar.|P=-|Hint=0|Inverse=1|Checked=2|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"SecondClickOnTheChosenOptionAnswers",
                     "single.txt",
                     "q1",
                     {{"select:3", "F=-|"},
                      {"select:3", "F=Pictures are controls too.|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"HintThenTheQuestionAgain",
                     "single.txt",
                     "q1",
                     {{"select:2", ""},
                      {"hint",
                       "F=Think of what you draw on it.|P=-|Hint=1|Inverse=|Checked=2|Framed=2|"
                       "Enabled=|"},
                      {"continue",
                       "F=-|P=Choose an option.|Hint=0|Inverse=|Checked=2|"
                       "Framed=2|Enabled=1,2,3|"},
                      {"select:1", ""},
                      {"ok", "F=Right: a form holds controls.|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"OkWhileTheHintShowsDropsItsTitle",
                     "single.txt",
                     "q1",
                     {{"select:1", ""},
                      {"hint", "|Hint=1|"},
                      {"ok", "F=Right: a form holds controls.|P=-|Hint=0|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"CancelShowsTheAnswer",
                     "single.txt",
                     "q1",
                     {{"select:2", "|Checked=2|"},
                      {"cancel",
                       "F=Cancelled: the answer is controls.|P=-|Hint=0|Inverse=1|"
                       "Checked=|Framed=|Enabled=|"},
                      {"continue", "|Closed=1|"}}},
        // False is right; an option without its own feedback falls back to the wrong one.
        SequenceCase{"TrueFalse",
                     "truefalse.txt",
                     "q2",
                     {{"hint", "F=-|"},
                      {"down", "|Checked=1|"},
                      {"enter", "F=No,\r\nit is a window.|P=-|Hint=0|Inverse=2|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"ArrowsWrapAround",
                     "truefalse.txt",
                     "q2",
                     {{"up", "|Checked=2|Framed=2|"},
                      {"down", "|Checked=1|Framed=1|"},
                      {"up", "|Checked=2|"},
                      {"enter", "F=Right, it is\r\na window.|"}}},
        // Right options 1 and 3: the list's 4 is its fifth entry, which is not consulted.
        SequenceCase{"MultiplePartlyRight",
                     "multiple.txt",
                     "q3",
                     {{"tick:1", "|Checked=1|Framed=1|"},
                      {"tick:3", "|Checked=1,3|Framed=3|"},
                      {"tick:4", "|Checked=1,3,4|Framed=4|"},
                      {"ok", "F=Some right.|P=-|Hint=0|Inverse=1,3|Checked=1,3,4|Framed=|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"MultipleRight",
                     "multiple.txt",
                     "q3",
                     {{"tick:1", ""},
                      {"tick:2", "|Checked=1,2|"},
                      {"tick:2", "|Checked=1|"},
                      {"tick:3", ""},
                      {"ok", "F=All right.|P=-|Hint=0|Inverse=1,3|Checked=1,3|"}}},
        SequenceCase{
            "MultipleNoneRight", "multiple.txt", "q3", {{"tick:4", ""}, {"ok", "F=None right.|"}}},
        SequenceCase{"MultipleArrowsMoveTheFrameAndEnterTicks",
                     "multiple.txt",
                     "q3",
                     {{"enter", "|Checked=|Framed=|"},
                      {"down", "|Checked=|Framed=1|"},
                      {"down", "|Checked=|Framed=2|"},
                      {"enter", "|Checked=2|Framed=2|"},
                      {"up", "|Checked=2|Framed=1|"},
                      {"select:1", "|Checked=1,2|Framed=1|"}}},
        SequenceCase{"MultipleCancelClearsTheTicks",
                     "multiple.txt",
                     "q3",
                     {{"tick:2", ""},
                      {"cancel", "F=None right.|P=-|Hint=0|Inverse=1,3|Checked=|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillOptionWrongThenTheFullStatement",
                     "single.txt",
                     "fill1",
                     {{"select:2", "|B1=|"},
                      {"ok",
                       "F=Wrong.|P=-|Hint=0|Inverse=1|Checked=2|Framed=|Enabled=|"
                       "Visible=1,2|B1=big window|"},
                      {"continue",
                       "F=The full statement is now shown.|P=-|Hint=0|Inverse=1|"
                       "Checked=2|Framed=|Enabled=|Visible=|B1=form*|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillOptionRightCloses",
                     "single.txt",
                     "fill1",
                     {{"select:1", ""},
                      {"ok",
                       "F=Right.|P=-|Hint=0|Inverse=1|Checked=1|Framed=|Enabled=|"
                       "Visible=1,2|B1=form|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillOptionCancel",
                     "single.txt",
                     "fill1",
                     {{"select:2", ""},
                      {"cancel",
                       "F=The full statement is now shown.|P=-|Hint=0|Inverse=1|"
                       "Checked=|Framed=|Enabled=|Visible=1,2|B1=form*|"},
                      {"continue", "|Closed=1|"}}},
        // Right is option 2 twice; option 1 then option 2 is combination 1.
        SequenceCase{"TwoStepWrong",
                     "twostep.txt",
                     "d1",
                     {{"select:1", "F=-|P=Choose the first word.|"},
                      {"ok",
                       "F=-|P=Choose the second word.|Hint=0|Inverse=|Checked=1|Framed=1|"
                       "Enabled=1,2|Visible=1,2|B1=form|B2=|Typed=hidden |Panel=0|"},
                      {"select:2", "|Checked=2|Framed=2|"},
                      {"ok",
                       "F=First wrong.|P=-|Hint=0|Inverse=|Checked=2|Framed=2|Enabled=|"
                       "Visible=1,2|B1=form|B2=control|Typed=hidden |Panel=1|Buttons=0|"},
                      {"continue",
                       "F=The full statement is now shown.|P=-|Hint=0|Inverse=|"
                       "Checked=2|Framed=2|Enabled=|Visible=|B1=control*|"
                       "B2=control*|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"TwoStepRightBySecondClicks",
                     "twostep.txt",
                     "d1",
                     {{"select:2", ""},
                      {"select:2", "P=Choose the second word.|"},
                      {"select:2", "F=Right.|P=-|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"TwoStepRedo",
                     "twostep.txt",
                     "d1",
                     {{"select:1", ""},
                      {"ok", "|B1=form|"},
                      {"redo",
                       "F=-|P=Choose the first word.|Hint=0|Inverse=|Checked=|Framed=|"
                       "Enabled=1,2|Visible=1,2|B1=|B2=|"},
                      {"ok", "F=-|P=Choose the first word.|"},
                      {"select:2", ""},
                      {"ok", "|B1=control|"},
                      {"select:1", ""},
                      {"ok", "F=Second wrong.|"}}},
        SequenceCase{"TwoStepCancel",
                     "twostep.txt",
                     "d2",
                     {{"cancel",
                       "F=Cancelled.|P=-|Hint=0|Inverse=|Checked=|Framed=|Enabled=|"
                       "Visible=|B1=control*|B2=form*|Typed=hidden |Panel=1|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillInWrongTwice",
                     "fillin.txt",
                     "f1",
                     {{"ok", "F=-|P=Type the word.|"},
                      {"type:Lett", "|Typed=Lett|"},
                      {"bs", "|Typed=Let|"},
                      {"type:x", "|Typed=Letx|"},
                      {"ok", "F=Wrong.|P=-|"},
                      {"type:y", "|Typed=Letx|"},
                      {"continue", "F=-|P=Type the word.|"},
                      {"type:y", "|Typed=Letxy|"},
                      {"enter", "|Typed=Letxy|"},
                      {"type:\r", "F=Wrong again.|P=-|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillInTypingStopsAtTheBlanksLength",
                     "fillin.txt",
                     "f1",
                     {{"type:abcdefghij", "|Typed=abcdefgh|"},
                      {"bs", "|Typed=abcdefg|"},
                      {"bs", ""},
                      {"bs", ""},
                      {"bs", ""},
                      {"bs", ""},
                      {"bs", ""},
                      {"bs", "|Typed=a|"},
                      {"bs", "|Typed=|"},
                      {"bs", "|Typed=|"},
                      {"ok", "F=-|P=Type the word.|"}}},
        // Case and the blanks around the answer do not count.
        SequenceCase{"FillInRight",
                     "fillin.txt",
                     "f1",
                     {{"type: lEt ", ""}, {"ok", "F=Right.|"}, {"continue", "|Closed=1|"}}},
        // "print" is entry 2 of set 1 and entry 1 of set 2: entry 1 of every set comes first.
        SequenceCase{"FillInSetsAreComparedIndexByIndex",
                     "fillin.txt",
                     "f1",
                     {{"type:PRINT", ""}, {"ok", "F=Nearly.|"}, {"continue", "|Closed=1|"}}},
        SequenceCase{"FillInSet3CountsAsTheFirstAttempt",
                     "fillin.txt",
                     "f1",
                     {{"type:str", ""}, {"ok", "F=Set 3 feedback.|"}, {"continue", "|Closed=1|"}}},
        SequenceCase{
            "FillInSet4", "fillin.txt", "f1", {{"type:chr", ""}, {"ok", "F=Set 4 feedback.|"}}},
        SequenceCase{"FillInAfterAHintTheNextWrongAnswerIsTheSecond",
                     "fillin.txt",
                     "f1",
                     {{"hint", "F=Think of a keyword.|P=-|Hint=1|"},
                      {"type:Dim", "|Typed=|"},
                      {"continue", "F=-|P=Type the word.|Hint=0|"},
                      {"type:xyz", "|Typed=xyz|"},
                      {"ok", "F=Wrong again.|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"FillInCancelShowsTheFirstAnswer",
                     "fillin.txt",
                     "f1",
                     {{"type:xy", ""},
                      {"cancel", "F=Cancelled.|P=-|Hint=0|"},
                      {"type:z", "|Typed=Dim*|"},
                      {"continue", "|Closed=1|"}}},
        SequenceCase{"AnUnrecognisedTypeClosesOnOk",
                     "broken.txt",
                     "odd",
                     {{"select:1", "|Visible=|"}, {"ok", "|Closed=1|"}}}),
    TitleOf);

// The expected totals show when points are counted. SingleWrong stops at the feedback and already
// expects {5, 0, 1}, so the answer itself adds them; SingleRight goes on to close and still
// expects {5, 5, 1}, so closing adds nothing more. The first number is the same for right and
// wrong answers, and the second is what the answer earned. In TwoStepRight the second "ok" has no
// new selection before it: the option chosen in the first step stays chosen, so 1 is answered
// twice.
INSTANTIATE_TEST_SUITE_P(
    Test, QuestionSequences,
    ::testing::Values(
        SequenceCase{"SingleRight",
                     "single.txt",
                     "010101t",
                     {{"select:2", ""},
                      {"cancel", "F=-|"},
                      {"ok", "F=Right.|"},
                      {"continue",
                       "F=-|P=|Hint=0|Inverse=|Checked=|Framed=|Enabled=|Visible=|B1=hidden |"
                       "B2=hidden |Typed=hidden |Panel=0|Buttons=1|Closed=1|"}},
                     {5, 5, 1}},
        SequenceCase{"SingleWrong",
                     "single.txt",
                     "010101t",
                     {{"select:1", ""}, {"ok", "F=A form holds controls.|"}},
                     {5, 0, 1}},
        SequenceCase{"MultipleRight",
                     "multiple.txt",
                     "030101t",
                     {{"tick:1", ""}, {"tick:2", ""}, {"ok", "F=All right.|"}},
                     {6, 6, 1}},
        // One right option ticked with a wrong one: the item score per right option.
        SequenceCase{"MultiplePartlyRight",
                     "multiple.txt",
                     "030101t",
                     {{"tick:1", ""}, {"tick:3", ""}, {"ok", "F=Some right.|"}},
                     {6, 2, 1}},
        SequenceCase{"MultipleNoneRight",
                     "multiple.txt",
                     "030101t",
                     {{"tick:3", ""}, {"ok", "F=None right.|"}},
                     {6, 0, 1}},
        // Right is option 1 twice; 1 then 2 is combination 1, 2 twice combination 4.
        SequenceCase{"TwoStepRight",
                     "twostep.txt",
                     "050101t",
                     {{"select:1", ""}, {"ok", ""}, {"ok", "F=Right.|"}},
                     {10, 10, 1}},
        SequenceCase{"TwoStepCombination1",
                     "twostep.txt",
                     "050101t",
                     {{"select:1", ""},
                      {"ok", ""},
                      {"select:2", ""},
                      {"ok", "F=Combination 1.|"},
                      {"continue",
                       "F=The full statement is now shown.|P=-|Hint=0|Inverse=|"
                       "Checked=2|Framed=2|Enabled=|Visible=|B1=form*|B2=form*|"},
                      {"continue", "|Closed=1|"}},
                     {10, 4, 1}},
        SequenceCase{"TwoStepRedoThenCombination4",
                     "twostep.txt",
                     "050101t",
                     {{"select:1", ""},
                      {"ok", "|B1=form|"},
                      {"redo", "|B1=|"},
                      {"select:2", ""},
                      {"ok", ""},
                      {"ok", "F=Combination 4.|"}},
                     {10, 1, 1}},
        // Fill-in questions are judged in a test but add nothing to its points.
        SequenceCase{
            "FillInScoresNothing",
            "fillin.txt",
            "040101t",
            {{"type:dim", ""}, {"hint", "F=-|"}, {"ok", "F=Right.|"}, {"continue", "|Closed=1|"}}}),
    TitleOf);

// Bundles what a machine needs so that a test can set it up in one line. The braces fill the
// members in the order declared here, so the second value is the starting totals, as in {3, 2, 1}.
// A test must keep its Asked alive for as long as the machine made from it.
struct Asked {
    LoadResult<LoadedQuestion> Result;
    TestTotals Totals;
    RecordingQuestionView View;
    testing::ScriptedDialogs Dialogs;
};

// Compares the caption and the five buttons, in index order, right after construction. In these
// cases Redo is enabled only for the two-step questions, in a lesson as in a test, and its place
// moves from index 4 to index 1 in a test.
TEST(QuestionMachine, TheButtonsFollowTheModeAndTheQuestion) {
    struct Case {
        std::string file;
        std::string name;
        std::string caption;
        std::vector<std::string> buttons;  // caption, "-" after a disabled one
    };
    for (const Case& c : std::vector<Case>{
             {"single.txt",
              "q1",
              "Review Question",
              {"&OK", "&Cancel", "&Help-", "H&int", "&Redo-"}},
             {"truefalse.txt",
              "q2",
              "Discovery Question",
              {"&OK", "&Cancel", "&Help-", "H&int-", "&Redo-"}},
             {"twostep.txt",
              "d1",
              "Discovery Question",
              {"&OK", "&Cancel", "&Help-", "H&int-", "&Redo"}},
             {"single.txt",
              "010101t",
              "Test Question",
              {"&OK", "&Redo-", "&Help-", "&Status", "&Exit Test"}},
             {"twostep.txt",
              "050101t",
              "Test Question",
              {"&OK", "&Redo", "&Help-", "&Status", "&Exit Test"}},
         }) {
        Asked q{ParseFixture(c.file, c.name), {}, {}, {}};
        const QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
        EXPECT_EQ(machine.Display().Caption, c.caption) << c.name;
        std::vector<std::string> buttons;
        for (const ButtonDisplay& button : machine.Display().Buttons) {
            // Folds the enabled flag into the caption, so one vector comparison covers text,
            // state, order and number of buttons.
            buttons.push_back(button.Caption + (button.Enabled ? "" : "-"));
        }
        EXPECT_EQ(buttons, c.buttons) << c.name;
        // Construction must show the display exactly once. The check is fatal because the next
        // line reads entry 0.
        ASSERT_EQ(q.View.Shown.size(), 1u);
        EXPECT_EQ(q.View.Shown[0], machine.Display());
    }
}

// Presses Exit Test three times: the first is refused in the dialog, the second accepted, and the
// third comes after closing and must not ask again.
TEST(QuestionMachine, ExitTestAsksAndEndsTheTestOnlyOnOk) {
    Asked q{ParseFixture("single.txt", "010101t"), {}, {}, {}};
    QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
    // The answers are used in order, one for each dialog: false keeps the question open, true ends
    // the test.
    q.Dialogs.Answers = {false, true};
    machine.PressButton(4);
    EXPECT_FALSE(machine.Closed());
    EXPECT_EQ(machine.QuestionResult(), 0);
    ASSERT_EQ(q.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(q.Dialogs.Messages[0].Text,
              "This will end the test and return you to the course map.");
    EXPECT_EQ(q.Dialogs.Messages[0].Caption, "Exit Test");
    machine.PressButton(4);
    EXPECT_TRUE(machine.Closed());
    // The result stays 0 while the question is open and becomes -1 once the test is ended. The
    // totals are still at their default, because leaving without an answer scores nothing.
    EXPECT_EQ(machine.QuestionResult(), -1);
    EXPECT_EQ(machine.Outcome(), QuestionOutcome::TestEnded);
    EXPECT_EQ(q.Totals, TestTotals{});
    machine.PressButton(4);
    EXPECT_EQ(q.Dialogs.Messages.size(), 2u);
}

// A question answered, right or wrong, finishes; Cancel and Exit Test have their own outcomes
// (above and below).
TEST(QuestionMachine, AnAnsweredQuestionFinishes) {
    // In this question option 1 is right and option 2 is wrong, so the loop covers both kinds of
    // answer.
    for (const int option : {1, 2}) {
        Asked q{ParseFixture("single.txt", "q1"), {}, {}, {}};
        QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
        machine.ClickOptionBox(option);
        machine.PressButton(0);
        // Continues until the question closes, without fixing how many presses that takes. The
        // limit of three makes a question that never closes fail at the check below instead of
        // looping forever.
        for (int i = 0; i < 3 && !machine.Closed(); ++i) {
            machine.PressFeedbackOk();
        }
        ASSERT_TRUE(machine.Closed()) << option;
        EXPECT_EQ(machine.Outcome(), QuestionOutcome::Finished) << option;
    }
}

TEST(QuestionMachine, StatusShowsTheTotalsSoFarAndLeavesTheQuestionAsItWas) {
    // Starts from totals that are not zero, so the check below can tell the running totals from
    // default ones.
    Asked q{ParseFixture("single.txt", "010101t"), {3, 2, 1}, {}, {}};
    QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
    const QuestionDisplay before = machine.Display();
    machine.PressButton(3);
    ASSERT_EQ(q.View.Status.size(), 1u);
    EXPECT_EQ(q.View.Status[0], (TestTotals{3, 2, 1}));
    EXPECT_EQ(machine.Display(), before);
}

// The hint moves focus to the feedback's OK, continuing moves it back to the first option, and Tab
// moves it to the first button. The whole list is compared, so the click on option 1 must not
// request any focus.
TEST(QuestionMachine, FocusGoesToTheFeedbackOkAndBackToTheFirstOption) {
    Asked q{ParseFixture("single.txt", "q1"), {}, {}, {}};
    QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
    machine.PressButton(3);
    machine.PressFeedbackOk();
    machine.ClickOptionBox(1);
    machine.PressKey(QuestionKey::Tab);
    EXPECT_EQ(q.View.Focus,
              (std::vector<QuestionFocus>{QuestionFocus::FeedbackOk, QuestionFocus::FirstOption,
                                          QuestionFocus::FirstButton}));
}

TEST(QuestionMachine, ClicksWhileSuppressedAndInputAfterClosingDoNothing) {
    Asked q{ParseFixture("multiple.txt", "q3"), {}, {}, {}};
    QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
    machine.ClickTickBox(2);
    EXPECT_EQ(machine.State().SelectedOption, 2);
    // The flag must be off again once the tick has been handled.
    EXPECT_FALSE(machine.State().SuppressClicks);
    machine.PressButton(1);
    machine.PressFeedbackOk();
    ASSERT_TRUE(machine.Closed());
    EXPECT_EQ(machine.Outcome(), QuestionOutcome::Cancelled);
    // Counts the displays shown up to closing. A tick, OK, continue and an arrow key follow, and
    // none may add another, so a closed machine must not redraw.
    const std::size_t shown = q.View.Shown.size();
    machine.ClickTickBox(1);
    machine.PressButton(0);
    machine.PressFeedbackOk();
    machine.PressKey(QuestionKey::Down);
    EXPECT_EQ(q.View.Shown.size(), shown);
}

TEST(QuestionMachine, TheTwoStepStateCountsTheCombination) {
    Asked q{ParseFixture("twostep.txt", "d1"), {}, {}, {}};
    QuestionMachine machine(q.Result.Value.Question, q.Totals, q.View, q.Dialogs);
    EXPECT_EQ(machine.State().TwoStepPhase, 1);
    machine.ClickOptionBox(2);
    machine.PressButton(0);
    EXPECT_EQ(machine.State().TwoStepPhase, 2);
    // After the first step the code is 20 for option 2. After option 1 in the second step it is 2,
    // the number of the combination, which goes with "Second wrong."; the two values are on
    // different scales, so read the code together with the phase.
    EXPECT_EQ(machine.State().ComboCode, 20);
    machine.ClickOptionBox(1);
    machine.PressButton(0);
    EXPECT_EQ(machine.State().ComboCode, 2);
    EXPECT_FALSE(machine.State().AnsweredRight);
    EXPECT_EQ(machine.Display().Feedback, "Second wrong.");
}

}  // namespace
}  // namespace tessaline
