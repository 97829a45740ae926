/*
 * Runs the learner tool as a separate process and checks its exit status, its printed text and the
 * record files it leaves. A test gives its words to Run, which adds the temporary course and
 * records directories, sends the streams through files and returns what came back. Load and
 * Progress read and write the same records through the library instead, so what the tool writes is
 * compared with what the library reads, and the other way round. The expected statuses are 0 for
 * success, 1 for a password, record or settings file that is refused or cannot be read, and 2 for
 * wrong usage or an unreadable directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "scripted_dialogs.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// Status stays -1 unless the process ended by itself, so it cannot be mistaken for the 0, 1 or 2
// that the tests expect.
struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of any text by putting it in single quotes. A quote inside closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes
// '', so it still reaches the tool as an argument.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that cannot be read gives an empty string, the same as an empty file, so an expectation
// of empty text does not prove that the file exists.
std::string Contents(const std::filesystem::path& path) {
    const FileText file = ReadFileBytes(path);
    return file.Ok ? file.Text : std::string();
}

class LearnerToolTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so dir is ready here. Both directories must
    // exist before Run, since the tool ends with status 2 when either cannot be read.
    LearnerToolTest() {
        std::filesystem::create_directories(course());
        std::filesystem::create_directories(records_dir());
    }

    std::filesystem::path course() const { return dir.Path() / "course"; }
    std::filesystem::path records_dir() const { return dir.Path() / "records"; }

    // Runs the tool on the test's course and records directories; input is its standard input.
    ToolRun Run(const std::vector<std::string>& words, const std::string& input = "") const {
        std::string command = Quoted(TESSALINE_LEARNER_TOOL);
        for (const auto& word : words) {
            command += " " + Quoted(word);
        }
        // The directories follow the test's own words, which keeps the command name first. A call
        // without words would make --course the first argument.
        command += " --course " + Quoted(course().string()) + " --records " +
                   Quoted(records_dir().string());
        // Standard input is always a file, empty by default, so a tool that reads it meets the end
        // of the file instead of waiting at a terminal. The three stream files stand beside the
        // course and records directories, not in them, and the next run overwrites them.
        const auto in = dir.Write("stdin.txt", input);
        const auto out = dir.Path() / "stdout.txt";
        const auto err = dir.Path() / "stderr.txt";
        command +=
            " <" + Quoted(in.string()) + " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int raw = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code: on Linux an exit code of 2 arrives
        // as 512, and WEXITSTATUS turns it back into 2.
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = Contents(out);
        run.Err = Contents(err);
        return run;
    }

    std::vector<std::string> RecordFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(records_dir())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no fixed order, so the names are sorted before
        // a test compares them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reads a record through the library, not through the tool's show command. A failed load is a
    // non-fatal failure: the test goes on with whatever the record then holds, so a mismatch
    // reported after it may only be a consequence.
    LearnerRecord Load(const std::string& number, const std::string& key = kDefaultRecordKey) {
        const CourseDirectory directory(records_dir(), dialogs);
        const LearnerRecords records(directory, key);
        LearnerRecord record;
        EXPECT_TRUE(records.LoadLearner(number, record).Ok) << number;
        return record;
    }

    TempDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(LearnerToolTest, CreatesRecordsTheLogonCanRead) {
    // The blanks and the mixed case are deliberate: the stored password is expected trimmed and in
    // capitals, SECRET.
    const ToolRun created = Run({"create", "B12", "--password", "  Secret "});
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(RecordFiles(), std::vector<std::string>{"B12.NAM"});

    // Fields not set here keep their defaults, so the comparison also proves that a new record
    // holds no progress.
    LearnerRecord expected;
    expected.Header = "Tessaline learner record";
    expected.StudentNumber = "B12";
    expected.Password = "SECRET";
    EXPECT_EQ(Load("b12"), expected);

    const ToolRun shown = Run({"show", "b12"});
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    // The tool may say that there is a password, through HasPassword, but must not print it.
    EXPECT_EQ(shown.Out.find("SECRET"), std::string::npos);
    for (const std::string member :
         {"\"Header\": \"Tessaline learner record\"", "\"FirstAccessDone\": 0",
          "\"StudentNumber\": \"B12\"", "\"LastAccessDate\": \"\"", "\"HasPassword\": true",
          "\"Extra8\": 0", "\"BookmarkUnit\": 0", "\"BookmarkScreen\": 0"}) {
        EXPECT_NE(shown.Out.find(member), std::string::npos) << member << "\n" << shown.Out;
    }
    // Builds the array as the indented output prints it, one mark to a line: the first adds a line
    // break, four spaces and -1, and later ones put a comma before the break. There must be
    // exactly kRecordUnits marks, since the closing bracket is part of the text searched for.
    std::string marks = "\"UnitMark\": [";
    for (int i = 0; i < kRecordUnits; ++i) {
        marks += std::string(i > 0 ? "," : "") + "\n    -1";
    }
    EXPECT_NE(shown.Out.find(marks + "\n  ]"), std::string::npos) << shown.Out;

    ASSERT_EQ(Run({"create", "C3"}).Status, 0);
    EXPECT_EQ(Load("C3").Password, "");
    EXPECT_NE(Run({"show", "C3"}).Out.find("\"HasPassword\": false"), std::string::npos);
}

TEST_F(LearnerToolTest, RefusesDuplicatesAndNumbersTheLogonCannotTake) {
    ASSERT_EQ(Run({"create", "B12", "--password", "one"}).Status, 0);
    // The bytes are kept because a list of file names would not show that a refused create had
    // rewritten the existing record.
    const std::string before = Contents(records_dir() / "B12.NAM");
    // The first two are the existing learner, since case makes no difference; the others are
    // refused for their form, such as the hyphen, the nine characters, the lone zero or the path.
    for (const std::string number : {"b12", "B12", "ab-1", "123456789", "0", "", "../x", "a b"}) {
        const ToolRun run = Run({"create", number, "--password", "two"});
        EXPECT_NE(run.Status, 0) << number;
        EXPECT_FALSE(run.Err.empty()) << number;
    }
    EXPECT_NE(Run({"create", "b12"}).Err.find("exists already"), std::string::npos);
    EXPECT_EQ(RecordFiles(), std::vector<std::string>{"B12.NAM"});
    EXPECT_EQ(Contents(records_dir() / "B12.NAM"), before);
    // A password of thirteen characters is refused before a record is written: the next check
    // finds no file for D4.
    EXPECT_NE(Run({"create", "D4", "--password", "1234567890123"}).Status, 0);
    EXPECT_EQ(RecordFiles(), std::vector<std::string>{"B12.NAM"});
}

TEST_F(LearnerToolTest, SetsPasswordsAndResetsProgress) {
    ASSERT_EQ(Run({"create", "B12", "--password", "one"}).Status, 0);
    {
        // Progress is written through the library, because the tool's commands used here only
        // create, reset and change passwords. The inner scope ends these objects before the tool
        // runs again.
        const CourseDirectory directory(records_dir(), dialogs);
        const LearnerRecords records(directory, kDefaultRecordKey);
        LearnerRecord record;
        ASSERT_TRUE(records.MarkFirstAccess("B12", record).Ok);
        ASSERT_TRUE(records.RecordAccessDate("B12", "03-07-2026", record).Ok);
        ASSERT_TRUE(records.MarkUnitComplete("B12", 2, record).Ok);
        ASSERT_TRUE(records.SaveBookmark("B12", 2, 1, 5, record).Ok);
        // Extra2 and UnitMark are set directly in the record and need the SaveLearner below to
        // reach the file. They test both sides of a reset: Extra2 must survive it, the mark of 70
        // must not.
        record.Extra2 = "kept";
        record.UnitMark[1] = 70;
        ASSERT_TRUE(records.SaveLearner("B12", record).Ok);
    }
    // Only the outer blanks go; the one between the words is part of the password.
    ASSERT_EQ(Run({"set-password", "b12", " two words "}).Status, 0);
    EXPECT_EQ(Load("B12").Password, "TWO WORDS");
    // A lone - makes the tool take the password from standard input, and the line break at its end
    // is not kept.
    ASSERT_EQ(Run({"set-password", "B12", "-"}, "from input\n").Status, 0);
    EXPECT_EQ(Load("B12").Password, "FROM INPUT");

    ASSERT_EQ(Run({"reset", "B12"}).Status, 0);
    // A reset keeps the learner's number, password and Extra2, while the access date, unit states,
    // bookmark and marks return to their defaults.
    LearnerRecord expected;
    expected.Header = "Tessaline learner record";
    expected.StudentNumber = "B12";
    expected.Password = "FROM INPUT";
    expected.Extra2 = "kept";
    EXPECT_EQ(Load("B12"), expected);

    // An empty password is refused, from the command line or from standard input: removing
    // a password is a command of its own.
    for (const auto& [password, input] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"  ", ""}, {"-", ""}, {"-", "   \n"}}) {
        const ToolRun refused = Run({"set-password", "B12", password}, input);
        EXPECT_EQ(refused.Status, 1) << "'" << password << "' '" << input << "'";
        EXPECT_NE(refused.Err.find("clear-password"), std::string::npos) << refused.Err;
        // The record is loaded again after each refusal, to show that the old password is still
        // stored and not only that an error was printed.
        EXPECT_EQ(Load("B12").Password, "FROM INPUT");
    }
    // Giving an empty password is an error, while leaving the option out creates a record without
    // one, as for C3 in the first test. The file list at the end shows that E5 was not created.
    EXPECT_NE(Run({"create", "E5", "--password", ""}).Status, 0);

    ASSERT_EQ(Run({"clear-password", "B12"}).Status, 0);
    EXPECT_EQ(Load("B12").Password, "");
    EXPECT_EQ(RecordFiles(), std::vector<std::string>{"B12.NAM"});
}

// Scores and progress as the player would have left them.
void Progress(const std::filesystem::path& records_dir, const std::string& number) {
    // The learner's record must exist before this is called. An ASSERT that fails here returns
    // from this function only, so the calling test still runs on.
    ScriptedDialogs dialogs;
    const CourseDirectory directory(records_dir, dialogs);
    const LearnerRecords records(directory, kDefaultRecordKey);
    LearnerRecord record;
    ASSERT_TRUE(records
                    .ChangeLearner(
                        number,
                        [](LearnerRecord& r) {
                            // The arrays count from 0 and the bookmark from 1: UnitStatus[0] is
                            // unit 1. In the report 2 reads as Complete, 1 as Started and an
                            // untouched 0 as Not accessed.
                            r.FirstAccessDone = 1;
                            r.LastAccessDate = "20261225";
                            r.UnitStatus[0] = 2;
                            r.UnitStatus[1] = 1;
                            r.BookmarkUnit = 2;
                            r.BookmarkTopic = 3;
                            r.BookmarkScreen = 7;
                        },
                        record)
                    .Ok);
    ASSERT_TRUE(records
                    .ChangeTestScores(
                        number,
                        [](TestScoreTable& scores) {
                            // scores[1] is left alone on purpose, so that a unit without a score
                            // can be told from one with a score of 0.
                            scores[0] = 78;
                            scores[2] = 0;
                        },
                        record.TestScore)
                    .Ok);
}

TEST_F(LearnerToolTest, ShowsAndResetsTheTestScores) {
    ASSERT_EQ(Run({"create", "B12"}).Status, 0);
    Progress(records_dir(), "B12");
    // parse throws when the output is not valid JSON, which fails the test, so nothing else may be
    // printed on standard output.
    const nlohmann::json shown = nlohmann::json::parse(Run({"show", "B12"}).Out);
    ASSERT_EQ(shown["TestScores"].size(), static_cast<std::size_t>(kRecordUnits));
    EXPECT_EQ(shown["TestScores"][0], 78);
    EXPECT_TRUE(shown["TestScores"][1].is_null());
    EXPECT_EQ(shown["TestScores"][2], 0);

    ASSERT_EQ(Run({"reset", "B12"}).Status, 0);
    const nlohmann::json reset = nlohmann::json::parse(Run({"show", "B12"}).Out);
    // A vector of null pointers converts to a JSON array of nulls, one for each of the
    // kRecordUnits units: the score of 0 must be gone as well as the 78.
    EXPECT_EQ(reset["TestScores"], nlohmann::json(std::vector<std::nullptr_t>(kRecordUnits)));
    EXPECT_EQ(reset["UnitStatus"][0], 0);
}

TEST_F(LearnerToolTest, ReportsEveryLearnerAsJsonLinesOrCsv) {
    // The course's unit list gives the report its units.
    dir.Write("course/XQNSETUP.INI", "[Miscellaneous ]\r\nFile Stub=zz\r\n");
    // The stub zz in the settings selects this file. Its three lines give the report three units,
    // where show prints kRecordUnits of them.
    dir.Write("course/zz_unit.txt", "\"One\"\r\n\"Two\"\r\n\"Three\"\r\n");
    // B12 is created before A7, so the expected order A7, B12, C3 cannot come from the order of
    // creation.
    ASSERT_EQ(Run({"create", "B12", "--password", "secret"}).Status, 0);
    ASSERT_EQ(Run({"create", "A7"}).Status, 0);
    Progress(records_dir(), "B12");
    // One unreadable record must not end the report: the others are still printed, C3 gets a line
    // with its error, and the status becomes 1.
    dir.Write("records/C3.nam", "\"not a record\"\r\n");

    const ToolRun json = Run({"report"});
    EXPECT_EQ(json.Status, 1) << "a record could not be read";
    EXPECT_EQ(json.Out.find("SECRET"), std::string::npos);
    const std::vector<std::string> lines = SplitLines(json.Out);
    ASSERT_GE(lines.size(), 3u) << json.Out;
    EXPECT_EQ(lines[0],
              "{\"Learner\":\"A7\",\"FirstAccessDone\":false,\"LastAccessDate\":\"\",\"Units\":"
              "[\"Not accessed\",\"Not accessed\",\"Not accessed\"],\"Bookmark\":[0,0,0],"
              "\"TestScores\":[null,null,null]}");
    EXPECT_EQ(lines[1],
              "{\"Learner\":\"B12\",\"FirstAccessDone\":true,\"LastAccessDate\":\"20261225\","
              "\"Units\":[\"Complete\",\"Started\",\"Not accessed\"],\"Bookmark\":[2,3,7],"
              "\"TestScores\":[78,null,0]}");
    const nlohmann::json broken = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(broken["Learner"], "C3");
    EXPECT_NE(broken["error"].get<std::string>().find("cannot be read"), std::string::npos);

    const ToolRun csv = Run({"report", "--csv"});
    EXPECT_EQ(csv.Status, 1);
    const std::vector<std::string> rows = SplitLines(csv.Out);
    ASSERT_GE(rows.size(), 4u) << csv.Out;
    // Thirteen columns mean twelve commas in a row. A7's row ends in four of them, for three
    // missing scores and an empty Error; B12's ends in 78,,0, because a missing score is empty and
    // a zero is written.
    EXPECT_EQ(rows[0],
              "Learner,FirstAccessDone,LastAccessDate,Unit1,Unit2,Unit3,BookmarkUnit,"
              "BookmarkTopic,BookmarkScreen,TestScore1,TestScore2,TestScore3,Error");
    EXPECT_EQ(rows[1], "A7,false,,Not accessed,Not accessed,Not accessed,0,0,0,,,,");
    EXPECT_EQ(rows[2], "B12,true,20261225,Complete,Started,Not accessed,2,3,7,78,,0,");
    // The fields between the number and the error stay empty, so the message stands in the Error
    // column.
    EXPECT_TRUE(rows[3].starts_with("C3,,,,,,,,,,,,")) << rows[3];
    EXPECT_NE(rows[3].find("cannot be read"), std::string::npos);
}

TEST_F(LearnerToolTest, DirectoriesThatCannotBeReadAreUsageProblems) {
    std::filesystem::remove_all(course());
    const ToolRun no_course = Run({"show", "B12"});
    EXPECT_EQ(no_course.Status, 2);
    // rfind with position 0 can only match at the start, so a result of 0 means that the message
    // begins with this text. The system's reason after the colon is left out of the comparison.
    EXPECT_EQ(no_course.Err.rfind("tessaline-learner: The course directory " + course().string() +
                                      " cannot be read: ",
                                  0),
              0u)
        << no_course.Err;
    // The course directory is put back first, so that the missing records directory is the only
    // fault in the second run.
    std::filesystem::create_directories(course());
    std::filesystem::remove_all(records_dir());
    const ToolRun no_records = Run({"create", "B12"});
    EXPECT_EQ(no_records.Status, 2);
    EXPECT_EQ(no_records.Err.rfind("tessaline-learner: The records directory " +
                                       records_dir().string() + " cannot be read: ",
                                   0),
              0u)
        << no_records.Err;
}

TEST_F(LearnerToolTest, UsesTheCoursesRecordKey) {
    dir.Write("course/xqnsetup.ini", "[Miscellaneous ]\r\nRecord Key=A key of our own\r\n");
    ASSERT_EQ(Run({"create", "K1", "--password", "pw"}).Status, 0);
    EXPECT_EQ(Load("K1", "A key of our own").Password, "PW");
    // Load expects success, so the failing read with the default key is made directly. Together
    // with the show below it proves that the tool took the key from the settings for writing and
    // for reading.
    const CourseDirectory directory(records_dir(), dialogs);
    LearnerRecord record;
    EXPECT_FALSE(LearnerRecords(directory, kDefaultRecordKey).LoadLearner("K1", record).Ok);
    EXPECT_EQ(Run({"show", "K1"}).Status, 0);
}

// Without the settings the records take the default key, and say so; settings that cannot be
// read write no record, since one with the default key in place of the course's own would be
// lost to the player.
TEST_F(LearnerToolTest, ReadsTheSettingsAsThePlayerDoes) {
    const ToolRun without = Run({"create", "K1"});
    ASSERT_EQ(without.Status, 0) << without.Err;
    EXPECT_NE(without.Err.find("The file " + course().string() + "/XQNSETUP.INI is missing."),
              std::string::npos)
        << without.Err;
    EXPECT_NE(without.Err.find("the records use the default record key"), std::string::npos)
        << without.Err;
    // Load uses the default key here, so its success confirms what the warning said.
    EXPECT_EQ(Load("K1").StudentNumber, "K1");

    const std::filesystem::path settings = course() / "XQNSETUP.INI";
    // A named pipe gives a settings file that exists but is not a regular file. Taking away read
    // permission would not do, since root could still read it.
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    const ToolRun unreadable = Run({"create", "K2"});
    EXPECT_EQ(unreadable.Status, 1);
    EXPECT_NE(unreadable.Err.find("Path/File access error: " + settings.string()),
              std::string::npos)
        << unreadable.Err;
    EXPECT_EQ(RecordFiles(), std::vector<std::string>{"K1.NAM"});
}

TEST_F(LearnerToolTest, ReportsMissingAndDamagedRecords) {
    const ToolRun missing = Run({"show", "Z9"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("Z9.NAM is missing."), std::string::npos) << missing.Err;
    EXPECT_TRUE(missing.Out.empty());

    // The text is kept to compare the bytes afterwards: neither reset nor set-password may write
    // over a record that it could not read.
    const std::string damaged = "\"only\"\r\n\"a header\"\r\n";
    dir.Write("records/Z9.nam", damaged);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"show", "Z9"}, {"reset", "Z9"}, {"set-password", "Z9", "x"}}) {
        const ToolRun run = Run(words);
        EXPECT_EQ(run.Status, 1) << words[0];
        // The message names the file as it is spelled on disk, Z9.nam, whereas the missing record
        // above was reported as Z9.NAM.
        EXPECT_NE(run.Err.find((records_dir() / "Z9.nam").string()), std::string::npos) << run.Err;
        EXPECT_EQ(Contents(records_dir() / "Z9.nam"), damaged);
    }
    // Wrong usage gives 2 even though Z9 is still damaged: an unknown command, an option that show
    // does not take, no learner number and an unknown option. A show that got as far as reading
    // the record would end with 1.
    EXPECT_EQ(Run({"frobnicate", "Z9"}).Status, 2);
    EXPECT_EQ(Run({"show", "Z9", "--password", "x"}).Status, 2);
    EXPECT_EQ(Run({"show"}).Status, 2);
    EXPECT_EQ(Run({"show", "Z9", "--colour"}).Status, 2);
}

}  // namespace
}  // namespace tessaline
