/*
 * Checks how learner records and test scores are scrambled, parsed, written and updated on disk.
 * Some tests feed texts to Scramble, ParseRecordFile and RecordFileText and compare the results;
 * those on the LearnerRecordTest fixture run LearnerRecords on a temporary directory. An update
 * there takes the record's lock, reads the file, applies the change, writes a temporary file,
 * renames it over the old one and refills the caller's record. The writer classes step in at the
 * writing to cut it short or to watch it. After a reported failure the old file and the caller's
 * record must be as before.
 */
#include "course_data/learner_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "course_data/settings.h"
#include "scripted_dialogs.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

const std::filesystem::path kFixtures =
    std::filesystem::path(TESSALINE_TEST_DATA) / "learner_records";

// EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. After a
// failed read the test goes on with whatever text came back, so look at this failure before any
// later one.
std::string FileBytes(const std::filesystem::path& path) {
    const FileText file = ReadFileBytes(path);
    EXPECT_TRUE(file.Ok) << path;
    return file.Text;
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    // The order is by character code: B77.NAM comes before a1234.nam, and the expected lists below
    // rely on that.
    std::sort(names.begin(), names.end());
    return names;
}

// The record that tests/data/learner_records/a1234.nam holds.
LearnerRecord FixtureRecord() {
    LearnerRecord r;
    // The blanks at the end belong to the header and must survive loading, unlike those around a
    // password, which are trimmed when a record is written.
    r.Header = "Tessaline learner record, class \"B\"  ";
    r.FirstAccessDone = 1;
    r.Extra2 = "Room 4, desk 12";
    r.StudentNumber = "A1234";
    r.LastAccessDate = "20260307";
    r.Extra6 = "line one\r\nline two";
    r.Password = "SECRET";
    r.Extra8 = -7;
    r.UnitStatus[0] = 2;
    r.UnitStatus[1] = 2;
    r.UnitStatus[2] = 1;
    r.UnitStatus[39] = 1;
    r.UnitMark[0] = 85;
    r.UnitMark[1] = 0;
    // The marks -99 and 155 are the ends of what a file can hold, as a mark is stored as the
    // single character with code mark + 100, from 1 to 255. Units not set here keep the default
    // mark -1.
    r.UnitMark[2] = -99;
    r.UnitMark[39] = 155;
    r.BookmarkUnit = 3;
    r.BookmarkTopic = 2;
    r.BookmarkScreen = 14;
    return r;
}

// A record file whose line 2 holds the given field texts, scrambled with the default key.
std::string RecordFileOf(const std::vector<std::string>& fields) {
    std::string text = QuotedItem(Scramble("header", "", kDefaultRecordKey)) + "\r\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += (i > 0 ? "," : "") + QuotedItem(Scramble(fields[i], "", kDefaultRecordKey));
    }
    return text + "\r\n";
}

std::string EveryByte() {
    std::string bytes;
    for (int code = 0; code <= 255; ++code) {
        bytes += static_cast<char>(code);
    }
    return bytes;
}

// The thirteen fields in file order: first access, Extra2, student number, Extra4, last access
// date, Extra6, password, Extra8, the 40 unit statuses, the 40 marks, then bookmark unit, topic
// and screen. A mark of c has code 99 and so means 99 - 100 = -1. Tests change a field by its
// position, so the order matters.
std::vector<std::string> PlainFields() {
    return {"0", "",  "77", "", "", "", "", "0", std::string(40, '0'), std::string(40, 'c'),
            "0", "0", "0"};
}

// Fails after a number of bytes, as a full disk does; the partial file stays behind.
class FailingWriter : public RecordFileWriter {
  public:
    explicit FailingWriter(std::size_t limit) : limit_(limit) {}
    std::string WriteNewFile(const std::filesystem::path& path, std::string_view bytes) override {
        DiskFileWriter disk;
        // A limit as large as the text writes all of it and still reports a failure, so a save
        // must go by the returned message and not by what has reached the disk.
        disk.WriteNewFile(path, bytes.substr(0, std::min(limit_, bytes.size())));
        return "No space left on device";
    }

  private:
    std::size_t limit_;
};

// Stops the save half-way as a crash of the program would: nothing after the write runs.
struct Crash {};
class CrashingWriter : public RecordFileWriter {
  public:
    explicit CrashingWriter(std::size_t limit) : limit_(limit) {}
    std::string WriteNewFile(const std::filesystem::path& path, std::string_view bytes) override {
        DiskFileWriter disk;
        disk.WriteNewFile(path, bytes.substr(0, std::min(limit_, bytes.size())));
        // Crash has no base class, so a handler for std::exception does not stop it on its way to
        // EXPECT_THROW. The unwinding still runs destructors, which a real crash does not; the
        // test with two writers kills a process to cover that.
        throw Crash{};
    }

  private:
    std::size_t limit_;
};

class LearnerRecordTest : public ::testing::Test {
  protected:
    // Runs after the members below are built, so course and records are made before the fixture
    // files are copied in; they have to find files when asked, not when constructed.
    LearnerRecordTest() { dir.CopyFixture(kFixtures); }

    std::filesystem::path RecordPath() const { return dir.Path() / "a1234.nam"; }

    // The order of these members counts: course is built from dir and dialogs, and records from
    // course, and members are constructed in the order of their declaration.
    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory course{dir.Path(), dialogs};
    LearnerRecords records{course, kDefaultRecordKey};
};

TEST(Scramble, FollowsTheFixedSteps) {
    // Key "ABC": the combination starts at key position (length mod 3), or 1 when that is 0;
    // "a" (97) asks for 1 + 97 mod 5 = 3 regrouping passes: abcd, acbd, abcd, acbd.
    struct Case {
        std::string text;
        std::string scrambled;
    };
    // A marker and the character after it stand in separate literals, since a hex escape takes in
    // all hex digits that follow: written together, 1f and b would be read as one number. An
    // escaped code is stored as the marker and the code + 64, so 34 becomes the marker and 98, the
    // letter b.
    const std::vector<Case> cases = {
        {"", ""},
        {"1", "p"},        // 49 ^ 'A'
        {"12", "sq"},      // no pass moves anything; 49 ^ 'B', 50 ^ 'C'
        {"abcd", " !!%"},  // acbd ^ ABCA
        {"A",
         "\x1f"
         "@"},          // 65 ^ 65 = 0: escaped
        {"\xff", "A"},  // 255 counts as 0
        {"@",
         "\x1f"
         "A"},  // 64 ^ 65 = 1: escaped
        {"c",
         "\x1f"
         "b"},  // 99 ^ 65 = 34, the quote: escaped
        {"^",
         "\x1f"
         "_"},  // 94 ^ 65 = 31, the escape marker itself: escaped
    };
    for (const auto& c : cases) {
        // The third argument is the default key and must not matter while the second is not empty.
        EXPECT_EQ(Scramble(c.text, "ABC", "unused"), c.scrambled) << c.text;
        EXPECT_EQ(Unscramble(c.scrambled, "ABC", "unused"), c.text) << c.text;
    }
    // A length that is a multiple of the key's starts the key at its first character, worked
    // out by hand: "dog" (100 mod 5 = 0: one pass) regroups to "dgo", and d ^ A, g ^ B, o ^ C
    // are 0x25, 0x25, 0x2C. "xyzxyz" (one pass) regroups to "xzyyxz"; with A B C A B C that
    // gives 0x39, 0x38, 0x3A, 0x38, 0x3A, 0x39.
    EXPECT_EQ(Scramble("dog", "ABC", "unused"), "%%,");
    EXPECT_EQ(Unscramble("%%,", "ABC", "unused"), "dog");
    EXPECT_EQ(Scramble("xyzxyz", "ABC", "unused"), "98:8:9");
    EXPECT_EQ(Unscramble("98:8:9", "ABC", "unused"), "xyzxyz");
    // An empty key stands for the default key.
    EXPECT_EQ(Scramble("abcd", "", "ABC"), " !!%");
    EXPECT_EQ(Unscramble(" !!%", "", "ABC"), "abcd");
}

