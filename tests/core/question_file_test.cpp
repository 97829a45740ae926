/*
 * Checks how question records are read from course text files: the tests parse fixture files or
 * texts built in place and compare the record, its faults, messages and errors with what each case
 * expects. The parameterised tests flatten the record into a map from field name to text, so a
 * case is a table of names and values. A result carries one of two outcomes: an error, when no
 * question could be read, or a question together with faults and warnings about its body. Tests
 * therefore assert the outcome before they touch the value or the error. Later tests go through a
 * course directory and scripted dialogs, to separate what reading returns from what reporting
 * shows.
 */
#include "questions/question_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "question_test_support.h"
#include "scripted_dialogs.h"
#include "time_limit.h"

namespace tessaline {
namespace {

using testing::FixedWidthMeasure;
using testing::kQuestions;
using testing::ParseFixture;

// The record's fields by the names the course files' authors know, entry 0 left out and
// empty entries skipped, so a case lists only what it expects to be set.
std::map<std::string, std::string> Fields(const QuestionRecord& q) {
    // These entries are in the map whatever their value, so an unset number appears as "0" and an
    // unset text as "". An unset flag appears as "false", which the check for cleared fields does
    // not accept; a case that wants BlankPlaced unset has to list "false" among its expected
    // fields.
    std::map<std::string, std::string> fields = {
        {"Mode", QuestionModeName(q.Mode)},
        {"Type", q.Type},
        {"Kind", q.Kind},
        {"Left", std::to_string(q.Left)},
        {"Top", std::to_string(q.Top)},
        {"Width", std::to_string(q.Width)},
        {"Height", std::to_string(q.Height)},
        {"Statement", q.Statement},
        {"Prompt", q.Prompt},
        {"SecondPrompt", q.SecondPrompt},
        {"OptionCount", std::to_string(q.OptionCount)},
        {"Hint", q.Hint},
        {"CorrectFeedback", q.CorrectFeedback},
        {"IncorrectFeedback", q.IncorrectFeedback},
        {"CancelFeedback", q.CancelFeedback},
        {"PartialFeedback", q.PartialFeedback},
        {"NoneCorrectFeedback", q.NoneCorrectFeedback},
        {"Set3Feedback", q.Set3Feedback},
        {"Set4Feedback", q.Set4Feedback},
        {"SecondWrongFeedback", q.SecondWrongFeedback},
        {"BlankLength", std::to_string(q.BlankLength)},
        {"BlankText", q.BlankText},
        {"Score", std::to_string(q.Score)},
        {"ItemScore", std::to_string(q.ItemScore)},
        {"Set2Score", std::to_string(q.Set2Score)},
        {"BlankPlaced", q.BlankPlaced ? "true" : "false"},
        {"Line", std::to_string(q.Line)},
    };
    // The count starts at 0 because a feedback line that comes before the first "|" is stored in
    // OptionFeedback[0], and the case d2 looks for it there as "OptionFeedback(0)".
    for (std::size_t i = 0; i <= kMaxOptions; ++i) {
        const std::string at = "(" + std::to_string(i) + ")";
        if (!q.Options[i].empty()) {
            fields["Options" + at] = q.Options[i];
        }
        if (q.Literal[i]) {
            fields["Literal" + at] = "true";
        }
        // A zero gives no entry at all. The answer "1, 3, 4" is stored as 1, 0, 3, 0, 4, so
        // Correct(1), Correct(3) and Correct(5) appear in the map, while Correct(2) and Correct(4)
        // are missing and pass as cleared.
        if (q.Correct[i] != 0) {
            fields["Correct" + at] = std::to_string(q.Correct[i]);
        }
        if (!q.OptionFeedback[i].empty()) {
            fields["OptionFeedback" + at] = q.OptionFeedback[i];
        }
        // Sets are numbered from 1, and the key holds the set before the entry: AnswerSets[2][1]
        // becomes "AnswerSet2(1)".
        for (std::size_t set = 1; set <= 4; ++set) {
            if (!q.AnswerSets[set][i].empty()) {
                fields["AnswerSet" + std::to_string(set) + at] = q.AnswerSets[set][i];
            }
        }
        // The bound has to be tested before the score is read: i runs up to kMaxOptions, and
        // ComboScore is indexed no further than kWrongCombinations.
        if (i <= kWrongCombinations && q.ComboScore[i] != 0) {
            fields["ComboScore" + at] = std::to_string(q.ComboScore[i]);
        }
    }
    return fields;
}

// One question of one fixture file. The expected map need not be complete: a field that is in
// neither list is not checked, so a new field in the record does not break old cases.
struct ReadCase {
    std::string file;
    std::string name;
    std::map<std::string, std::string> expected;
    // Fields the case expects to have stayed cleared.
    std::vector<std::string> cleared = {};
};

class QuestionSections : public ::testing::TestWithParam<ReadCase> {};

TEST_P(QuestionSections, FillTheRecordAsTheTypeAndModeLayThemOut) {
    const ReadCase& c = GetParam();
    const LoadResult<LoadedQuestion> result = ParseFixture(c.file, c.name);
    // The text after << is evaluated when the check fails, so Error is dereferenced here just when
    // there is one. The same holds for Faults.front() below, which would be invalid on an empty
    // list.
    ASSERT_TRUE(result.Ok()) << result.Error->Message;
    // A well-formed body must give no fault at all, so a reader that fills the right fields but
    // complains about the body still fails the case.
    EXPECT_TRUE(result.Value.Faults.empty()) << result.Value.Faults.front().Message;
    const std::map<std::string, std::string> fields = Fields(result.Value.Question);
    for (const auto& [field, value] : c.expected) {
        // Looked up with find and asserted before use, since a missing name would otherwise mean
        // dereferencing the end iterator.
        const auto found = fields.find(field);
        ASSERT_NE(found, fields.end()) << field << " is not set";
        EXPECT_EQ(found->second, value) << field;
    }
    for (const std::string& field : c.cleared) {
        const auto found = fields.find(field);
        // Cleared can show in three ways: entries that are skipped when empty are absent, plain
        // texts are "", and numbers such as Score are "0".
        EXPECT_TRUE(found == fields.end() || found->second.empty() || found->second == "0")
            << field << " = " << found->second;
    }
}

// Correct(1) means different things by type. In a single choice it is the number of the right
// option, so 1 in q1 is "controls". In a two-step question it is the number of the right
// combination: with two options for each blank there are 2 x 2 = 4 of them, and d1 has 4 as the
// right one, which leaves the feedback entries 1 to 3 for the wrong ones. Line is the header's
// place in the file, counted from 1.
INSTANTIATE_TEST_SUITE_P(
    EveryType, QuestionSections,
    ::testing::Values(
        ReadCase{"single.txt",
                 "q1",
                 {{"Mode", "Lesson"},
                  {"Type", "SXY"},
                  {"Kind", "R"},
                  {"Left", "1500"},
                  {"Top", "885"},
                  {"Width", "6600"},
                  {"Height", "4950"},
                  {"Statement", "What does a form hold?\r\nPick one."},
                  {"Prompt", "Choose an option."},
                  {"OptionCount", "3"},
                  {"Options(1)", "controls"},
                  {"Options(2)", "menus bar"},
                  {"Literal(2)", "true"},
                  {"Hint", "Think of what you draw on it."},
                  {"Correct(1)", "1"},
                  {"CorrectFeedback", "Right: a form holds controls."},
                  {"IncorrectFeedback", "Not quite."},
                  {"OptionFeedback(2)", "Menus belong to the menu bar."},
                  {"OptionFeedback(3)", "Pictures are controls too."},
                  {"CancelFeedback", "Cancelled: the answer is controls."},
                  {"Line", "1"}},
                 {"Literal(1)", "Score"}},
        // Test mode: section 4 is the right option and 5 the score; section 8 has no cancel
        // feedback, and the line that ends the body is dropped.
        ReadCase{"single.txt",
                 "010101t",
                 {{"Mode", "Test"},
                  {"Left", "0"},
                  {"Correct(1)", "2"},
                  {"Score", "5"},
                  {"CorrectFeedback", "Right."},
                  {"IncorrectFeedback", "Wrong."},
                  {"OptionFeedback(1)", "A form holds controls."},
                  {"Line", "26"}},
                 {"Hint", "CancelFeedback"}},
        // The widest option, its blanks made "_", stands in the statement's blank.
        ReadCase{"single.txt",
                 "fill1",
                 {{"Type", "XYF"},
                  {"Statement", "A big_window holds controls."},
                  {"BlankText", "big_window"},
                  {"BlankPlaced", "true"},
                  {"Correct(1)", "1"},
                  {"CancelFeedback", "Cancelled."}}},
        // True/false: empty lines count only inside the multi-line sections; a single-line
        // section keeps its last line; the score is a test's only.
        ReadCase{"truefalse.txt",
                 "q2",
                 {{"Type", "SXY"},
                  {"Statement", "A form is a window.\r\n\r\nIt holds controls."},
                  {"Correct(1)", "2"},
                  {"Score", "0"},
                  {"CorrectFeedback", "Right, it is\r\na window."},
                  {"IncorrectFeedback", "No,\r\nit is a window."},
                  {"CancelFeedback", "Cancelled."},
                  {"OptionCount", "2"},
                  {"Options(1)", "True"},
                  {"Options(2)", "False"},
                  {"Prompt", "Choose an option."}},
                 {"Hint", "Literal(1)"}},
        ReadCase{"truefalse.txt",
                 "020101t",
                 {{"Mode", "Test"},
                  {"Type", "SXY"},
                  {"Correct(1)", "1"},
                  {"Score", "9"},
                  {"Options(1)", "Yes"},
                  {"Options(2)", "No"}},
                 {"CancelFeedback"}},
        // "1, 3, 4" stores 1, 0, 3, 0, 4; without a cancel feedback the none-right one serves.
        ReadCase{"multiple.txt",
                 "q3",
                 {{"Type", "MXY"},
                  {"OptionCount", "4"},
                  {"Hint", "Controls sit on forms."},
                  {"Correct(1)", "1"},
                  {"Correct(3)", "3"},
                  {"Correct(5)", "4"},
                  {"CorrectFeedback", "All right."},
                  {"PartialFeedback", "Some right."},
                  {"NoneCorrectFeedback", "None right."},
                  {"CancelFeedback", "None right."}},
                 {"Correct(2)", "Correct(4)"}},
        ReadCase{"multiple.txt",
                 "030101t",
                 {{"Correct(1)", "1"},
                  {"Correct(2)", "2"},
                  {"Score", "6"},
                  {"CorrectFeedback", "All right."},
                  {"ItemScore", "2"},
                  {"PartialFeedback", "Some right."},
                  {"NoneCorrectFeedback", "None right."},
                  {"CancelFeedback", "None right."}},
                 {"Hint"}},
        // Fill-in: the statement's lines join with nothing between them, each "|" starts the
        // next section, an answer set skips its empty fields.
        ReadCase{"fillin.txt",
                 "f1",
                 {{"Statement", "Type MMMMMMMM hereto see it."},
                  {"BlankLength", "8"},
                  {"BlankText", "MMMMMMMM"},
                  {"BlankPlaced", "true"},
                  {"Prompt", "Type the word."},
                  {"Hint", "Think of a keyword."},
                  {"AnswerSet1(1)", "Dim"},
                  {"AnswerSet1(2)", "Print"},
                  {"AnswerSet1(3)", "Let"},
                  {"CorrectFeedback", "Right."},
                  {"AnswerSet2(1)", "print"},
                  {"AnswerSet2(2)", "Val"},
                  {"PartialFeedback", "Nearly."},
                  {"AnswerSet3(1)", "Str"},
                  {"Set3Feedback", "Set 3 feedback."},
                  {"AnswerSet4(1)", "Chr"},
                  {"Set4Feedback", "Set 4 feedback."},
                  {"IncorrectFeedback", "Wrong."},
                  {"SecondWrongFeedback", "Wrong again."},
                  {"CancelFeedback", "Cancelled."}}},
        ReadCase{"fillin.txt",
                 "040101t",
                 {{"Statement", "Name the MMMM keyword."},
                  {"BlankLength", "4"},
                  {"AnswerSet1(1)", "Dim"},
                  {"Score", "7"},
                  {"CorrectFeedback", "Right."},
                  {"AnswerSet2(1)", "Let"},
                  {"Set2Score", "3"},
                  {"PartialFeedback", "Nearly."},
                  {"IncorrectFeedback", "Wrong."}},
                 {"Hint", "SecondWrongFeedback", "CancelFeedback", "Set3Feedback"}},
        // Two-step: the "|" lines count the wrong combinations past the right one (4).
        ReadCase{"twostep.txt",
                 "d1",
                 {{"Type", "DTF"},
                  {"Statement", "A control  is a control ."},
                  {"BlankText", "control"},
                  {"BlankPlaced", "true"},
                  {"Prompt", "Choose the first word."},
                  {"SecondPrompt", "Choose the second word."},
                  {"OptionCount", "2"},
                  {"Correct(1)", "4"},
                  {"CorrectFeedback", "Right."},
                  {"OptionFeedback(1)", "First wrong."},
                  {"OptionFeedback(2)", "Second wrong."},
                  {"OptionFeedback(3)", "Third wrong."},
                  {"CancelFeedback", "Cancelled."}}},
        // The right combination 2 is passed over; a line before the first "|" is entry 0.
        ReadCase{"twostep.txt",
                 "d2",
                 {{"Options(1)", "form"},
                  {"Literal(1)", "true"},
                  {"Correct(1)", "2"},
                  {"OptionFeedback(0)", "Stray line."},
                  {"OptionFeedback(1)", "Feedback for 1."},
                  {"OptionFeedback(3)", "Feedback for 3."},
                  {"OptionFeedback(4)", "Feedback for 4."},
                  {"CancelFeedback", "Cancelled."}},
                 {"OptionFeedback(2)"}},
        ReadCase{"twostep.txt",
                 "050101t",
                 {{"Correct(1)", "3"},
                  {"Score", "10"},
                  {"OptionFeedback(1)", "Combination 1."},
                  {"ComboScore(1)", "4"},
                  {"OptionFeedback(2)", "Combination 2."},
                  {"ComboScore(2)", "2"},
                  {"OptionFeedback(4)", "Combination 4."},
                  {"ComboScore(4)", "1"}},
                 {"OptionFeedback(3)", "ComboScore(3)", "CancelFeedback"}}));

TEST(QuestionHeader, IsLongerThan27CharactersAndMatchesTheNameAsAPrefix) {
    // This header has the right form and name but is 23 characters long, so length alone rules it
    // out.
    EXPECT_FALSE(IsQuestionHeader("@@QUES short SXYD,1,2,3", "short"));
    EXPECT_TRUE(IsQuestionHeader("@@QUES q0104 SXYD,100,420,440,330", "q0104"));
    // The name need not end where the header's name ends: "q01" matches "q0104". The reader
    // therefore depends on the order of questions in a file when one name begins another.
    EXPECT_TRUE(IsQuestionHeader("@@QUES q0104 SXYD,100,420,440,330", "q01"));
    // The last three lines are all longer than 27 characters, so each fails for its own reason:
    // the case of the name, the missing space after "@@QUES", and the space in front of it.
    EXPECT_FALSE(IsQuestionHeader("@@QUES Q0104 SXYD,100,420,440,330", "q0104"));
    EXPECT_FALSE(IsQuestionHeader("@@QUESq0104 SXYD,100,420,440,330xx", "q0104"));
    EXPECT_FALSE(IsQuestionHeader(" @@QUES q0104 SXYD,100,420,440,330", "q0104"));

    const LoadResult<LoadedQuestion> short_header = ParseFixture("broken.txt", "short");
    ASSERT_TRUE(short_header.Error);
    EXPECT_EQ(short_header.Error->Message,
              "The question short was not found in /course/broken.txt.");
    // The path is already part of the message, and File stays empty. Faults in a body do it the
    // other way round and carry the path in File.
    EXPECT_EQ(short_header.Error->File, "");

    // "q1" finds the header of "q10" and takes its type code from the wrong place.
    const LoadResult<LoadedQuestion> prefix = ParseFixture("broken.txt", "q1");
    ASSERT_TRUE(prefix.Ok());
    // The type code is the three characters that start one place after the end of the name asked
    // for. With "q1" matched against "q10 SX...", the place passed over is the "0", and the code
    // begins with the space: " SX".
    EXPECT_EQ(prefix.Value.Question.Type, " SX");
    EXPECT_EQ(prefix.Value.Question.Line, 3);
    // An unknown type code is a fault and not an error: the result stays Ok and the record keeps
    // the code as it was read.
    ASSERT_EQ(prefix.Value.Faults.size(), 1u);
    EXPECT_NE(prefix.Value.Faults[0].Message.find("type code \" SX\""), std::string::npos);
}

TEST(QuestionMode, IsTestForANameWithALowerCaseT) {
    EXPECT_EQ(QuestionModeOf("010203t"), QuestionMode::Test);
    // The letter counts wherever it stands, here in the middle of the name, and not just at the
    // end as in the names of the usual test questions.
    EXPECT_EQ(QuestionModeOf("note4"), QuestionMode::Test);
    EXPECT_EQ(QuestionModeOf("NOTE4"), QuestionMode::Lesson);
    EXPECT_EQ(QuestionModeOf("q1"), QuestionMode::Lesson);
}

TEST(QuestionHelpers, GetFieldMakeBlanksAndCapitalise) {
    // Fields are numbered from 1 and split at commas alone, so the spaces inside the first one
    // stay. Spaces around a field are dropped, as " 100 " shows.
    EXPECT_EQ(GetField("@@QUES q1 SXYD, 100 ,420", 1), "@@QUES q1 SXYD");
    EXPECT_EQ(GetField("@@QUES q1 SXYD, 100 ,420", 2), "100");
    EXPECT_EQ(GetField("@@QUES q1 SXYD, 100 ,420", 3), "420");
    // A number past the last field gives an empty text, the same result as an empty field between
    // two commas. A caller cannot tell the two apart.
    EXPECT_EQ(GetField("@@QUES q1 SXYD, 100 ,420", 4), "");
    EXPECT_EQ(GetField("a,,b", 2), "");

    // The length is what MakeBlanks leaves in the record beside the text it returns, so both
    // results of one call are checked.
    struct BlankCase {
        std::string statement;
        std::string result;
        int length;
    };
    // A run of "_" becomes as many "M", and a single "_" is enough for this function. With two
    // runs of 2 and 4 the record keeps 4, and the run at the very end of the statement does not
    // appear in the returned text.
    for (const BlankCase& c : std::vector<BlankCase>{
             {"Type ___ here", "Type MMM here", 3},
             {"A _ b", "A M b", 1},
             {"x __ y ____", "x MM y ", 4},
             {"no blank", "no blank", 0},
         }) {
        // A new record for each case, so that a length left by the case before cannot hide a wrong
        // result for "no blank", which expects 0.
        QuestionRecord question;
        EXPECT_EQ(MakeBlanks(c.statement, question), c.result) << c.statement;
        EXPECT_EQ(question.BlankLength, c.length) << c.statement;
        EXPECT_EQ(question.BlankText, std::string(static_cast<std::size_t>(c.length), 'M'));
    }

    // The empty text has no first character to change and must come back as it is; a first
    // character without a capital form, such as a digit, is kept too.
    EXPECT_EQ(Capitalise(""), "");
    EXPECT_EQ(Capitalise("form window"), "Form window");
    EXPECT_EQ(Capitalise("3 forms"), "3 forms");
    QuestionRecord question;
    question.Options[1] = "label";
    question.Options[2] = "iPhone";
    // The literal flag switches capitals off for this one option: option 1 becomes "Label", while
    // option 2 keeps the small letter it was written with.
    question.Literal[2] = true;
    EXPECT_EQ(OptionText(question, 1), "Label");
    EXPECT_EQ(OptionText(question, 2), "iPhone");
}

// One body of broken.txt with the fault it must report and the fields that must be filled in spite
// of it. The line is counted from the start of the file, not from the question's header.
struct FaultCase {
    std::string name;
    std::string fault;  // a part of the one fault's message
    int line;
    std::map<std::string, std::string> expected;
};

// The plain tests further down can use the same suite name, because GoogleTest registers the
// parameterised ones under their prefix, as Faults/MalformedBodies.
class MalformedBodies : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MalformedBodies, ReadAsFarAsTheyGoAndReportTheFault) {
    const FaultCase& c = GetParam();
    const LoadResult<LoadedQuestion> result = ParseFixture("broken.txt", c.name);
    // A malformed body still gives a question. Were it an error, the fields below could not be
    // compared.
    ASSERT_TRUE(result.Ok()) << result.Error->Message;
    const std::vector<LoadError>& faults = result.Value.Faults;
    // Searched for by its text and not taken as the first, since a body may report more than one
    // fault; "many" reports two.
    const auto fault = std::find_if(faults.begin(), faults.end(), [&](const LoadError& f) {
        return f.Message.find(c.fault) != std::string::npos;
    });
    ASSERT_NE(fault, faults.end()) << (faults.empty() ? "no fault" : faults.front().Message);
    EXPECT_EQ(fault->Line, c.line);
    EXPECT_EQ(fault->File, "/course/broken.txt");
    // Faults and warnings are separate lists. Warnings are what Report shows in a dialog, so a
    // malformed body must not add to them.
    EXPECT_TRUE(result.Warnings.empty());
    const std::map<std::string, std::string> fields = Fields(result.Value.Question);
    for (const auto& [field, value] : c.expected) {
        // The count is asserted first because at() throws for a missing name. Statement is in the
        // map even when empty, which lets the case "odd" expect "".
        ASSERT_EQ(fields.count(field), 1u) << field;
        EXPECT_EQ(fields.at(field), value) << field;
    }
}

// BlankPlaced is false wherever the blank cannot be located for certain. In "early" the blank is
// "MM", which also matches the front of the statement's own "MMM". In "oneblank" the option "b"
// has been put into the statement, but a two-step question needs two places, so it still counts as
// not placed.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedBodies,
    ::testing::Values(
        FaultCase{"many",
                  "more than 10 options; the option \"o11\" is ignored",
                  20,
                  {{"OptionCount", "10"}, {"Options(10)", "o10"}, {"Correct(1)", "1"}}},
        FaultCase{"picks",
                  "has more than 10 entries",
                  40,
                  {{"Correct(1)", "1"}, {"Correct(2)", "2"}, {"OptionCount", "2"}}},
        FaultCase{"odd", "type code \"ABC\"", 41, {{"Type", "ABC"}, {"Statement", ""}}},
        FaultCase{"noblank",
                  "has no blank of two or more",
                  43,
                  {{"Statement", "No blank here"}, {"BlankPlaced", "false"}}},
        FaultCase{"early",
                  "holds \"MM\" before its blank",
                  47,
                  {{"Statement", "MMM comes first: MM ."}, {"BlankPlaced", "false"}}},
        FaultCase{"oneblank",
                  "has not two blanks",
                  51,
                  {{"Statement", "Only b  one blank."}, {"BlankPlaced", "false"}}},
        FaultCase{"combos",
                  "counts past 10",
                  88,
                  {{"OptionFeedback(10)", "line 9"}, {"CancelFeedback", ""}}},
        FaultCase{
            "answers", "more than 10 fields", 100, {{"AnswerSet1(10)", "j"}, {"Hint", "hint"}}},
        FaultCase{"nosep",
                  "statement of the question nosep runs to the end",
                  103,
                  {{"Statement", "A statement without its separator\r\nand more"}}},
        FaultCase{"bare", "has no options", 106, {{"OptionCount", "0"}}}));

