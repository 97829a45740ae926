// Course and record files that are not regular files, and files past the size limit.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "course_data/control_file.h"
#include "course_data/course_lists.h"
#include "course_data/glossary.h"
#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "course_data/lesson_texts.h"
#include "course_data/settings.h"
#include "course_data/text_blocks.h"
#include "course_data/unit_files.h"
#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "temp_dir.h"
#include "time_limit.h"

namespace tessaline {
namespace {

using testing::FinishesWithin;
using testing::ScriptedDialogs;
using testing::TempDir;

// A FIFO without a writer holds up a plain open for reading, and /dev/zero has no end, so a reader
// that took either for an ordinary file could not be done within these five seconds.
constexpr std::chrono::milliseconds kReadLimit{5000};

// What one reader said about the file: its error, or the messages it showed.
using ReadAndReport =
    std::function<std::vector<std::string>(CourseDirectory& course, ScriptedDialogs& dialogs)>;

// Brings a result's error into the same shape as the dialog texts: no error gives an empty list,
// an error gives a list of one, so one size check serves both ways of reporting.
std::vector<std::string> ErrorOf(const std::optional<LoadError>& error) {
    return error ? std::vector<std::string>{error->Message} : std::vector<std::string>{};
}

// One row of the table: the test puts the special file under `file`, and `read` must open that
// same name, or the row would test a file that is not there.
struct Reader {
    const char* file;
    ReadAndReport read;
};

// Built once, on the first call, and shared by reference. Readers that report for themselves
// return what the dialogs showed; the others show nothing here and return their result's error. A
// new reader needs a row of one of these two forms that yields exactly one message.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"menuname.txt",
         [](CourseDirectory& course, ScriptedDialogs& dialogs) {
             ReadMenuNames(course);
             return dialogs.Texts();
         }},
        {"XQNSETUP.INI",
         [](CourseDirectory& course, ScriptedDialogs& dialogs) {
             ReadSettings(course, TextStyle{});
             return dialogs.Texts();
         }},
        {"bc_unit.txt", [](CourseDirectory& course,
                           ScriptedDialogs&) { return ErrorOf(ReadUnitList(course, "bc").Error); }},
        {"bc_topic.txt",
         [](CourseDirectory& course, ScriptedDialogs&) {
             return ErrorOf(ReadTopicList(course, "bc").Error);
         }},
        {"bc01.ctl",
         [](CourseDirectory& course, ScriptedDialogs&) {
             // The model and palette only give the loader somewhere to put its result; the row
             // passes on the error alone.
             ScreenModel model;
             Palette palette;
             return ErrorOf(
                 LoadControlFile(course.FilePath("bc01.ctl"), 1, {}, model, palette).Error);
         }},
        {"bc01.txt",
         [](CourseDirectory& course, ScriptedDialogs&) {
             ScreenModel model;
             return ErrorOf(LoadTextFile(course.FilePath("bc01.txt"), 1, "bc01.ctl", model).Error);
         }},
        {"bc01ft.txt",
         [](CourseDirectory& course, ScriptedDialogs&) {
             return ErrorOf(
                 ReadFootnote(course.FilePath("bc01ft.txt"), 1, course.FileSizeLimit()).Error);
         }},
        {"bchelp.txt",
         [](CourseDirectory& course, ScriptedDialogs&) {
             return ErrorOf(ReadHelp(course.FilePath("bchelp.txt"), course.FileSizeLimit()).Error);
         }},
        {"bc01.REV",
         [](CourseDirectory& course, ScriptedDialogs&) {
             return ErrorOf(
                 ReadReview(course.FilePath("bc01.REV"), "some text", course.FileSizeLimit())
                     .Error);
         }},
        {"bc_aim.txt",
         [](CourseDirectory& course, ScriptedDialogs& dialogs) {
             ReadUnitNotes(course, "bc", NotesFile::Aims, 1);
             return dialogs.Texts();
         }},
        {"Glossary.txt", [](CourseDirectory& course,
                            ScriptedDialogs&) { return ErrorOf(FillGlossaryList(course).Error); }},
        {"A1.NAM",
         [](CourseDirectory& course, ScriptedDialogs&) {
             // The learner's name must stay A1, because the row's special file is put in the place
             // of A1.NAM.
             const LearnerRecords records(course, kDefaultRecordKey);
             LearnerRecord record;
             return ErrorOf(records.LoadLearner("A1", record).Error);
         }},
    };
    return readers;
}