TEST(Scramble, RoundTripsEveryTextAndYieldsItemsTheListReaderKeeps) {
    // A fixed seed, so that a failing text comes up again on the next run.
    std::mt19937 random(20260307);
    std::vector<std::string> texts = {"\"quoted\"",
                                      "line\r\nbreak",
                                      "a, b, c",
                                      "  blanks around  ",
                                      "\t",
                                      "\x1a",
                                      std::string(1, '\x1f'),
                                      "\"",
                                      ",",
                                      std::string(300, 'x')};
    std::string every_code;
    // Starts at 1, because code 0 has no way back: 255 is scrambled as if it were 0, and
    // unscrambling turns that result into 255.
    for (int code = 1; code <= 255; ++code) {
        every_code += static_cast<char>(code);
    }
    texts.push_back(every_code);
    texts.emplace_back(every_code.rbegin(), every_code.rend());
    std::uniform_int_distribution<int> length(0, 90);
    std::uniform_int_distribution<int> code(1, 255);
    for (int i = 0; i < 400; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text) {
            c = static_cast<char>(code(random));
        }
        texts.push_back(text);
    }
    // The empty key falls back on the default. K has length 1, so the length of a text is always a
    // multiple of it, the case in which the key starts at its first character. The fourth key has
    // codes at both ends of the byte range, where signed characters could give another result.
    const std::vector<std::string> keys = {"", "K", "ABC", "\x01\xfe\xff key", kDefaultRecordKey};
    for (const auto& key : keys) {
        for (const auto& text : texts) {
            const std::string scrambled = Scramble(text, key, kDefaultRecordKey);
            // ASSERT ends the test at the first pair that fails; with 412 texts and 5 keys there
            // could otherwise be 2060 reports of one mistake.
            ASSERT_EQ(Unscramble(scrambled, key, kDefaultRecordKey), text);
            // Codes 0 to 31 and the quote are written as two characters, so none of these is left
            // to end an item or a line early. Commas and blanks may still appear, as the quotes
            // around the item protect them.
            ASSERT_EQ(scrambled.find_first_of("\"\r\n\t\x1a"), std::string::npos);
            // The item comes back whole from a list line, commas and blanks included.
            const std::string line = QuotedItem(scrambled) + "," + QuotedItem(scrambled) + "\r\n";
            ASSERT_EQ(ReadListItems(line), (std::vector<std::string>{scrambled, scrambled}));
        }
    }
}

TEST(Scramble, RefusesTextNoScramblingProduces) {
    // A marker may be followed by 64 to 95, for codes 0 to 31, or by 98, for the quote. The
    // question mark is 63, just below that range, and the exclamation mark and 0xFF are outside it
    // too; the second text ends on a marker with nothing behind it. The last three hold a raw
    // carriage return, quote or zero, which scrambling would have escaped.
    const std::vector<std::string> bad_texts = {
        "\x1f?", "ab\x1f", "\x1f!", "\x1f\xff", "a\rb", "x\"y", std::string("\0", 1)};
    for (const auto& bad : bad_texts) {
        EXPECT_FALSE(Unscramble(bad, "", kDefaultRecordKey).has_value()) << bad;
    }
}

TEST_F(LearnerRecordTest, ReadsAndRewritesTheFixtureByteForByte) {
    LearnerRecord record;
    record.TestScore[4] = 60;
    const RecordOutcome loaded = records.LoadLearner("A1234", record);
    ASSERT_TRUE(loaded.Ok);
    LearnerRecord expected = FixtureRecord();
    expected.TestScore[4] = 60;  // the file does not hold test scores; loading keeps them
    EXPECT_EQ(record, expected);

    const std::string before = FileBytes(RecordPath());
    // Loaded as A1234 and saved as a1234: the number finds the file in either case, and the file
    // keeps the name it has. The same bytes come back because scrambling has no random part and
    // the header line is written as it was read.
    ASSERT_TRUE(records.SaveLearner("a1234", record).Ok);
    EXPECT_EQ(FileBytes(RecordPath()), before);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});
    EXPECT_TRUE(dialogs.Messages.empty());
}

// A record file worked out by hand from the format, with the record key "ABC", so that the
// test pins the format rather than the scrambler that wrote it. Each item is the field's text
// regrouped 1 + (first code mod 5) times (odd positions, then even), XORed with the key from
// key position (length mod 3), or 1 when that is 0, and with codes 0 to 31 and the quote
// written as code 31 and the code + 64:
//   header "H1": regrouping two characters moves nothing; length 2 starts at B:
//     H ^ B = 0x0A (escaped: 31, 'J'), 1 ^ C = 'r'
//   "1": 1 ^ A = 'p'; "0": 0 ^ A = 'q'; "3": 'r'; "2": 's'
//   "Z9": Z ^ B = 0x18 (escaped: 31, 'X'), 9 ^ C = 'z'
//   "20260307": one pass gives "22000637"; length 8 starts at B: B C A B C A B C gives
//     "pqqrswqt"
//   "PW": P ^ B = 0x12 (31, 'R'), W ^ C = 0x14 (31, 'T')
//   statuses "2" and 39 "0": one pass moves nothing; length 40 starts at A: 2 ^ A = 's',
//     then 0 ^ B, C, A = "rsq" thirteen times
//   marks 85 + 100 = 0xB9, then 39 times -1 + 100 = 'c': 185 mod 5 = 0, one pass moves
//     nothing; 0xB9 ^ A = 0xF8, then c ^ B = '!', c ^ C = ' ', c ^ A = the quote (31, 'b')
//     thirteen times
//   "14": two characters; 1 ^ B = 's', 4 ^ C = 'w'
std::string HandMadeRecordFile() {
    std::string statuses = "s";
    std::string marks = "\xf8";
    // Thirteen turns of three make the 39 units after the first; the key has three characters, so
    // the pattern repeats with each turn.
    for (int i = 0; i < 13; ++i) {
        statuses += "rsq";
        marks +=
            "! \x1f"
            "b";
    }
    return "\"\x1fJr\"\r\n"
           "\"p\",\"\",\"\x1fXz\",\"\",\"pqqrswqt\",\"\",\"\x1fR\x1fT\",\"q\",\"" +
           statuses + "\",\"" + marks + "\",\"r\",\"s\",\"sw\"\r\n";
}

