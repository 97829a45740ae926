/*
 * Checks the small text helpers, the line readers, the decoding of course text and the lookup of
 * files in a course directory. Most tests are tables of inputs and results. Where a function takes
 * bytes in blocks, it is compared with a plainer way to the same answer, on texts from generators
 * with fixed seeds, so a failure can be repeated. The directory tests work on real files in a
 * temporary directory and count the messages that reach the scripted dialogs.
 */
#include "shell/helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ProgramEnded;
using testing::ScriptedDialogs;
using testing::TempDir;

TEST(CompressChar, TrimsAndCollapsesRuns) {
    struct Case {
        std::string in;
        char c;
        bool trim;
        std::string out;
    };
    // Without trim a run at either end shrinks to one character but stays; with trim it goes. Runs
    // of other characters are left alone, as the two tabs show.
    const std::vector<Case> cases = {
        {"  a   b  ", ' ', true, "a b"},
        {"  a   b  ", ' ', false, " a b "},
        {"", ' ', true, ""},
        {"    ", ' ', true, ""},
        {"xxaxx", 'x', true, "a"},
        {"a\t\tb", ' ', true, "a\t\tb"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        CompressChar(text, c.c, c.trim);
        EXPECT_EQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(TakeFields, SplitAtFirstBlank) {
    // Each call takes the field and the blank after it off the front of the text, so repeated
    // calls walk through it. An empty text gives 0, the same as a field that holds no number.
    std::string text = "12 7";
    EXPECT_EQ(TakeIntField(text), 12);
    EXPECT_EQ(text, "7");
    EXPECT_EQ(TakeIntField(text), 7);
    EXPECT_EQ(text, "");
    EXPECT_EQ(TakeIntField(text), 0);

    std::string word = "alone";
    EXPECT_EQ(TakeField(word), "alone");
    EXPECT_EQ(word, "");

    std::string mixed = "12abc -5 x 70000 3000000000";
    // Digits up to the first other character count, so "12abc" gives 12 and "x" gives 0.
    EXPECT_EQ(TakeIntField(mixed), 12);
    EXPECT_EQ(TakeIntField(mixed), -5);
    EXPECT_EQ(TakeIntField(mixed), 0);
    // 70000 does not fit 16 bits. The field must be gone from the text even though the call
    // throws, as the next call is to meet 3000000000, which is beyond a signed 32-bit number;
    // 70000 would fit there.
    EXPECT_THROW(TakeIntField(mixed), NumberOverflow);
    EXPECT_THROW(TakeLongField(mixed), NumberOverflow);
}

TEST(LeadingNumber, ParsesLikeTheCourseFiles) {
    EXPECT_EQ(LeadingNumber("  42abc"), 42);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("-17"), -17);
    // 200 digits must give a large number, not one that has wrapped round to something small or
    // negative.
    EXPECT_GT(LeadingNumber(std::string(200, '9')), 1'000'000'000'000LL);
}

TEST(SmallHelpers, DigitsLettersAndArithmetic) {
    // The result is one digit, not the number 12, and the letter after it is passed over. A text
    // without digits gives 0, as a text with a last digit 0 would.
    EXPECT_EQ(LastDigit("text12b"), 2);
    EXPECT_EQ(LastDigit("none"), 0);
    EXPECT_EQ(LastDigit(""), 0);
    // A number that is not negative gets a blank where the minus sign would stand.
    EXPECT_EQ(NumberText(5), " 5");
    EXPECT_EQ(NumberText(-5), "-5");
    EXPECT_EQ(UnitCode(2), "02");
    EXPECT_EQ(UnitCode(12), "12");
    const std::vector<std::int16_t> table = {1, 1, 0, 1};
    // Places count from 1: the free one here is the third. That leaves 0 to say that the table is
    // full.
    EXPECT_EQ(FirstFree(table), 3);
    const std::vector<std::int16_t> full = {1, 1};
    EXPECT_EQ(FirstFree(full), 0);
    EXPECT_EQ(Clamp(5, 1, 3), 3);
    EXPECT_EQ(Clamp(-5, 1, 3), 1);
    // Both bounds belong to the range.
    EXPECT_TRUE(InRange(3, 1, 3));
    EXPECT_FALSE(InRange(4, 1, 3));
    EXPECT_TRUE(IsLetter("q"));
    EXPECT_FALSE(IsLetter("-"));
    EXPECT_TRUE(IsDigit("7"));
    EXPECT_FALSE(IsDigit("a"));
    EXPECT_EQ(OriginRight(10), 40);
    EXPECT_EQ(OriginUp(300), 130);
}

TEST(SplitLines, AcceptsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes a line and does not open another, so the text has two lines and not three.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
    // The first CR stands alone and the second belongs to the LF, which makes two line ends.
    EXPECT_EQ(SplitLines("\r\r\n"), (std::vector<std::string>{"", ""}));
    // The reader keeps the next CR and the next LF it has found: ends of both kinds far apart
    // and interleaved.
    EXPECT_EQ(SplitLines("a\rb\rc\rd\ne\r\nf\n\ng\rh"),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "", "g", "h"}));
    EXPECT_EQ(SplitLines("\n\r\n\r\r"), (std::vector<std::string>{"", "", "", ""}));
    const std::string long_line(10000, 'x');
    // LF followed by CR is no pair: the LF ends the second long line and the CR ends an empty
    // third one.
    EXPECT_EQ(SplitLines(long_line + "\r" + long_line + "\n\r"),
              (std::vector<std::string>{long_line, long_line, ""}));
}