TEST(MalformedBodies, AnOptionNumberAbove10InTheFeedbackListIsIgnored) {
    const LoadResult<LoadedQuestion> result = ParseFixture("broken.txt", "many");
    ASSERT_TRUE(result.Ok());
    const std::vector<LoadError>& faults = result.Value.Faults;
    // Asserted, so that the second fault can be read by its index. The first is the ignored option
    // "o11", the second the feedback that refers to option 12.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[1].Message.find("feedback for option 12"), std::string::npos);
    EXPECT_EQ(faults[1].Line, 27);
    // The feedback of the ignored option is not taken as the cancel feedback either.
    EXPECT_EQ(result.Value.Question.CancelFeedback, "Cancelled.");
    // Entry 0 is covered as well, so the ignored feedback has not ended up there either.
    for (const std::string& feedback : result.Value.Question.OptionFeedback) {
        EXPECT_EQ(feedback, "");
    }
}

TEST(MalformedBodies, ANumberTooLargeForItsFieldIsAReadingFailure) {
    const LoadResult<LoadedQuestion> result = ParseFixture("broken.txt", "wide");
    ASSERT_TRUE(result.Error);
    // The message and the path are joined with nothing between them; the comparison is exact, so
    // adding a separator would fail here.
    EXPECT_EQ(result.Error->Message, "Overflow/course/broken.txt");
    // Fatal is what separates an error that ends the program when reported from one that does not.
    // A number that does not fit belongs to the second kind, although no question comes back.
    EXPECT_FALSE(result.Error->Fatal);
    EXPECT_EQ(result.Error->Line, 104);
}