TEST(RecordFileFormat, ReadsAndWritesARecordWorkedOutByHand) {
    LearnerRecord expected;
    expected.Header = "H1";
    expected.FirstAccessDone = 1;
    expected.StudentNumber = "Z9";
    expected.LastAccessDate = "20260307";
    expected.Password = "PW";
    expected.UnitStatus[0] = 2;
    expected.UnitMark[0] = 85;
    expected.BookmarkUnit = 3;
    expected.BookmarkTopic = 2;
    expected.BookmarkScreen = 14;
    const std::string bytes = HandMadeRecordFile();
    const RecordFile file = ParseRecordFile(bytes, "ABC");
    ASSERT_TRUE(file.Ok) << file.Problem;
    EXPECT_EQ(file.Record, expected);
    EXPECT_EQ(file.ScrambledHeader, "\x1fJr");
    // The header goes in as the file had it, still scrambled, so the writer copies it and does not
    // scramble it a second time.
    EXPECT_EQ(RecordFileText(file.ScrambledHeader, expected, "ABC").Text, bytes);

    TempDir dir;
    // The name is in capitals here and in small letters in the fixture, so both spellings are read
    // and saved in place.
    dir.Write("Z9.NAM", bytes);
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    const LearnerRecords records(course, "ABC");
    LearnerRecord loaded;
    ASSERT_TRUE(records.LoadLearner("Z9", loaded).Ok);
    EXPECT_EQ(loaded, expected);
    ASSERT_TRUE(records.SaveLearner("Z9", loaded).Ok);
    EXPECT_EQ(FileBytes(dir.Path() / "Z9.NAM"), bytes);
}

TEST_F(LearnerRecordTest, WritesTwoQuotedLinesWithThirteenFields) {
    // HEAD is written as given, quoted but not scrambled, and the Header of the record is not
    // used; a caller of RecordFileText has to pass the scrambled form.
    const RecordText text = RecordFileText("HEAD", FixtureRecord(), kDefaultRecordKey);
    ASSERT_TRUE(text.Ok);
    const std::vector<std::string> lines = SplitLines(text.Text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\"HEAD\"");
    EXPECT_TRUE(text.Text.starts_with("\"HEAD\"\r\n\""));
    EXPECT_TRUE(text.Text.ends_with("\"\r\n"));
    // Extra6 holds a line break of its own, yet the file has two line feeds in all: the break is
    // escaped inside its item. Quotes inside a text are escaped as well, so 13 items give 26
    // quotes.
    EXPECT_EQ(std::count(text.Text.begin(), text.Text.end(), '\n'), 2);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '"'), 26);
    const std::vector<std::string> items = ReadListItems(lines[1]);
    // A mark is stored as the character with code mark + 100: 85 gives 185 or 0xB9, 0 gives d, -99
    // gives 1, the default -1 gives c and 155 gives 255. The statuses take one digit each: 2, 2,
    // 1, then 36 zeros and a 1 make 40.
    ASSERT_EQ(items.size(), 13u);
    // Numbers and texts as they stand, blanks trimmed; statuses and marks one text each.
    const std::vector<std::string> expected = {"1",
                                               "Room 4, desk 12",
                                               "A1234",
                                               "",
                                               "20260307",
                                               "line one\r\nline two",
                                               "SECRET",
                                               "-7",
                                               "221" + std::string(36, '0') + "1",
                                               "\xb9"
                                               "d\x01" +
                                                   std::string(36, 'c') + "\xff",
                                               "3",
                                               "2",
                                               "14"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(Unscramble(items[i], "", kDefaultRecordKey), expected[i]) << i;
    }
    LearnerRecord padded = FixtureRecord();
    padded.Password = "  SECRET ";
    EXPECT_EQ(RecordFileText("HEAD", padded, kDefaultRecordKey).Text, text.Text);
}

TEST(ParseRecordFile, ShortStatusAndMarkTextsFillWithDefaults) {
    std::vector<std::string> fields = PlainFields();
    // Two digits fill units 1 and 2, and the other 38 statuses become 0; the one mark goes to unit
    // 1 and the others get what NoMarks gives. A short text is accepted, while a character that is
    // no digit is refused, as the test of unreadable records shows.
    fields[8] = "12";
    fields[9] = "e";  // 101: mark 1
    const RecordFile file = ParseRecordFile(RecordFileOf(fields), kDefaultRecordKey);
    ASSERT_TRUE(file.Ok) << file.Problem;
    UnitTable statuses{};
    statuses[0] = 1;
    statuses[1] = 2;
    UnitTable marks = NoMarks();
    marks[0] = 1;
    EXPECT_EQ(file.Record.UnitStatus, statuses);
    EXPECT_EQ(file.Record.UnitMark, marks);
    EXPECT_EQ(file.Record.StudentNumber, "77");
    EXPECT_EQ(file.Record.Header, "header");
}

TEST(ParseRecordFile, NumbersTakeTheirLeadingNumberAndMustFit16Bits) {
    struct Case {
        std::string text;
        bool ok;
        std::int16_t value;
    };
    // A number is read up to the first character that cannot belong to it, so 12abc gives 12, and
    // an empty text gives 0. Outside -32768 to 32767 the file is refused, not cut down to 16 bits;
    // the last text would not fit in 64 bits either.
    const std::vector<Case> cases = {
        {"", true, 0},
        {"12abc", true, 12},
        {" -32768", true, -32768},
        {"32767", true, 32767},
        {"32768", false, 0},
        {"-40000", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (std::size_t field : {0u, 7u, 10u, 11u, 12u}) {
        for (const auto& c : cases) {
            std::vector<std::string> fields = PlainFields();
            fields[field] = c.text;
            const RecordFile file = ParseRecordFile(RecordFileOf(fields), kDefaultRecordKey);
            ASSERT_EQ(file.Ok, c.ok) << field << " " << c.text;
            if (!c.ok) {
                EXPECT_NE(file.Problem.find("Overflow"), std::string::npos);
                continue;
            }
            const LearnerRecord& r = file.Record;
            const std::vector<std::int16_t> numbers = {r.FirstAccessDone, r.Extra8, r.BookmarkUnit,
                                                       r.BookmarkTopic, r.BookmarkScreen};
            // Positions 0, 7, 10, 11 and 12 become 0 to 4 in the list above: 10 - 8 = 2 is the
            // bookmark unit, 12 - 8 = 4 the bookmark screen.
            const std::size_t index = field == 0 ? 0 : field == 7 ? 1 : field - 8;
            EXPECT_EQ(numbers[index], c.value) << field << " " << c.text;
        }
    }
}

TEST_F(LearnerRecordTest, UnreadableRecordsAreReportedAndLeftUntouched) {
    const std::string good = FileBytes(RecordPath());
    std::vector<std::string> non_digit = PlainFields();
    non_digit[8] = "01x";
    std::vector<std::string> overflow = PlainFields();
    overflow[12] = "70000";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"header only", good.substr(0, good.find('\n') + 1)},
        {"cut inside an item", good.substr(0, good.size() / 2)},
        {"cut after an item", good.substr(0, good.rfind(',') - 1) + "\"\r\n"},
        {"twelve fields", RecordFileOf(std::vector<std::string>(12, "0"))},
        {"binary junk", std::string("\x00\x01\x02\xff\xfe,,\x80\x1f\"\x07junk", 15)},
        {"every byte twice", EveryByte() + EveryByte()},
        {"status text of non-digits", RecordFileOf(non_digit)},
        {"bookmark beyond 16 bits", RecordFileOf(overflow)},
        {"bad escape", "\"\x1f!\"\r\n" + good.substr(good.find('\n') + 1)},
    };
    for (const auto& [name, bytes] : cases) {
        dir.Write("a1234.nam", bytes);
        dialogs.Messages.clear();
        LearnerRecord record = FixtureRecord();
        // 99 differs from the 14 in the good file, so a load that filled in this field before it
        // failed would show in the comparison below.
        record.BookmarkScreen = 99;
        const LearnerRecord before = record;
        const RecordOutcome load = records.LoadLearner("A1234", record);
        ASSERT_FALSE(load.Ok) << name;
        // An unreadable file comes back as an Error and shows no dialog; the absent file of the
        // next test does the reverse.
        ASSERT_TRUE(load.Error.has_value()) << name;
        EXPECT_NE(load.Error->Message.find(PathText(RecordPath())), std::string::npos) << name;
        EXPECT_EQ(load.Error->File, PathText(RecordPath())) << name;
        EXPECT_EQ(record, before) << name;

        // A failed load writes nothing, whatever the update.
        EXPECT_FALSE(records.MarkFirstAccess("A1234", record).Ok) << name;
        EXPECT_FALSE(records.RecordAccessDate("A1234", "01-02-2027", record).Ok) << name;
        EXPECT_FALSE(records.MarkUnitAccessed("A1234", 5, record).Ok) << name;
        EXPECT_FALSE(records.MarkUnitComplete("A1234", 5, record).Ok) << name;
        EXPECT_FALSE(records.SaveBookmark("A1234", 1, 1, 1, record).Ok) << name;
        // Even a save that brings a whole record is refused here, as it would replace a file from
        // which something might still be recovered.
        EXPECT_FALSE(records.SaveLearner("A1234", FixtureRecord()).Ok) << name;
        EXPECT_EQ(record, before) << name;
        EXPECT_EQ(FileBytes(RecordPath()), bytes) << name;
        EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"}) << name;
        EXPECT_TRUE(dialogs.Messages.empty()) << name;
    }
}

