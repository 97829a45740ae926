/*
 * Checks how a course's stub and unit number turn into file names, and how a notes file is cut
 * into the heading and body of one unit. The name and parsing checks run over tables of cases and
 * touch no disk. The reading checks put a notes file in a temporary directory and go through a
 * course directory, with scripted dialogs catching any message a missing file causes.
 */
#include "course_data/unit_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

TEST(UnitFileNames, FollowTheStubAndTheUnit) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // Unit numbers are padded to two digits, so 2 gives "02" and 12 stays "12". An extension is
    // swapped by cutting the last four characters, whatever they are: "picture" has no extension
    // and still loses "ture", giving "pic.GIF". A name shorter than four characters is replaced
    // whole, so "ab" and "" both end as ".txt".
    const std::vector<Case> cases = {
        {ControlFileName("bc", 2), "bc02.ctl"},
        {ControlFileName("tq", 12), "tq12.ctl"},
        {TextFileName("bc02.ctl"), "bc02.txt"},
        {TextFileName("/course/BC02.CTL"), "/course/BC02.txt"},
        {ReviewFileName("bc02.ctl"), "bc02.REV"},
        {ScreenPictureName("scr1.bmp"), "scr1.GIF"},
        {ScreenPictureName("picture"), "pic.GIF"},
        {AimsFileName("bc"), "bc_aim.txt"},
        {SummaryFileName("bc"), "bc_sum.txt"},
        {NotesFileName("tq", NotesFile::Aims), "tq_aim.txt"},
        {NotesFileName("tq", NotesFile::Summary), "tq_sum.txt"},
        {FootnoteFileName("bc", 3), "bc03ft.txt"},
        {HelpFileName("bc"), "bchelp.txt"},
        {TopicListFileName("bc"), "bc_topic.txt"},
        {UnitListFileName("bc"), "bc_unit.txt"},
        {TaskFileName("bc", 4), "bc04task.txt"},
        {ReplaceLastFour("ab", ".txt"), ".txt"},
        {ReplaceLastFour("", ".txt"), ".txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, c.expected);
    }
}

// Three units, CR LF lines as authors write them.
constexpr const char* kNotes =
    "Unit one heading\r\n"
    "|\r\n"
    "Unit one body\r\n"
    "@@\r\n"
    "Unit two heading\r\n"
    "|\r\n"
    "Unit two body\r\n"
    "@@ end of two\r\n"
    "Unit three\r\n"
    "\r\n"
    "heading\r\n"
    "| body follows\r\n"
    "First\r\n"
    "\r\n"
    "Second\r\n"
    "|\r\n"
    "Not read\r\n"
    "@@\r\n";

TEST(ParseUnitNotes, ReadsTheUnitsSection) {
    struct Case {
        const char* name;
        std::string text;
        NotesFile file;
        int unit;
        UnitNotes expected;
    };
    // A line starting with "@@" ends a section and one starting with "|" ends the heading; a
    // second bar ends the body, which is why "Not read" is never expected. An empty line adds one
    // break, but two in a summary's heading, and a text line adds one break before itself once
    // anything is gathered. Two leading empty lines in a summary heading thus give 2 + 2 + 1 = 5
    // breaks before "Head", while one in the body gives 1 + 1 = 2.
    const std::vector<Case> cases = {
        {"unit 1 reads the first section",
         kNotes,
         NotesFile::Aims,
         1,
         {"Unit one heading", "Unit one body"}},
        {"unit 2", kNotes, NotesFile::Summary, 2, {"Unit two heading", "Unit two body"}},
        {"unit 3 in the aims: one break for the empty line",
         kNotes,
         NotesFile::Aims,
         3,
         {"Unit three\r\n\r\nheading", "First\r\n\r\nSecond"}},
        {"unit 3 in the summary: two breaks in the heading, one in the body",
         kNotes,
         NotesFile::Summary,
         3,
         {"Unit three\r\n\r\n\r\nheading", "First\r\n\r\nSecond"}},
        {"section without a bar line is all heading",
         "Only a heading\nsecond line\n@@\nnext\n",
         NotesFile::Aims,
         1,
         {"Only a heading\r\nsecond line", ""}},
        {"last line of the file is read",
         "Head\n|\nBody to the end",
         NotesFile::Aims,
         1,
         {"Head", "Body to the end"}},
        {"heading ends at the end of the file",
         "@@\nHead only",
         NotesFile::Summary,
         2,
         {"Head only", ""}},
        {"fewer sections than the unit", kNotes, NotesFile::Aims, 5, {"", ""}},
        {"empty file", "", NotesFile::Summary, 1, {"", ""}},
        {"leading empty lines of the heading",
         "\n\nHead\n|\n\nBody\n",
         NotesFile::Summary,
         1,
         {"\r\n\r\n\r\n\r\n\r\nHead", "\r\n\r\nBody"}},
    };
    for (const auto& c : cases) {
        const UnitNotes notes = ParseUnitNotes(c.text, c.file, c.unit);
        // The case's name is streamed into the failure text, as the loop gives every case the same
        // line number.
        EXPECT_EQ(notes.Heading, c.expected.Heading) << c.name;
        EXPECT_EQ(notes.Body, c.expected.Body) << c.name;
    }
}

TEST(ReadUnitNotes, ReadsTheStubsFileInAnyCase) {
    TempDir dir;
    // Written in capitals, while the name built from the stub is "tq_sum.txt", so the lookup has
    // to ignore case even on a case-sensitive file system.
    dir.Write("TQ_SUM.TXT", kNotes);
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    const UnitNotes notes = ReadUnitNotes(course, "tq", NotesFile::Summary, 2);
    EXPECT_EQ(notes, (UnitNotes{"Unit two heading", "Unit two body"}));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(ReadUnitNotes, MissingFileIsReportedAndGivesEmptyNotes) {
    TempDir dir;
    // Only the summary exists, so asking for the aims below must not fall back on it.
    dir.Write("tq_sum.txt", kNotes);
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    EXPECT_EQ(ReadUnitNotes(course, "tq", NotesFile::Aims, 1), UnitNotes{});
    // An ASSERT, because the lines after it index the first message and must not run on an empty
    // list.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Missing File");
    // The path comes from the course directory itself, since the temporary directory has a random
    // name.
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + course.MissingPathText("tq_aim.txt") + " is missing.");
}

}  // namespace
}  // namespace tessaline