// CountLines counts in blocks and in runs of blocks: texts of every kind of line end, long
// enough for several runs, give as many lines as the reader reads, a CR LF split between two
// blocks included.
TEST(CountLines, CountsTheLinesTheReaderReads) {
    std::mt19937 random(7);
    const std::string bytes = "\r\nx";
    // The sizes lie on both sides of 16, 32 and 4080, which is 255 x 16, so texts end just before
    // and just after such a boundary.
    for (const std::size_t size : {0, 1, 15, 16, 17, 31, 33, 4079, 4081, 9000}) {
        for (int round = 0; round < 4; ++round) {
            // Only LF first, so that every count of a run is as high as it goes.
            std::string text(size, '\n');
            for (char& byte : text) {
                // Round 0 is all LF, round 1 mixes CR and LF, and the later rounds add ordinary
                // characters between them.
                byte = round == 0 ? '\n' : bytes[random() % (round == 1 ? 2 : bytes.size())];
            }
            EXPECT_EQ(CountLines(text), SplitLines(text).size()) << size << " " << round;
        }
    }
}

// FindLineStartingWith tests many places at once where the processor can: long texts of lines
// that hold the prefix's characters everywhere but at their start give the lines the reader
// finds, from every line's start and after passing any number of them.
TEST(FindLineStartingWith, FindsTheLinesTheReaderFinds) {
    std::mt19937 random(3);
    // The pieces put the prefixes at the start of a line, after a blank and after a letter. A lone
    // "@" matches the prefix "@" but not "@@", and the empty piece makes empty lines.
    const std::vector<std::string> pieces = {"@@", "@@ end", "@", "@B bold @b", " @@", "x@@",
                                             "|",  "a",      ""};
    const std::vector<std::string> line_ends = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int lines = static_cast<int>(random() % 150);
        for (int i = 0; i < lines; ++i) {
            text += pieces[random() % pieces.size()];
            // About half of the texts lack a line end after their last line, so a match there must
            // be found without one.
            if (i + 1 < lines || random() % 2 == 0) {
                text += line_ends[random() % line_ends.size()];
            }
        }
        for (const std::string_view prefix : {"@@", "@", "|"}) {
            for (LineReader from(text); !from.AtEnd(); from.Next()) {
                // Collects the start of each matching line with the plain reader, as the answers
                // to compare with.
                std::vector<std::size_t> expected;
                for (LineReader reader(text, from.NextLineStart(), 0); !reader.AtEnd();) {
                    // The start must be taken before Next(), which moves the reader on to the
                    // following line.
                    const std::size_t start = reader.NextLineStart();
                    if (reader.Next().starts_with(prefix)) {
                        expected.push_back(start);
                    }
                }
                // After all matches have been passed the answer is npos. With no match at all this
                // is the only entry, expected when none is passed.
                expected.push_back(std::string_view::npos);
                for (std::size_t passed = 0; passed < expected.size(); ++passed) {
                    EXPECT_EQ(FindLineStartingWith(text, from.NextLineStart(), prefix, passed),
                              expected[passed])
                        << text << " from " << from.NextLineStart() << " " << prefix << " passing "
                        << passed;
                }
            }
        }
    }
}