TEST_F(LearnerRecordTest, MissingRecordIsReportedOnceAndNothingIsWritten) {
    LearnerRecord record;
    // The dialog has already told of the absent file, so Error stays empty while Ok is false. Code
    // that handles a failed outcome must not count on Error being set.
    const RecordOutcome outcome = records.MarkUnitAccessed("B77", 2, record);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_FALSE(outcome.Error.has_value());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + PathText(dir.Path()) + "/B77.NAM is missing.");
    EXPECT_EQ(dialogs.Messages[0].Caption, "Missing File");
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});
    EXPECT_EQ(record, LearnerRecord{});
}

TEST_F(LearnerRecordTest, GuestsTouchNoFile) {
    // A record for the number 0 does exist here, so an update that looked up the guest's number
    // instead of stopping first would change this file and be seen.
    const std::string zero = RecordFileOf(PlainFields());
    dir.Write("0.NAM", zero);
    for (const std::string number : {"", "0", "  0 ", "   "}) {
        LearnerRecord record;
        // MarkUnitComplete for unit 1 would turn this 1 into 2; for a guest even the record in
        // memory has to stay as it is.
        record.UnitStatus[0] = 1;
        const LearnerRecord before = record;
        EXPECT_TRUE(records.MarkFirstAccess(number, record).Ok);
        EXPECT_TRUE(records.RecordAccessDate(number, "01-02-2027", record).Ok);
        EXPECT_TRUE(records.MarkUnitAccessed(number, 2, record).Ok);
        EXPECT_TRUE(records.MarkUnitComplete(number, 1, record).Ok);
        EXPECT_TRUE(records.SaveBookmark(number, 2, 1, 3, record).Ok);
        EXPECT_EQ(record, before) << '"' << number << '"';
    }
    EXPECT_EQ(FileBytes(dir.Path() / "0.NAM"), zero);
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"0.NAM", "a1234.nam"}));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(LearnerRecordTest, UpdatesChangeTheFileAndRefillTheRecord) {
    std::vector<std::string> fresh_fields = PlainFields();
    fresh_fields[2] = "A1234";
    fresh_fields[9] = "";
    const std::string fresh = RecordFileOf(fresh_fields);
    const std::string header_line = fresh.substr(0, fresh.find('\n') + 1);
    dir.Write("a1234.nam", fresh);

    LearnerRecord record;
    record.TestScore[2] = 75;
    // The record starts empty and the first update fills it from the file, which is where Header
    // and StudentNumber in expected come from. TestScore is not in the file and keeps the 75 set
    // above.
    ASSERT_TRUE(records.MarkFirstAccess("A1234", record).Ok);
    ASSERT_TRUE(records.RecordAccessDate("A1234", "03-07-2026", record).Ok);
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 3, record).Ok);
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 3, record).Ok);
    ASSERT_TRUE(records.MarkUnitComplete("A1234", 1, record).Ok);
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 1, record).Ok);  // complete stays complete
    // Unit 40 is the last of the table, at index 39; 41 has no entry, and marking it succeeds
    // without a change instead of failing.
    ASSERT_TRUE(records.MarkUnitComplete("A1234", 40, record).Ok);
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 41, record).Ok);  // no place for it
    ASSERT_TRUE(records.SaveBookmark("A1234", 3, 2, 7, record).Ok);

    LearnerRecord expected;
    expected.Header = "header";
    expected.FirstAccessDone = 1;
    expected.StudentNumber = "A1234";
    expected.LastAccessDate = "20260307";
    expected.UnitStatus[0] = 2;
    expected.UnitStatus[2] = 1;
    expected.UnitStatus[39] = 2;
    expected.BookmarkUnit = 3;
    expected.BookmarkTopic = 2;
    expected.BookmarkScreen = 7;
    expected.TestScore[2] = 75;
    EXPECT_EQ(record, expected);

    LearnerRecord reloaded;
    reloaded.TestScore[2] = 75;
    ASSERT_TRUE(records.LoadLearner("A1234", reloaded).Ok);
    EXPECT_EQ(reloaded, expected);
    // Line 1 stays as the file had it; no temporary file is left.
    EXPECT_TRUE(FileBytes(RecordPath()).starts_with(header_line));
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});

    // A changed file is read afresh by the next update.
    LearnerRecord elsewhere;
    ASSERT_TRUE(records.LoadLearner("A1234", elsewhere).Ok);
    elsewhere.Extra4 = "changed elsewhere";
    ASSERT_TRUE(records.SaveLearner("A1234", elsewhere).Ok);
    // record still has the old, empty Extra4. The update applies its change to what the file holds
    // now and then refills record; written from record itself, it would wipe out the other change.
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 5, record).Ok);
    EXPECT_EQ(record.Extra4, "changed elsewhere");
    EXPECT_EQ(record.UnitStatus[4], 1);
}

TEST_F(LearnerRecordTest, RecordAccessDateReordersTheDate) {
    // The date is cut by position, not parsed: the last four characters, then the first two, then
    // the fourth and fifth. 03-07-2026 gives 2026, 03 and 07. The short 1-2 gives itself whole for
    // the year, then 1- and nothing more, which makes 1-21-.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"03-07-2026", "20260307"}, {"12-31-1999", "19991231"}, {"1-2", "1-21-"}, {"", ""}};
    for (const auto& [date, stored] : cases) {
        LearnerRecord record;
        ASSERT_TRUE(records.RecordAccessDate("A1234", date, record).Ok);
        EXPECT_EQ(record.LastAccessDate, stored) << date;
    }
}

