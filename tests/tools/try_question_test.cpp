/*
 * Plays scripted actions against single questions through RunTry and checks the JSON state printed
 * after loading and after each action, then checks the full question dump that RunInspect prints.
 * Try runs one script and parses each output line into a Tried, which the tests read by line or
 * through Last. Most interaction paths sit in one table of Sequence entries, run by a single
 * parameterised test that compares the last line only. The remaining tests cover what a last line
 * cannot show: which keys appear, error output, refused actions and failed loads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "course_check.h"
#include "inspect.h"
#include "try_question.h"

namespace tessaline::check {
namespace {

using nlohmann::ordered_json;

// Passed to RunTry and RunInspect as the course directory, and also built into the expected error
// messages, which name the full path of the file.
const std::filesystem::path kQuestions = std::filesystem::path(TESSALINE_TEST_DATA) / "questions";

struct Tried {
    int Status = -1;
    std::vector<ordered_json> Lines;
    std::string Err;

    // Needs at least one line, since back() on an empty vector is undefined. Callers therefore
    // assert the status or the line count first.
    const ordered_json& Last() const { return Lines.back(); }
};

// An empty list of actions is allowed and gives just the load line.
Tried Try(const std::string& base, const std::string& name,
          const std::vector<std::string>& actions) {
    std::ostringstream out;
    std::ostringstream err;
    Tried tried;
    tried.Status = RunTry({base, name, actions, kQuestions}, out, err);
    std::istringstream lines(out.str());
    // Each line must be a complete JSON value: parse throws on anything else, a blank line
    // included, which fails the test at once instead of leaving a wrong entry in Lines.
    for (std::string line; std::getline(lines, line);) {
        tried.Lines.push_back(ordered_json::parse(line));
    }
    tried.Err = err.str();
    return tried;
}

// Makes a JSON array even for one number or none, so Numbers({}) is [] and can be compared with an
// empty Ticked list. The parentheses matter: with braces, nlohmann's initializer-list constructor
// could wrap the vector in a second array.
ordered_json Numbers(std::vector<int> numbers) {
    return ordered_json(numbers);
}

// Four lines for three actions: index 0 is the load, so the line for action n is at index n, and
// "ok" is at index 2.
TEST(TryTest, OneLineAfterLoadingAndAfterEachActionWithTheKeysInOrder) {
    const Tried tried = Try("single", "q1", {"select:1", "ok", "continue"});
    ASSERT_EQ(tried.Status, kCleanStatus) << tried.Err;
    ASSERT_EQ(tried.Lines.size(), 4u);
    // ordered_json keeps its members as a sequence, so this equality also fails when the same keys
    // come in another order. Inside the raw string, \r\n reaches the JSON parser as escapes and
    // becomes a real line break there.
    EXPECT_EQ(tried.Lines[0],
              ordered_json::parse(R"({"action":"load","Feedback":null,"HintTitle":false,
                  "Prompt":"Choose an option.","Statement":"What does a form hold?\r\nPick one.",
                  "Blanks":[],"Inverse":[],"Ticked":[],"SelectedOption":0,
                  "OptionsEnabled":true,"OptionsVisible":true,"Closed":false})"));
    // Right first time: the right answer in inverse video, then closed by the feedback's OK.
    EXPECT_EQ(tried.Lines[2].at("action"), "ok");
    EXPECT_EQ(tried.Lines[2].at("Feedback"), "Right: a form holds controls.");
    // The key is still present but null while feedback is showing, so at() does not throw. The
    // prompt and the feedback take turns: the load line has it the other way round.
    EXPECT_EQ(tried.Lines[2].at("Prompt"), nullptr);
    EXPECT_EQ(tried.Lines[2].at("Inverse"), Numbers({1}));
    EXPECT_EQ(tried.Lines[2].at("OptionsEnabled"), false);
    EXPECT_EQ(tried.Lines[2].at("Closed"), false);
    // The feedback's "continue" is what closes the question; the "ok" line just before it still
    // says false.
    EXPECT_EQ(tried.Last().at("Closed"), true);
    EXPECT_EQ(tried.Err, "");
}

// The last line of each sequence, by the members that tell its path apart.
struct Sequence {
    // Becomes the last part of the googletest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    // The question file's name without its extension: "single" is read from single.txt.
    const char* Base;
    // The names ending in t are test questions, with Totals in their lines; the others are lesson
    // questions.
    const char* Question;
    // Either a bare button word or a verb with a value after the colon, where blanks count: "type:
    // dim " types the blanks too. Selecting the option already chosen answers at once.
    // TwoStepCombinationThree therefore needs no second "ok": option 1 is still chosen from the
    // first step. TwoStepRedoThenRight wants option 2 in both blanks and goes by way of
    // "select:1", so that its next "select:2" is a fresh choice that "ok" then confirms.
    std::vector<std::string> Actions;
    // Unlisted members are not compared, but a nested object such as Totals is compared whole, so
    // its keys must all be given, in the order they are printed.
    ordered_json Expected;  // members of the last line
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sequence. Failures then show the entry's name and not a dump of its members.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.Name;
}

// Needs no state of its own, because Try builds a complete run for each entry.
class TrySequenceTest : public ::testing::TestWithParam<Sequence> {};

// A script must run to its end without a complaint: an action after the question has closed
// changes the status, as AnActionAfterTheQuestionHasClosedIsAnError shows, so an entry cannot pass
// by closing too early.
TEST_P(TrySequenceTest, EndsAsTheInteractionDecides) {
    const Sequence& sequence = GetParam();
    const Tried tried = Try(sequence.Base, sequence.Question, sequence.Actions);
    ASSERT_EQ(tried.Status, kCleanStatus) << tried.Err;
    // The load line plus one for each action. This also makes sure that Last has a line to return.
    ASSERT_EQ(tried.Lines.size(), sequence.Actions.size() + 1);
    for (const auto& [key, value] : sequence.Expected.items()) {
        // at() throws on a missing key, so the check comes first and names the key in the failure.
        ASSERT_TRUE(tried.Last().contains(key)) << key;
        EXPECT_EQ(tried.Last().at(key), value) << key;
    }
}

// Entries go from single choice through fill-option, two-step, multiple choice and fill-in to test
// mode. In a two-step question, options 1 then 2 make combination 1, 2 then 1 make 2, and 1 twice
// makes 3; that number picks the feedback. Typing replaces the text instead of adding to it: "Xyz"
// followed by "let" leaves "let". Eleven typed characters are cut to the blank's eight. A hint
// uses up the first try at a fill-in, so the next wrong answer gets the second-wrong feedback.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TrySequenceTest,
    ::testing::Values(
        // Option 2 has feedback of its own; the right option is shown, and OK after the
        // feedback ends the question.
        Sequence{"WrongSingleChoiceShowsTheRightOne",
                 "single",
                 "q1",
                 {"select:2", "ok"},
                 {{"Feedback", "Menus belong to the menu bar."},
                  {"Inverse", Numbers({1})},
                  {"SelectedOption", 2}}},
        // A second click on the chosen option answers it.
        Sequence{"SecondClickAnswers",
                 "single",
                 "q1",
                 {"select:3", "select:3"},
                 {{"Feedback", "Pictures are controls too."}}},
        Sequence{"HintTitleAboveTheHint",
                 "single",
                 "q1",
                 {"hint"},
                 {{"Feedback", "Think of what you draw on it."},
                  {"HintTitle", true},
                  {"Prompt", nullptr},
                  {"OptionsEnabled", false}}},
        // After the hint the question is asked again, its options taking clicks.
        Sequence{"HintThenTheQuestionAgain",
                 "single",
                 "q1",
                 {"hint", "continue"},
                 {{"Feedback", nullptr},
                  {"HintTitle", false},
                  {"Prompt", "Choose an option."},
                  {"OptionsEnabled", true},
                  {"Closed", false}}},
        Sequence{"HintThenRight",
                 "single",
                 "q1",
                 {"hint", "continue", "select:1", "ok", "continue"},
                 {{"Closed", true}}},
        Sequence{"CancelShowsTheAnswer",
                 "single",
                 "q1",
                 {"select:2", "cancel"},
                 {{"Feedback", "Cancelled: the answer is controls."}, {"Inverse", Numbers({1})}}},
        Sequence{"CancelThenClosed", "single", "q1", {"cancel", "continue"}, {{"Closed", true}}},
        Sequence{"OkWithNothingChosenDoesNothing",
                 "single",
                 "q1",
                 {"ok"},
                 {{"Feedback", nullptr}, {"Prompt", "Choose an option."}, {"Closed", false}}},
        // Fill-option: the choice in the blank, then the right one with the options hidden.
        Sequence{"FillOptionWrongThenTheFullStatement",
                 "single",
                 "fill1",
                 {"select:2", "ok", "continue"},
                 {{"Feedback", "The full statement is now shown."},
                  {"Blanks", {"form"}},
                  {"OptionsVisible", false},
                  {"Closed", false}}},
        Sequence{"FillOptionRightClosesAtOnce",
                 "single",
                 "fill1",
                 {"select:1", "ok", "continue"},
                 {{"Closed", true}}},
        // Two-step: the first OK fills the first blank and asks for the second.
        Sequence{"TwoStepFirstBlank",
                 "twostep",
                 "d1",
                 {"select:1", "ok"},
                 {{"Feedback", nullptr},
                  {"Prompt", "Choose the second word."},
                  {"Blanks", {"form", ""}},
                  {"OptionsEnabled", true}}},
        Sequence{
            "TwoStepRedoStartsAgain",
            "twostep",
            "d1",
            {"select:1", "ok", "redo"},
            {{"Prompt", "Choose the first word."}, {"Blanks", {"", ""}}, {"SelectedOption", 0}}},
        Sequence{
            "TwoStepRedoThenRight",
            "twostep",
            "d1",
            {"select:1", "ok", "redo", "select:2", "ok", "select:1", "select:2", "ok", "continue"},
            {{"Feedback", "Right."}, {"Blanks", {"control", "control"}}, {"Closed", true}}},
        // The right combination is option 2 twice; the wrong ones are 1, 2 and 3 in order.
        Sequence{"TwoStepCombinationOne",
                 "twostep",
                 "d1",
                 {"select:1", "ok", "select:2", "ok"},
                 {{"Feedback", "First wrong."}, {"Blanks", {"form", "control"}}}},
        Sequence{"TwoStepCombinationTwo",
                 "twostep",
                 "d1",
                 {"select:2", "ok", "select:1", "ok"},
                 {{"Feedback", "Second wrong."}, {"Blanks", {"control", "form"}}}},
        Sequence{"TwoStepCombinationThree",
                 "twostep",
                 "d1",
                 {"select:1", "ok", "select:1"},
                 {{"Feedback", "Third wrong."}, {"Blanks", {"form", "form"}}}},
        Sequence{"TwoStepWrongThenTheRightCombination",
                 "twostep",
                 "d1",
                 {"select:1", "ok", "select:1", "continue"},
                 {{"Feedback", "The full statement is now shown."},
                  {"Blanks", {"control", "control"}},
                  {"OptionsVisible", false},
                  {"Closed", false}}},
        Sequence{"TwoStepCancelShowsTheRightCombination",
                 "twostep",
                 "d1",
                 {"select:1", "ok", "cancel"},
                 {{"Feedback", "Cancelled."}, {"Blanks", {"control", "control"}}}},
        // Right options 1 and 3 (the list's fifth entry is never consulted).
        Sequence{"MultipleChoiceAllRight",
                 "multiple",
                 "q3",
                 {"tick:1", "tick:3", "ok"},
                 {{"Feedback", "All right."}, {"Ticked", Numbers({1, 3})}}},
        Sequence{"MultipleChoicePartlyRight",
                 "multiple",
                 "q3",
                 {"tick:1", "tick:3", "tick:4", "ok"},
                 {{"Feedback", "Some right."},
                  {"Inverse", Numbers({1, 3})},
                  {"Ticked", Numbers({1, 3, 4})}}},
        Sequence{"MultipleChoiceNoneRight",
                 "multiple",
                 "q3",
                 {"tick:2", "ok"},
                 {{"Feedback", "None right."}, {"Ticked", Numbers({2})}}},
        // A second click on a tick box takes its tick away; selecting the text ticks too.
        Sequence{"TickTwiceUnticks",
                 "multiple",
                 "q3",
                 {"tick:2", "tick:2", "select:4"},
                 {{"Ticked", Numbers({4})}, {"SelectedOption", 4}}},
        Sequence{
            "MultipleChoiceCancelClearsTheTicks",
            "multiple",
            "q3",
            {"tick:2", "cancel"},
            {{"Feedback", "None right."}, {"Ticked", Numbers({})}, {"Inverse", Numbers({1, 3})}}},
        // Fill-in: eight characters fit the blank; case and blanks around the answer do not
        // count.
        Sequence{
            "FillInLengthLimit", "fillin", "f1", {"type:abcdefghijk"}, {{"Typed", "abcdefgh"}}},
        Sequence{"FillInRightAnswer",
                 "fillin",
                 "f1",
                 {"type: dim ", "ok"},
                 {{"Feedback", "Right."}, {"Typed", " dim "}}},
        Sequence{"FillInWrongThenTypingAgain",
                 "fillin",
                 "f1",
                 {"type:Xyz", "ok", "continue"},
                 {{"Feedback", nullptr}, {"Prompt", "Type the word."}, {"Typed", "Xyz"}}},
        Sequence{"FillInWrongThenRight",
                 "fillin",
                 "f1",
                 {"type:Xyz", "ok", "continue", "type:let", "ok", "continue"},
                 {{"Typed", "let"}, {"Closed", true}}},
        Sequence{"FillInSecondWrongAnswer",
                 "fillin",
                 "f1",
                 {"type:Xyz", "ok", "continue", "type:Abc", "ok"},
                 {{"Feedback", "Wrong again."}}},
        Sequence{"FillInSecondWrongAnswerCloses",
                 "fillin",
                 "f1",
                 {"type:Xyz", "ok", "continue", "type:Abc", "ok", "continue"},
                 {{"Closed", true}}},
        // Entry 1 of set 2 comes before entry 2 of set 1.
        Sequence{"FillInSetsComparedIndexByIndex",
                 "fillin",
                 "f1",
                 {"type:print", "ok"},
                 {{"Feedback", "Nearly."}}},
        Sequence{"FillInHintMakesTheNextAnswerTheSecond",
                 "fillin",
                 "f1",
                 {"hint", "continue", "type:Xyz", "ok"},
                 {{"Feedback", "Wrong again."}}},
        Sequence{"FillInCancelShowsTheFirstAnswer",
                 "fillin",
                 "f1",
                 {"type:Xyz", "cancel"},
                 {{"Feedback", "Cancelled."}, {"Typed", "Dim"}}},
        // Command-line text is UTF-8; the question holds it as one character.
        Sequence{"TypedTextIsConverted",
                 "fillin",
                 "f1",
                 {"type:caf\xC3\xA9\xE2\x80\x9C"},
                 {{"Typed", "caf\xC3\xA9\xE2\x80\x9C"}}},
        // Test mode: the totals after judging, and the result once the question has closed
        // (the window is cleared for the next question).
        Sequence{
            "TestQuestionRight",
            "single",
            "010101t",
            {"select:2", "ok", "continue"},
            {{"Closed", true},
             {"Statement", ""},
             {"Totals",
              {{"TestPointsPossible", 5}, {"TestPointsScored", 5}, {"TestQuestionsAnswered", 1}}},
             {"QuestionResult", 0}}},
        Sequence{
            "TestMultipleChoicePartlyRightScoresPerItem",
            "multiple",
            "030101t",
            {"tick:1", "tick:3", "ok"},
            {{"Feedback", "Some right."},
             {"Totals",
              {{"TestPointsPossible", 6}, {"TestPointsScored", 2}, {"TestQuestionsAnswered", 1}}}}},
        Sequence{"TestTwoStepWrongCombinationScoresItsPoints",
                 "twostep",
                 "050101t",
                 {"select:2", "ok", "select:1", "ok"},
                 {{"Feedback", "Combination 2."},
                  {"Totals",
                   {{"TestPointsPossible", 10},
                    {"TestPointsScored", 2},
                    {"TestQuestionsAnswered", 1}}}}},
        // A fill-in test question is judged but adds nothing.
        Sequence{
            "TestFillInAddsNothing",
            "fillin",
            "040101t",
            {"type:dim", "ok"},
            {{"Feedback", "Right."},
             {"Totals",
              {{"TestPointsPossible", 0}, {"TestPointsScored", 0}, {"TestQuestionsAnswered", 0}}}}},
        Sequence{"TestStatusChangesNothing",
                 "single",
                 "010101t",
                 {"status"},
                 {{"Feedback", nullptr}, {"Closed", false}}},
        Sequence{"ExitTestAnsweredOk",
                 "single",
                 "010101t",
                 {"select:1", "exit-test"},
                 {{"Closed", true}, {"QuestionResult", -1}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.Name); });

// The set of keys depends on the question and its state: Typed appears for a fill-in and not for a
// single choice, Totals for a test question and not for a lesson one. QuestionResult is absent
// while the question is open; the table's TestQuestionRight and ExitTestAnsweredOk find it after
// closing.
TEST(TryTest, KeysOfALessonFillInAndOfATestQuestion) {
    const Tried fill_in = Try("fillin", "f1", {});
    ASSERT_EQ(fill_in.Lines.size(), 1u);
    EXPECT_EQ(fill_in.Lines[0].at("Typed"), "");
    EXPECT_FALSE(fill_in.Lines[0].contains("Totals"));
    EXPECT_FALSE(Try("single", "q1", {}).Lines[0].contains("Typed"));

    const Tried test = Try("single", "010101t", {});
    ASSERT_EQ(test.Lines.size(), 1u);
    EXPECT_TRUE(test.Lines[0].contains("Totals"));
    EXPECT_FALSE(test.Lines[0].contains("QuestionResult"));
}

// The confirmation text goes to the error stream, which keeps standard output pure JSON lines. The
// equality also shows that nothing else was reported during the run.
TEST(TryTest, ExitTestAsksItsQuestion) {
    const Tried tried = Try("single", "010101t", {"exit-test"});
    EXPECT_EQ(tried.Err,
              "tessaline-check: This will end the test and return you to the course map.\n");
}

// "cancel" shows the answer and "continue" closes the question, so "ok" is the first action left
// with no question. The run stops there: the load and two actions give three lines, and the last
// "continue" is neither played nor reported. The message counts actions from 1.
TEST(TryTest, AnActionAfterTheQuestionHasClosedIsAnError) {
    const Tried tried = Try("single", "q1", {"cancel", "continue", "ok", "continue"});
    EXPECT_EQ(tried.Status, kProblemsStatus);
    EXPECT_EQ(tried.Lines.size(), 3u);
    EXPECT_EQ(
        tried.Err,
        "tessaline-check: the question has closed; action 3, \"ok\", has nothing to act on\n");
}

// An "ok" is passed along, yet a single line comes out: a failed load prints its error object in
// place of the load line and no action is played.
TEST(TryTest, AQuestionThatCannotLoadPrintsItsError) {
    struct Case {
        std::string Base;
        std::string Name;
        ordered_json Expected;
    };
    const std::string d = kQuestions.string();
    // A name missing from a file that exists is not fatal, and its message has the file name in
    // lower case. A file that is not found is fatal, and its name is shown in upper case. The last
    // base points by a relative path at the same single.txt the first case reads, but its
    // directory part is put in upper case too and the file is not found, so a base has to be a
    // plain file name.
    const std::vector<Case> cases = {
        {"single",
         "zz",
         {{"error", "The question zz was not found in " + d + "/single.txt."},
          {"caption", "Tessaline"},
          {"fatal", false}}},
        {"none",
         "q1",
         {{"error", "There's an error - the file " + d + "/NONE.TXT was not found."},
          {"caption", "Tessaline"},
          {"fatal", true}}},
        {"../questions/single",
         "q1",
         {{"error", "There's an error - the file " + d + "/../QUESTIONS/SINGLE.TXT was not found."},
          {"caption", "Tessaline"},
          {"fatal", true}}},
    };
    for (const Case& c : cases) {
        const Tried tried = Try(c.Base, c.Name, {"ok"});
        EXPECT_EQ(tried.Status, kLoadFailedStatus) << c.Base;
        ASSERT_EQ(tried.Lines.size(), 1u) << c.Base;
        EXPECT_EQ(tried.Lines[0], c.Expected);
    }
}

// Each run starts with a valid "ok" before the bad action. No line at all is printed, not even the
// load line, so the whole list is checked before the first output.
TEST(TryTest, ActionsThatMakeNoSenseAreUsageProblems) {
    struct Case {
        std::string Name;
        std::string Action;
        std::string Problem;
    };
    // Three kinds of problem: an unknown word or a verb without its value, an option number that
    // is not a number from 1 to 10 (11 is the first one too high), and a button that belongs to
    // the other kind of question. "status" is refused for the lesson question q1, while the table
    // plays it on the test question 010101t; "cancel" is the reverse.
    const std::vector<Case> cases = {
        {"q1", "frob", "\"frob\" is no action"},
        {"q1", "select", "\"select\" is no action"},
        {"q1", "select:11", "select takes an option number from 1 to 10, not \"11\""},
        {"q1", "tick:x", "tick takes an option number from 1 to 10, not \"x\""},
        {"q1", "status",
         "\"status\" is no button of a lesson question, whose buttons are ok, cancel, hint and "
         "redo"},
        {"010101t", "cancel",
         "\"cancel\" is no button of a test question, whose buttons are ok, redo, status and "
         "exit-test"},
    };
    for (const Case& c : cases) {
        const Tried tried = Try("single", c.Name, {"ok", c.Action});
        EXPECT_EQ(tried.Status, kUnreadableStatus) << c.Action;
        EXPECT_TRUE(tried.Lines.empty()) << c.Action;
        // Only the first line is compared, so further text may follow the problem. Without a line
        // break find returns npos, and substr then takes the whole text.
        EXPECT_EQ(tried.Err.substr(0, tried.Err.find('\n')), "tessaline-check: " + c.Problem);
    }
}

// The question as the window loads it, measured in the window's own font: four W are wider
// than eight i, though shorter.
TEST(InspectQuestionTest, EveryFieldByItsNameMeasuredInTheWindowsFont) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunInspect({{"question", "measured", "m1"}, kQuestions, std::nullopt}, out, err),
              kCleanStatus)
        << err.str();
    const ordered_json question = ordered_json::parse(out.str());
    // Collected into a vector so that one comparison covers a missing key, an extra key and a
    // changed order. A field added to the dump has to be added here at its place.
    std::vector<std::string> keys;
    for (const auto& [key, value] : question.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Type",
                        "Kind",
                        "Left",
                        "Top",
                        "Width",
                        "Height",
                        "Statement",
                        "Prompt",
                        "SecondPrompt",
                        "OptionCount",
                        "Options",
                        "Literal",
                        "Correct",
                        "Hint",
                        "CorrectFeedback",
                        "IncorrectFeedback",
                        "CancelFeedback",
                        "OptionFeedback",
                        "PartialFeedback",
                        "NoneCorrectFeedback",
                        "AnswerSet1",
                        "AnswerSet2",
                        "AnswerSet3",
                        "AnswerSet4",
                        "Set3Feedback",
                        "Set4Feedback",
                        "SecondWrongFeedback",
                        "BlankLength",
                        "BlankText",
                        "Score",
                        "ComboScore",
                        "ItemScore",
                        "Set2Score",
                        "QuestionMode",
                    }));
    // The blank takes the text of the option that measures widest, and the same text fills the gap
    // in the statement. Choosing by character count would have given the eight i.
    EXPECT_EQ(question.at("BlankText"), "WWWW");
    EXPECT_EQ(question.at("Statement"), "Pick WWWW now.");
    EXPECT_EQ(question.at("QuestionMode"), "Lesson");
}

// Entry 1 of each array is at JSON index 0. Unused entries are still printed, as empty strings or
// zeros, so the arrays of options and answers keep their ten places.
TEST(InspectQuestionTest, ArraysFromEntryOne) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunInspect({{"question", "twostep", "050101t"}, kQuestions, std::nullopt}, out, err),
              kCleanStatus);
    const ordered_json question = ordered_json::parse(out.str());
    EXPECT_EQ(question.at("Type"), "DTF");
    // Works out as 59 times 15, or 885.
    EXPECT_EQ(question.at("Top"), (479 - 420) * 15);
    EXPECT_EQ(question.at("Options"),
              ordered_json({"form", "control", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(question.at("Correct"), Numbers({3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The wrong combinations of a right combination 3 are 1, 2 and 4.
    EXPECT_EQ(question.at("OptionFeedback")[0], "Combination 1.");
    // Combination 4 is at index 3. The right combination keeps its own place in the numbering, so
    // the wrong ones after it do not move up.
    EXPECT_EQ(question.at("OptionFeedback")[3], "Combination 4.");
    // One score for each combination, with 0 at the place of the right one, number 3. Combination
    // 2 has 2 points, which is what TestTwoStepWrongCombinationScoresItsPoints expects to be
    // scored when options 2 and 1 are chosen.
    EXPECT_EQ(question.at("ComboScore"), Numbers({4, 2, 0, 1}));
    EXPECT_EQ(question.at("Literal").size(), 10u);
    EXPECT_EQ(question.at("AnswerSet4").size(), 10u);
    EXPECT_EQ(question.at("QuestionMode"), "Test");
}

// Messages raised while the question is read do not stop the load: the status stays clean and the
// question is printed in full. They must stay out of standard output, or the parse below would
// throw.
TEST(InspectQuestionTest, MessagesShownWhileReadingGoToStandardError) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunInspect({{"question", "fillin", "040101t"}, kQuestions, std::nullopt}, out, err),
              kCleanStatus);
    EXPECT_EQ(err.str(), "tessaline-check: DONT KNOW HERE\ntessaline-check: OOPS\n");
    EXPECT_EQ(ordered_json::parse(out.str())["AnswerSet1"][0], "Dim");
}

// The error object has the same members as the one RunTry prints, but it is indented over several
// lines like the rest of RunInspect's output, so the exact text is compared here and not the
// parsed value.
TEST(InspectQuestionTest, MissingQuestionIsTheFailure) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunInspect({{"question", "single", "zz"}, kQuestions, std::nullopt}, out, err),
              kLoadFailedStatus);
    EXPECT_EQ(out.str(), "{\n  \"error\": \"The question zz was not found in " +
                             kQuestions.string() +
                             "/single.txt.\",\n  \"caption\": \"Tessaline\",\n  \"fatal\": "
                             "false\n}\n");
}

}  // namespace
}  // namespace tessaline::check