TEST(WithCrLfLineEnds, MakesEveryLineEndCrLf) {
    EXPECT_EQ(WithCrLfLineEnds("a\nb\rc\r\nd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    // A CR before a CR LF is a line end of its own, while the pair stays one; likewise LF CR in
    // the next line becomes two.
    EXPECT_EQ(WithCrLfLineEnds("\r\r\n"), "\r\n\r\n");
    EXPECT_EQ(WithCrLfLineEnds("\n\rx"), "\r\n\r\nx");
    EXPECT_EQ(WithCrLfLineEnds(""), "");
}

TEST(VisibleControls, EscapesEveryControlCharacterAndKeepsTheRest) {
    // Line ends and tabs are escaped too, so the result stays on one line. The length given for
    // "nul\0" keeps its zero byte, which would otherwise end the string. A lone \xC2 at the end
    // starts no complete character and is left as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain caf\xC3\xA9 \xE2\x82\xAC", "plain caf\xC3\xA9 \xE2\x82\xAC"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"a\r\nb\tc\x7F", "a\\x0d\\x0ab\\x09c\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        // C1 controls as UTF-8 hold their code point; the next character is kept.
        {"\xC2\x9B"
         "2J \xC2\xA0",
         "\\x9b2J \xC2\xA0"},
        {"end\xC2", "end\xC2"},
    };
    for (const auto& [text, visible] : cases) {
        EXPECT_EQ(VisibleControls(text), visible) << visible;
    }
}

TEST(DecodeCourseText, HandlesMarksEncodingsAndEndOfFile) {
    // The literal is written in two parts because "abc" are hexadecimal digits and would be read
    // as part of the escape \xBF.
    EXPECT_EQ(DecodeCourseText("\xEF\xBB\xBF"
                               "abc"),
              "abc");
    // Ctrl+Z ends the text, and neither it nor anything after it is kept.
    EXPECT_EQ(DecodeCourseText("abc\x1A junk"), "abc");
    EXPECT_EQ(DecodeCourseText("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
    // Not valid UTF-8: taken as Windows-1252 as it stands.
    EXPECT_EQ(DecodeCourseText("caf\xE9"), "caf\xE9");
    // Windows-1252 assigns no character to \x81, yet the byte must survive the way to UTF-8 and
    // back. A character the code page lacks becomes a question mark.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8("\x80\x81\x9F\xFF")), "\x80\x81\x9F\xFF");
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");
}

// The ASCII and Ctrl+Z test takes the bytes in blocks: a non-ASCII byte or a Ctrl+Z anywhere
// in a block or in the tail after the last block decides, and decoding in place gives the
// copy's text.
TEST(DecodeCourseText, FindsNonAsciiBytesAndEndsAnywhereAndDecodesInPlaceAlike) {
    std::vector<std::size_t> sizes;
    // Each pair is the first and last of a range of sizes, and every position in every size is
    // tried below.
    for (const auto& [first, last] : {std::pair<std::size_t, std::size_t>{1, 8},
                                      {60, 70},
                                      {250, 262},
                                      {505, 515},
                                      {1023, 1025},
                                      {2047, 2049}}) {
        for (std::size_t size = first; size <= last; ++size) {
            sizes.push_back(size);
        }
    }
    for (const std::size_t size : sizes) {
        for (std::size_t at = 0; at < size; ++at) {
            // The three insertions are a valid UTF-8 character, which becomes one byte; a lone
            // \xE9, which is not UTF-8 and stays; and a Ctrl+Z, behind which the UTF-8 character
            // must have no effect.
            for (const auto& [inserted, decoded] :
                 {std::pair<std::string, std::string>{"\xC3\xA9", "\xE9"},
                  std::pair<std::string, std::string>{"\xE9", "\xE9"},
                  std::pair<std::string, std::string>{"\x1A\xC3\xA9", ""}}) {
                std::string bytes(size, 'a');
                bytes.replace(at, 1, inserted);
                std::string expected(size, 'a');
                expected.replace(at, 1, decoded);
                if (decoded.empty()) {
                    // With Ctrl+Z the text ends where it was inserted: size 8 and position 3 leave
                    // "aaa".
                    expected.resize(at);
                }
                EXPECT_EQ(DecodeCourseText(bytes), expected) << size << " " << at;
                // The same bytes are also tried behind a byte order mark and before a Ctrl+Z with
                // more text, since decoding in place has to drop bytes at either end of the string
                // it is working in.
                for (const std::string& framed :
                     {bytes, "\xEF\xBB\xBF" + bytes, bytes + "\x1A\xC3\xA9 after the end"}) {
                    std::string in_place = framed;
                    DecodeCourseTextInPlace(in_place);
                    EXPECT_EQ(in_place, DecodeCourseText(framed)) << size << " " << at;
                }
            }
        }
    }
    std::string ascii = "\xEF\xBB\xBFplain text\x1A";
    DecodeCourseTextInPlace(ascii);
    EXPECT_EQ(ascii, "plain text");
}

TEST(LineReader, ReportsEndAfterLastLine) {
    LineReader reader(std::string_view("one\r\ntwo"));
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.Next(), "one");
    EXPECT_EQ(reader.Next(), "two");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.LineNumber(), 2u);
    // Reading past the end gives an empty line, which looks like a real one, so a loop has to ask
    // AtEnd() first.
    EXPECT_EQ(reader.Next(), "");
}

TEST(CourseDirectory, LocatesWithoutRegardToCase) {
    TempDir dir;
    dir.Write("Glossary.DIB", "x");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    EXPECT_EQ(course.FilePath("glossary.dib"), dir.Path() / "Glossary.DIB");
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(CourseDirectory, ExactCaseWins) {
    TempDir dir;
    dir.Write("a.txt", "lower");
    // The two names must be able to exist side by side, so this test needs a file system that
    // tells case apart.
    dir.Write("A.TXT", "upper");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    EXPECT_EQ(course.Locate("A.TXT"), dir.Path() / "A.TXT");
    EXPECT_EQ(course.Locate("a.txt"), dir.Path() / "a.txt");
}

// A checked course is looked up in from the list of its files read at the first lookup, with
// the choices of the player's lookups: the exact case first, then the smallest name, never a
// directory, never a name that leaves it. What changes later is not seen.
TEST(CourseDirectory, ACourseWhoseChangesAreUnseenChoosesAsThePlayerDoes) {
    TempDir dir;
    dir.Write("a.txt", "lower");
    dir.Write("A.TXT", "upper");
    std::filesystem::create_directories(dir.Path() / "Folder.txt");
    dir.Write("FOLDER.TXT", "a file beside a folder of its name");
    for (const DirectoryChanges changes : {DirectoryChanges::Seen, DirectoryChanges::Unseen}) {
        ScriptedDialogs dialogs;
        CourseDirectory course(dir.Path(), dialogs, changes);
        EXPECT_EQ(course.Locate("A.TXT"), dir.Path() / "A.TXT");
        EXPECT_EQ(course.Locate("a.txt"), dir.Path() / "a.txt");
        // No file has exactly this name, so the smallest match wins, and capitals sort before
        // small letters. In the next line the exact name belongs to a directory, which is passed
        // over for the file.
        EXPECT_EQ(course.Locate("a.Txt"), dir.Path() / "A.TXT");
        EXPECT_EQ(course.Locate("Folder.txt"), dir.Path() / "FOLDER.TXT");
        EXPECT_FALSE(course.Locate("../a.txt"));
        EXPECT_FALSE(course.Locate("b.txt"));
        // FilePath still names the place where the file would be and reports it missing. The
        // lookups with Locate before it report nothing, so one message is all there is.
        EXPECT_EQ(course.FilePath("b.txt"), dir.Path() / "b.txt");
        EXPECT_EQ(dialogs.Messages.size(), 1u);
    }
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs, DirectoryChanges::Unseen);
    // This first lookup fixes the list of files; without it the file written next would be found.
    EXPECT_TRUE(course.Locate("a.txt"));
    dir.Write("later.txt", "added after the first lookup");
    EXPECT_FALSE(course.Locate("later.txt"));
}

TEST(CourseDirectory, FindsFilesThatChangedSinceTheLastLookUp) {
    TempDir dir;
    dir.Write("First.txt", "x");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    // The steps go on from one another: each lookup follows a change to the directory and must not
    // answer from what an earlier one saw, neither for a file added, renamed or removed nor for a
    // directory with a fitting name.
    EXPECT_EQ(course.Locate("first.TXT"), dir.Path() / "First.txt");
    EXPECT_FALSE(course.Locate("later.txt"));
    dir.Write("LATER.txt", "added after the directory was read");
    EXPECT_EQ(course.Locate("later.txt"), dir.Path() / "LATER.txt");
    std::filesystem::rename(dir.Path() / "First.txt", dir.Path() / "FIRST.TXT");
    EXPECT_EQ(course.Locate("first.txt"), dir.Path() / "FIRST.TXT");
    std::filesystem::remove(dir.Path() / "FIRST.TXT");
    EXPECT_FALSE(course.Locate("first.txt"));
    std::filesystem::create_directories(dir.Path() / "Folder.txt");
    EXPECT_FALSE(course.Locate("folder.TXT"));
}

// A directory whose modification time is old and unchanged holds what its index holds; once
// the time changes, the index is read again.
TEST(CourseDirectory, ReadsAnUnchangedDirectoryOnce) {
    TempDir dir;
    dir.Write("First.txt", "x");
    const auto long_ago = std::filesystem::last_write_time(dir.Path()) - std::chrono::hours(1);
    std::filesystem::last_write_time(dir.Path(), long_ago);
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    EXPECT_FALSE(course.Locate("later.txt"));
    dir.Write("LATER.txt", "added behind the directory's time");
    // Adding the file has changed the directory's time, so it is set back; the index then still
    // counts as current and the new file stays unseen.
    std::filesystem::last_write_time(dir.Path(), long_ago);
    EXPECT_FALSE(course.Locate("later.txt"));
    std::filesystem::last_write_time(dir.Path(), long_ago + std::chrono::minutes(1));
    EXPECT_EQ(course.Locate("later.txt"), dir.Path() / "LATER.txt");
}

TEST(CourseDirectory, ReportsMissingFilesExceptGif) {
    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    // A missing GIF gives its path without a message; the other file is reported, with its name in
    // capitals.
    EXPECT_EQ(course.FilePath("pic.gif"), dir.Path() / "pic.gif");
    EXPECT_TRUE(dialogs.Messages.empty());
    course.FilePath("glossary.dib");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + dir.Path().string() + "/GLOSSARY.DIB is missing.");
    EXPECT_EQ(dialogs.Messages[0].Caption, "Missing File");
}