TEST_F(LearnerRecordTest, MarksRoundTripAndUnwritableValuesAreRefused) {
    LearnerRecord record;
    ASSERT_TRUE(records.LoadLearner("A1234", record).Ok);
    record.UnitMark[5] = -1;
    record.UnitMark[6] = -99;
    record.UnitMark[7] = 155;
    ASSERT_TRUE(records.SaveLearner("A1234", record).Ok);
    LearnerRecord reloaded;
    ASSERT_TRUE(records.LoadLearner("A1234", reloaded).Ok);
    EXPECT_EQ(reloaded, record);

    const std::string saved = FileBytes(RecordPath());
    // The plus sign turns each lambda into a plain function pointer, so that the list has one
    // element type. A mark of -100 would be stored as code 0 and 156 as 256, both outside 1 to
    // 255; a status has room for one digit, so 10 and -1 do not fit.
    for (auto change : {+[](LearnerRecord& r) { r.UnitMark[0] = -100; },
                        +[](LearnerRecord& r) { r.UnitMark[0] = 156; },
                        +[](LearnerRecord& r) { r.UnitStatus[0] = 10; },
                        +[](LearnerRecord& r) { r.UnitStatus[0] = -1; }}) {
        LearnerRecord bad = record;
        change(bad);
        const RecordOutcome outcome = records.SaveLearner("A1234", bad);
        EXPECT_FALSE(outcome.Ok);
        ASSERT_TRUE(outcome.Error.has_value());
        EXPECT_NE(outcome.Error->Message.find("unit 1"), std::string::npos);
        EXPECT_EQ(FileBytes(RecordPath()), saved);
    }
}

TEST_F(LearnerRecordTest, SaveInterruptedAtAnyByteLeavesTheOldRecord) {
    const std::string before = FileBytes(RecordPath());
    LearnerRecord loaded;
    ASSERT_TRUE(records.LoadLearner("A1234", loaded).Ok);
    // Every byte position of the text the save would write, and its very end.
    const RecordFile file = ParseRecordFile(before, kDefaultRecordKey);
    // The change that MarkUnitAccessed makes for unit 9 in the loop, worked out here to learn how
    // long the text of that save is.
    LearnerRecord changed = file.Record;
    changed.UnitStatus[8] = 1;
    const std::size_t size =
        RecordFileText(file.ScrambledHeader, changed, kDefaultRecordKey).Text.size();
    ASSERT_GT(size, 200u);
    // The last turn writes the whole text and fails after it, so even a complete temporary file
    // must not take the record's place unless the writer reports success.
    for (std::size_t limit = 0; limit <= size; ++limit) {
        FailingWriter failing(limit);
        LearnerRecords full_disk(course, kDefaultRecordKey, failing);
        LearnerRecord record = loaded;
        const RecordOutcome outcome = full_disk.MarkUnitAccessed("A1234", 9, record);
        ASSERT_FALSE(outcome.Ok) << limit;
        ASSERT_TRUE(outcome.Error.has_value());
        EXPECT_NE(outcome.Error->Message.find(PathText(RecordPath())), std::string::npos);
        EXPECT_NE(outcome.Error->Message.find("No space left on device"), std::string::npos);
        EXPECT_EQ(record, loaded) << limit;
        ASSERT_EQ(FileBytes(RecordPath()), before) << limit;
        // From the second turn on, the crash of the turn before has left a temporary file, so this
        // also shows that a failing save clears such leftovers away.
        ASSERT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"}) << limit;

        CrashingWriter crashing(limit);
        LearnerRecords crash(course, kDefaultRecordKey, crashing);
        // The exception passes through the save while it holds the lock. The next turn gets as far
        // as the writer only because the unwinding lets that lock go.
        EXPECT_THROW(crash.SaveBookmark("A1234", 9, 9, 9, record), Crash);
        ASSERT_EQ(FileBytes(RecordPath()), before) << limit;
        LearnerRecord after_crash;
        ASSERT_TRUE(records.LoadLearner("A1234", after_crash).Ok) << limit;
        EXPECT_EQ(after_crash, loaded);
    }
    // The next save after a crash replaces the leftover temporary file and succeeds.
    LearnerRecord record;
    ASSERT_TRUE(records.MarkUnitAccessed("A1234", 9, record).Ok);
    EXPECT_EQ(record.UnitStatus[8], 1);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(LearnerRecordTest, SaveKeepsTheRecordFilesPermissions) {
    namespace fs = std::filesystem;
    // A save puts a new file in the old one's place, and a new record is open to its group as
    // well, so the old mode has to be carried over. Rights for the owner alone make the difference
    // visible.
    fs::permissions(RecordPath(), fs::perms::owner_read | fs::perms::owner_write);
    LearnerRecord record;
    ASSERT_TRUE(records.SaveBookmark("A1234", 1, 1, 2, record).Ok);
    EXPECT_EQ(fs::status(RecordPath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LearnerRecordTest, CreateRefusesExistingRecordsAndBadNumbers) {
    LearnerRecord fresh;
    fresh.Header = "Tessaline learner record";
    fresh.StudentNumber = "B77";
    fresh.Password = "PW";
    ASSERT_TRUE(records.CreateLearner("B77", fresh).Ok);
    EXPECT_TRUE(records.RecordExists("b77"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "B77.NAM"));
    LearnerRecord loaded;
    ASSERT_TRUE(records.LoadLearner("B77", loaded).Ok);
    EXPECT_EQ(loaded, fresh);

    // b77 and A1234 exist already, the first in another case. The others are not valid numbers:
    // empty, nine characters where eight are allowed, or holding something other than letters and
    // digits. The number becomes part of the file name, so ../x would otherwise lead out of the
    // records directory.
    for (const std::string number : {"b77", "A1234", "", "123456789", "ab-1", "../x", "a b"}) {
        const std::string before = FileBytes(RecordPath());
        const RecordOutcome outcome = records.CreateLearner(number, fresh);
        EXPECT_FALSE(outcome.Ok) << number;
        ASSERT_TRUE(outcome.Error.has_value()) << number;
        EXPECT_EQ(FileBytes(RecordPath()), before);
    }
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"B77.NAM", "a1234.nam"}));
}