// Generous, so that a slow machine does not fail; a reader that rescans a line per field
// takes minutes on these inputs.
constexpr std::chrono::seconds kFast{1};

TEST(LargeInputs, ReadInTimeInProportionToTheirSize) {
    const std::string head =
        "@@QUES f1 FIBD,100,420,440,330\r\nType ___ here\r\n|\r\nP.\r\n|\r\n"
        "Hint.\r\n|\r\n";
    // 65,536 commas make 65,537 fields, of which the first and the last hold text. "Let" lies far
    // past the tenth field, so it must not turn up as the second answer.
    const std::string commas = "Dim" + std::string(64 * 1024, ',') + "Let\r\n";
    // Millions of lines before the header are counted, not read; lines that begin as the
    // header does but are too short to be one are passed over.
    const std::string before =
        std::string(4 * 1024 * 1024, '\n') + "@@QUES f10 FIBD,1,2,3,4\r\n@@QUES f1 FIB\r\n";
    // The long runs are built before the clock starts, and the checks come after it has stopped.
    // One limit covers both reads together.
    const auto start = std::chrono::steady_clock::now();
    const LoadResult<LoadedQuestion> result =
        ParseQuestion(head + commas, "/course/q.txt", "f1", FixedWidthMeasure());
    const LoadResult<LoadedQuestion> late =
        ParseQuestion(before + head + "Dim\r\n", "/course/q.txt", "f1", FixedWidthMeasure());
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Value.Question.AnswerSets[1][1], "Dim");
    EXPECT_EQ(result.Value.Question.AnswerSets[1][2], "");
    ASSERT_EQ(result.Value.Faults.size(), 1u);
    EXPECT_NE(result.Value.Faults[0].Message.find("more than 10 fields"), std::string::npos);
    EXPECT_EQ(result.Value.Faults[0].Line, 8);
    ASSERT_TRUE(late.Ok());
    EXPECT_EQ(late.Value.Question.Line, 4 * 1024 * 1024 + 3);
    EXPECT_EQ(late.Value.Question.Statement, "Type MMM here");
    EXPECT_EQ(late.Value.Question.AnswerSets[1][1], "Dim");
    // Instrumented builds run many times slower, so there the results are checked and the time is
    // not.
    if (!testing::kSanitizedBuild) {
        EXPECT_LT(took, kFast);
    }
}