TEST(CourseDirectory, NamesCannotLeaveTheDirectory) {
    TempDir dir;
    // This file does exist one level up, so the lookups below fail because of the name and not
    // because nothing is there.
    dir.Write("secret.txt", "x");
    std::filesystem::create_directories(dir.Path() / "sub");
    dir.Write("sub/inner.txt", "x");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path() / "sub", dialogs);
    EXPECT_FALSE(course.Locate("../secret.txt"));
    // A backslash separates directories here too, whatever the platform makes of it.
    EXPECT_FALSE(course.Locate("..\\secret.txt"));
    EXPECT_FALSE(course.Locate("/etc/passwd"));
    // For a name that leads out, FilePath gives an empty path instead of the place of a missing
    // file, and it tells the user; Locate just finds nothing.
    EXPECT_TRUE(course.FilePath("../secret.txt").empty());
    EXPECT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(course.Locate("inner.txt"));
}

TEST(ReadMenuNames, OneTitlePerLine) {
    TempDir dir;
    dir.Write("MENUNAME.TXT", "First steps\r\nForms\r\n\r\nLast");
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    // The empty line stays as an empty title, so a title's place in the list is still its line in
    // the file.
    EXPECT_EQ(ReadMenuNames(course),
              (std::vector<std::string>{"First steps", "Forms", "", "Last"}));
    TempDir empty;
    CourseDirectory none(empty.Path(), dialogs);
    EXPECT_TRUE(ReadMenuNames(none).empty());
    // Both courses share these dialogs, so the single message comes from the course without a menu
    // file.
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST(FatalError, ShowsTheToolkitMessageAndEnds) {
    ScriptedDialogs dialogs;
    // The end of the program arrives here as an exception, so the test can go on and look at the
    // message shown before it.
    try {
        FatalError(dialogs, "Too many textblocks in the text file for this screen.");
        FAIL() << "FatalError returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 1);
    }
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              "An error has occurred. XQNToolkit will now terminate.\r\nToo many textblocks in "
              "the text file for this screen.");
    EXPECT_EQ(dialogs.Messages[0].Caption, "Error with XQN Design Toolkit");
}