TEST_F(LearnerRecordTest, ASecondWriterWaitsThenFindsTheRecordInUse) {
    const std::string before = FileBytes(RecordPath());
    // Another program holds the lock of A1234 (whatever case the record's name has).
    const int other = ::open((dir.Path() / "A1234.NAM.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // Short, to keep the test quick: the seven changes below wait the full time one after another,
    // about a second in all.
    records.SetLockWait(std::chrono::milliseconds(150));
    using Change = RecordOutcome (*)(const LearnerRecords&, LearnerRecord&);
    const std::vector<Change> changes = {
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.MarkFirstAccess("a1234", record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.RecordAccessDate("A1234", "01-02-2027", record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.MarkUnitAccessed("A1234", 9, record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.MarkUnitComplete("A1234", 9, record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.SaveBookmark("A1234", 1, 1, 1, record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.ChangeLearner(
                "A1234", [](LearnerRecord& c) { c.Password = "NEW"; }, record);
        },
        [](const LearnerRecords& r, LearnerRecord& record) {
            return r.SaveLearner("A1234", record);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        LearnerRecord record = FixtureRecord();
        record.FirstAccessDone = 0;
        const auto start = std::chrono::steady_clock::now();
        const RecordOutcome outcome = changes[i](records, record);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150)) << i;
        EXPECT_FALSE(outcome.Ok) << i;
        ASSERT_TRUE(outcome.Error.has_value()) << i;
        EXPECT_EQ(outcome.Error->Message,
                  "The learner record " + RecordPath().string() +
                      " is in use by another program. Nothing has been changed; try again in a "
                      "moment.");
        EXPECT_EQ(FileBytes(RecordPath()), before) << i;
    }
    ::close(other);
    // Closing the descriptor gave up the lock, so the same object can save again. It also takes
    // the lock file away, although it did not create that file.
    LearnerRecord record;
    EXPECT_TRUE(records.MarkUnitAccessed("A1234", 9, record).Ok);
    // The lock file goes with the lock.
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});
}

// Sees the lock file's mode while the save holds it.
class LockWatchingWriter : public RecordFileWriter {
  public:
    explicit LockWatchingWriter(std::filesystem::path lock) : lock_(std::move(lock)) {}
    std::string WriteNewFile(const std::filesystem::path& path, std::string_view bytes) override {
        struct stat held {};
        // The save calls the writer while it holds the lock, and the lock file is gone once the
        // save ends, so this is the moment to look at it. lstat shows the name itself and follows
        // no link; 0 means that nothing was there.
        lock_mode = ::lstat(lock_.c_str(), &held) == 0 ? held.st_mode : 0;
        return DiskFileWriter().WriteNewFile(path, bytes);
    }
    mode_t lock_mode = 0;

  private:
    std::filesystem::path lock_;
};

TEST_F(LearnerRecordTest, NewRecordsAndLocksAreForTheirOwnerAndGroupOnly) {
    // With the umask at 0 the modes found are those the code asks for; a usual umask could take
    // the group's right to write away. It is put back before the first ASSERT, which might
    // otherwise leave the test with the process still changed.
    const mode_t before = ::umask(0);
    LockWatchingWriter writer(dir.Path() / "B77.NAM.lock");
    // The writer is taken by reference, so lock_mode can be read from it after the save.
    const LearnerRecords watched(course, kDefaultRecordKey, writer);
    LearnerRecord fresh;
    fresh.StudentNumber = "B77";
    const RecordOutcome created = watched.CreateLearner("B77", fresh);
    ::umask(before);
    ASSERT_TRUE(created.Ok);
    struct stat record {};
    ASSERT_EQ(::stat((dir.Path() / "B77.NAM").c_str(), &record), 0);
    // 07777 cuts off the file type and leaves the permission bits, so a set-id or sticky bit would
    // show as well.
    EXPECT_EQ(record.st_mode & 07777, 0660u);
    EXPECT_TRUE(S_ISREG(writer.lock_mode));
    EXPECT_EQ(writer.lock_mode & 07777, 0660u);
}

// Anything but a plain file at the lock's name may be another user's trap in a shared records
// folder: the save follows no link, creates nothing through one and says the record is in use.
TEST_F(LearnerRecordTest, ALockThatIsNotAPlainFileLeavesTheRecordInUse) {
    const std::string before = FileBytes(RecordPath());
    const std::filesystem::path lock = dir.Path() / "A1234.NAM.lock";
    const std::filesystem::path target = dir.Path() / "elsewhere";
    // The plants take turns at the same name and are removed again after their turn. With a FIFO,
    // a plain open can block until another process opens the other end, so the save must not wait
    // there without limit.
    const std::vector<std::pair<const char*, std::function<void()>>> plants = {
        {"a link to a file that does not exist",
         [&] { std::filesystem::create_symlink(target / "planted", lock); }},
        {"a link to a file that exists",
         [&] {
             dir.Write("elsewhere/kept", "kept");
             std::filesystem::create_symlink(target / "kept", lock);
         }},
        {"a link to a folder", [&] { std::filesystem::create_directory_symlink(target, lock); }},
        {"a folder", [&] { std::filesystem::create_directory(lock); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0660), 0); }},
    };
    std::filesystem::create_directory(target);
    for (const auto& [what, plant] : plants) {
        plant();
        LearnerRecord record;
        const RecordOutcome outcome = records.SaveBookmark("A1234", 1, 1, 1, record);
        EXPECT_FALSE(outcome.Ok) << what;
        ASSERT_TRUE(outcome.Error.has_value()) << what;
        EXPECT_EQ(outcome.Error->Message,
                  "The learner record " + RecordPath().string() +
                      " is in use by another program. Nothing has been changed; try again in a "
                      "moment.")
            << what;
        EXPECT_EQ(FileBytes(RecordPath()), before) << what;
        EXPECT_FALSE(std::filesystem::exists(target / "planted")) << what;
        std::error_code ec;
        // symlink_status looks at the link itself; exists on the plain path would follow it and
        // report the dangling link as absent. What was planted must still be there, since a save
        // may clear away a lock file that it holds, but nothing else under that name.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock, ec))) << what;
        // Removes the link and not what it points to, so elsewhere/kept stays from the second turn
        // on and is checked in the later ones too.
        std::filesystem::remove(lock);
        if (std::filesystem::exists(target / "kept")) {
            EXPECT_EQ(FileBytes(target / "kept"), "kept") << what;
        }
    }
    LearnerRecord record;
    EXPECT_TRUE(records.SaveBookmark("A1234", 1, 1, 1, record).Ok);
}

TEST_F(LearnerRecordTest, StaleTemporaryFilesAreRemovedAndNeverCountAsRecords) {
    dir.Write("a1234.nam.tmp", "");
    // A save clears away both forms of leftover name for its own record, the plain .tmp and the
    // one with a suffix. The temporary file of another record has to stay, since that save may
    // still be under way.
    dir.Write("a1234.nam.tmp.4242-0badcafe", "\"half a rec");
    dir.Write("b1.nam.tmp.4242-0badcafe", "another record's save");
    // A lookup that took the part before the last dot as the number and ignored the ending would
    // find a1234.nam in a1234.nam.tmp.
    EXPECT_FALSE(records.RecordExists("a1234.nam"));
    LearnerRecord record;
    ASSERT_TRUE(records.SaveBookmark("A1234", 4, 5, 6, record).Ok);
    EXPECT_EQ(DirectoryEntries(dir.Path()),
              (std::vector<std::string>{"a1234.nam", "b1.nam.tmp.4242-0badcafe"}));
    EXPECT_FALSE(records.RecordExists("b1"));
}

TEST_F(LearnerRecordTest, AFailedRenameNamesItsCause) {
    // A directory in the record's place (which no lookup takes for a record) refuses the
    // rename; the message must say so rather than what the cleanup after it said.
    std::filesystem::create_directory(dir.Path() / "X1.NAM");
    dir.Write("X1.NAM/keep", "");
    LearnerRecord fresh;
    fresh.StudentNumber = "X1";
    const RecordOutcome outcome = records.CreateLearner("X1", fresh);
    ASSERT_FALSE(outcome.Ok);
    ASSERT_TRUE(outcome.Error.has_value());
    EXPECT_NE(outcome.Error->Message.find(std::strerror(EISDIR)), std::string::npos)
        << outcome.Error->Message;
    // The temporary file and the lock are gone although the save failed at its last step.
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"X1.NAM", "a1234.nam"}));
}

