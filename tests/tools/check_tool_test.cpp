/*
 * Compares what the course checker and its inspect commands report with the exact problems,
 * messages, JSON and statuses expected of them. A test that needs a fault copies the clean course
 * into a temporary directory, alters the copy and checks it, so an extra problem shows up as
 * surely as an absent one. Small builders make the pictures, tasks and units for such copies, and
 * some tests run the player's own loader or logon beside the checker to see that the two agree.
 * Where whole problem lists are compared their order counts too, so the sequence in which the
 * checker visits a course is under test. Most tests call the library in-process through string
 * streams; the last ones start the built tool and look at its exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "course_data/settings.h"
#include "inspect.h"
#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"
#include "temp_dir.h"
#include "time_limit.h"
#include "tool_json.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_conversion.h"
#include "way_in/logon.h"

namespace tessaline::check {

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to stand in the
// namespace of Problem itself. Inside the unnamed namespace below it would not be found, and a
// failed comparison would show a problem as raw bytes instead of the line an author reads.
void PrintTo(const Problem& problem, std::ostream* out) {
    *out << ProblemLine(problem);
}

namespace {

using tessaline::testing::ScriptedDialogs;
using tessaline::testing::TempDir;

// These three directories are shared by the tests and are only read. A test that has to change
// something copies the directory into a TempDir first, since a write here would alter what later
// tests and later runs see.
const std::filesystem::path kClean = std::filesystem::path(TESSALINE_TEST_DATA) / "check_clean";
const std::filesystem::path kBroken = std::filesystem::path(TESSALINE_TEST_DATA) / "check_broken";
const std::filesystem::path kTasks = std::filesystem::path(TESSALINE_TEST_DATA) / "tasks";

// The search goes on behind the inserted text, so a replacement may contain what it replaces: the
// settings test turns "Backdrop Bitmap=sim.bmp" into the same line followed by a font size, and
// the loop still ends. An empty "from" is found at each position it is sought, so the loop would
// not end; callers must pass at least one character.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The members stand in the order in which the helpers below fill them with a braced list. Status
// starts at -1 so that a result which no run was assigned to, as could happen in the test with the
// time limit, does not look like a clean run.
struct Output {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the whole check command in this process, with both streams caught in strings. The exit
// status, the report and the error text can then be compared exactly; ToolStatus, which starts the
// real program, sees the status alone.
Output Check(const std::filesystem::path& course) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCheck(course, out, err);
    return {status, out.str(), err.str()};
}

// Leaves the number of colours out of the request, so it keeps its default; InspectMarkup below is
// the variant that sets it. Without a records directory the request carries an empty optional,
// which is different from naming a directory that does not exist: the usage test expects the
// latter to be refused.
Output Inspect(const std::vector<std::string>& what, const std::filesystem::path& course = kClean,
               std::optional<std::filesystem::path> records = std::nullopt) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunInspect({what, course, records}, out, err);
    return {status, out.str(), err.str()};
}

// The other tests rest on this one. They expect the listed problems and no others from a changed
// copy of this course, so a problem in the untouched course would make nearly all of them fail at
// once.
TEST(CourseCheckTest, CleanCourseHasNoProblems) {
    const Output run = Check(kClean);
    EXPECT_EQ(run.Out, "No problems found in " + kClean.string() + ".\n");
    EXPECT_EQ(run.Status, kCleanStatus);
    EXPECT_EQ(run.Err, "");
}

// Compares the complete printed report, which pins the wording, the line numbers and the order,
// and shows that nothing beyond the list is said. A line number of 0 stands for a problem of the
// file as a whole, such as a file that is missing.
TEST(CourseCheckTest, BrokenCourseReportsEveryProblemWhereItIs) {
    // The counts in the topic messages can be followed by hand. Unit "One" lists 1 + 3 + 1 + 1 = 6
    // screens, while its control file's 3 plus the aims and summary pages make 5. Unit "Two" lists
    // 2 for its aims page and 1 for each of 16 more topics, 18 in all, against 2 + 2 = 4. Its
    // message names the first eight of the 17 topics and sums up the other nine as "9 more".
    const std::vector<std::string> expected = {
        "{D}/XQNSETUP.INI:5: The section [Miscellaneous] is not read: the player reads these keys "
        "from \"[Miscellaneous ]\", with a blank before the closing bracket, so here they take "
        "their defaults.",
        // Missing at the line that names the backdrop whose variant it is.
        "{D}/XQNSETUP.INI:2: The file {D}/BACK16.BMP is missing. It is the 16-colour variant of "
        "\"Backdrop Bitmap\" in [Conceptual Screens]; 16-colour displays show it.",
        "{D}/bc01.ctl:3: The file {D}/NOPIC.GIF is missing. The picture line names "
        "\"nopic.pcx\", and the player shows a screen's pictures as GIF files: it looks for "
        "nopic.GIF. See \"Pictures\" in the author's guide.",
        "{D}/bc01.ctl:4: The file {D}/NODROP.BMP is missing.",
        "{D}/bc01.ctl:6: Footnote 2 is not in {D}/bc01ft.txt, which holds 1 footnote.",
        "{D}/bc01.ctl:7: The file {D}/NOSOUND.WAV is missing.",
        "{D}/bc01.ctl:8: There's an error - the file {D}/NOQUEST.TXT was not found.",
        "{D}/bc01.ctl:9: The question q9 was not found in {D}/bcq.txt.",
        "{D}/bc01.txt:5: Too many textblocks in the text file for this screen.",
        "{D}/bc01.ctl:11: The header of screen no. 2 gives 4 screens; screen 1 gives 3.",
        "{D}/bc01.ctl:14: No main events in {D}/bc01.ctl",
        "{D}/bc01.REV:0: Review text not found. (screen no. 1, text box 1)",
        // What the list gives the unit, for the author to see how the counts add up.
        "{D}/bc_topic.txt:0: The topics of unit \"One\" hold 6 screens, but its control file's 3 "
        "screens with the aims and summary pages make 5. The unit's line gives it 4 topics: "
        "\"Aims\" 1, \"Part A\" 3, \"Part B\" 1, \"Summary\" 1. See \"The unit and topic "
        "lists\" in the author's guide.",
        "{D}/bc02.ctl:1: Subscript out of rangeLESSNAME.XQN",
        // In the player's words, once for all the screens that need it.
        "{D}/bc02.txt:0: Can't find the text file {D}/bc02.txt",
        "{D}/bc02.ctl:5: The task \"zero\" has the number 0; a task line numbered below 1 is "
        "not started.",
        // A task of the file's, loaded as the task box loads it, said once for the two lines
        // that name it.
        "{D}/bc02task.txt:13: #task second has only one feedback.",
        "{D}/bc02task.txt:1: The task \"1\" gets the section of \"#task 12\", whose line is the "
        "first that holds \"#task 1\"; the task's own line 7 is never read.",
        "{D}/bc02.ctl:0: Screen no.  2 not found in {D}/bc02.ctl",
        "{D}/BC02.REV:0: The file {D}/BC02.REV is missing.",
        "{D}/bc_topic.txt:0: Unit \"Two\" has more than 16 topics; the rest are not shown.",
        "{D}/bc_topic.txt:0: The topic \"Aims\" of unit \"Two\" is its aims page, one screen, but "
        "has 2 screens. The unit's line gives it 17 topics: \"Aims\" 2, \"Topic 2\" 1, \"Topic "
        "3\" 1, \"Topic 4\" 1, \"Topic 5\" 1, \"Topic 6\" 1, \"Topic 7\" 1, \"Topic 8\" 1 and 9 "
        "more. See \"The unit and topic lists\" in the author's guide.",
        "{D}/bc_topic.txt:0: The topics of unit \"Two\" hold 18 screens, but its control file's 2 "
        "screens with the aims and summary pages make 4. The unit's line gives it 17 topics: "
        "\"Aims\" 2, \"Topic 2\" 1, \"Topic 3\" 1, \"Topic 4\" 1, \"Topic 5\" 1, \"Topic 6\" 1, "
        "\"Topic 7\" 1, \"Topic 8\" 1 and 9 more. See \"The unit and topic lists\" in the "
        "author's guide.",
        "{D}/BC03.CTL:0: The file {D}/BC03.CTL is missing.",
        "{D}/bc_topic.txt:0: The unit \"Three\" of the unit list is not in the topic list; the "
        "course map lays nothing out for it.",
        "{D}/bc_aim.txt:1: The section of unit 1 has no line beginning \"|\": all of it is the "
        "heading and the body is empty.",
        "{D}/bc_aim.txt:0: Unit 2 has no section: the file holds 1 section, one per unit.",
        "{D}/BC_SUM.TXT:0: The file {D}/BC_SUM.TXT is missing.",
        "{D}/BCHELP.TXT:0: The file {D}/BCHELP.TXT is missing.",
        "{D}/Glossary.Txt:1: The term \"Alpha\" has no definition.",
        "{D}/Glossary.Txt:4: The term \"Beta\" is in the glossary twice; both entries show the "
        "first one's definition.",
        // A picture that every display names, said once; without a simulation screen or tests
        // none of their windows' pictures is asked for.
        "{D}/REVBOX.DIB:0: The file {D}/REVBOX.DIB is missing.",
    };
    std::string text;
    for (const std::string& line : expected) {
        // The expected lines are kept free of the directory's real path, which differs between
        // machines, and receive it here. ReplaceAll is needed because many of them name the
        // directory twice, once as the place and once in the message.
        text += ReplaceAll(line, "{D}", kBroken.string()) + "\n";
    }
    // The total is taken from the list, so a line added to or removed from it needs no second
    // change. The noun is in the plural, which suits a list of this length.
    text += std::to_string(expected.size()) + " problems found in " + kBroken.string() + ".\n";
    const Output run = Check(kBroken);
    EXPECT_EQ(run.Out, text);
    EXPECT_EQ(run.Status, kProblemsStatus);
}

// One fault put into a copy of the clean course, and the problems it must give.
struct FaultCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation.
    // GoogleTest accepts letters, digits and underscores there and wants the names within one
    // instantiation to be distinct, so a blank or a repeated name breaks the suite when the tests
    // are registered.
    const char* Name;
    // Spelt as the file is spelt in the clean course, because it is used directly on the copy's
    // file system. The expected messages may spell the same file differently: a missing one is
    // reported in capitals, so removing "ck0102.GIF" gives a message about CK0102.GIF.
    const char* File;
    const char* NewText;            // nullptr: the file is removed
    // Lists the problems in the order in which the checker gives them. A fourth value of true
    // marks a warning; it is part of the comparison, so a problem that turns from an error into a
    // warning fails its case even with the same words.
    std::vector<Problem> Expected;  // "{D}" in paths and messages stands for the course
};

// A case prints as its name, so that a failure (and the test's listing) says which it is.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.Name;
}

// Holds no state of its own. It exists to give the parameterised test its type, and each case of
// the list below becomes one test with a fresh instance and a fresh copy of the course.
class CourseFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CourseFaultTest, ReportsItsProblems) {
    const FaultCase& fault = GetParam();
    TempDir dir;
    dir.CopyFixture(kClean);
    if (fault.NewText == nullptr) {
        // remove() gives no error for a name that does not exist. A misspelt File would leave the
        // copy clean, and the case would then fail in the comparison below with its expected
        // problem absent.
        std::filesystem::remove(dir.Path() / fault.File);
    } else {
        // Replaces the file's whole content, so the line numbers in a case's expected problems
        // count within NewText and not within the clean course's file. The text brings its own CR
        // LF line ends.
        dir.Write(fault.File, fault.NewText);
    }
    const std::string course = dir.Path().string();
    // The temporary directory's path is known only now, while the cases were made when the tests
    // were registered. The parameter is constant, so the expected problems are built anew with the
    // path filled in.
    std::vector<Problem> expected;
    for (const Problem& problem : fault.Expected) {
        expected.push_back({ReplaceAll(problem.Path, "{D}", course), problem.Line,
                            ReplaceAll(problem.Message, "{D}", course), problem.Warning});
    }
    // Takes the problems as data, not as printed text, and without a records directory. The
    // vectors must agree in length and order as well, so each case also shows that its fault
    // causes no follow-up problems beyond those it lists.
    EXPECT_EQ(CheckCourse(dir.Path()), expected);
}

// In the first case y counts up from 50 pixels above the bottom edge. A box ending at y 40 reaches
// window y 390, so y 0 lies at 430 and the buttons' top at 381 is a y of 49. Screen 1, ending at
// 40, is therefore reported. Screen 2 ends at 50, which is window y 380, one pixel clear of the
// buttons, and gives nothing. Screens 3 and 4 end far higher.
INSTANTIATE_TEST_SUITE_P(
    Faults, CourseFaultTest,
    ::testing::Values(
        // A GIF picture is looked up silently by the player, but the screen names it.
        // A simulation screen's box covers the buttons along the window's foot from y 381.
        FaultCase{"BoxOverTheSimulationButtons",
                  "ck02.ctl",
                  "SIMSCRN 2 1 4\r\nTEXTBOX 10 300 200 40\r\nPAUSE 0 0 0 0 0 0 0 0\r\n"
                  "SIMSCRN 2 2 4\r\nTEXTBOX 10 300 200 50\r\nPAUSE 0 0 0 0 0 0 0 0\r\n"
                  "SIMSCRN 2 3 4\r\nTEXTBOX 10 300 200 250\r\nPAUSE 0 0 0 0 0 0 0 0\r\n"
                  "SIMSCRN 2 4 4\r\nISAVE ck0201.bmp 0 400 0 0 0 0 0 0\r\n"
                  "TEXTBOX 10 300 200 250\r\ntask 1 open 20 30 200\r\n"
                  "PAUSE 0 0 0 0 0 0 0 0\r\n",
                  {{"{D}/ck02.ctl", 2,
                    "Text box 1 of screen 1 reaches down to window y 390, into the row of "
                    "buttons along the simulation window's foot from y 381, which it covers: y "
                    "counts up from 50 pixels above the window's bottom edge, so the box, and the "
                    "words it needs room for, must end above a y of 49. See \"Simulation "
                    "screens\" in the author's guide.",
                    true}}},
        FaultCase{"MissingGif",
                  "ck0102.GIF",
                  nullptr,
                  {{"{D}/ck01.ctl", 14, "The file {D}/CK0102.GIF is missing."}}},
        FaultCase{"MissingSixteenColourBackdrop",
                  "sim16.bmp",
                  nullptr,
                  {{"{D}/XQNSETUP.INI", 9,
                    "The file {D}/SIM16.BMP is missing. It is the 16-colour variant of "
                    "\"Backdrop Bitmap\" in [Simulation Screens]; 16-colour displays show it."}}},
        // Keys and sections the player passes over, and the backdrop the simulation screens
        // then take, which the author never wrote.
        FaultCase{"SettingsThePlayerPassesOver",
                  "XQNSETUP.INI",
                  "[Conceptual Screens]\r\nBackdrop Bitmap=back.bmp\r\n"
                  "Textbox Background Colour=FF0000\r\n[Simulation Screen]\r\n"
                  "Backdrop Bitmap=sim.bmp\r\n[Miscellaneous ]\r\nFile Stub=ck\r\n"
                  "Colour Setting=@\r\nRecord Key=a secret key of this fixture\r\n",
                  {{"{D}/XQNSETUP.INI", 3,
                    "\"Textbox Background Colour\" is no key of [Conceptual Screens]: the player "
                    "passes over it. The nearest key is \"Textbox Background Color\". See \"The "
                    "settings file\" in the author's guide.",
                    true},
                   {"{D}/XQNSETUP.INI", 5,
                    "The player reads no section [Simulation Screen], and passes over its keys; "
                    "the nearest section is [Simulation Screens]. See \"The settings file\" in "
                    "the author's guide.",
                    true},
                   {"{D}/XQNSETUP.INI", 8,
                    "\"Colour Setting\" is no key of [Miscellaneous ]: the player passes over it. "
                    "See \"The settings file\" in the author's guide.",
                    true},
                   {"{D}/XQNSETUP.INI", 0,
                    "The file {D}/BACKDROP.BMP is missing. It is the default of \"Backdrop "
                    "Bitmap\" in [Simulation Screens], which the settings do not set."},
                   {"{D}/XQNSETUP.INI", 0,
                    "The file {D}/BACKDROP16.BMP is missing. It is the 16-colour variant of the "
                    "default of \"Backdrop Bitmap\" in [Simulation Screens], which the settings "
                    "do not set; 16-colour displays show it."}}},
        // Named on every display, said once.
        FaultCase{"MissingFixedPicture",
                  "copyrite.dib",
                  nullptr,
                  {{"{D}/COPYRITE.DIB", 0, "The file {D}/COPYRITE.DIB is missing."}}},
        // Unit 2 has a simulation screen, whose task box shows this icon on 16 colours.
        FaultCase{"MissingTaskBoxIcon",
                  "ticon16.dib",
                  nullptr,
                  {{"{D}/TICON16.DIB", 0, "The file {D}/TICON16.DIB is missing."}}},
        FaultCase{"MissingBackdropOfAScreen",
                  "night.bmp",
                  nullptr,
                  {{"{D}/ck01.ctl", 13, "The file {D}/NIGHT.BMP is missing."}}},
        // Without titles every screen header names a unit that has none.
        FaultCase{"MissingUnitTitles",
                  "menuname.txt",
                  nullptr,
                  {{"{D}/MENUNAME.TXT", 0, "The file {D}/MENUNAME.TXT is missing."},
                   {"{D}/ck01.ctl", 2, "Subscript out of rangeLESSNAME.XQN"},
                   {"{D}/ck01.ctl", 12, "Subscript out of rangeLESSNAME.XQN"},
                   {"{D}/ck02.ctl", 1, "Subscript out of rangeLESSNAME.XQN"},
                   {"{D}/ck02.ctl", 4, "Subscript out of rangeLESSNAME.XQN"},
                   {"{D}/ck02.ctl", 7, "Subscript out of rangeLESSNAME.XQN"},
                   {"{D}/ck02.ctl", 10, "Subscript out of rangeLESSNAME.XQN"}}},
        FaultCase{"MissingGlossary",
                  "Glossary.Txt",
                  nullptr,
                  {{"{D}/GLOSSARY.TXT", 0, "Glossary File not found."}}},
        // One message for the missing list, not one more for every unit it would have held.
        FaultCase{"MissingTopicList",
                  "ck_topic.txt",
                  nullptr,
                  {{"{D}/CK_TOPIC.TXT", 0, "The file {D}/CK_TOPIC.TXT is missing."}}},
        FaultCase{"MissingControlFile",
                  "ck02.ctl",
                  nullptr,
                  {{"{D}/CK02.CTL", 0, "The file {D}/CK02.CTL is missing."}}},
        FaultCase{"TooFewTextBlocks",
                  "ck01.txt",
                  "Only one block.\r\n@@\r\nThe second screen.\r\n|\r\nA note.\r\n",
                  {{"{D}/ck01.txt", 2,
                    "The number of text blocks in the text file doesn't match the number of "
                    "text boxes in the control file."}}},
        FaultCase{"TextFileWithoutTheSecondScreen",
                  "ck01.txt",
                  "Welcome to the course.\r\n|\r\nIt grows here.\r\n",
                  {{"{D}/ck01.txt", 3,
                    "Screen no.  2 not found in {D}/ck01.ctl. The text file {D}/ck01.txt has no "
                    "section for screen 2: it holds 1 section, each screen's ended by a line "
                    "beginning \"@@\". See \"The text file\" in the author's guide."}}},
        FaultCase{
            "FootnoteFileOfOneSection",
            "ck01ft.txt",
            "One only.\r\n@@\r\n",
            {{"{D}/ck01.ctl", 16, "Footnote 2 is not in {D}/ck01ft.txt, which holds 1 footnote."}}},
        FaultCase{"TaskNotInTheTaskFile",
                  "ck02task.txt",
                  "#task close\r\nClose it.\r\n",
                  {{"{D}/ck02.ctl", 13, "#task open not found."}}},
        FaultCase{"MissingTaskFile",
                  "ck02task.txt",
                  nullptr,
                  {{"{D}/ck02.ctl", 13, "The file {D}/CK02TASK.TXT is missing."}}},
        FaultCase{"TaskWithoutFeedback",
                  "ck02task.txt",
                  "#task open\r\nOpen the form.\r\n#Well done.\r\n",
                  {{"{D}/ck02task.txt", 3, "#task open has no feedback."}}},
        // The key on the last line has no section after it.
        FaultCase{"TaskKeyOnTheLastLine",
                  "ck02task.txt",
                  "Tasks of unit 2\r\n#task open\r\n",
                  {{"{D}/ck02task.txt", 2, "#task open not found."}}},
        // Only a heading where the name runs on into more of a word is another task's.
        FaultCase{"TaskHeadingWithWordsAfterTheName",
                  "ck02task.txt",
                  "#task open\tOpening the form\r\nOpen it.\r\n|\r\nNo.\r\n|\r\nNo.\r\n",
                  {}},
        // The task box's blue takes white, yellow and underlined words; the feedback window's
        // white takes every colour.
        FaultCase{"TaskTextInColoursHardToReadOnTheTaskBox",
                  "ck02task.txt",
                  "#task open\r\nOpen @Rthe@r @Uform@u, @Bnow@b, @Yyes@y, @Rhere@r, @Zz@z@Ww@w.\r\n"
                  "|\r\nNot @Bthat@b.\r\n|\r\n@GNo.@g\r\n",
                  {{"{D}/ck02task.txt", 2,
                    "The text of the task \"open\" marks words in red (@R), dark blue (@B), red on "
                    "more than 16 colours (@Z), hard to read on the task box's blue; underlined "
                    "(@U), white or yellow words read well there.",
                    true}}},
        FaultCase{"TaskOnlyInAnotherTasksHeading",
                  "ck02task.txt",
                  "#task opened\r\nOpen it.\r\n|\r\nNo.\r\n|\r\nNo.\r\n",
                  {{"{D}/ck02task.txt", 1,
                    "The task \"open\" gets the section of \"#task opened\", whose line is the "
                    "first that holds \"#task open\"; the task has no line of its own."}}},
        FaultCase{"NumberTooLargeInAControlFile",
                  "ck02.ctl",
                  "SIMSCRN 2 1 1\r\nTEXTBOX 10 300 200 99999\r\nPAUSE\r\n",
                  {{"{D}/ck02.ctl", 2, "Overflow{D}/ck02.ctl"}}},
        FaultCase{"UnitMissingFromTheTopicList",
                  "ck_topic.txt",
                  "\"First Steps\", 3\r\n\"Aims\", 1\r\n\"Basics\", 2\r\n\"Summary\", 1\r\n",
                  {{"{D}/ck_topic.txt", 0,
                    "The unit \"Simulated Work\" of the unit list is not in the topic list; the "
                    "course map lays nothing out for it."}}},
        // Screen 2 of unit 1 asks question 0102 of ckq.txt (line 18 of ck01.ctl). What belongs
        // to the call is the control file's; the rest is the question file's.
        FaultCase{"MissingQuestionFile",
                  "ckq.txt",
                  nullptr,
                  {{"{D}/ck01.ctl", 18, "There's an error - the file {D}/CKQ.TXT was not found."}}},
        FaultCase{"MissingQuestion",
                  "ckq.txt",
                  "@@QUES 0103 SXYD,100,420,440,330\r\nWhat is this?\r\n",
                  {{"{D}/ck01.ctl", 18, "The question 0102 was not found in {D}/ckq.txt."}}},
        FaultCase{"QuestionOfElevenOptions",
                  "ckq.txt",
                  "@@QUES 0102 SXYD,100,420,440,330\r\nPick.\r\n|\r\nChoose an option.\r\n|\r\n"
                  "o1\r\no2\r\no3\r\no4\r\no5\r\no6\r\no7\r\no8\r\no9\r\no10\r\no11\r\n|\r\n"
                  "Hint.\r\n1\r\nRight.\r\nWrong.\r\n|\r\nCancelled.\r\n",
                  {{"{D}/ckq.txt", 16,
                    "The question 0102 has more than 10 options; the option \"o11\" is ignored."}}},
        FaultCase{"UnrecognisedQuestionType",
                  "ckq.txt",
                  "@@QUES 0102 ABCD,100,420,440,330\r\nAnything.\r\n",
                  {{"{D}/ckq.txt", 1,
                    "The question 0102 has the type code \"ABC\", which is none of SXY, XYF, MXY, "
                    "T/F, Y/N, FIB and DTF; it has no body the player can show."}}},
        FaultCase{"FillInWithoutItsBlank",
                  "ckq.txt",
                  "@@QUES 0102 FIBD,100,420,440,330\r\nNo blank here_\r\n|\r\nType it.\r\n|\r\n"
                  "Hint.\r\n|\r\nform\r\n",
                  {{"{D}/ckq.txt", 1,
                    "The statement of the question 0102 has no blank of two or more \"_\" with "
                    "text after it; the question is shown without its typing box."}}},
        // The two options are measured in the question window's font.
        FaultCase{"TwoStepWithOneBlank",
                  "ckq.txt",
                  "@@QUES 0102 DTFD,100,420,440,330\r\nOnly ___ one blank.\r\n|\r\nFirst.\r\n"
                  "Second.\r\nform\r\ncontrol\r\n1\r\nRight.\r\n|\r\nA\r\n|\r\nB\r\n|\r\n"
                  "C\r\n|\r\nCancelled.\r\n",
                  {{"{D}/ckq.txt", 1,
                    "The statement of the question 0102 has not two blanks of \"_\" with text "
                    "after each; the question is shown without its blank boxes."}}},
        FaultCase{"SummaryWithoutTheSecondUnit",
                  "ck_sum.txt",
                  "Summary\r\n|\r\nBody\r\n@@\r\n",
                  {{"{D}/ck_sum.txt", 0,
                    "Unit 2 has no section: the file holds 1 section, one per unit."}}},
        // The closing line of a section may say more after its "@@".
        FaultCase{"SummaryWhoseSecondUnitHasNoBody",
                  "ck_sum.txt",
                  "Summary\r\n|\r\nBody\r\n@@ unit two\r\nAll heading\r\n",
                  {{"{D}/ck_sum.txt", 5,
                    "The section of unit 2 has no line beginning \"|\": all of it is the heading "
                    "and the body is empty."}}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

// The aims and summary pages print their heading and body as written: the first attribute code
// of a section's shown lines is a warning at its line; what the page never shows is not.
TEST(CourseCheckTest, AttributeCodesOnTheAimsAndSummaryPagesAreWarnings) {
    // The message quotes the code it found, marker and letter together. That lets the cases below
    // tell which code of a line was taken: the second one has "@x" before "@H" on the same line
    // and still expects "@H" to be named.
    const std::string aims_warning =
        "The aims page prints its text as written, so the attribute code \"@H\" shows on it as it "
        "stands: remove it (codes mark text only in text boxes, task texts and the text "
        "window).";
    // Differs from the aims message in the page's name and in the marker, because the one case
    // that uses it sets the course's attribute character to a tilde.
    const std::string summary_warning =
        "The summary page prints its text as written, so the attribute code \"~b\" shows on it "
        "as it stands: remove it (codes mark text only in text boxes, task texts and the text "
        "window).";
    struct Case {
        // Printed with a failed comparison, since the cases share one test and the failure would
        // otherwise not say which of them it belongs to.
        const char* What;
        const char* File;
        std::string Text;
        std::string Marker;  // the settings' attribute character, when not the default
        std::vector<std::pair<int, std::string>> Warnings;  // line and message
    };
    const std::vector<Case> cases = {
        {"a heading's code",
         "ck_aim.txt",
         "Aims of\r\n\r\n@Hunit@h one\r\n|\r\nYou will @Hlearn.\r\n@@\r\nAims of unit two\r\n|"
         "\r\nYou will @Hpractise.\r\n@@\r\n",
         "",
         {{3, aims_warning}, {9, aims_warning}}},
        {"a marker no letter follows, then a code",
         "ck_aim.txt",
         "Aims of 50@ off\r\n|\r\nYou @xwill @Hlearn.\r\n@@\r\nAims of unit two\r\n|\r\nYou "
         "will practise.\r\n@@\r\n",
         "",
         {{3, aims_warning}}},
        {"codes past the body's end",
         "ck_aim.txt",
         "Aims\r\n|\r\nYou will learn.\r\n|\r\nNever @Hshown.\r\n@@\r\nAims of unit two\r\n|\r\n"
         "You will practise.\r\n@@\r\n@Hbeyond the units\r\n",
         "",
         {}},
        {"the settings' own character",
         "ck_sum.txt",
         "Summary of @Hunit one\r\n|\r\nYou learnt.\r\n@@\r\nSummary of unit two\r\n|\r\nYou "
         "~bpractised.\r\n@@\r\n",
         "~",
         {{7, summary_warning}}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's page and settings out of the next. The last
        // case changes the settings file, which would turn "@" into an ordinary character for
        // whatever followed it in the same directory.
        TempDir dir;
        dir.CopyFixture(kClean);
        dir.Write(c.File, c.Text);
        if (!c.Marker.empty()) {
            // The line is appended, so it falls into the section that ends the file. This works as
            // long as the fixture's settings finish with a line end and with the section from
            // which such keys are read; the tests that append "Maximum File Size" depend on the
            // same thing.
            dir.Write("XQNSETUP.INI", ReadFileBytes(kClean / "XQNSETUP.INI").Text +
                                          "Character Setting=" + c.Marker + "\r\n");
        }
        const std::string path = (dir.Path() / c.File).string();
        std::vector<Problem> expected;
        for (const auto& [line, message] : c.Warnings) {
            // The true marks a warning: the codes are shown as ordinary characters and spoil the
            // page, but the course still plays.
            expected.push_back({path, line, message, true});
        }
        EXPECT_EQ(CheckCourse(dir.Path()), expected) << c.What;
    }
}

// A line of screen 1 of the clean course's ck01.ctl changed as an author might get it wrong,
// and what the checker says where the player says nothing, or something far from the cause.
struct ControlLineCase {
    const char* Name;
    // Counts from 1, as the checker's messages do, and must lie within the file; the test
    // subtracts 1 to get the index into its lines.
    int Line;
    // Written without a line end, which the test adds when it puts the file together again. One
    // line is exchanged for one line, so the numbers of the lines after it do not move.
    const char* NewLine;
    // The paths are left empty here because every problem belongs to the same file, and the test
    // fills them in. In the messages "{F}" stands for that control file and "{D}" for the course
    // directory.
    std::vector<Problem> Expected;  // in ck01.ctl
};

void PrintTo(const ControlLineCase& fault, std::ostream* out) {
    *out << fault.Name;
}

class ControlLineTest : public ::testing::TestWithParam<ControlLineCase> {};

TEST_P(ControlLineTest, SaysWhatThePlayerMakesOfTheLine) {
    const ControlLineCase& fault = GetParam();
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::string file = (dir.Path() / "ck01.ctl").string();
    std::vector<std::string> lines = SplitLines(ReadFileBytes(file).Text);
    // Stops the case before the index below could run past the end, should the fixture become
    // shorter. The cast is needed to compare the int with the vector's unsigned size without a
    // sign mismatch.
    ASSERT_LE(static_cast<std::size_t>(fault.Line), lines.size());
    lines[static_cast<std::size_t>(fault.Line - 1)] = fault.NewLine;
    std::string text;
    for (const std::string& line : lines) {
        // SplitLines has taken the line ends off, so each line gets its CR LF back. Without them
        // the file would be one long line and the line numbers in the expected problems would mean
        // nothing.
        text += line + "\r\n";
    }
    dir.Write("ck01.ctl", text);
    // The parameter is constant, so the test works on a copy into which the paths can be written.
    std::vector<Problem> expected = fault.Expected;
    for (Problem& problem : expected) {
        problem.Path = file;
        // The control file's full path can occur inside a message as well as in front of it: the
        // player's text "Subscript out of range" is followed directly by the file's name.
        problem.Message =
            ReplaceAll(ReplaceAll(problem.Message, "{F}", file), "{D}", dir.Path().string());
    }
    EXPECT_EQ(CheckCourse(dir.Path()), expected);
}

// Begins with a blank because it is appended to a finished sentence. It is a plain character
// pointer, and two such pointers cannot be added; that is why the messages that end with it start
// from a std::string.
const char* const kControlFileGuide = " See \"The control file\" in the author's guide.";

// The figures in the messages follow from the lines. A right x of 700 is 90 past the largest
// allowed 610, and a bottom y of -60 is 10 below -50. A box from y 250 to 200 is 51 pixels high,
// both edges counted; three lines need 3 * 17 + 16 = 67, so it is too low, while a bottom of 180
// gives 71 and fits. The grown box needs 5 * 17 + 16 = 101. From x 10 to 25 is 16 pixels, less
// than the 20 kept free on either side.
INSTANTIATE_TEST_SUITE_P(
    Lines, ControlLineTest,
    ::testing::Values(
        // Passed over, the text box is not made, and the next line needs it.
        ControlLineCase{"MisspeltKeyword",
                        5,
                        "TEXTBX 10 300 200 250",
                        {{"", 5,
                          std::string("The player passes over this line: \"TEXTBX\" is no "
                                      "keyword. The nearest keyword is TEXTBOX.") +
                              kControlFileGuide},
                         {"", 6, "Subscript out of range{F}"}}},
        ControlLineCase{"KeywordInLowerCase",
                        5,
                        "textbox 10 300 200 250",
                        {{"", 5,
                          "The player passes over this line: keywords are written in the case "
                          "shown, TEXTBOX, not textbox."},
                         {"", 6, "Subscript out of range{F}"}}},
        ControlLineCase{"KeywordAfterABlank",
                        5,
                        " TEXTBOX 10 300 200 250",
                        {{"", 5,
                          "The player passes over this line: it begins with a blank, and TEXTBOX "
                          "must begin the line."},
                         {"", 6, "Subscript out of range{F}"}}},
        ControlLineCase{"WordsWithoutTheCommentMark",
                        4,
                        "Here the welcome begins",
                        {{"", 4,
                          std::string("The player passes over this line: \"Here\" is no "
                                      "keyword. A comment line begins with \"*\".") +
                              kControlFileGuide,
                          true}}},
        ControlLineCase{"TextBoxOfThreeNumbers",
                        5,
                        "TEXTBOX 10 300 200",
                        {{"", 5,
                          std::string("TEXTBOX takes 4 values (left x, top y, right x, bottom "
                                      "y), but this line has 3; the player takes 0 for each one "
                                      "missing.") +
                              kControlFileGuide}}},
        ControlLineCase{"CoordinateWithALetter",
                        5,
                        "TEXTBOX 10 300 1x8 250",
                        {{"", 5,
                          "The right x of TEXTBOX is \"1x8\", which is no whole number: the "
                          "player reads it as 1. Write digits alone."}}},
        // The player shows a screen's pictures as GIF files, whatever the line names.
        ControlLineCase{"PictureNamedAsABitmap",
                        14,
                        "ISAVE ck0103.bmp 100 300 0 0 0 0 0 0",
                        {{"", 14,
                          "The file {D}/CK0103.GIF is missing. The picture line names "
                          "\"ck0103.bmp\", and the player shows a screen's pictures as GIF files: "
                          "it looks for ck0103.GIF. See \"Pictures\" in the author's guide."}}},
        ControlLineCase{"RightEdgePastTheWindow",
                        5,
                        "TEXTBOX 10 300 700 250",
                        {{"", 5,
                          std::string("The box's right edge is 90 pixels past the window's: x "
                                      "counts from 30 pixels right of the window's left edge, so "
                                      "a right x of at most 610 keeps the box within it.") +
                              kControlFileGuide,
                          true}}},
        ControlLineCase{"BottomBelowTheWindow",
                        5,
                        "TEXTBOX 10 300 200 -60",
                        {{"", 5,
                          std::string("The box's bottom edge is 10 pixels below the window's: y "
                                      "counts up from 50 pixels above the window's bottom edge, "
                                      "so a bottom y of at least -50 keeps the box within it.") +
                              kControlFileGuide,
                          true}}},
        // Words that do not fit their box, measured in the text boxes' font (17 pixels a line
        // and 16 of margins): a box alone is said at its line, the box above, whose one line
        // fits, is not; a chain where its growing box adds too little.
        ControlLineCase{"WordsPastTheirBox",
                        8,
                        "TEXTBOX 10 250 200 200",
                        {{"", 8,
                          "Text box 2 of screen 1, \"It grows here. After a blank line.\", is 51 "
                          "pixels high, but its words need 3 lines, 67 pixels with the box's "
                          "margins: the lines that do not fit run over its bottom border and are "
                          "cut off, without a word from the player. Give the box a lower bottom y "
                          "(y counts up) or shorten its words. See \"Text boxes: TEXTBOX\" in the "
                          "author's guide.",
                          true}}},
        ControlLineCase{"WordsThatFitTheirBox", 8, "TEXTBOX 10 250 200 180", {}},
        ControlLineCase{"WordsPastTheirGrownBox",
                        8,
                        "GROWBOX 10 250 200 230",
                        {{"", 8,
                          "Growing box 2 of screen 1, \"It grows here. After a blank line.\", "
                          "extends text box 1 to 67 pixels high, but the words of the box and its "
                          "growing boxes so far need 5 lines, 101 pixels with the box's margins: "
                          "the lines that do not fit run over its bottom border and are cut off, "
                          "without a word from the player. Give the growing box a lower bottom y "
                          "(y counts up) or shorten the words. See \"Growing boxes: GROWBOX\" in "
                          "the author's guide.",
                          true}}},
        // The words of a box too narrow to wrap in would stand a letter a line.
        ControlLineCase{"BoxTooNarrowForWords",
                        5,
                        "TEXTBOX 10 300 25 250",
                        {{"", 5,
                          "Text box 1 of screen 1 is 16 pixels wide, which leaves its words no "
                          "room: they wrap 20 pixels inside the box's left and right x. See "
                          "\"Text boxes: TEXTBOX\" in the author's guide.",
                          true}}}),
    [](const ::testing::TestParamInfo<ControlLineCase>& info) {
        return std::string(info.param.Name);
    });

// Screen 2 of the clean course's ck01.ctl with its window lines (22 and 23) given way to
// these, and the warnings for its pictures: ck0101.gif is one pixel, and 100 300 is its place.
struct WindowPictureCase {
    const char* Name;
    // Need not be two lines like those they replace, so the file may grow or shrink. The line
    // numbers expected of a case are those of the changed file, with the first of these lines at
    // 22.
    std::vector<std::string> Lines;                     // from line 22
    std::vector<std::pair<int, std::string>> Expected;  // line, message in ck01.ctl
};

void PrintTo(const WindowPictureCase& fault, std::ostream* out) {
    *out << fault.Name;
}

class WindowPictureTest : public ::testing::TestWithParam<WindowPictureCase> {};

// Puts the case's lines in the place of the window that the clean screen opens and closes, and
// leaves the rest of the screen alone. The expected problems are all warnings of ck01.ctl, so a
// case needs to give no more than the line and the message.
TEST_P(WindowPictureTest, WarnsOfThePartLeftOutsideAClosedWindow) {
    const WindowPictureCase& fault = GetParam();
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::string file = (dir.Path() / "ck01.ctl").string();
    std::vector<std::string> lines = SplitLines(ReadFileBytes(file).Text);
    ASSERT_EQ(lines[21].rfind("WINOPEN", 0), 0u);
    ASSERT_EQ(lines[22], "WINCLOS 1");
    // The end of the range is exclusive, so this takes out exactly indexes 21 and 22. The new
    // lines are then inserted at the same index, which keeps everything before and after them in
    // order.
    lines.erase(lines.begin() + 21, lines.begin() + 23);
    lines.insert(lines.begin() + 21, fault.Lines.begin(), fault.Lines.end());
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    dir.Write("ck01.ctl", text);
    std::vector<Problem> expected;
    for (const auto& [line, message] : fault.Expected) {
        expected.push_back({file, line, message, true});
    }
    EXPECT_EQ(CheckCourse(dir.Path()), expected);
}

// The picture, its place and the advice are fixed in the text, so this fits just those cases that
// place ck0101.gif at 100 300 over a window of 10 300 to 99 200. The advised window is the
// smallest one that holds both: its right edge moves from 99 to 100 to take in the picture's
// single pixel. A case with another window would need the advice worked out as well.
std::string LeftOutside(const std::string& window, int window_line, int close_line) {
    return "The picture ck0101.gif covers 100 300 to 100 300 and the window opened at line " +
           std::to_string(window_line) + " covers " + window +
           ": the part of the picture outside the window stays on the screen after WINCLOS at "
           "line " +
           std::to_string(close_line) +
           " puts the window's area back. A window of 10 300 to 100 200 takes all of it away." +
           kControlFileGuide;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowPictureTest,
    ::testing::Values(
        WindowPictureCase{
            "PictureOnePixelPastTheWindow",
            {"WINOPEN 1 2 10 300 99 200", "ISAVE ck0101.gif 100 300 0 0 0 0 0 0", "WINCLOS 1"},
            {{23, LeftOutside("10 300 to 99 200", 22, 24)}}},
        // Both edges of the window's rectangle are inside it.
        WindowPictureCase{
            "PictureOnTheWindowsEdge",
            {"WINOPEN 1 2 10 300 100 200", "ISAVE ck0101.gif 100 300 0 0 0 0 0 0", "WINCLOS 1"},
            {}},
        // Nothing is put back over a picture while its window stays open.
        WindowPictureCase{"WindowNeverClosed",
                          {"WINOPEN 1 2 10 300 99 200", "ISAVE ck0101.gif 100 300 0 0 0 0 0 0"},
                          {}},
        // A closed window's number goes to the next one opened; a picture placed with no
        // window open, and a WINCLOS of a number not open, put nothing back.
        WindowPictureCase{"ClosedNumberIsTakenAgain",
                          {"WINOPEN 1 2 10 300 99 200", "WINCLOS 1",
                           "ISAVE ck0101.gif 100 300 0 0 0 0 0 0", "WINOPEN 1 2 10 300 99 200",
                           "ISAVE ck0101.gif 100 300 0 0 0 0 0 0", "WINCLOS 2", "WINCLOS 1"},
                          {{26, LeftOutside("10 300 to 99 200", 25, 28)}}}),
    [](const ::testing::TestParamInfo<WindowPictureCase>& info) {
        return std::string(info.param.Name);
    });

std::string FileBytes(const std::filesystem::path& path) {
    const FileText file = ReadFileBytes(path);
    // This is an expectation and not an assertion because GoogleTest's ASSERT macros return
    // without a value and cannot be used in a function that returns one. A file that cannot be
    // read is reported here with its path, and the test then goes on with whatever text it got.
    EXPECT_TRUE(file.Ok) << path;
    return file.Text;
}

// A GIF of one image of the given width and one line, whose LZW data (code size 3) is a clear
// code, the pixels 0 and 1 and the end code: complete for two pixels, short for more.
std::string TwoPixelGif(char width) {
    // The literals contain zero bytes, so each is given with its length; built from the pointer
    // alone, a string would end at the first zero. The counts must be kept in step with the
    // literals. The image data does not depend on the width, which is what makes width 2 a whole
    // picture and width 4 one that breaks off halfway.
    return std::string("GIF89a") + width + std::string("\0\1\0\x80\0\0", 6) +
           std::string("\0\0\0\xff\xff\xff", 6) + "," + std::string("\0\0\0\0", 4) + width +
           std::string("\0\1\0\0\2\2\x44\x0a\0;", 10);
}

// Why the player's loader refuses the bytes; empty when it shows them.
std::string Refusal(std::string_view bytes) {
    const LoadedPicture picture = DecodePicture(bytes);
    // Checks on each call that the loader keeps to its bargain: a null image comes with a reason
    // and a good image with none. The callers can then take an empty text to mean that the picture
    // is shown.
    EXPECT_EQ(picture.Image.isNull(), !picture.Failure.isEmpty());
    return FromQString(picture.Failure);
}

// Cuts a real picture of each of the two formats at each possible length. A decoder that fills in
// absent pixels, or that accepts a header with nothing behind it, would be caught at the exact
// byte where it becomes too lenient.
TEST(PictureCheckTest, EveryCutOfAPictureOfEachFormatIsReported) {
    for (const char* name : {"ck0101.gif", "back.bmp"}) {
        const std::string whole = FileBytes(kClean / name);
        // The uncut file has to pass first, otherwise the refusals below would prove nothing about
        // the cutting.
        EXPECT_EQ(Refusal(whole), "") << name;
        // A GIF picture is whole without its trailer byte.
        const std::size_t complete = whole.size() - (whole.starts_with("GIF") ? 1 : 0);
        // Starts at 0, so an empty file is among the inputs, and stops one byte short of a
        // complete picture. For a GIF of n bytes the longest prefix tried is n - 2 bytes, because
        // the one of n - 1 bytes lacks just the trailer and is shown.
        for (std::size_t cut = 0; cut < complete; ++cut) {
            EXPECT_NE(Refusal(whole.substr(0, cut)), "") << name << " cut at " << cut;
        }
    }
    // The two calls differ in nothing but the width. Two pixels fill an image of width 2, and the
    // same data is too little for width 4, so the refusal is about the amount of image data and
    // not about the file's structure.
    EXPECT_EQ(Refusal(TwoPixelGif(2)), "");
    EXPECT_EQ(Refusal(TwoPixelGif(4)), "Its image data ends before the image is complete");
    EXPECT_EQ(Refusal("PNG or so"), "Unsupported image format");
}

// Writes the lowest byte first: LittleEndian(0x0102, 2) gives the bytes 02 01. Higher bytes that
// do not fit are dropped, and "bytes" may be at most 4, the width of the value. A negative number
// arrives converted to unsigned, so -2 in four bytes becomes FE FF FF FF, which is how a bitmap
// states a height that runs from the top down.
std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

// The fields of a bitmap that the cases vary.
struct BitmapFields {
    // The cases set these fields with designated initialisers, which C++ accepts only in the order
    // of declaration. A new field has to be placed so that the existing lists stay in order. With
    // nothing set, the result is a valid bitmap of 2 by 2 pixels at 24 bits.
    std::uint32_t HeaderSize = 40;  // 12 is the old header of two-byte sizes
    std::int32_t Width = 2;
    // Signed, because a negative height is a valid way to say that the rows start at the top.
    // Bitmap() writes it as it is into the header and uses its absolute value for the number of
    // rows.
    std::int32_t Height = 2;
    std::uint16_t BitCount = 24;
    std::uint32_t Compression = 0;
    // With 0 a picture of 8 bits or fewer gets the full table of its depth. Another number is
    // written into the header and also decides how long the table is, so the case with 300 colours
    // at 8 bits really carries 300 entries and is refused for the number itself, not for a table
    // that is too short.
    std::uint32_t ColoursUsed = 0;
    std::string AfterHeader = std::string();           // the colour masks of BITFIELDS
    std::optional<std::string> Pixels = std::nullopt;  // run-length; else every row of the image
};

// A bitmap of the fields; its colour table holds ColoursUsed entries, else all of its depth.
std::string Bitmap(const BitmapFields& fields) {
    std::string info;
    // The old header states width and height in two bytes each and ends after the bit count. It
    // has no place for a compression, an image size or a number of colours, so those fields are
    // not written for it.
    if (fields.HeaderSize == 12) {
        info = LittleEndian(12, 4) + LittleEndian(fields.Width, 2) +
               LittleEndian(fields.Height, 2) + LittleEndian(1, 2) +
               LittleEndian(fields.BitCount, 2);
    } else {
        // The size is stated when a case brings its own pixel data, and left at 0 for the plain
        // rows, whose size follows from the width, height and depth.
        const std::uint32_t image_size = fields.Pixels ? fields.Pixels->size() : 0;
        info = LittleEndian(fields.HeaderSize, 4) + LittleEndian(fields.Width, 4) +
               LittleEndian(fields.Height, 4) + LittleEndian(1, 2) +
               LittleEndian(fields.BitCount, 2) + LittleEndian(fields.Compression, 4) +
               LittleEndian(image_size, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
               LittleEndian(fields.ColoursUsed, 4) + LittleEndian(0, 4);
        // The fields written so far make up 40 bytes. For the longer headers of 52, 56, 64 and 108
        // bytes the rest is filled with zeros; for 40 this changes nothing. A size below 40 other
        // than 12 would cut fields off.
        info.resize(fields.HeaderSize, '\0');
    }
    std::uint32_t entries = fields.ColoursUsed;
    if (entries == 0 && fields.BitCount <= 8) {
        // A picture of 8 bits gets 256 entries, one of 4 bits 16 and one of 1 bit 2. Above 8 bits
        // the pixels hold their colours themselves, so the table stays empty unless a case asks
        // for one.
        entries = 1u << fields.BitCount;
    }
    // An entry takes three bytes after the old header and four after the others. The content is
    // the same byte throughout, since the tests ask whether a picture is shown and not what it
    // looks like.
    const std::string table(entries * (fields.HeaderSize == 12 ? 3 : 4), '\x20');
    // The rows of a bitmap are padded to a multiple of four bytes. Two pixels at 24 bits are 48
    // bits, and (48 + 31) / 32 * 4 gives 8 bytes for the 6 that are used. A width of 0 gives a row
    // of 0 bytes, so that case has no pixels at all.
    const std::uint32_t row =
        (static_cast<std::uint32_t>(fields.Width) * fields.BitCount + 31) / 32 * 4;
    const std::string pixels =
        fields.Pixels.value_or(std::string(row * std::abs(fields.Height), '\x40'));
    // The masks come after the colour table. At 24 and 32 bits that table is empty, so they follow
    // the header directly, where a decoder looks for them.
    const std::string head = info + table + fields.AfterHeader;
    // The part in front of the header is 14 bytes long: 2 for "BM" and three numbers of 4. The
    // plain bitmap therefore has its pixels at 14 + 40 = 54 and is 54 + 2 * 8 = 70 bytes long.
    // Both numbers are worked out from the actual parts, so a case is refused for the field it
    // sets and not for an offset that went wrong along with it.
    return "BM" + LittleEndian(14 + head.size() + pixels.size(), 4) + LittleEndian(0, 4) +
           LittleEndian(14 + head.size(), 4) + head + pixels;
}

// A GIF of one image of the given size and two colours; its LZW data (code size 2) is a clear
// code, one pixel and the end code, which the image decoder shows (its missing part blank),
// and the loader refuses for more than one pixel.
std::string OnePixelGif(std::uint16_t width, std::uint16_t height) {
    const std::string size = LittleEndian(width, 2) + LittleEndian(height, 2);
    // The size goes in twice, once for the whole picture and once for the image in it. As in
    // TwoPixelGif the explicit lengths keep the zero bytes. The data holds a single pixel whatever
    // the size, so 1 by 1 is complete, 3 by 1 is short, and the huge size costs no more than a few
    // bytes on disk.
    return "GIF89a" + size + std::string("\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0", 14) + size +
           std::string("\0\2\2\x44\x01\0;", 7);
}

// Twelve bytes that stand where a bitmap with compression 3 keeps its masks. The case with
// compression 6 adds a fourth mask of zero to them.
const std::string kMasks =
    LittleEndian(0xFF0000, 4) + LittleEndian(0xFF00, 4) + LittleEndian(0xFF, 4);

// One table serves two questions about the same bytes: whether the player's loader shows them and
// whether the checker passes them. The two must give the same answer, so there is one Shown and
// not one for each.
struct PictureCase {
    const char* Name;
    // Chosen to suit the bytes, since the course names pictures of several kinds in several
    // places. It must be a file that the clean course really uses; the checker would have no
    // reason to open another one, and a refusal would go unseen.
    const char* File;  // the course's picture it takes the place of: a screen's or a window's
    std::string Bytes;
    bool Shown;
};

// Whatever the checker passes the player shows, and whatever it refuses the player refuses,
// the limits of the image decoder and the course's "Maximum File Size" included.
TEST(PictureCheckTest, ThePlayerShowsWhatTheCheckerPasses) {
    const std::string gif = OnePixelGif(1, 1);
    const std::string bitmap = Bitmap({});
    // A real icon from the course, used whole and cut to 40 bytes, because none of the builders
    // above makes this format.
    const std::string icon = FileBytes(kClean / "ck_icon.ico");
    // The refused cases try one limit each: a cut header, a size of zero, a lost last byte, too
    // few pixels, a compression that does not go with the depth, a header length that is not
    // accepted, too many colours and too large an image. The shown ones stand beside them, such as
    // a 64-byte header against one of 52 or 56, so that a check made too strict fails as clearly
    // as one that is too loose.
    const std::vector<PictureCase> cases = {
        {"SmallGif", "ck0102.GIF", gif, true},
        {"GifWithoutItsTrailer", "ck0102.GIF", gif.substr(0, gif.size() - 1), true},
        {"Bitmap24", "back.bmp", bitmap, true},
        {"Bitmap8", "back.bmp", Bitmap({.BitCount = 8}), true},
        {"Bitmap8OfTwoColours", "back.bmp", Bitmap({.BitCount = 8, .ColoursUsed = 2}), true},
        {"Bitmap4", "cmd11.dib", Bitmap({.BitCount = 4}), true},
        {"Bitmap1", "back.bmp", Bitmap({.BitCount = 1}), true},
        {"OldDib", "newmap.dib", Bitmap({.HeaderSize = 12}), true},
        {"Icon", "ck_icon.ico", icon, true},
        {"DibOf64ByteHeader", "back.bmp", Bitmap({.HeaderSize = 64}), true},
        {"DibOf108ByteHeader", "back.bmp", Bitmap({.HeaderSize = 108}), true},
        {"BitfieldsAt32", "back.bmp",
         Bitmap({.BitCount = 32, .Compression = 3, .AfterHeader = kMasks}), true},
        {"RunLength8", "back.bmp",
         Bitmap({.BitCount = 8, .Compression = 1, .Pixels = std::string("\2\1\0\0\2\1\0\1", 8)}),
         true},
        {"BitmapTopDown", "back.bmp", Bitmap({.Height = -2}), true},
        {"TruncatedBitmapHeader", "back.bmp", bitmap.substr(0, 20), false},
        {"TruncatedGifHeader", "ck0102.GIF", gif.substr(0, 8), false},
        {"BitmapOfZeroWidth", "back.bmp", Bitmap({.Width = 0}), false},
        {"GifOfZeroSize", "ck0102.GIF", OnePixelGif(0, 0), false},
        {"BitmapWithoutItsLastByte", "revbox.dib", bitmap.substr(0, bitmap.size() - 1), false},
        {"IconCut", "ck_icon.ico", icon.substr(0, 40), false},
        {"GifShortOfPixels", "ck0102.GIF", OnePixelGif(3, 1), false},
        {"RunLength8Of6000By6000", "back.bmp",
         Bitmap({.Width = 6000,
                 .Height = 6000,
                 .BitCount = 8,
                 .Compression = 1,
                 .Pixels = std::string("\0\1", 2)}),
         false},
        {"RunLength24", "back.bmp", Bitmap({.Compression = 1, .Pixels = std::string("\0\1", 2)}),
         false},
        {"BitfieldsAt24", "back.bmp", Bitmap({.Compression = 3, .AfterHeader = kMasks}), false},
        {"BitfieldsAt1", "back.bmp",
         Bitmap({.BitCount = 1, .Compression = 3, .AfterHeader = kMasks}), false},
        {"Compression6", "back.bmp",
         Bitmap({.BitCount = 32, .Compression = 6, .AfterHeader = kMasks + LittleEndian(0, 4)}),
         false},
        {"Header52", "glossary.dib", Bitmap({.HeaderSize = 52}), false},
        {"Header56", "back.bmp", Bitmap({.HeaderSize = 56}), false},
        {"Bitmap8Of300Colours", "back.bmp", Bitmap({.BitCount = 8, .ColoursUsed = 300}), false},
        {"GifOf8200By8200", "ck0102.GIF", OnePixelGif(8200, 8200), false},
        // Over the course's limit of 1 MB, though shown within the built-in one.
        {"OverTheMaximumFileSize", "ck0102.GIF", gif + std::string(kMegabyte, '\0'), false},
    };
    for (const PictureCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TempDir dir;
        dir.CopyFixture(kClean);
        // The limit of 1 MB is set for all the cases and not just for the last, so they run under
        // the same settings and differ in the picture alone. The small files stay far below it.
        dir.Write("XQNSETUP.INI", FileBytes(kClean / "XQNSETUP.INI") + "Maximum File Size=1\r\n");
        const std::filesystem::path file = dir.Write(test.File, test.Bytes);

        // The player reads its pictures within the size limit its start-up set.
        ScriptedDialogs dialogs;
        // The course directory is made anew for each case, so the size limit and anything it has
        // noted about the files of the previous case are gone.
        CourseDirectory course(dir.Path(), dialogs);
        LessonEngine engine;
        // Has to come before the picture is loaded: it reads the settings and hands the limit to
        // the course directory. Without it the last case would be read under the built-in limit
        // and shown, while the checker refuses it.
        InitialiseLessonEngine(engine, course, kTrueColourDisplay);
        const LoadedPicture picture = LoadCoursePicture(course, test.File);
        // The player's answer is settled first. If it is not the expected one, the loader's own
        // reason is printed, which tells whether the case or the checker is at fault.
        EXPECT_EQ(!picture.Image.isNull(), test.Shown) << FromQString(picture.Failure);

        const std::vector<Problem> problems = CheckCourse(dir.Path());
        if (test.Shown) {
            // For a picture the player shows, the checker must have nothing to say about the whole
            // course, which also means that the added size limit is accepted. The rest of the loop
            // deals with refusals and is passed over.
            EXPECT_EQ(problems, std::vector<Problem>{});
            continue;
        }
        // The checker's message is derived from the loader's, so the table need not repeat the
        // wording and the two cannot drift apart unnoticed.
        std::string refusal = FromQString(picture.Failure);
        // A file that cannot be read is named at the end of its description.
        const bool unreadable = refusal.ends_with(file.string());
        if (!unreadable) {
            // The reason begins with a capital letter on its own and continues a sentence here:
            // "Its image data ends ..." becomes "... cannot be decoded: its image data ends ...".
            // The cast to unsigned char is needed because tolower() is undefined for negative
            // values, which a plain char may have.
            refusal.front() =
                static_cast<char>(std::tolower(static_cast<unsigned char>(refusal.front())));
            refusal = "The picture " + file.string() + " cannot be decoded: " + refusal + ".";
        }
        EXPECT_EQ(problems, (std::vector<Problem>{{file.string(), 0, refusal}}));
    }
    const TempDir dir;
    const std::filesystem::path large = dir.Write("large.gif", gif + std::string(kMegabyte, '\0'));
    // The counterpart of the last case: the same bytes, a megabyte of zeros behind a good GIF, are
    // shown under the default limit. So it is the size that made the course refuse them, and not
    // the zeros after the trailer.
    EXPECT_FALSE(LoadPicture(large, kDefaultFileSizeLimit).Image.isNull());
}

// Damages two pictures at once, one named by the settings and one by a control file. Each is
// reported under its own name, and the settings' picture comes first because the settings are
// checked before the units.
TEST(CourseCheckTest, PicturesThatCannotBeDecodedAreProblemsOfTheirFile) {
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::string bitmap = FileBytes(kClean / "back.bmp");
    // One byte less than the whole file is enough, so the check reaches to the last pixel.
    dir.Write("back.bmp", bitmap.substr(0, bitmap.size() - 1));
    dir.Write("ck0102.GIF", TwoPixelGif(4));
    const std::string d = dir.Path().string();
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{{d + "/back.bmp", 0,
                                     "The picture " + d +
                                         "/back.bmp cannot be decoded: the file ends before all "
                                         "its pixels."},
                                    {d + "/ck0102.GIF", 0,
                                     "The picture " + d +
                                         "/ck0102.GIF cannot be decoded: its image data ends "
                                         "before the image is complete."}}));
}

// A double-size companion beside a picture must be exactly twice its size, or it is not drawn.
TEST(CourseCheckTest, ADoubleSizePictureThatIsNotTwiceItsBaseIsReported) {
    TempDir dir;
    dir.CopyFixture(kClean);
    const QImage base(PathToQString(dir.Path() / "back.bmp"));
    // A null image has a width and height of 0; the sizes computed below would be meaningless, so
    // the test stops here.
    ASSERT_FALSE(base.isNull());
    const QString doubled = PathToQString(dir.Path() / "back@2x.bmp");
    // Scales both sides by exactly two and names the format, so the companion is a real bitmap
    // whatever the base was. This is the good case, and it must be silent.
    base.scaled(2 * base.size()).save(doubled, "BMP");
    EXPECT_EQ(CheckCourse(dir.Path()), std::vector<Problem>{});

    // Overwrites the companion with one that is a single pixel too narrow and has the right
    // height. An almost fitting picture is reported like a badly wrong one, and one side that is
    // off is enough.
    base.scaled(2 * base.width() - 1, 2 * base.height()).save(doubled, "BMP");
    const std::string d = dir.Path().string();
    const auto size_text = [](int width, int height) {
        return std::to_string(width) + " x " + std::to_string(height);
    };
    EXPECT_EQ(
        CheckCourse(dir.Path()),
        (std::vector<Problem>{
            {d + "/back@2x.bmp", 0,
             "The picture " + d + "/back@2x.bmp is " +
                 size_text(2 * base.width() - 1, 2 * base.height()) + " pixels, not twice the " +
                 size_text(base.width(), base.height()) + " of " + d + "/back.bmp."}}));
}

// The simulation window's pictures are asked of a course with a simulation screen, the test
// window's of one with a test information file.
TEST(CourseCheckTest, FixedPicturesOfTheWindowsTheCourseShows) {
    TempDir dir;
    dir.CopyFixture(kClean);
    // Listed in the order in which the checker asks for them, because the expected problems are
    // built from this list and compared in order.
    const std::vector<std::string> simulation_pictures = {
        "cmd10.dib",   "cmd1016.dib", "taskpal.dib", "ticon.dib",
        "ticon16.dib", "tword.dib",   "tword16.dib"};
    for (const std::string& name : simulation_pictures) {
        std::filesystem::remove(dir.Path() / name);
    }
    const std::string d = dir.Path().string();
    std::vector<Problem> missing;
    for (const std::string& name : simulation_pictures) {
        // A file that is not there has no spelling on disk to quote, so the message names it in
        // capitals. The names in the list are the real ones in lower case, which are needed to
        // remove the files.
        const std::string path = d + "/" + UpperCase(name);
        missing.push_back({path, 0, "The file " + path + " is missing."});
    }
    EXPECT_EQ(CheckCourse(dir.Path()), missing);

    // Turns the simulation screens of unit 2 into ordinary ones and leaves the seven pictures
    // removed. The problems disappear altogether, which shows that it is the kind of screen that
    // makes the checker ask for them.
    dir.Write("ck02.ctl", ReplaceAll(FileBytes(kClean / "ck02.ctl"), "SIMSCRN", "SCREEN"));
    EXPECT_EQ(CheckCourse(dir.Path()), std::vector<Problem>{});

    // A test information file whose one topic has no questions asks nothing.
    dir.Write("TestInfo.inf", "Units,1\r\nTopics,1\r\nAvail,-1\r\nAsk,-1\r\n");
    // The mere presence of the test information file brings in the test window's picture. The file
    // was written in mixed case and is found all the same, while the next test writes it in lower
    // case.
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{
                  {d + "/TBAKAD1A.DIB", 0, "The file " + d + "/TBAKAD1A.DIB is missing."}}));
}

// The tests are checked as the runner takes them: the test information file's error with
// its line, every question it promises loaded from its unit's file, and the test question
// files and questions that no test asks.
TEST(CourseCheckTest, TestsAreCheckedAsTheRunnerTakesThem) {
    TempDir dir;
    dir.CopyFixture(kClean);
    // Any valid picture will do for the test window's backdrop. With it in place the lists below
    // contain nothing but problems of the tests themselves.
    std::filesystem::copy_file(kClean / "textpal.dib", dir.Path() / "tbakad1a.dib");
    const std::filesystem::path questions = std::filesystem::path(TESSALINE_TEST_DATA) / "test_run";
    // Unit 1's file holds 010101t, 010102t and 010201t; unit 3's holds 030101t.
    std::filesystem::copy_file(questions / "tques01.txt", dir.Path() / "tques01.txt");
    // Copied under a name in capitals, to see that the file is found in spite of its case and
    // reported as it is spelt on disk.
    std::filesystem::copy_file(questions / "tques03.txt", dir.Path() / "TQUES03.TXT");
    const std::string d = dir.Path().string();
    const std::string info = d + "/testinfo.inf";

    // One unit with two topics, of which two and one questions are available: those are 010101t,
    // 010102t and 010201t, built from unit, topic and number. All three are in the file of unit 1,
    // so the unused file of unit 3 remains as the single warning.
    dir.Write("testinfo.inf", "Units,1\r\nTopics,2\r\nAvail1,2,1\r\nAsk1,1,1\r\n");
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{{d + "/TQUES03.TXT", 0,
                                     "Unused: no test asks the questions of this file: the test "
                                     "information file describes no unit of its number.",
                                     true}}));

    dir.Write("testinfo.inf",
              "Units,2\r\nTopics,1,1\r\nAvail1,3\r\nAsk1,-1\r\nAvail2,1\r\n"
              "Ask2,1\r\n");
    EXPECT_EQ(
        CheckCourse(dir.Path()),
        (std::vector<Problem>{
            {info, 3, "The question 010103t was not found in " + d + "/tques01.txt."},
            {info, 5, "There's an error - the file " + d + "/TQUES02.TXT was not found."},
            {d + "/TQUES03.TXT", 0,
             "Unused: no test asks the questions of this file: the test information file "
             "describes no unit of its number.",
             true},
            {d + "/tques01.txt", 31,
             "Unused: no test asks the question \"010201t\": the test information file does not "
             "count it among its topic's questions.",
             true}}));

    // The runner's reading of the file, and its error: nothing is asked, nothing is unused.
    dir.Write("testinfo.inf", "Units,2\r\nTopics,1,1\r\nAvail1,3\r\nAsk1,0\r\n");
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{{info, 4, "Error in line 4 of the test file " + info}}));
    // A fill-in question loads, but scores nothing in a test.
    std::filesystem::remove(dir.Path() / "TQUES03.TXT");
    // Replaces the file with a single question, so that no other question is left over to be
    // called unused. The "FIB" in its heading is what makes it a fill-in question.
    dir.Write("tques01.txt",
              "@@QUES 010101t FIBD,100,420,440,330\r\nName the ____ keyword.\r\n|"
              "\r\nType the word.\r\n|\r\nDim\r\n|\r\n7\r\n|\r\nRight.\r\n");
    dir.Write("testinfo.inf", "Units,1\r\nTopics,1\r\nAvail1,1\r\nAsk1,1\r\n");
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{
                  {d + "/tques01.txt", 1,
                   "The test question 010101t is a fill-in question, which scores nothing in a "
                   "test."}}));
}

TEST(CourseCheckTest, ReadsTheHelpFileAsTheHelpButtonDoes) {
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::filesystem::path help = dir.Path() / "ckhelp.txt";
    std::filesystem::remove(help);
    // A FIFO stands in for a file that exists but cannot be read as an ordinary one. Opening it in
    // the plain way would wait for a writer that does not come, so the checker has to look at the
    // kind of file first.
    ASSERT_EQ(::mkfifo(help.c_str(), 0600), 0);
    EXPECT_EQ(
        CheckCourse(dir.Path()),
        (std::vector<Problem>{{help.string(), 0, "Path/File access error: " + help.string()}}));
}

TEST(CourseCheckTest, SpecialFilesInACoursesPlaceAreReportedWithoutWaiting) {
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::filesystem::path control = dir.Path() / "ck01.ctl";
    const std::filesystem::path text = dir.Path() / "ck02.txt";
    std::filesystem::remove(control);
    std::filesystem::remove(text);
    ASSERT_EQ(::mkfifo(control.c_str(), 0600), 0);
    // The second trap is the opposite of the first: reading it does not wait but also does not
    // end. The link is reached under an ordinary file name, so the name gives no hint.
    std::filesystem::create_symlink("/dev/zero", text);
    // Declared outside the lambda, which fills them through references. The comparisons can then
    // be made after the time limit has been dealt with.
    std::vector<Problem> problems;
    Output inspected;
    tessaline::testing::FinishesWithin(
        std::chrono::seconds(5),
        [&] {
            problems = CheckCourse(dir.Path());
            inspected = Inspect({"screen", "1", "1"}, dir.Path());
        },
        "checking a course with a FIFO and a link to /dev/zero");
    // The link gives two entries: an error because its content cannot be read, and a warning
    // because it leads out of the course. The FIFO is inside the course and gives one.
    EXPECT_EQ(problems, (std::vector<Problem>{
                            {control.string(), 0, "Path/File access error: " + control.string()},
                            {text.string(), 0, "Path/File access error: " + text.string()},
                            {text.string(), 0,
                             "This name is a link to /dev/zero, outside the course directory; the "
                             "player follows it.",
                             true}}));
    // The inspector opens the same control file by its own route and has to refuse it as promptly.
    // Its failure is reported as JSON on standard output, so the message is looked for there.
    EXPECT_EQ(inspected.Status, kLoadFailedStatus);
    EXPECT_NE(inspected.Out.find("Path/File access error: " + control.string()), std::string::npos)
        << inspected.Out;
}

TEST(CourseCheckTest, SettingsThatMakeNoSenseAndFilesPastTheLimit) {
    TempDir dir;
    dir.CopyFixture(kClean);
    const std::string settings = FileBytes(kClean / "XQNSETUP.INI");
    // Gives each of the two screen styles a font size outside 1 to 32767, one below and one above.
    // The first replaces a size that is there; the second is added behind the backdrop line of the
    // simulation section, because a line put elsewhere would belong to another section.
    dir.Write("XQNSETUP.INI",
              ReplaceAll(ReplaceAll(settings, "Font Size=12", "Font Size=-3"),
                         "Backdrop Bitmap=sim.bmp", "Backdrop Bitmap=sim.bmp\r\nFont Size=40000") +
                  "Maximum File Size=1\r\n");
    // One byte over the limit, the smallest size that has to be refused. Both files are full of
    // line ends, so a reader that ignored the limit would give quite different problems.
    dir.Write("ck02.txt", std::string(kMegabyte + 1, '\n'));
    dir.Write("ckq.txt", std::string(kMegabyte + 1, '\n'));
    const std::string d = dir.Path().string();
    // The question file comes before the text of unit 2 because unit 1 asks for it, and the units
    // are checked in turn.
    EXPECT_EQ(CheckCourse(dir.Path()),
              (std::vector<Problem>{
                  {d + "/XQNSETUP.INI", 0,
                   "The font size \"-3\" of [Conceptual Screens] makes no sense: a font size is "
                   "1 to 32767 points."},
                  {d + "/XQNSETUP.INI", 0,
                   "The font size \"40000\" of [Simulation Screens] makes no sense: a font size "
                   "is 1 to 32767 points."},
                  {d + "/ckq.txt", 0,
                   "File larger than the 1 MB limit (\"Maximum File Size\" in XQNSETUP.INI): " + d +
                       "/ckq.txt"},
                  {d + "/ck02.txt", 0,
                   "File larger than the 1 MB limit (\"Maximum File Size\" in XQNSETUP.INI): " + d +
                       "/ck02.txt"}}));
}

TEST(CourseCheckTest, ATextFileOfNothingButLineEndsChecksFast) {
    // A sanitized build runs many times slower, and the time limit below would then measure the
    // tool and not the checker.
    if (tessaline::testing::kSanitizedBuild) {
        GTEST_SKIP() << "five megabytes take too long under the sanitizers to say anything";
    }
    TempDir dir;
    dir.CopyFixture(kClean);
    dir.Write("ck01.txt", std::string(5 * 1024 * 1024, '\n'));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Problem> problems = CheckCourse(dir.Path());
    // Generous for a slow machine: a reader that copies its lines per screen takes seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // A check that returned at once without reading the file would pass the time limit, so it must
    // have found something as well: the blank file lacks the screens' sections.
    EXPECT_FALSE(problems.empty());
}

TEST(CourseCheckTest, UnitsBeyondTheMapsTablesAreProblems) {
    TempDir dir;
    dir.CopyFixture(kClean);
    std::string units = "\"First Steps\"\r\n\"Simulated Work\"\r\n";
    // Two real units and numbers 3 to 41 make 41, one more than the map can hold.
    for (int unit = 3; unit <= 41; ++unit) {
        units += "\"Unit " + std::to_string(unit) + "\"\r\n";
    }
    dir.Write("ck_unit.txt", units);
    const std::vector<Problem> problems = CheckCourse(dir.Path());
    // front() must not be called on an empty vector, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(problems.empty());
    // Looks at the first problem alone. The invented units have no control files or topics and
    // produce many more problems, which are not this test's business; the one about the length of
    // the list comes before them.
    EXPECT_EQ(problems.front(),
              (Problem{(dir.Path() / "ck_unit.txt").string(), 0,
                       "The unit list has more than 40 units; the rest are not shown."}));
}

// A unit list that leaves nothing to play: no unit at all, or a unit without its control file,
// which the map cannot start.
TEST(CourseCheckTest, UnitListsThatLeaveNothingToPlayAreProblems) {
    TempDir dir;
    dir.CopyFixture(kClean);
    dir.Write("ck_unit.txt", "");
    const std::vector<Problem> empty = CheckCourse(dir.Path());
    // Searches for the one problem instead of comparing the list, since an empty unit list upsets
    // other checks too. std::find compares whole problems, so path, line, words and the warning
    // mark must all agree.
    EXPECT_NE(std::find(empty.begin(), empty.end(),
                        Problem{(dir.Path() / "ck_unit.txt").string(), 0,
                                "The unit list holds no unit: the course map shows none and no "
                                "unit can be started."}),
              empty.end());

    // The first two units are those of the clean course and remain playable, so the added third is
    // the cause of the message looked for.
    dir.Write("ck_unit.txt", "\"First Steps\"\r\n\"Simulated Work\"\r\n\"Third\"\r\n");
    const std::vector<Problem> third = CheckCourse(dir.Path());
    EXPECT_NE(std::find(third.begin(), third.end(),
                        Problem{(dir.Path() / "CK03.CTL").string(), 0,
                                "The file " + dir.Path().string() + "/CK03.CTL is missing."}),
              third.end());
    // The counterpart to both searches above: the unchanged unit list draws no complaint.
    for (const Problem& problem : CheckCourse(kClean)) {
        EXPECT_EQ(problem.Path.find("ck_unit"), std::string::npos) << ProblemLine(problem);
    }
}

// Unit 8's tasks have a script, unit 9's none: each is unit 2's simulation screen.
TEST(CourseCheckTest, TasksOfAUnitWithoutAScriptAreProblems) {
    TempDir dir;
    dir.CopyFixture(kClean);
    std::string units;
    for (int unit = 1; unit <= 9; ++unit) {
        units += "\"Unit " + std::to_string(unit) + "\"\r\n";
    }
    dir.Write("ck_unit.txt", units);
    // Titles are needed for the new units as well, because a screen header that names a unit
    // without a title is an error of its own. This file holds them without the quotation marks of
    // the unit list.
    dir.Write("menuname.txt", ReplaceAll(units, "\"", ""));
    for (const int unit : {8, 9}) {
        const std::string stub = "ck0" + std::to_string(unit);
        for (const char* suffix : {".ctl", ".txt", "task.txt", ".REV"}) {
            // Gives each new unit a full set of files taken from unit 2, so that it is not
            // reported for absent ones. The control file is replaced just below, because its
            // screen headers carry the number of the unit they belong to.
            std::filesystem::copy_file(kClean / (std::string("ck02") + suffix),
                                       dir.Path() / (stub + suffix));
        }
        // A second task line of the unit: the unit is reported once.
        dir.Write(stub + ".ctl", "SIMSCRN " + std::to_string(unit) +
                                     " 1 1\r\nTEXTBOX 10 300 200 250\r\ntask 1 open 20 30 "
                                     "200\r\ntask 2 open 20 30 200\r\nPAUSE 0 0 0 0 0 0 0 0\r\n");
    }
    // Unit 8's screen 1 is none of its script's screens, which is a problem of its own.
    std::vector<Problem> problems;
    for (const Problem& problem : CheckCourse(dir.Path())) {
        // The topic list was left alone and does not know the new units, so there are other
        // problems. The filter keeps those of units 8 and 9 that speak of a simulation script.
        if ((problem.Path.find("ck08") != std::string::npos ||
             problem.Path.find("ck09") != std::string::npos) &&
            problem.Message.find("simulation script") != std::string::npos) {
            problems.push_back(problem);
        }
    }
    EXPECT_EQ(problems, (std::vector<Problem>{
                            {(dir.Path() / "ck09.ctl").string(), 3,
                             "Unit 9 has simulation tasks, but only units 1 to 8 have a simulation "
                             "script: no action of the learner's does them, they can only be "
                             "skipped."}}));
}

// Unit 1 of the clean fixture made of thirteen simulation screens, each with a text box, the
// tasks' lines on the screens given, each screen three lines long (screen 12 starts at line
// 34); the unit's script starts screens 12 and 13.
struct ScriptedUnit {
    std::vector<std::pair<int, std::string>> TaskLines;  // screen, "task N NAME ..."
    // The whole content of ck01task.txt, usually several TaskSection() results one after the
    // other.
    std::string TaskFile;
};

// The directory belongs to the caller and is passed by reference, because the expected problems
// need its path after the check is done and the files must not be removed before then.
std::vector<Problem> CheckScriptedUnit(const ScriptedUnit& unit, TempDir& dir) {
    dir.CopyFixture(kClean);
    std::string control;
    std::string text;
    for (int screen = 1; screen <= 13; ++screen) {
        control += "SIMSCRN 1 " + std::to_string(screen) + " 13\r\nTEXTBOX 10 300 200 250\r\n";
        // Task lines go between a screen's text box and its PAUSE line, in the order in which the
        // unit gives them. They push the screens after them down by a line each, which matters
        // when a case has tasks on more than one screen.
        for (const auto& [on, line] : unit.TaskLines) {
            if (on == screen) {
                control += line + "\r\n";
            }
        }
        control += "PAUSE 0 0 0 0 0 0 0 0\r\n";
        // The separator stands before each section but the first, so thirteen sections need twelve
        // of them. One "@@" too many would start a section for a screen that does not exist.
        text += std::string(screen > 1 ? "@@\r\n" : "") + "Do the tasks.\r\n";
    }
    dir.Write("ck01.ctl", control);
    dir.Write("ck01.txt", text);
    dir.Write("ck01task.txt", unit.TaskFile);
    // The topic list has to agree with the unit's new length. With 13 for the middle topic the
    // aims page, the 13 screens and the summary add up to 15, as the control file's 13 plus 2 do;
    // with the old 2 a problem about the count would be added to every case.
    dir.Write("ck_topic.txt",
              ReplaceAll(FileBytes(kClean / "ck_topic.txt"), "\"Basics\", 2", "\"Basics\", 13"));
    return CheckCourse(dir.Path());
}

// A task section of n feedback texts.
std::string TaskSection(const std::string& name, int feedback) {
    // Builds the heading, one line of task text and then the feedback texts, each opened by its
    // own "|" line, with a closing "#". With a feedback of 2 the result has seven lines: two for
    // the task, four for the feedback and the end.
    std::string section = "#task " + name + "\r\nDo it.\r\n";
    for (int k = 1; k <= feedback; ++k) {
        section += "|\r\nFeedback " + std::to_string(k) + ".\r\n";
    }
    return section + "#\r\n";
}

// Task 1 (screen 12) shows feedback 4 for a wrong item of its control menu, task 2 feedback 3;
// task 3 belongs to screen 13. Tasks the control file never plays are no problem.
TEST(CourseCheckTest, TasksAgainstTheUnitsScript) {
    const std::string task1 = "task 1 minimise 400 400 200";
    const std::string task2 = "task 2 restore 400 400 200";
    const std::string task3 = "task 3 selectform 20 85 600";
    // Just as many feedback texts as the script can call for: four for task 1 and three for task
    // 2, while task 3 gets the two that a task must have at least.
    const std::string enough =
        TaskSection("minimise", 4) + TaskSection("restore", 3) + TaskSection("selectform", 2);
    struct Case {
        const char* name;
        ScriptedUnit unit;
        std::vector<Problem> expected;  // in ck01.ctl
    };
    const std::vector<Case> cases = {
        {"every feedback there", {{{12, task1}, {12, task2}, {13, task3}}, enough}, {}},
        {"feedback past the count",
         {{{12, task1}, {12, task2}}, TaskSection("minimise", 3) + TaskSection("restore", 2)},
         {{"", 36,
           "The script of unit 1 shows feedback 4 for task 1, but the task \"minimise\" of "
           "{D}/ck01task.txt has 3 feedback texts: the feedback window shows nothing."},
          {"", 37,
           "The script of unit 1 shows feedback 3 for task 2, but the task \"restore\" of "
           "{D}/ck01task.txt has 2 feedback texts: the feedback window shows nothing."}}},
        {"a screen the script does not start",
         {{{11, task3}, {12, task1}}, enough},
         {{"", 31,
           "The simulation screen 11 of unit 1 has tasks, but the unit's script has no case "
           "for the screen: its imitation stays empty and its tasks can only be skipped."}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Runs the check in a directory made for this case alone, so that the task file of one
        // case cannot serve the next.
        const std::vector<Problem> problems = CheckScriptedUnit(c.unit, dir);
        std::vector<Problem> expected;
        for (const Problem& problem : c.expected) {
            expected.push_back({(dir.Path() / "ck01.ctl").string(), problem.Line,
                                ReplaceAll(problem.Message, "{D}", dir.Path().string())});
        }
        EXPECT_EQ(problems, expected) << c.name;
    }
}

TEST(CourseCheckTest, PasswordsThatCanNeverMatchAreNamedByTheirRecord) {
    TempDir dir;
    dir.CopyFixture(kClean);
    ScriptedDialogs dialogs;
    const CourseDirectory directory(dir.Path(), dialogs);
    // Uses the same key as the clean course's settings. The checker unscrambles the records with
    // the course's key, and a record written with another one would be reported as unreadable
    // instead of being judged by its password.
    const LearnerRecords records(directory, "a secret key of this fixture");
    // Four passwords saved in the player's own way. "OPEN SESAME" is fine, since a blank inside
    // does no harm, and an empty one means that no password is asked for. "Sesame" has small
    // letters and the last is 13 characters long, one more than can be typed.
    for (const auto& [number, password] :
         std::vector<std::pair<std::string, std::string>>{{"GOOD", "OPEN SESAME"},
                                                          {"NONE", ""},
                                                          {"LOWER", "Sesame"},
                                                          {"LONG", "SESAMESESAME1"}}) {
        LearnerRecord record;
        record.StudentNumber = number;
        record.Password = password;
        ASSERT_TRUE(records.CreateLearner(number, record).Ok);
    }
    // The player saves passwords trimmed; a record made elsewhere may keep the blanks.
    const std::string key = "a secret key of this fixture";
    // This record is put together by hand, because the normal way of saving would take the blanks
    // off and there would be nothing to find. It has a line for the header and a second line with
    // thirteen fields.
    std::string blanks = QuotedItem(Scramble("header", "", key)) + "\r\n";
    const std::vector<std::string> fields = {"0", "", "BLANKS", "",  "",  "", " SESAME ",
                                             "0", "", "",       "0", "0", "0"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each field is scrambled first and then put in quotation marks, with commas between the
        // fields but not before the first. The other way round the marks would be scrambled too
        // and the reader could not tell the fields apart.
        blanks += (i > 0 ? "," : "") + QuotedItem(Scramble(fields[i], "", key));
    }
    dir.Write("BLANKS.NAM", blanks + "\r\n");
    const std::string message =
        "The password of this learner record can never be typed at logon: the logon compares "
        "it in upper case, without blanks around it, and takes at most 12 characters.";
    const std::vector<Problem> problems = CheckCourse(dir.Path());
    // The records are reported in the order of their names, not in the order in which they were
    // made. GOOD and NONE are absent, which shows that the check does not object to each record
    // with or without a password.
    EXPECT_EQ(problems, (std::vector<Problem>{{(dir.Path() / "BLANKS.NAM").string(), 0, message},
                                              {(dir.Path() / "LONG.NAM").string(), 0, message},
                                              {(dir.Path() / "LOWER.NAM").string(), 0, message}}));
}

// Every record the logon cannot read refuses its learner; the checker names each with the
// logon's own message, from the records directory it is given.
TEST(CourseCheckTest, RecordsTheLogonCannotReadAreReportedInItsWords) {
    TempDir course;
    course.CopyFixture(kClean);
    // A limit of one megabyte, so that a record can be too large without a large file.
    std::string settings = ReadFileBytes(kClean / "XQNSETUP.INI").Text;
    settings += "Maximum File Size=1\r\n";
    course.Write("XQNSETUP.INI", settings);
    TempDir records;
    ScriptedDialogs dialogs;
    // The records are kept apart from the course here, in contrast to the test above, so the
    // directory has to be passed to the checker.
    const CourseDirectory directory(records.Path(), dialogs);
    const LearnerRecords files(directory, "a secret key of this fixture");
    LearnerRecord record;
    record.StudentNumber = "GOOD";
    ASSERT_TRUE(files.CreateLearner("GOOD", record).Ok);
    // The bytes of a readable record are the raw material for the damaged ones, so that each of
    // these has a single fault.
    const std::string good = ReadFileBytes(records.Path() / "GOOD.NAM").Text;
    // A record made with another key is whole in itself and has a valid number, but unscrambles to
    // nonsense under this course's key.
    const LearnerRecords other_key(directory, "another key, of another course");
    ASSERT_TRUE(other_key.CreateLearner("KEY", record).Ok);
    records.Write("SHORT.NAM", good.substr(0, good.size() / 2));
    records.Write("JUNK.NAM", "\"\x01\x02\",\"\r\n");
    // The added blanks alone make up the whole limit, so together with the record the file is
    // above it.
    records.Write("LARGE.NAM", good + std::string(1024 * 1024, ' '));
    ASSERT_EQ(::mkfifo((records.Path() / "PIPE.NAM").c_str(), 0660), 0);
    std::filesystem::create_directory(records.Path() / "FOLDER.NAM");
    // The content is good, and it is the name that is wrong: nine characters, one of them a
    // hyphen. It shows that the number in the file name is judged as the logon judges what is
    // typed.
    records.Write("TOO-LONG9.NAM", good);

    // The second argument names the records directory; without it the records beside the course
    // would be looked at.
    const std::vector<Problem> problems = CheckCourse(course.Path(), records.Path());
    // What the logon says of each number.
    std::vector<Problem> said;
    // In alphabetical order, as the checker lists the records, because the messages gathered here
    // are compared with its list as they stand. GOOD is left out, so a complaint about it would
    // make the lists differ.
    for (const std::string number :
         {"FOLDER", "JUNK", "KEY", "LARGE", "PIPE", "SHORT", "TOO-LONG9"}) {
        ScriptedDialogs logon_dialogs;
        CourseDirectory logon_directory(records.Path(), logon_dialogs);
        // The limit is set directly because no start-up runs here to take it from the settings. It
        // must be the same one megabyte as in the course, or the logon would read LARGE and say
        // something else.
        logon_directory.SetFileSizeLimit(1024 * 1024);
        const LearnerRecords logon_records(logon_directory, "a secret key of this fixture");
        Learner learner;
        Logon logon(logon_records, logon_dialogs, learner);
        EXPECT_NE(logon.Ok(number, ""), LogonReply::Granted) << number;
        // The first message is taken two lines below, so there has to be one.
        ASSERT_FALSE(logon_dialogs.Messages.empty()) << number;
        // The logon may say more afterwards; the first message is the reason for the refusal, and
        // the checker repeats that one word for word.
        said.push_back({(records.Path() / (number + ".NAM")).string(), 0,
                        logon_dialogs.Messages.front().Text});
    }
    EXPECT_EQ(problems, said);
    // Nothing of the records is in the course directory's check without them.
    for (const Problem& problem : CheckCourse(course.Path())) {
        // Runs the check again without the records directory and makes sure that no record file
        // turns up, since none lies in the course itself.
        EXPECT_EQ(problem.Path.find(".NAM"), std::string::npos) << ProblemLine(problem);
    }
}

// A name in the course that holds an escape sequence reaches the author's terminal as text.
TEST(CourseCheckTest, ProblemLinesShowControlCharactersAsEscapes) {
    // The bytes 1B, 07, 0D and 0A come out as a backslash, an x and two hexadecimal digits. The
    // line end is treated like the rest, so a problem stays on one line of the report even if a
    // name contains a break, and a terminal sees no control sequence.
    EXPECT_EQ(ProblemLine({"/c/\x1b[2Jpic.gif", 3, "The file \x1b]0;title\x07 is\r\nmissing."}),
              "/c/\\x1b[2Jpic.gif:3: The file \\x1b]0;title\\x07 is\\x0d\\x0amissing.");
    EXPECT_EQ(SummaryLine(0, "/c/\x1b[2J"), "No problems found in /c/\\x1b[2J.");
    // A directory of dots is named in full, so that the full stop stands apart.
    const std::string here = std::filesystem::current_path().string();
    // The working directory is taken at run time, as the tests may be started from anywhere.
    EXPECT_EQ(SummaryLine(0, "."), "No problems found in " + here + ".");
    // A path that leads down and back up again is reduced to the directory it stands for, so that
    // the summary does not end in a row of dots either.
    EXPECT_EQ(SummaryLine(2, "sub/.."), "2 problems found in " + here + ".");
    // This class keeps the messages instead of showing them. PassMessages then writes them to the
    // error stream with the tool's name in front, and this is the other way by which a name from
    // the course reaches the terminal.
    CollectingDialogs dialogs;
    // Windows-1252 leaves 0x81 undefined: it stays the C1 control U+0081.
    ShowMessage(dialogs, "Bad \x1b\x81 name");
    std::ostringstream err;
    PassMessages(dialogs, err);
    EXPECT_EQ(err.str(), "tessaline-check: Bad \\x1b\\x81 name\n");
}

// A link out of the course is followed, as the player follows it, and pointed out with its
// target; a link within the course is not.
TEST(CourseCheckTest, LinksOutOfTheCourseAreWarningsWithTheirTarget) {
    TempDir shared;
    // The picture lives in a second temporary directory, outside the course. It must exist for as
    // long as the course is checked, or the link would lead nowhere and the problem would be a
    // different one.
    const std::filesystem::path picture = shared.Write("back.bmp", FileBytes(kClean / "back.bmp"));
    TempDir dir;
    dir.CopyFixture(kClean);
    std::filesystem::remove(dir.Path() / "back.bmp");
    std::filesystem::create_symlink(picture, dir.Path() / "back.bmp");
    // A relative link to a neighbour in the same directory. It is there to be passed over in
    // silence, and the comparison below would show a second warning if it were not.
    std::filesystem::create_symlink("night.bmp", dir.Path() / "inside.bmp");
    const std::vector<Problem> problems = CheckCourse(dir.Path());
    // canonical() resolves the expected target in full, because the temporary directory may itself
    // be reached through a link and the checker reports the real place.
    const Problem warning{(dir.Path() / "back.bmp").string(), 0,
                          "This name is a link to " + std::filesystem::canonical(picture).string() +
                              ", outside the course directory; the player follows it.",
                          true};
    EXPECT_EQ(problems, std::vector<Problem>{warning});
    std::ostringstream out;
    std::ostringstream err;
    // Warnings do not change the exit status, so a script that runs the check does not stop at a
    // course that merely has some.
    EXPECT_EQ(RunCheck(dir.Path(), out, err), kCleanStatus);
    // The summary counts warnings apart from problems: the line for the link is printed first, and
    // the course is still said to have no problems.
    EXPECT_EQ(out.str(), (dir.Path() / "back.bmp").string() + ":0: warning: " + warning.Message +
                             "\nNo problems found in " + dir.Path().string() + ", 1 warning.\n");
}

TEST(CourseCheckTest, EmptyCourseDirectoryNamesEachMissingFileOnce) {
    TempDir dir;
    const std::vector<Problem> problems = CheckCourse(dir.Path());
    std::vector<std::string> lines;
    for (const Problem& problem : problems) {
        // The reverse of the other tests: the real path is taken out of the printed lines so that
        // the long list below can be written with "{D}". Without settings the file stub is unknown
        // to the course, and the list shows the player's default in names such as BC_UNIT.TXT.
        lines.push_back(ReplaceAll(ProblemLine(problem), dir.Path().string(), "{D}"));
    }
    // Both styles name the default backdrop: each of its files is one problem, which says
    // whose default it is. So is each picture the windows name, on whichever displays name it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "{D}/XQNSETUP.INI:0: The file {D}/XQNSETUP.INI is missing.",
                         "{D}/XQNSETUP.INI:0: The file {D}/BACKDROP.BMP is missing. It is the "
                         "default of \"Backdrop Bitmap\" in [Conceptual Screens] and [Simulation "
                         "Screens], which the settings do not set.",
                         "{D}/XQNSETUP.INI:0: The file {D}/BACKDROP16.BMP is missing. It is the "
                         "16-colour variant of the default of \"Backdrop Bitmap\" in [Conceptual "
                         "Screens] and [Simulation Screens], which the settings do not set; "
                         "16-colour displays show it.",
                         "{D}/MENUNAME.TXT:0: The file {D}/MENUNAME.TXT is missing.",
                         "{D}/BC_UNIT.TXT:0: The file {D}/BC_UNIT.TXT is missing.",
                         "{D}/BC_TOPIC.TXT:0: The file {D}/BC_TOPIC.TXT is missing.",
                         "{D}/BC_AIM.TXT:0: The file {D}/BC_AIM.TXT is missing.",
                         "{D}/BC_SUM.TXT:0: The file {D}/BC_SUM.TXT is missing.",
                         "{D}/BCHELP.TXT:0: The file {D}/BCHELP.TXT is missing.",
                         "{D}/GLOSSARY.TXT:0: Glossary File not found.",
                         "{D}/LOADUP.DIB:0: The file {D}/LOADUP.DIB is missing.",
                         "{D}/LOADUP16.DIB:0: The file {D}/LOADUP16.DIB is missing.",
                         "{D}/COPYRITE.DIB:0: The file {D}/COPYRITE.DIB is missing.",
                         "{D}/BC_ICON.ICO:0: The file {D}/BC_ICON.ICO is missing.",
                         "{D}/ICONMDI1.DIB:0: The file {D}/ICONMDI1.DIB is missing.",
                         "{D}/ICONMDI2.DIB:0: The file {D}/ICONMDI2.DIB is missing.",
                         "{D}/NEWMAP.DIB:0: The file {D}/NEWMAP.DIB is missing.",
                         "{D}/NEWMAP16.DIB:0: The file {D}/NEWMAP16.DIB is missing.",
                         "{D}/ZZ_AIM.DIB:0: The file {D}/ZZ_AIM.DIB is missing.",
                         "{D}/ZZ_AIM16.DIB:0: The file {D}/ZZ_AIM16.DIB is missing.",
                         "{D}/ZZ_ABT.DIB:0: The file {D}/ZZ_ABT.DIB is missing.",
                         "{D}/ZZ_ABT16.DIB:0: The file {D}/ZZ_ABT16.DIB is missing.",
                         "{D}/AIMBOX.BMP:0: The file {D}/AIMBOX.BMP is missing.",
                         "{D}/AIMBOX16.BMP:0: The file {D}/AIMBOX16.BMP is missing.",
                         "{D}/ZZ_SUM.DIB:0: The file {D}/ZZ_SUM.DIB is missing.",
                         "{D}/ZZ_SUM16.DIB:0: The file {D}/ZZ_SUM16.DIB is missing.",
                         "{D}/ZZ_SBT.DIB:0: The file {D}/ZZ_SBT.DIB is missing.",
                         "{D}/ZZ_SBT16.DIB:0: The file {D}/ZZ_SBT16.DIB is missing.",
                         "{D}/SUMBOX.BMP:0: The file {D}/SUMBOX.BMP is missing.",
                         "{D}/SUMBOX16.BMP:0: The file {D}/SUMBOX16.BMP is missing.",
                         "{D}/AIMSUM.DIB:0: The file {D}/AIMSUM.DIB is missing.",
                         "{D}/REVBOX.DIB:0: The file {D}/REVBOX.DIB is missing.",
                         "{D}/GLOSSARY.DIB:0: The file {D}/GLOSSARY.DIB is missing.",
                         "{D}/CMD11.DIB:0: The file {D}/CMD11.DIB is missing.",
                         "{D}/CMD1116.DIB:0: The file {D}/CMD1116.DIB is missing.",
                         "{D}/TEXTPAL.DIB:0: The file {D}/TEXTPAL.DIB is missing.",
                     }));
}

TEST(CourseCheckTest, UnreadableCourseDirectory) {
    // A directory that cannot be read is neither a clean course nor one with problems. The report
    // stays empty and the reason goes to the error stream, so that a script reading the output
    // does not take it for a result.
    const Output run = Check(kClean / "no such directory");
    EXPECT_EQ(run.Status, kUnreadableStatus);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err, "");
}

// The value that follows "KEY": in the pretty-printed JSON, up to the end of its line.
std::string Member(const std::string& json, const std::string& key) {
    // Looks for text and does not parse, so it finds the first place where the key occurs at any
    // depth. A key that appears several times, such as "Kind" in a screen, gives the outermost one
    // only because that is printed first. For a list or an object it returns just the opening
    // bracket; the tests look for those with find() on the whole text.
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = json.find(marker);
    if (at == std::string::npos) {
        // A value that no JSON output has without quotation marks, so a missing key makes a
        // comparison fail and says why.
        return "(absent)";
    }
    const std::size_t start = at + marker.size();
    // Strings keep their quotation marks, which is why the expected values are written with them.
    // The comma that separates members is removed next, so that it does not matter whether the
    // member is the last of its object.
    std::string value = json.substr(start, json.find('\n', start) - start);
    if (!value.empty() && value.back() == ',') {
        value.pop_back();
    }
    return value;
}

TEST(InspectTest, ScreenAsPlaybackLoadsIt) {
    const Output run = Inspect({"screen", "1", "2"});
    // Stops here if the screen did not load, and prints the output, since that contains the error.
    // The lines below would otherwise give a long row of "(absent)".
    ASSERT_EQ(run.Status, kCleanStatus) << run.Out;
    const std::string& json = run.Out;
    EXPECT_EQ(Member(json, "Unit"), "1");
    EXPECT_EQ(Member(json, "ScreenCount"), "2");
    EXPECT_EQ(Member(json, "Kind"), "\"Conceptual\"");
    EXPECT_EQ(Member(json, "Caption"), "\"First Steps - Screen 2 of 2\"");
    EXPECT_EQ(Member(json, "Backdrop"), "\"night.bmp\"");
    EXPECT_EQ(Member(json, "MainEventCount"), "3");
    EXPECT_EQ(Member(json, "EventCount"), "13");
    EXPECT_EQ(Member(json, "File"), "\"ck0102.gif\"");
    EXPECT_EQ(Member(json, "Format"), "1");
    EXPECT_EQ(Member(json, "Routine"), "\"ckq\"");
    EXPECT_EQ(Member(json, "Colour"), "255");
    EXPECT_NE(json.find("\"Text\": \"The second screen.\""), std::string::npos);
    EXPECT_NE(json.find("\"Text\": \"A note.\""), std::string::npos);
    // The list of sounds runs over several lines, which Member cannot return, so the text is
    // compared with its indentation. The same goes for the texts and the pointer box, whose keys
    // occur more than once.
    EXPECT_NE(json.find("\"Sounds\": [\n    \"chime.wav\"\n  ]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Text\": \"look at this\""), std::string::npos);
    EXPECT_NE(json.find("\"Kind\": \"PointerBox\""), std::string::npos);
}

TEST(InspectTest, SimulationScreenWithItsTask) {
    // Screen 4 of unit 2 is the one with a task line, so it shows the kind of screen and the
    // task's values in one go.
    const Output run = Inspect({"screen", "2", "4"});
    ASSERT_EQ(run.Status, kCleanStatus) << run.Out;
    EXPECT_EQ(Member(run.Out, "Kind"), "\"Simulation\"");
    EXPECT_EQ(Member(run.Out, "Name"), "\"open\"");
    EXPECT_EQ(Member(run.Out, "Width"), "200");
}

TEST(InspectTest, FailedLoadsPrintTheirMessage) {
    struct Case {
        std::vector<std::string> What;
        std::string Json;
    };
    const std::string course = kClean.string();
    // A failed load prints the same three members each time: the message, the caption of the
    // player's box and whether the player would end. The text is compared whole, layout and final
    // line end included, because other programs may read it.
    const std::vector<Case> cases = {
        {{"screen", "1", "3"},
         "{\n  \"error\": \"Screen no.  3 not found in " + course +
             "/ck01.ctl\",\n  \"caption\": \"Error Loading a Control File\",\n  \"fatal\": "
             "false\n}\n"},
        {{"footnote", "2", "1"},
         "{\n  \"error\": \"The file " + course +
             "/CK02FT.TXT is missing.\",\n  \"caption\": \"Missing "
             "File\",\n  \"fatal\": false\n}\n"},
        {{"review", "1", "Not in the unit"},
         "{\n  \"error\": \"Review text not found.\",\n  \"caption\": \"Tessaline\",\n  "
         "\"fatal\": false\n}\n"},
    };
    for (const Case& c : cases) {
        const Output run = Inspect(c.What);
        EXPECT_EQ(run.Status, kLoadFailedStatus) << c.What[0];
        EXPECT_EQ(run.Out, c.Json);
    }
}

TEST(InspectTest, FatalTextFileErrorIsMarkedFatal) {
    TempDir dir;
    dir.CopyFixture(kClean);
    // Three blocks for a screen with two text boxes. The player cannot go on after this error, in
    // contrast to those in the test above, and the "fatal" member is what tells them apart.
    dir.Write("ck01.txt", "One\r\n|\r\nTwo\r\n|\r\nThree\r\n");
    const Output run = Inspect({"screen", "1", "1"}, dir.Path());
    EXPECT_EQ(run.Status, kLoadFailedStatus);
    EXPECT_EQ(Member(run.Out, "error"),
              "\"Too many textblocks in the text file for this screen.\"");
    EXPECT_EQ(Member(run.Out, "fatal"), "true");
}

TEST(InspectTest, SettingsWithoutTheRecordKey) {
    const Output run = Inspect({"settings"});
    ASSERT_EQ(run.Status, kCleanStatus);
    EXPECT_EQ(Member(run.Out, "FileStub"), "\"ck\"");
    EXPECT_EQ(Member(run.Out, "FontBold"), "true");
    EXPECT_EQ(Member(run.Out, "BackColor"), "16711680");
    EXPECT_EQ(Member(run.Out, "CourseName"), "\"Checker Course\"");
    // Says that a key is there without giving it away. The search through the whole output below
    // makes sure that it does not appear under another name either.
    EXPECT_EQ(Member(run.Out, "RecordKey"), "\"(set)\"");
    EXPECT_EQ(run.Out.find("a secret key of this fixture"), std::string::npos);
    // The clean course sets no limit of its own, so this is the default of 64 megabytes.
    EXPECT_EQ(Member(run.Out, "FileSizeLimit"), std::to_string(64 * kMegabyte));
}

TEST(InspectTest, SettingsShowTheFileSizeLimitInBytes) {
    TempDir dir;
    dir.CopyFixture(kClean);
    dir.Write("XQNSETUP.INI", FileBytes(kClean / "XQNSETUP.INI") + "Maximum File Size=2\r\n");
    const Output run = Inspect({"settings"}, dir.Path());
    ASSERT_EQ(run.Status, kCleanStatus);
    // The setting is in megabytes and the output in bytes; the 2 of the file comes out multiplied
    // by kMegabyte.
    EXPECT_EQ(Member(run.Out, "FileSizeLimit"), std::to_string(2 * kMegabyte));
}

TEST(InspectTest, TextsAsTheWindowsShowThem) {
    struct Case {
        std::vector<std::string> What;
        std::string Json;
    };
    // Line breaks inside the texts appear as CR LF whatever the input had. The words given to
    // "review" contain bare line feeds and are still found, and the answer shows the whole review
    // text and not just the words asked for. "glossary" is there twice, once for the list of terms
    // and once for a single definition.
    const std::vector<Case> cases = {
        {{"notes", "aims", "1"},
         "{\n  \"Heading\": \"Aims of\\r\\n\\r\\nunit one\",\n  \"Body\": \"You will "
         "learn.\"\n}\n"},
        {{"notes", "summary", "2"},
         "{\n  \"Heading\": \"Summary of unit two\",\n  \"Body\": \"You practised.\"\n}\n"},
        {{"footnote", "1", "2"}, "{\n  \"Text\": \"The second footnote,\\r\\non two lines.\"\n}\n"},
        {{"help"}, "{\n  \"Text\": \"Press Continue\\r\\nto go on.\"\n}\n"},
        {{"review", "1", "It grows here.\n\nAfter a blank line."},
         "{\n  \"Text\": \"Welcome to the course.\\r\\nIt grows here.\\r\\n\\r\\nAfter a blank "
         "line.\"\n}\n"},
        {{"glossary"}, "{\n  \"Terms\": [\n    \"Control\",\n    \"Form\"\n  ]\n}\n"},
        {{"glossary", "Control"},
         "{\n  \"Term\": \"Control\",\n  \"Definition\": \"A thing on a form that the learner "
         "uses.\"\n}\n"},
    };
    for (const Case& c : cases) {
        const Output run = Inspect(c.What);
        EXPECT_EQ(run.Status, kCleanStatus) << c.What[0];
        EXPECT_EQ(run.Out, c.Json);
    }
}

TEST(InspectTest, MapOfAUnit) {
    const Output run = Inspect({"map", "1"});
    ASSERT_EQ(run.Status, kCleanStatus) << run.Out;
    const std::string& json = run.Out;
    // rfind() at position 0 asks whether the text begins like this, so the list of first screens
    // has to be the first member. The entries that follow are left open.
    EXPECT_EQ(json.rfind("{\n  \"TopicFirstScreen\": [\n    0,\n    1,\n    0,", 0), 0u) << json;
    EXPECT_EQ(Member(json, "h"), "38");
    EXPECT_EQ(Member(json, "SplitTopic"), "0");
    // The figures fit together. The topic starts at 45 and is 2 * 38 = 76 high, so the next box
    // begins at 121; it starts at 35 and is 134 wide, so the box to its right begins at 169. That
    // box is 40 high and ends at 161, within the area's height of 166.
    EXPECT_NE(json.find("\"Area\": {\n    \"Width\": 210,\n    \"Height\": 166\n  }"),
              std::string::npos);
    // The Basics topic: two screens of 38 below the 40 of the aims page.
    EXPECT_NE(json.find("\"Index\": 1,\n      \"Left\": 35,\n      \"Top\": 45,\n      \"Width\": "
                        "134,\n      \"Height\": 76,\n      \"Caption\": \"Basics\""),
              std::string::npos);
    EXPECT_NE(json.find("\"Index\": 3,\n      \"Left\": 169,\n      \"Top\": 121,\n      "
                        "\"Width\": 25,\n      \"Height\": 40,\n      \"Caption\": \"\x7F\""),
              std::string::npos);
    // The course has two units, so a third has no map to show and the command fails as a screen
    // that does not exist does.
    EXPECT_EQ(Inspect({"map", "3"}).Status, kLoadFailedStatus);
}

TEST(InspectTest, LearnerRecordWithoutItsPassword) {
    TempDir records;
    ScriptedDialogs dialogs;
    const CourseDirectory records_directory(records.Path(), dialogs);
    const LearnerRecords files(records_directory, "a secret key of this fixture");
    LearnerRecord record;
    record.Header = "Checker";
    record.StudentNumber = "A77";
    record.Password = "HIDDEN";
    // The arrays count from 0, so index 1 belongs to the second unit. The expected list therefore
    // begins 0, 2, 0. The marks begin 7, -1: an untouched mark is -1, which keeps it apart from a
    // mark of 0.
    record.UnitStatus[1] = 2;
    record.UnitMark[0] = 7;
    record.BookmarkUnit = 2;
    ASSERT_TRUE(files.CreateLearner("A77", record).Ok);

    // The records directory is given separately, so the clean course itself needs no learner's
    // record.
    const Output run = Inspect({"learner", "A77"}, kClean, records.Path());
    ASSERT_EQ(run.Status, kCleanStatus) << run.Out;
    EXPECT_EQ(Member(run.Out, "StudentNumber"), "\"A77\"");
    EXPECT_EQ(Member(run.Out, "HasPassword"), "true");
    EXPECT_EQ(Member(run.Out, "BookmarkUnit"), "2");
    EXPECT_NE(run.Out.find("\"UnitStatus\": [\n    0,\n    2,\n    0,"), std::string::npos);
    EXPECT_NE(run.Out.find("\"UnitMark\": [\n    7,\n    -1,"), std::string::npos);
    // As with the record key, the whole output is searched for the password; "HasPassword" is all
    // that may be learnt about it.
    EXPECT_EQ(run.Out.find("HIDDEN"), std::string::npos);

    // A valid number without a record is a failed load with the name of the file it looked for.
    // That is different from the refused numbers below, for which no file is looked for.
    const Output missing = Inspect({"learner", "B88"}, kClean, records.Path());
    EXPECT_EQ(missing.Status, kLoadFailedStatus);
    EXPECT_EQ(Member(missing.Out, "error"),
              "\"The file " + records.Path().string() + "/B88.NAM is missing.\"");

    // A number the logon refuses shows no record, whatever file holds that name; "00" is a
    // learner, as the logon takes it, and only "0" the guest.
    record.StudentNumber = "00";
    ASSERT_TRUE(files.CreateLearner("00", record).Ok);
    // Puts readable records under two names that must not be shown. If the inspector went by the
    // file alone it would print them, so the refusals below prove that the number is judged first.
    for (const std::string planted : {"123456789", "0"}) {
        std::filesystem::copy_file(records.Path() / "A77.NAM", records.Path() / (planted + ".NAM"));
    }
    // Covers a number that is too long, one with a hyphen and the guest's. The last entry has
    // blanks around it and must give the same message as the plain one, since the number is
    // trimmed before it is judged.
    const struct {
        std::string Number;
        std::string Error;
    } refused[] = {
        {"123456789", "123456789 is an invalid student number."},
        {"A-7", "A-7 is an invalid student number."},
        {"0", "0 is the guest's number; the guest has no learner record."},
        {" 0 ", "0 is the guest's number; the guest has no learner record."},
    };
    for (const auto& c : refused) {
        const Output run = Inspect({"learner", c.Number}, kClean, records.Path());
        EXPECT_EQ(run.Status, kLoadFailedStatus) << c.Number;
        EXPECT_EQ(Member(run.Out, "error"), "\"" + c.Error + "\"") << c.Number;
    }
    // The blanks are taken off and both zeros kept. A comparison by numeric value would take this
    // learner for the guest.
    const Output learner = Inspect({"learner", " 00 "}, kClean, records.Path());
    ASSERT_EQ(learner.Status, kCleanStatus) << learner.Out;
    EXPECT_EQ(Member(learner.Out, "StudentNumber"), "\"00\"");
}

TEST(InspectTest, UsageProblemsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> What;
        std::string Problem;
    };
    // Each case is wrong in one way: no command, an unknown one, too few or too many arguments, a
    // word from outside the choice, and something that is not a number where one is due. The
    // number 0 is refused as well, because units count from 1.
    const std::vector<Case> cases = {
        {{}, "inspect needs to be told what to show"},
        {{"frob"}, "there is nothing called \"frob\" to inspect"},
        {{"screen", "1"}, "inspect screen takes UNIT SCREEN"},
        {{"settings", "x"}, "inspect settings takes no arguments"},
        {{"glossary", "a", "b"}, "inspect glossary takes [TERM]"},
        {{"notes", "intro", "1"}, "inspect notes takes aims|summary UNIT"},
        {{"screen", "one", "1"}, "UNIT is a number from 1 to 32767"},
        {{"footnote", "1", "x"}, "N is a number from 1 to 32767"},
        {{"task", "1"}, "inspect task takes UNIT NAME"},
        {{"task", "0", "t1"}, "UNIT is a number from 1 to 32767"},
    };
    for (const Case& c : cases) {
        const Output run = Inspect(c.What);
        EXPECT_EQ(run.Status, kUnreadableStatus) << c.Problem;
        EXPECT_EQ(run.Out, "");
        // Compares the first line alone, so the usage text that may follow can change without
        // touching this test. Nothing goes to standard output, which a reader of JSON could
        // otherwise take for a result.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "tessaline-check: " + c.Problem);
    }
    const Output records = Inspect({"learner", "A77"}, kClean, kClean / "no records");
    EXPECT_EQ(records.Status, kUnreadableStatus);
    // Tests only the beginning, up to the colon, because what follows is the system's own
    // description of the error and varies with the platform and language.
    EXPECT_EQ(records.Err.rfind("tessaline-check: The records directory " +
                                    (kClean / "no records").string() + " cannot be read: ",
                                0),
              0u)
        << records.Err;
}

// The failure is the missing-file message, spelt as the message spells it, and nothing else
// names the file another way.
TEST(InspectTest, MissingControlFileIsTheFailure) {
    const Output run = Inspect({"screen", "9", "1"});
    EXPECT_EQ(run.Status, kLoadFailedStatus);
    EXPECT_EQ(run.Out, "{\n  \"error\": \"The file " + kClean.string() +
                           "/CK09.CTL is missing.\",\n  \"caption\": \"Missing File\",\n  "
                           "\"fatal\": false\n}\n");
    // The message must not be printed on the error stream as well; the JSON is the one place where
    // the failure is told.
    EXPECT_EQ(run.Err, "");
}

// The task's texts keep their codes, their paragraph breaks as CR LF, and every feedback
// entry, empty past the last.
TEST(InspectTest, TaskAsTheTaskBoxLoadsIt) {
    const Output run = Inspect({"task", "1", "t1"}, kTasks);
    EXPECT_EQ(run.Status, kCleanStatus) << run.Out;
    EXPECT_EQ(run.Err, "");
    // Parsing the output and writing it out again removes the indentation, so the test pins the
    // members, their order and their values, but not the layout. The feedback list has ten
    // entries, two with text and eight empty, and FeedbackCount says how many of them count.
    EXPECT_EQ(
        Json::parse(run.Out).dump(),
        "{\"Unit\":1,\"Name\":\"t1\",\"Text\":\"Open the @RFile@r menu.\\r\\n\\r\\nThen "
        "choose New.\",\"Feedback\":[\"That is the Edit menu.\",\"Try the caf\xC3\xA9.\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"FeedbackCount\":2}");

    struct Case {
        std::vector<std::string> What;
        std::string Error;
        std::string Caption;
    };
    // "T1" differs from the existing "t1" in its case alone and is not found, so task names are
    // matched exactly. Unlike most failures above, these are all fatal, as they are when the task
    // box meets them.
    const std::vector<Case> cases = {
        {{"task", "1", "t2"}, "#task t2 has only one feedback.", "Second feedback not found"},
        {{"task", "1", "T1"}, "#task T1 not found.", "Task not found"},
        {{"task", "2", "t1"},
         "The file " + kTasks.string() + "/TS02TASK.TXT is missing.",
         "Missing File"},
    };
    for (const Case& c : cases) {
        const Output failed = Inspect(c.What, kTasks);
        EXPECT_EQ(failed.Status, kLoadFailedStatus) << c.Error;
        EXPECT_EQ(failed.Out, "{\n  \"error\": \"" + c.Error + "\",\n  \"caption\": \"" +
                                  c.Caption + "\",\n  \"fatal\": true\n}\n");
        EXPECT_EQ(failed.Err, "") << c.Error;
    }
}

// Separate from Inspect because it passes on a number of colours. The default of 0 stands for no
// number given, and the cases that use a "Z" code set one.
Output InspectMarkup(const std::string& text, int colours = 0,
                     const std::filesystem::path& course = kClean) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunInspect({{"markup", text}, course, std::nullopt, colours}, out, err);
    return {status, out.str(), err.str()};
}

// The words without their codes, where each code takes effect, and the text in runs of one
// look, each as long as the look lasts; Z follows the display.
TEST(InspectTest, MarkupAsTheTextBoxesPrintIt) {
    struct Case {
        std::string Text;
        int Colours;
        std::string Json;
    };
    // Positions count from 1 in the text without codes. "red and both" fills 1 to 12 and the line
    // feed becomes CR LF at 13 and 14, so the green of the last word begins at 15. Codes at one
    // position keep their order, as 3 and 17 at 9 do. In "@Za@Rb@z" the Z gives yellow on 16
    // colours and so two runs; on 256 it gives the same red as R, and the two letters join into
    // one run.
    const std::vector<Case> cases = {
        {"@Rred@r and @R@Uboth@u@r\n@Gcaf\xC3\xA9", 0,
         "{\"Stripped\":\"red and both\\r\\ncaf\xC3\xA9\",\"Codes\":[{\"Code\":3,\"Position\":1},"
         "{\"Code\":4,\"Position\":4},{\"Code\":3,\"Position\":9},{\"Code\":17,\"Position\":9},"
         "{\"Code\":18,\"Position\":13},{\"Code\":4,\"Position\":13},{\"Code\":5,\"Position\":15}],"
         "\"Runs\":[{\"Text\":\"red\",\"Colour\":[255,0,0],\"Underline\":false},"
         "{\"Text\":\" and \",\"Colour\":\"start\",\"Underline\":false},"
         "{\"Text\":\"both\",\"Colour\":[255,0,0],\"Underline\":true},"
         "{\"Text\":\"\\r\\n\",\"Colour\":\"start\",\"Underline\":false},"
         "{\"Text\":\"caf\xC3\xA9\",\"Colour\":[0,128,0],\"Underline\":false}]}"},
        {"@Za@Rb@z", 16,
         "{\"Stripped\":\"ab\",\"Codes\":[{\"Code\":15,\"Position\":1},{\"Code\":3,\"Position\":2},"
         "{\"Code\":16,\"Position\":3}],\"Runs\":[{\"Text\":\"a\",\"Colour\":[255,255,0],"
         "\"Underline\":false},{\"Text\":\"b\",\"Colour\":[255,0,0],\"Underline\":false}]}"},
        {"@Za@Rb@z", 256,
         "{\"Stripped\":\"ab\",\"Codes\":[{\"Code\":15,\"Position\":1},{\"Code\":3,\"Position\":2},"
         "{\"Code\":16,\"Position\":3}],\"Runs\":[{\"Text\":\"ab\",\"Colour\":[255,0,0],"
         "\"Underline\":false}]}"},
        {"", 0, "{\"Stripped\":\"\",\"Codes\":[],\"Runs\":[]}"},
    };
    for (const Case& c : cases) {
        const Output run = InspectMarkup(c.Text, c.Colours);
        EXPECT_EQ(run.Status, kCleanStatus) << c.Text;
        EXPECT_EQ(run.Err, "");
        // Compares the parsed form again, since the nested lists would be tedious to write with
        // their indentation.
        EXPECT_EQ(Json::parse(run.Out).dump(), c.Json) << c.Text;
    }

    // An unknown letter after the marker is an error and not plain text, and the message shows
    // where in the text it stands. The failure is fatal, as it is when the player prints such a
    // text.
    const Output invalid = InspectMarkup("Choose the @Qmenu now");
    EXPECT_EQ(invalid.Status, kLoadFailedStatus);
    EXPECT_EQ(
        Json::parse(invalid.Out).dump(),
        "{\"error\":\"Invalid attribute: @Q in task text:   Choose the @ ...\",\"caption\":\"" +
            std::string(kFatalCaption) + "\",\"fatal\":true}");

    // The course's own attribute character: a tilde makes codes, the @ stays a letter.
    TempDir tilde;
    tilde.CopyFixture(kClean);
    tilde.Write("XQNSETUP.INI", FileBytes(kClean / "XQNSETUP.INI") + "Character Setting=~\r\n");
    // With the tilde as marker "@R" stays in the text and counts as two characters, so the code
    // "~G" takes effect at position 3.
    const Output own = InspectMarkup("@R~Gx", 0, tilde.Path());
    EXPECT_EQ(own.Status, kCleanStatus) << own.Out;
    EXPECT_EQ(Json::parse(own.Out).dump(),
              "{\"Stripped\":\"@Rx\",\"Codes\":[{\"Code\":5,\"Position\":3}],\"Runs\":[{\"Text\":"
              "\"@R\",\"Colour\":\"start\",\"Underline\":false},{\"Text\":\"x\",\"Colour\":"
              "[0,128,0],\"Underline\":false}]}");
}

TEST(JsonText, CourseTextComesOutAsUtf8) {
    // Course files hold Windows-1252 text, one byte to a character, while JSON has to be UTF-8.
    // The byte E9 becomes two bytes, and the curly quotation marks 93 and 94 become three each.
    // The second member shows that strings inside a list are converted as well.
    EXPECT_EQ(
        JsonText(Json{{"Text", "caf\xE9\r\n\x93quoted\x94"}, {"Terms", {"\xC0"}}}),
        "{\n  \"Text\": \"caf\xC3\xA9\\r\\n\xE2\x80\x9Cquoted\xE2\x80\x9D\",\n  \"Terms\": [\n    "
        "\"\xC3\x80\"\n  ]\n}");
    // An indent of -1 gives everything on one line with no blanks.
    EXPECT_EQ(JsonText(Json{{"a", 1}}, -1), "{\"a\":1}");
}

// The built tool, as an author runs it.
int ToolStatus(const std::string& arguments) {
    // The tool's path is quoted because it may contain blanks. The arguments go to the shell as
    // they are, so the callers quote their own paths and may add a redirection of the input. The
    // output is thrown away: the wording is covered by the tests above.
    const std::string command =
        std::string("'") + TESSALINE_CHECK_TOOL + "' " + arguments + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit status itself. WEXITSTATUS means something only
    // if the process ended normally; otherwise -1 is returned, which no test expects.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The walk's "--password -" takes the first line of standard input, as tessaline-learner
// does, so that the password never stands in the process list.
TEST(CheckToolTest, WalkReadsAPasswordOfADashFromStandardInput) {
    TempDir records;
    // Works on a copy of the records, so the walk and the input file written below leave the
    // fixture as it was.
    records.CopyFixture(std::filesystem::path(TESSALINE_TEST_DATA) / "walk_records");
    const std::filesystem::path playback = std::filesystem::path(TESSALINE_TEST_DATA) / "playback";
    const std::string walk = "walk 1 --learner L1 --password - --records '" +
                             records.Path().string() + "' --course '" + playback.string() + "'";
    // The first input shows that one line is read, that its CR and blanks are taken off and that
    // small letters are accepted. The second has no line end at all. In the third the right
    // password is on the second line and does not help, and with no input there is no password to
    // compare.
    const struct {
        std::string Input;
        int Status;
    } cases[] = {
        {" open \r\nwrong\n", 0},
        {"OPEN", 0},
        {"wrong\nOPEN\n", 1},
        {"", 1},
    };
    for (const auto& c : cases) {
        const std::filesystem::path input = records.Write("input.txt", c.Input);
        // The shell connects the file to the tool's standard input, so the test needs no terminal
        // and the tool cannot wait for someone to type.
        EXPECT_EQ(ToolStatus(walk + " <'" + input.string() + "'"), c.Status) << c.Input;
    }
}

TEST(CheckToolTest, ExitStatuses) {
    // The statuses below are written as plain numbers on purpose of what they pin: scripts depend
    // on the numbers, and a changed constant would go unnoticed if the constant were used here. 0
    // is success, 1 is problems found, 2 a wrong call or an unreadable directory, and 3 something
    // that could not be loaded.
    const std::string clean = "'" + kClean.string() + "'";
    EXPECT_EQ(ToolStatus("--course " + clean), 0);
    EXPECT_EQ(ToolStatus("--course '" + kBroken.string() + "'"), 1);
    EXPECT_EQ(ToolStatus("--course '" + kClean.string() + "/none'"), 2);
    EXPECT_EQ(ToolStatus("inspect screen 1 1 --course " + clean), 0);
    EXPECT_EQ(ToolStatus("inspect screen 1 9 --course " + clean), 3);
    EXPECT_EQ(ToolStatus("inspect --course " + clean), 2);
    // The three markup calls separate the kinds of failure: a good text gives 0, an unknown code
    // is a fault of the text and gives 3, and a number of colours that is not offered is a fault
    // of the call and gives 2.
    EXPECT_EQ(ToolStatus("inspect markup @Za --colours 16 --course " + clean), 0);
    EXPECT_EQ(ToolStatus("inspect markup @Qa --colours 256 --course " + clean), 3);
    EXPECT_EQ(ToolStatus("inspect markup @Za --colours 8 --course " + clean), 2);
    // "check" may be written or left out; this call and the first one of the test give the same
    // status.
    EXPECT_EQ(ToolStatus("check --course " + clean), 0);
    EXPECT_EQ(ToolStatus("frob --course " + clean), 2);
    EXPECT_EQ(
        ToolStatus("inspect learner 1 --records '" + kClean.string() + "/none' --course " + clean),
        2);
    EXPECT_EQ(ToolStatus("walk --course " + clean), 2);
    EXPECT_EQ(ToolStatus("walk 1 --tasks right,wrong:0 --course " + clean), 2);
    // Another fixture, beside the clean course, with questions of the kinds that "try" answers. It
    // begins with a blank so that it can be appended to the arguments directly.
    const std::string questions =
        " --course '" + (kClean.parent_path() / "questions").string() + "'";
    EXPECT_EQ(ToolStatus("inspect question twostep d1" + questions), 0);
    EXPECT_EQ(ToolStatus("try twostep d1 select:1 ok" + questions), 0);
    EXPECT_EQ(ToolStatus("try single q1 cancel continue ok" + questions), 1);
    // A step that does not suit the question is treated like a wrong call, as is a "try" without a
    // question. A question that does not exist is a failed load, as it is for "inspect".
    EXPECT_EQ(ToolStatus("try single q1 press:1" + questions), 2);
    EXPECT_EQ(ToolStatus("try single" + questions), 2);
    EXPECT_EQ(ToolStatus("try single zz ok" + questions), 3);
}

}  // namespace
}  // namespace tessaline::check
