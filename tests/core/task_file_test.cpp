/*
 * Checks how a task's text and its feedback texts are cut out of a task file, first from strings
 * with ParseTask and then from a course directory with LoadTask. A usable section has a task text
 * and at least two feedback texts. Anything less, or a name that no line holds, comes back as a
 * fatal error with caption, file and line. The last test passes such errors on to Report, which
 * shows the message and ends the program.
 */
#include "simulation/task_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "shell/helpers.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ProgramEnded;
using testing::ScriptedDialogs;
using testing::TempDir;

// A std::string, so that the tables can join it to literals with +.
const std::string kBreak = kLineBreak;

// Feedback is listed from the first text on, so entry 0 here is what FeedbackText(1) returns.
struct Expected {
    std::string Text;
    std::vector<std::string> Feedback;
};

TEST(ParseTask, ReadsTheSectionOfTheFirstLineThatNamesTheTask) {
    struct Case {
        const char* what;
        std::string file;
        std::string name;
        Expected expected;
    };
    // The name matches as the start of longer ones: "#task 1" is found in "note #task 12 here", so
    // the later "#task 1" line is not reached. A | followed directly by another | gives an empty
    // feedback text that counts, whereas a | at the very end of the file adds none. After ten
    // texts the rest is left unread.
    const std::vector<Case> cases = {
        {"lines joined without a blank, an empty line a paragraph break",
         "#task a\r\nChoose the\r\nmenu.\r\n\r\nThen OK.\r\n|1\r\nNo.\r\n|2\r\nNot that.\r\n",
         "a",
         {"Choose themenu." + kBreak + kBreak + "Then OK.", {"No.", "Not that."}}},
        {"the name anywhere in a line, in its case: task 1 finds task 12",
         "x\r\nnote #task 12 here\r\nTwelve\r\n|\r\nf1\r\n|\r\nf2\r\n#task 1\r\nOne\r\n|\r\n"
         "g1\r\n|\r\ng2\r\n",
         "1",
         {"Twelve", {"f1", "f2"}}},
        {"a name in another case is another task",
         "#task A\r\nUpper\r\n|\r\nu\r\n|\r\nv\r\n#task a\r\nLower\r\n|\r\nl\r\n|\r\nm\r\n",
         "a",
         {"Lower", {"l", "m"}}},
        {"a # line ends the section; the rest of a | line is ignored",
         "#task b\r\nText\r\n|one ignored\r\nF1\r\n\r\nmore\r\n|\r\nF2\r\n# end\r\n|\r\nF3\r\n",
         "b",
         {"Text", {"F1" + kBreak + kBreak + "more", "F2"}}},
        {"the last line belongs to its text, LF line ends",
         "#task c\nT\n|\nA\n|\nB",
         "c",
         {"T", {"A", "B"}}},
        {"an empty section and a | on the last line",
         "#task d\r\nT\r\n|\r\n|\r\nB\r\n|",
         "d",
         {"T", {"", "B"}}},
        {"an eleventh section is not read",
         "#task e\r\nT\r\n|\r\n1\r\n|\r\n2\r\n|\r\n3\r\n|\r\n4\r\n|\r\n5\r\n|\r\n6\r\n|\r\n7\r\n"
         "|\r\n8\r\n|\r\n9\r\n|\r\n10\r\n|\r\n11\r\n",
         "e",
         {"T", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
        {"markup kept, an empty task text",
         "#task f\r\n|\r\n@Rred@r text\r\n|\r\nz\r\n",
         "f",
         {"", {"@Rred@r text", "z"}}},
    };
    for (const Case& c : cases) {
        const LoadResult<SimTask> loaded = ParseTask(c.file, c.name, "/course/ts01task.txt");
        ASSERT_TRUE(loaded.Ok()) << c.what << ": " << loaded.Error->Message;
        const SimTask& task = loaded.Value;
        EXPECT_EQ(task.Text, c.expected.Text) << c.what;
        EXPECT_EQ(task.FeedbackCount, static_cast<int>(c.expected.Feedback.size())) << c.what;
        for (int k = 1; k <= kMaxFeedback; ++k) {
            // Feedback numbers start at 1 and the list at 0. Numbers past the last text must give
            // an empty string, as must 0 and 11, which lie outside the range altogether.
            const std::size_t i = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(task.FeedbackText(k),
                      i < c.expected.Feedback.size() ? c.expected.Feedback[i] : std::string())
                << c.what << ", feedback " << k;
        }
        EXPECT_EQ(task.FeedbackText(0), "");
        EXPECT_EQ(task.FeedbackText(11), "");
    }
}

TEST(ParseTask, EndsTheProgramOnAMissingTaskOrMissingFeedback) {
    struct Case {
        std::string file;
        std::string name;
        std::string message;
        std::string caption;
        int line;
    };
    const std::vector<Case> cases = {
        {"#task a\r\nT\r\n|\r\nA\r\n|\r\nB\r\n", "b", "#task b not found.", "Task not found", 0},
        {"#TASK a\r\nT\r\n|\r\nA\r\n|\r\nB\r\n", "a", "#task a not found.", "Task not found", 0},
        {"#taska\r\nT\r\n|\r\nA\r\n|\r\nB\r\n", "a", "#task a not found.", "Task not found", 0},
        {"", "a", "#task a not found.", "Task not found", 0},
        {"x\r\ny\r\n#task a\r\n", "a", "#task a not found.", "Task not found", 3},
        {"#task a\r\nT\r\nU\r\n", "a", "#task a has no feedback.", "Feedback not found", 3},
        {"#task a\r\nT\r\n#task b\r\n|\r\nA\r\n|\r\nB\r\n", "a", "#task a has no feedback.",
         "Feedback not found", 3},
        {"#task a\r\nT\r\n|\r\n", "a", "#task a has no feedback.", "Feedback not found", 3},
        {"#task a\r\nT\r\n|\r\nA\r\n", "a", "#task a has only one feedback.",
         "Second feedback not found", 1},
        {"x\r\n#task a\r\nT\r\n|\r\nA\r\n#task b\r\n|\r\nB\r\n|\r\nC\r\n", "a",
         "#task a has only one feedback.", "Second feedback not found", 2},
        {"#task a\r\nT\r\n|\r\nA\r\n|", "a", "#task a has only one feedback.",
         "Second feedback not found", 1},
    };
    for (const Case& c : cases) {
        const LoadResult<SimTask> loaded = ParseTask(c.file, c.name, "/course/ts01task.txt");
        // Asserted first, because the checks after it follow the error.
        ASSERT_TRUE(loaded.Error) << c.file;
        EXPECT_EQ(loaded.Error->Message, c.message) << c.file;
        EXPECT_EQ(loaded.Error->Caption, c.caption) << c.file;
        EXPECT_TRUE(loaded.Error->Fatal) << c.file;
        EXPECT_EQ(loaded.Error->File, "/course/ts01task.txt") << c.file;
        EXPECT_EQ(loaded.Error->Line, c.line) << c.file;
    }
}

TEST(LoadTask, ReadsTheUnitsTaskFileAndEndsTheProgramWhenItIsMissing) {
    const TempDir dir;
    // The name on disk is in capitals while the message for unit 3 asks for ts03task.txt, so the
    // lookup ignores case, and an error names the file as it is stored.
    dir.Write("TS02TASK.TXT", "#task t1\r\nDo it.\r\n|\r\nNo.\r\n|\r\nStill no.\r\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);

    const LoadResult<SimTask> found = LoadTask(course, "ts", 2, "t1");
    ASSERT_TRUE(found.Ok());
    EXPECT_EQ(found.Value.Text, "Do it.");
    EXPECT_EQ(found.Value.FeedbackCount, 2);

    const LoadResult<SimTask> absent = LoadTask(course, "ts", 2, "t9");
    ASSERT_TRUE(absent.Error);
    EXPECT_EQ(absent.Error->File, PathText(dir.Path() / "TS02TASK.TXT"));

    const LoadResult<SimTask> missing = LoadTask(course, "ts", 3, "t1");
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(missing.Error->Message, course.MissingFileMessage("ts03task.txt"));
    EXPECT_EQ(missing.Error->Caption, kMissingFileCaption);
    EXPECT_TRUE(missing.Error->Fatal);
    // Loading shows nothing itself; the error travels in the result until someone reports it.
    EXPECT_TRUE(dialogs.Messages.empty());

    // Reported, each is its own message with its own caption, then the end.
    for (const LoadResult<SimTask>& failed : {absent, missing}) {
        // New dialogs for each error, so exactly one message can be expected. They throw
        // ProgramEnded where the program would end, and reaching the line after Report is
        // therefore a failure.
        ScriptedDialogs reporting;
        try {
            Report(reporting, failed);
            ADD_FAILURE() << "the program went on";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.Status, 1);
        }
        ASSERT_EQ(reporting.Messages.size(), 1u);
        EXPECT_EQ(reporting.Messages[0].Text, failed.Error->Message);
        EXPECT_EQ(reporting.Messages[0].Caption, failed.Error->Caption);
    }
}

}  // namespace
}  // namespace tessaline