// Two programs change one record at once, again and again, and one of them is killed at a
// random moment. Each reports every unit it marked complete once the save said so; the record
// must stay readable and hold every reported change.
TEST_F(LearnerRecordTest, TwoWritersAtOnceLoseNoReportedChange) {
    constexpr int kUnitsEach = 12;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay_us(0, 12000);
    for (int round = 0; round < 25; ++round) {
        LearnerRecord record;
        // Clears the statuses of the round before, so that a 2 found at the end was written in
        // this round.
        ASSERT_TRUE(records
                        .ChangeLearner(
                            "A1234", [](LearnerRecord& r) { r.UnitStatus.fill(0); }, record)
                        .Ok);
        std::array<pid_t, 2> writers{};
        std::array<int, 2> reports{};
        // Writer 0 marks units 1 to 12 and writer 1 units 13 to 24, so a lost mark cannot be
        // covered up by the other writer.
        for (int w = 0; w < 2; ++w) {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            // The child builds its own LearnerRecords and leaves by _exit. Returning would run the
            // rest of the test program a second time, and exit would flush output buffers copied
            // from the parent.
            if (writers[w] == 0) {
                ::close(ends[0]);
                LearnerRecords mine(course, kDefaultRecordKey);
                for (int unit = w * kUnitsEach + 1; unit <= (w + 1) * kUnitsEach; ++unit) {
                    LearnerRecord own;
                    // A unit is reported after its save has said Ok, never before. A kill between
                    // the two leaves a saved unit unreported, which the checks allow; a reported
                    // unit that is not in the file would be a real loss.
                    if (mine.MarkUnitComplete("A1234", unit, own).Ok) {
                        const char reported = static_cast<char>(unit);
                        if (::write(ends[1], &reported, 1) != 1) {
                            ::_exit(2);
                        }
                    }
                }
                ::_exit(0);
            }
            ::close(ends[1]);
            // The parent has closed its own write end by now. Left open, it would keep the reading
            // below from ever coming to an end, and the next child would inherit it as well.
            reports[w] = ends[0];
        }
        const int victim = round % 2;
        // The wait is 0 to 12 milliseconds, so the kill may come before the first save, within one
        // or after the last. A child that has already ended keeps its process number until
        // waitpid, so the signal cannot reach a stranger.
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(writers[victim], SIGKILL);
        std::set<int> reported;
        for (int w = 0; w < 2; ++w) {
            char unit = 0;
            // A pipe keeps what was written before the writer died, so the victim's reports are
            // read in full; read gives 0 once the write end is closed.
            while (::read(reports[w], &unit, 1) == 1) {
                reported.insert(unit);
            }
            ::close(reports[w]);
            int status = 0;
            ::waitpid(writers[w], &status, 0);
            if (w != victim) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round;
            }
        }
        const RecordFile file = ParseRecordFile(FileBytes(RecordPath()), kDefaultRecordKey);
        ASSERT_TRUE(file.Ok) << round << ": " << file.Problem;
        for (int unit = 1; unit <= kUnitsEach; ++unit) {
            // With victim 0 these are units 13 to 24, with victim 1 units 1 to 12. The survivor
            // must have saved them all: the kernel releases the flock of a killed process, so a
            // lock file left behind may not hold the other up.
            const int survivor_unit = (1 - victim) * kUnitsEach + unit;
            EXPECT_EQ(reported.count(survivor_unit), 1u) << round << " " << survivor_unit;
        }
        // The victim's reports count here as well: what it announced before the kill must be in
        // the file.
        for (const int unit : reported) {
            EXPECT_EQ(file.Record.UnitStatus[unit - 1], 2) << "round " << round << " unit " << unit;
        }
    }
    // What a killed save left behind goes with the next save, and nothing else stays.
    LearnerRecord record;
    ASSERT_TRUE(records.SaveBookmark("A1234", 1, 1, 1, record).Ok);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});
    EXPECT_TRUE(dialogs.Messages.empty());
}

// A scores file line: the quoted, scrambled text of a unit and its score.
std::string ScoreLine(const std::string& text) {
    return QuotedItem(Scramble(text, "", kDefaultRecordKey)) + "\r\n";
}

TEST(TestScoresFile, RoundTripsAndWritesALinePerScoredUnit) {
    // An entry without a score gets no line, while a score of 0 does. The unit in the text counts
    // from 1, so index 39 is written as 40.
    TestScoreTable scores{};
    scores[0] = 78;
    scores[2] = 0;
    scores[39] = -32768;
    const std::string text = TestScoresFileText(scores, kDefaultRecordKey);
    EXPECT_EQ(text, ScoreLine("1,78") + ScoreLine("3,0") + ScoreLine("40,-32768"));
    const TestScoresFile parsed = ParseTestScoresFile(text, kDefaultRecordKey);
    ASSERT_TRUE(parsed.Ok) << parsed.Problem;
    EXPECT_EQ(parsed.Scores, scores);
    // Another key cannot read them as scores.
    EXPECT_FALSE(ParseTestScoresFile(text, "another key of thirty characters!").Ok);
    EXPECT_EQ(TestScoresFileText({}, kDefaultRecordKey), "");
}

TEST(TestScoresFile, ReadsWhatTheFormatAllowsAndNamesTheLineOfAnythingElse) {
    struct Case {
        std::string text;
        std::string problem;  // empty: read
        std::vector<std::pair<int, int>> scores;
    };
    const std::string plain_quoted = "\"1,78\"\r\n";
    // Empty lines are skipped, and the units may come in any order. Unit and score form one item
    // with the comma inside the quotes, so a plain 1,2 is refused, and so is a blank before the
    // score. The problems are compared word for word because they become part of the message that
    // LoadTestScores returns.
    const Case cases[] = {
        {"", "", {}},
        {"\r\n\r\n", "", {}},
        {ScoreLine("2,100") + "\n" + ScoreLine("1,50"), "", {{1, 50}, {2, 100}}},
        {ScoreLine("3,7"), "", {{3, 7}}},
        {ScoreLine("2,1") + ScoreLine("2,3"), "line 2 gives unit 2 a second score", {}},
        {ScoreLine("0,1"), "line 1 names no unit from 1 to 40", {}},
        {ScoreLine("41,1"), "line 1 names no unit from 1 to 40", {}},
        {ScoreLine("1,32768"), "line 1 holds no score from -32768 to 32767", {}},
        {ScoreLine("1, 5"), "line 1 holds no score from -32768 to 32767", {}},
        {ScoreLine("1"), "line 1 is not a scrambled unit and score", {}},
        {ScoreLine("1,2") + "1,2\r\n", "line 2 is not one quoted item", {}},
        {"\"ab\"cd\"\r\n", "line 1 is not one quoted item", {}},
        {"\"", "line 1 is not one quoted item", {}},
        {std::string("\"") + static_cast<char>(31) + "\"",
         "line 1 is not a scrambled unit and score",
         {}},
    };
    for (const Case& c : cases) {
        const TestScoresFile file = ParseTestScoresFile(c.text, kDefaultRecordKey);
        EXPECT_EQ(file.Ok, c.problem.empty()) << c.text;
        EXPECT_EQ(file.Problem, c.problem) << c.text;
        TestScoreTable expected{};
        for (const auto& [unit, score] : c.scores) {
            expected[static_cast<std::size_t>(unit) - 1] = static_cast<std::int16_t>(score);
        }
        if (file.Ok) {
            EXPECT_EQ(file.Scores, expected) << c.text;
        }
    }
}