TEST(FillInTestMode, ShowsAMessageForEachLineOfSections9To11) {
    const LoadResult<LoadedQuestion> result = ParseFixture("fillin.txt", "040101t");
    ASSERT_TRUE(result.Ok());
    // The messages come back as warnings in file order, beside a question that was read
    // successfully; reading itself opens no dialog.
    ASSERT_EQ(result.Warnings.size(), 2u);
    EXPECT_EQ(result.Warnings[0].Message, "DONT KNOW HERE");
    EXPECT_EQ(result.Warnings[0].Line, 47);
    EXPECT_EQ(result.Warnings[1].Message, "OOPS");
    EXPECT_EQ(result.Warnings[1].Caption, kApplicationTitle);
    testing::ScriptedDialogs dialogs;
    // Report turns each warning into one dialog, in the order of the list.
    Report(dialogs, result);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[1].Text, "OOPS");
}

TEST(LoadQuestion, FindsTheFileWithoutRegardToCaseAndEndsTheProgramWhenItIsMissing) {
    testing::ScriptedDialogs dialogs;
    const CourseDirectory course(kQuestions, dialogs);
    const FixedWidthMeasure font;

    // The file on disk is found although the name is given in capitals; the question's name, by
    // contrast, is compared with regard to case.
    const LoadResult<LoadedQuestion> found = LoadQuestion(course, "SINGLE", "q1", font);
    ASSERT_TRUE(found.Ok());
    EXPECT_EQ(found.Value.Question.Prompt, "Choose an option.");

    const std::string directory = PathText(kQuestions);
    // Besides a plain unknown name, two that contain a path, one with "/" and one with "\". Both
    // must end in the same error as the unknown name, so a base name cannot reach outside the
    // course directory or into a folder below it.
    for (const std::string& base :
         {std::string("nosuch"), std::string("../questions/single"), std::string("sub\\single")}) {
        const LoadResult<LoadedQuestion> missing = LoadQuestion(course, base, "q1", font);
        ASSERT_TRUE(missing.Error) << base;
        EXPECT_TRUE(missing.Error->Fatal);
        // The missing file is named by the directory and the base in capitals with ".TXT". Where
        // the file exists but the question does not, as further down, the message has the file's
        // name as "single.txt".
        EXPECT_EQ(missing.Error->Message, "There's an error - the file " + directory + "/" +
                                              UpperCase(base) + ".TXT was not found.");
        EXPECT_EQ(missing.Error->File, "");
    }
    // Even a fatal error is just returned: nothing is shown until a caller passes the result to
    // Report.
    EXPECT_TRUE(dialogs.Messages.empty());

    const LoadResult<LoadedQuestion> absent = LoadQuestion(course, "single", "zz", font);
    ASSERT_TRUE(absent.Error);
    // A missing question in an existing file does not end the program, unlike a missing file.
    EXPECT_FALSE(absent.Error->Fatal);
    EXPECT_EQ(absent.Error->Message,
              "The question zz was not found in " + directory + "/single.txt.");

    testing::ScriptedDialogs reporting;
    // Reporting the fatal error ends the program, which the scripted dialogs turn into an
    // exception the test can catch.
    EXPECT_THROW(Report(reporting, LoadQuestion(course, "nosuch", "q1", font)),
                 testing::ProgramEnded);
}

