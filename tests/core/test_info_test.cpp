/*
 * Checks how the test information file is turned into counts of available and asked questions for
 * each topic of each unit, and how its errors are reported. The ParseTestInfo tests work on text
 * alone; the ReadTestInfo tests go through a CourseDirectory over a temporary folder and cover
 * finding the file and failing to read it. A result carries either the parsed units, an error with
 * its line, or the mark that a missing file has already been reported.
 */
#include "questions/test_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_data/course_files.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

using Units = std::vector<std::vector<TestTopic>>;

// The text gives the number of units, then the topics of each unit, then for each unit an
// available and an ask list, each list led by a label. An expected pair is {available, asked}.
TEST(ParseTestInfo, ReadsTheCountsOfEveryUnitAndTopic) {
    struct Case {
        const char* what;
        std::string text;
        Units expected;
    };
    // In the second case, asking 9 of 5 gives {5, 5}, and available -1 gives {0, 0} although 3 are
    // asked. In the rounding case 2.5 topics become 2, while 3.5 available become 4 and 1.5 asked
    // become 2; -1.2 rounds to -1 and so asks all 3.
    const std::vector<Case> cases = {
        {"two units: -1 asks all, and a topic asks fewer than it has",
         "Units,2\r\nTopics,2,1\r\nAvail1,5,4\r\nAsk1,2,-1\r\nAvail2,6\r\nAsk2,3\r\n",
         {{{5, 2}, {4, 4}}, {{6, 3}}}},
        {"asking more than available asks all; available -1 asks nothing, whatever it asks",
         "U,1\nT,3\nA,5,-1,2\nK,9,3,2\n",
         {{{5, 5}, {0, 0}, {2, 2}}}},
        {"blanks around items, blank lines, quoted labels holding commas and line ends",
         "\"Units, all of them\" ,  1 \r\n\r\n\"Topics,\r\nper unit\",\t2\r\n"
         "Avail, 3 ,4\r\n\r\nAsk, \"2\", 1\r\n",
         {{{3, 2}, {4, 1}}}},
        {"numbers are rounded, a half to the even neighbour; text after a number is ignored",
         "U,1.4\nT,2.5\nA,3.5,2.6 questions\nK,1.5,-1.2\n",
         {{{4, 2}, {3, 3}}}},
        {"items are read in order whatever lines they stand on; what follows is ignored",
         "Units,1,Topics,1\nAvail,2,Ask\n1\nmore,9,9\n",
         {{{2, 1}}}},
        {"the last item may end the file without a line end", "U,1\nT,1\nA,7\nK,7", {{{7, 7}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadResult<TestInfo> info = ParseTestInfo(c.text, "/c/testinfo.inf");
        // Stops here on an error, so that its message is shown instead of a mismatch in the units.
        ASSERT_TRUE(info.Ok()) << info.Error->Message;
        EXPECT_EQ(info.Value.Units, c.expected);
    }
}

TEST(ParseTestInfo, AnErrorNamesTheLineWhoseItemIsWrongOrMissing) {
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"no units", "Units,0\nTopics,1\nA,1\nK,1\n", 1},
        {"an empty file", "", 1},
        {"only a label", "Units", 1},
        {"a number that is not one", "Units,two\nTopics,1\nA,1\nK,1\n", 1},
        {"a number beyond 16 bits", "Units,40000\nTopics,1\nA,1\nK,1\n", 1},
        {"negative units", "Units,-1\nTopics,1\nA,1\nK,1\n", 1},
        {"rounded down to 0", "Units,0.4\nTopics,1\nA,1\nK,1\n", 1},
        {"the file ends after the units", "Units,1", 2},
        {"a unit without topics", "Units,2\nTopics,1,0\nA,1\nK,1\n", 2},
        {"fewer topic counts than units", "Units,3\nTopics,1,2", 2},
        {"more than 32767 topics in all", "Units,2\nTopics,32767,1\n", 2},
        {"a topic with 0 available", "U,1\nT,2\nA,3,0\nK,1,1\n", 3},
        {"available below -1", "U,1\nT,1\nA,-2\nK,1\n", 3},
        {"the file ends inside the first available line", "U,1\nT,2\nA,3", 3},
        {"the file ends after the available line", "U,1\nT,1\nA,3\n", 4},
        {"asking 0", "U,1\nT,2\nA,3,3\nK,1,0\n", 4},
        {"asking 0 of a topic without questions", "U,1\nT,1\nA,-1\nK,0\n", 4},
        {"asking below -1", "U,1\nT,1\nA,3\nK,-3\n", 4},
        {"the file ends before the unit's last topic", "U,1\nT,2\nA,3,3\nK,1", 4},
        {"the second unit's available line", "U,2\nT,1,1\nA,3\nK,1\nA,0\nK,1\n", 5},
        {"the file ends before the second unit's lines", "U,2\nT,1,1\nA,3\nK,1\n", 5},
        {"the third unit's ask line", "U,3\nT,1,1,1\nA,1\nK,1\nA,1\nK,1\nA,1\nK,0\n", 8},
        {"more than 32767 questions in all", "U,2\nT,1,1\nA,32767\nK,1\nA,1\nK,1\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadResult<TestInfo> info = ParseTestInfo(c.text, "/course/testinfo.inf");
        ASSERT_TRUE(info.Error);
        EXPECT_EQ(info.Error->Line, c.line);
        EXPECT_EQ(info.Error->Message, "Error in line " + std::to_string(c.line) +
                                           " of the test file /course/testinfo.inf");
        EXPECT_EQ(info.Error->Caption, "Error reading test information");
        EXPECT_FALSE(info.Error->Fatal);
        EXPECT_EQ(info.Error->File, "/course/testinfo.inf");
        // An error leaves no units behind, not even those read before the wrong item.
        EXPECT_TRUE(info.Value.Units.empty());
    }
}

// The file is written in capitals, so the lookup must find it on file systems that distinguish
// case as well.
TEST(ReadTestInfo, ReadsTheCourseFileWhateverTheCaseOfItsName) {
    TempDir course_dir;
    course_dir.Write("TESTINFO.INF", "Units,1\r\nTopics,1\r\nAvail,4\r\nAsk,2\r\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(course_dir.Path(), dialogs);
    const LoadResult<TestInfo> info = ReadTestInfo(course);
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info.Value.Units, (Units{{{4, 2}}}));
    EXPECT_TRUE(dialogs.Messages.empty());
}

// The message must hold the path of the file inside the course folder, not the bare name.
TEST(ReadTestInfo, AnErrorShowsTheFilesFullPath) {
    TempDir course_dir;
    const auto path = course_dir.Write(kTestInformationFileName, "Units,0\r\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(course_dir.Path(), dialogs);
    const LoadResult<TestInfo> info = ReadTestInfo(course);
    ASSERT_TRUE(info.Error);
    EXPECT_EQ(info.Error->Message, "Error in line 1 of the test file " + PathText(path));
}

TEST(ReadTestInfo, AMissingFileIsReportedAsMissing) {
    TempDir course_dir;
    ScriptedDialogs dialogs;
    const CourseDirectory course(course_dir.Path(), dialogs);
    const LoadResult<TestInfo> info = ReadTestInfo(course);
    // A missing file is no Error: the dialog has already been shown, and MissingReported tells the
    // caller not to report it again.
    EXPECT_TRUE(info.MissingReported);
    EXPECT_FALSE(info.Error);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Missing File");
}

TEST(ReadTestInfo, AnUnreadableFileGivesTheSystemsDescriptionAndThePath) {
    TempDir course_dir;
    ScriptedDialogs dialogs;
    CourseDirectory course(course_dir.Path(), dialogs);
    // A limit of 4 bytes makes the longer file below fail to be read although it exists, which
    // gives an Error rather than a missing file.
    course.SetFileSizeLimit(4);
    course_dir.Write(kTestInformationFileName, "Units,1\r\nTopics,1\r\nAvail,4\r\nAsk,2\r\n");
    const LoadResult<TestInfo> info = ReadTestInfo(course);
    ASSERT_TRUE(info.Error);
    EXPECT_NE(info.Error->Message.find(PathText(course_dir.Path() / kTestInformationFileName)),
              std::string::npos);
}

}  // namespace
}  // namespace tessaline