TEST(AppendBlockLine, JoinsLinesAsTextBlocks) {
    std::string text;
    for (const char* line : {"A", "", "B"}) {
        AppendBlockLine(text, line);
    }
    // An empty line adds its line end and no text, which leaves an empty line between A and B.
    EXPECT_EQ(text, "A\r\n\r\nB");
    std::string leading;
    for (const char* line : {"", "B"}) {
        AppendBlockLine(leading, line);
    }
    // An empty first line must leave something in the text: a text that is still empty takes its
    // line without a line end before it, as "A" shows above.
    EXPECT_EQ(leading, "\r\n\r\nB");
    std::string doubled = "A";
    // The last argument is the number of line ends put before the line.
    AppendBlockLine(doubled, "", 2);
    EXPECT_EQ(doubled, "A\r\n\r\n");
}

TEST(ReadListItems, QuotedAndPlainItems) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    // Two commas in a row enclose an empty item, but line ends after a comma add none. Text
    // between a closing quote and the next comma is dropped, and a quote that is never closed
    // takes the rest. Numbers come back as text, for the caller to convert.
    const std::vector<Case> cases = {
        {"\"Unit one\",\"Unit, two\"\r\n", {"Unit one", "Unit, two"}},
        {"plain one\r\n  plain two  \r\n", {"plain one", "plain two"}},
        {"a,,b", {"a", "", "b"}},
        {"a,\r\n\r\nb", {"a", "b"}},
        {"\"q\" junk,next", {"q", "next"}},
        {"\"unterminated", {"unterminated"}},
        {"Forms\r\n3\r\n\"Aims\",1", {"Forms", "3", "Aims", "1"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadListItems(c.text), c.items) << c.text;
    }
}

}  // namespace
}  // namespace tessaline