TEST(CheckQuestionCall, GivesTheErrorTheMessagesAndTheFaults) {
    testing::ScriptedDialogs dialogs;
    const CourseDirectory course(kQuestions, dialogs);
    const FixedWidthMeasure font;

    // An empty list means that the call is in order.
    EXPECT_TRUE(CheckQuestionCall({"twostep", "d1"}, course, font).empty());

    const std::vector<LoadError> missing = CheckQuestionCall({"nosuch", "q1"}, course, font);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].Message.find("NOSUCH.TXT was not found."), std::string::npos);
    EXPECT_EQ(missing[0].Line, 0);

    // Messages the question would show its user count as findings here, although the question
    // itself loads.
    const std::vector<LoadError> messages = CheckQuestionCall({"fillin", "040101t"}, course, font);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Message, "DONT KNOW HERE");

    const std::vector<LoadError> faults = CheckQuestionCall({"broken", "many"}, course, font);
    ASSERT_EQ(faults.size(), 2u);
    // Through a course directory the fault carries the file's real path, whereas ParseFixture
    // gives its texts a path under /course.
    EXPECT_EQ(faults[0].File, PathText(kQuestions / "broken.txt"));
    EXPECT_EQ(faults[0].Line, 20);
    // Checking a call must not show anything, not even for the missing file, so all findings come
    // back in the list alone.
    EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace tessaline