TEST_F(LearnerRecordTest, TestScoresAreKeptBesideTheRecordAndReadAgain) {
    const std::string record_before = FileBytes(RecordPath());
    TestScoreTable scores{};
    // No scores file means no scores and is not an error, unlike an absent record: the file comes
    // into being with the first change.
    ASSERT_TRUE(records.LoadTestScores("A1234", scores).Ok) << "no scores file: no scores";
    EXPECT_EQ(scores, TestScoreTable{});
    ASSERT_TRUE(records
                    .ChangeTestScores(
                        "A1234", [](TestScoreTable& s) { s[1] = 78; }, scores)
                    .Ok);
    EXPECT_EQ(scores[1], 78);
    EXPECT_EQ(FileBytes(dir.Path() / "A1234.TST"), ScoreLine("2,78"));
    // A change starts from the file as it is, so a score another program saved stays.
    dir.Write("A1234.TST", ScoreLine("2,78") + ScoreLine("5,40"));
    TestScoreTable mine{};
    // mine is empty when passed in and comes back with three scores: 78 and 40 from the file and
    // the new 100. Were the table in memory the starting point, units 2 and 5 would lose theirs.
    ASSERT_TRUE(records
                    .ChangeTestScores(
                        "a1234", [](TestScoreTable& s) { s[0] = 100; }, mine)
                    .Ok);
    TestScoreTable read{};
    ASSERT_TRUE(records.LoadTestScores("a1234", read).Ok);
    EXPECT_EQ(read, mine);
    EXPECT_EQ(read[0], 100);
    EXPECT_EQ(read[1], 78);
    EXPECT_EQ(read[4], 40);
    EXPECT_EQ(FileBytes(RecordPath()), record_before) << "the record file is not touched";
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"A1234.TST", "a1234.nam"}));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(LearnerRecordTest, TestScoresOfAGuestOrWithoutARecordTouchNoFileAndBrokenOnesStay) {
    TestScoreTable scores{};
    scores[0] = 50;
    const auto set = [](TestScoreTable& s) { s[2] = 9; };
    // A guest's change succeeds without being applied, so scores[2] stays unset. For B77 there is
    // no record, and the change fails with a dialog and leaves no scores file behind.
    EXPECT_TRUE(records.ChangeTestScores("0", set, scores).Ok);
    EXPECT_EQ(scores[2], std::nullopt);
    EXPECT_FALSE(records.ChangeTestScores("B77", set, scores).Ok);
    ASSERT_EQ(dialogs.Messages.size(), 1u) << "the missing record's message";
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"a1234.nam"});

    dir.Write("A1234.tst", "not scores\r\n");
    const RecordOutcome load = records.LoadTestScores("A1234", scores);
    ASSERT_FALSE(load.Ok);
    ASSERT_TRUE(load.Error.has_value());
    EXPECT_EQ(load.Error->Message, "The test scores " + (dir.Path() / "A1234.tst").string() +
                                       " cannot be read: line 1 is not one quoted item. They "
                                       "have been left as they are.");
    EXPECT_EQ(scores[0], 50) << "the scores stay as they were";
    // A change starts from the scores in the file, so it fails as the load did; writing a new
    // table over the file would throw its content away.
    EXPECT_FALSE(records.ChangeTestScores("A1234", set, scores).Ok);
    EXPECT_EQ(FileBytes(dir.Path() / "A1234.tst"), "not scores\r\n");
}

TEST_F(LearnerRecordTest, TestScoresAreSavedUnderTheRecordsLockAndAtomically) {
    // This is the record's own lock and not one for the scores file, so one lock covers both files
    // of a learner.
    const int other = ::open((dir.Path() / "A1234.NAM.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    records.SetLockWait(std::chrono::milliseconds(100));
    TestScoreTable scores{};
    const RecordOutcome refused = records.ChangeTestScores(
        "A1234", [](TestScoreTable& s) { s[0] = 1; }, scores);
    ASSERT_FALSE(refused.Ok);
    ASSERT_TRUE(refused.Error.has_value());
    EXPECT_NE(refused.Error->Message.find("is in use by another program"), std::string::npos);
    EXPECT_EQ(scores, TestScoreTable{});
    ::close(other);
    ASSERT_FALSE(std::filesystem::exists(dir.Path() / "A1234.TST"));

    // A save that fails half-way leaves the old scores whole, and says so.
    ASSERT_TRUE(records
                    .ChangeTestScores(
                        "A1234", [](TestScoreTable& s) { s[0] = 1; }, scores)
                    .Ok);
    const std::string before = FileBytes(dir.Path() / "A1234.TST");
    // Three bytes reach the temporary file before the failure; they must not turn up under the
    // name A1234.TST.
    FailingWriter failing(3);
    const LearnerRecords failing_records(course, kDefaultRecordKey, failing);
    const RecordOutcome failed = failing_records.ChangeTestScores(
        "A1234", [](TestScoreTable& s) { s[3] = 2; }, scores);
    ASSERT_FALSE(failed.Ok);
    ASSERT_TRUE(failed.Error.has_value());
    EXPECT_EQ(failed.Error->Message, "The test scores " + (dir.Path() / "A1234.TST").string() +
                                         " could not be saved: No space left on device. They "
                                         "are as they were before.");
    EXPECT_EQ(FileBytes(dir.Path() / "A1234.TST"), before);
    // The caller's table is filled after the save has succeeded, so a failed change leaves it as
    // it was.
    EXPECT_EQ(scores[3], std::nullopt);
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"A1234.TST", "a1234.nam"}));
}

TEST(ResetProgress, ClearsTheProgressAndKeepsWhoTheLearnerIs) {
    LearnerRecord record = FixtureRecord();
    record.Extra4 = "kept";
    record.TestScore[4] = 60;
    ResetProgress(record);
    // Built from a default record plus the fields that stay, so a field that ResetProgress failed
    // to clear would show: first access, last access date, statuses, marks, bookmark and test
    // scores are back at their defaults.
    LearnerRecord expected;
    expected.Header = "Tessaline learner record, class \"B\"  ";
    expected.Extra2 = "Room 4, desk 12";
    expected.StudentNumber = "A1234";
    expected.Extra4 = "kept";
    expected.Extra6 = "line one\r\nline two";
    expected.Password = "SECRET";
    expected.Extra8 = -7;
    EXPECT_EQ(record, expected);
}

TEST(StudentNumbers, GuestAndValidNumbers) {
    EXPECT_TRUE(IsGuestNumber(""));
    // Blanks around the text are ignored, but what is left must be empty or exactly 0; 00 is not a
    // guest.
    EXPECT_TRUE(IsGuestNumber(" 0  "));
    EXPECT_FALSE(IsGuestNumber("00"));
    EXPECT_FALSE(IsGuestNumber("0a"));
    // Eight characters are the most allowed and either case will do. Blanks are not trimmed here,
    // unlike in IsGuestNumber, and letters outside ASCII are refused.
    EXPECT_TRUE(IsValidStudentNumber("Ab012345"));
    EXPECT_FALSE(IsValidStudentNumber("Ab0123456"));
    EXPECT_FALSE(IsValidStudentNumber(" 12"));
    EXPECT_FALSE(IsValidStudentNumber("\xe9t\xe9"));
}

}  // namespace
}  // namespace tessaline