// Each reader, with each kind of file that is not a regular one in its file's place, says
// the file cannot be read and names it, and none of them waits.
TEST(SpecialFiles, AreUnreadableAndNeverBlockAReader) {
    // Each maker creates its file at the path it is given. The FIFO is the case that waits on
    // opening, and the link is the case that opens at once but supplies bytes without end; a check
    // has to follow the link to see the device behind it.
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
        kinds = {
            {"FIFO",
             [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
            {"link to /dev/zero",
             [](const std::filesystem::path& p) {
                 std::filesystem::create_symlink("/dev/zero", p);
             }},
        };
    for (const auto& [kind, make] : kinds) {
        for (const Reader& reader : Readers()) {
            // A new directory and new dialogs for each pair keep one reader's messages out of the
            // next one's count, and leave the special file as the only entry.
            TempDir dir;
            ScriptedDialogs dialogs;
            CourseDirectory course(dir.Path(), dialogs);
            const std::filesystem::path path = dir.Path() / reader.file;
            make(path);
            std::vector<std::string> messages;
            FinishesWithin(
                kReadLimit, [&] { messages = reader.read(course, dialogs); },
                std::string(reader.file) + " as a " + kind);
            const std::string what = std::string(reader.file) + " as a " + kind;
            // The size is asserted first because the next line indexes the list. The message must
            // hold the full path, so a reader that reports only the bare file name fails.
            ASSERT_EQ(messages.size(), 1u) << what;
            EXPECT_EQ(messages[0], "Path/File access error: " + path.string()) << what;
        }
    }
}

// The number may have a blank before it and other text after it, so " 200 MB" gives 200 *
// kMegabyte. An empty value, zero, a negative number and a word all fall back to the default.
TEST(FileSizeLimit, IsASettingInMegabytes) {
    struct Case {
        const char* value;
        std::uint64_t limit;
    };
    const std::vector<Case> cases = {
        {"", kDefaultFileSizeLimit},   {"1", kMegabyte},
        {" 200 MB", 200 * kMegabyte},  {"0", kDefaultFileSizeLimit},
        {"-5", kDefaultFileSizeLimit}, {"many", kDefaultFileSizeLimit},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("[Miscellaneous ]\r\nMaximum File Size=") + c.value + "\r\n";
        EXPECT_EQ(ParseSettings(text, TextStyle{}).FileSizeLimit, c.limit) << c.value;
    }
    EXPECT_EQ(kDefaultFileSizeLimit, 64 * kMegabyte);
}

// The limit is inclusive: a file of exactly kMegabyte bytes is read, and one more byte is refused
// with no part of its text returned.
TEST(FileSizeLimit, RefusesLargerFilesWithTheLimitInTheMessage) {
    TempDir dir;
    const auto at_limit = dir.Write("at.txt", std::string(kMegabyte, 'a'));
    const auto past_limit = dir.Write("past.txt", std::string(kMegabyte + 1, 'a'));
    EXPECT_TRUE(ReadFileBytes(at_limit, kMegabyte).Ok);
    const FileText past = ReadCourseText(past_limit, kMegabyte);
    EXPECT_FALSE(past.Ok);
    EXPECT_TRUE(past.Text.empty());
    // The message ends in a colon and a blank, ready for the path that the last check of this test
    // appends.
    EXPECT_EQ(past.Error,
              "File larger than the 1 MB limit (\"Maximum File Size\" in XQNSETUP.INI): ");
    // The same file is read when no limit is passed, so the refusal above came from the argument.
    EXPECT_TRUE(ReadFileBytes(past_limit).Ok);

    // The course's setting becomes its directory's limit at start-up.
    dir.Write("XQNSETUP.INI", "[Miscellaneous ]\r\nMaximum File Size=1\r\n");
    // One byte past the limit again: kMegabyte line ends and an x. It can be refused only if the
    // setting is applied before the menu names are read, so this also fixes the order of start-up.
    dir.Write("menuname.txt", std::string(kMegabyte, '\n') + "x");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, 1 << 24);
    EXPECT_EQ(course.FileSizeLimit(), kMegabyte);
    EXPECT_TRUE(engine.MenuNames.empty());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, past.Error + (dir.Path() / "menuname.txt").string());
}

}  // namespace
}  // namespace tessaline
