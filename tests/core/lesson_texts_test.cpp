/*
 * Checks how footnotes, help and review text are cut out of course files. Lines starting with "@@"
 * divide footnote sections and end the help text, while a review is shown up to the end of a key,
 * the tail of a text box. Results have CR LF line ends whatever the source used. The first tests
 * work on strings; the ReadLessonTexts tests add the file reading, its decoding and its failures.
 */
#include "course_data/lesson_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::TempDir;

const std::string kFootnotes =
    "first\r\nsecond\r\n@@\r\nthird\r\n@@ any text\r\n|not a block\r\n\r\nlast\r\n";

TEST(FootnoteText, SectionsSeparatedByAtLines) {
    struct Case {
        int k;
        std::string text;
    };
    // Sections count from 1, and 0 gives the first one too. Text after "@@" on the same line is
    // dropped, a line starting with "|" is ordinary text, and the line end that closes a section
    // is not part of it. A number past the last section gives an empty text.
    const std::vector<Case> cases = {
        {1, "first\r\nsecond"}, {2, "third"}, {3, "|not a block\r\n\r\nlast"}, {4, ""},
        {0, "first\r\nsecond"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FootnoteText(kFootnotes, c.k), c.text) << c.k;
    }
    EXPECT_EQ(FootnoteText("", 1), "");
    EXPECT_EQ(FootnoteText("@@\n@@\n", 2), "");
}

TEST(HelpText, TextBeforeTheFirstAtLine) {
    EXPECT_EQ(HelpText("Press Continue.\n\nPress Exit.\n@@\nnot help\n"),
              "Press Continue.\r\n\r\nPress Exit.");
    // A lone CR counts as a line end, and without an "@@" line the whole text is help.
    EXPECT_EQ(HelpText("all\rof it"), "all\r\nof it");
    EXPECT_EQ(HelpText("@@\nnothing before"), "");
}

TEST(ReviewKey, LastThirtyCharacters) {
    EXPECT_EQ(ReviewKey("short"), "short");
    const std::string long_text = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    // The text has 40 characters, so the key starts at index 10.
    EXPECT_EQ(ReviewKey(long_text), long_text.substr(10));
    EXPECT_EQ(ReviewKey(long_text).size(), 30u);
}

// A review of filler with the key put at a known place; the expected length is that place
// plus the key's length.
std::string ReviewWithKeyAt(std::size_t size, std::size_t at, const std::string& key) {
    std::string text(size, '.');
    text.replace(at, key.size(), key);
    return text;
}

TEST(ReviewLength, FindsTheEndOfTheFirstOccurrenceAcrossBlocks) {
    const std::string key = "the end of the third text box";  // 29 characters
    const std::string full_key = "The end of the fourth text box";
    ASSERT_EQ(full_key.size(), 30u);
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t at;
        std::string key;
    };
    // The cases are laid around multiples of 4096, where a search that reads block by block could
    // lose a match. With a 30-character key at 4096 - 29 = 4067, 29 characters lie before the
    // boundary and the last one at index 4096 after it; the expected length is 4067 + 30 = 4097.
    const std::vector<Case> cases = {
        {"in the first block", 5000, 100, key},
        {"ending exactly at the first block's end", 9000, 4096 - 30, full_key},
        {"straddling the first boundary", 9000, 4080, full_key},
        {"straddling by one character", 9000, 4096 - 29, full_key},
        {"starting exactly at the second block", 9000, 4096, full_key},
        {"short key straddling", 9000, 4090, key},
        {"straddling the second boundary", 9000, 8192 - 10, full_key},
        {"at the very end of the file", 8200, 8200 - 30, full_key},
        {"in a short last block", 4100, 4097, "ab"},
    };
    for (const auto& c : cases) {
        const std::string review = ReviewWithKeyAt(c.size, c.at, c.key);
        EXPECT_EQ(ReviewLength(review, c.key), c.at + c.key.size()) << c.what;
    }
}

TEST(ReviewLength, IgnoresCaseAndTakesTheFirstOccurrence) {
    std::string review = ReviewWithKeyAt(13000, 5000, "KEY TEXT");
    review.replace(12000, 8, "key text");
    // The match at 5000 wins over the one at 12000: 5000 + 8 = 5008. An absent key gives no value,
    // whereas an empty key is found at once with length 0, so callers have to tell the two apart.
    EXPECT_EQ(ReviewLength(review, "Key Text"), 5008u);
    EXPECT_EQ(ReviewLength(review, "absent"), std::nullopt);
    EXPECT_EQ(ReviewLength("", "absent"), std::nullopt);
    EXPECT_EQ(ReviewLength("anything", ""), 0u);
}

TEST(ReviewText, UpToTheEndOfTheTextBox) {
    const std::string review = "Unit 1.\nThe first box ends here.\nThe second box.\n";
    const LoadResult<std::string> found = ReviewText(review, "Unit 1.\r\nThe first box ends HERE.");
    EXPECT_FALSE(found.Error);
    // The text comes from the review, not from the key: "here" keeps the review's lower case.
    EXPECT_EQ(found.Value, "Unit 1.\r\nThe first box ends here.");

    // A key that holds a line end matches a review written with other line ends.
    const LoadResult<std::string> across = ReviewText("a\rbox\rwith lines\r", "box\r\nwith");
    EXPECT_EQ(across.Value, "a\r\nbox\r\nwith");

    const LoadResult<std::string> missing = ReviewText(review, "never read", "bc01.REV");
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(missing.Error->Message, "Review text not found.");
    EXPECT_EQ(missing.Error->Caption, kApplicationTitle);
    EXPECT_FALSE(missing.Error->Fatal);
    EXPECT_EQ(missing.Value, "");
}

TEST(ReadLessonTexts, FromFiles) {
    TempDir dir;
    const auto footnotes = dir.Write("bc02ft.txt", "one\r\n@@\r\ntwo\r\n");
    EXPECT_EQ(ReadFootnote(footnotes, 2, kDefaultFileSizeLimit).Value, "two");
    EXPECT_FALSE(ReadFootnote(footnotes, 2, kDefaultFileSizeLimit).Error);

    const auto help = dir.Write("bchelp.txt", "Help \xC3\xA9t\xC3\xA9\n@@\n");
    // UTF-8 input is turned into one byte per character: the pair C3 A9 becomes E9.
    EXPECT_EQ(ReadHelp(help, kDefaultFileSizeLimit).Value, "Help \xE9t\xE9");

    // The review file is read as course text, so a UTF-8 file matches a Windows-1252 key.
    const auto review = dir.Write("bc02.REV", "Caf\xC3\xA9 au lait. More text.");
    const LoadResult<std::string> found =
        ReadReview(review, "caf\xE9 au LAIT.", kDefaultFileSizeLimit);
    EXPECT_FALSE(found.Error);
    EXPECT_EQ(found.Value, "Caf\xE9 au lait.");
}

TEST(ReadLessonTexts, MissingAndUnreadableFiles) {
    TempDir dir;
    // FilePath has already reported a missing file.
    const LoadResult<std::string> footnote =
        ReadFootnote(dir.Path() / "bc02ft.txt", 1, kDefaultFileSizeLimit);
    // A missing footnote or help file sets MissingReported and no error, so that the user is not
    // told twice. A missing review differs: it gives the same error as a key that is not found.
    EXPECT_EQ(footnote.Value, "");
    EXPECT_FALSE(footnote.Error);
    EXPECT_TRUE(footnote.MissingReported);
    const LoadResult<std::string> help = ReadHelp(dir.Path() / "bchelp.txt", kDefaultFileSizeLimit);
    EXPECT_FALSE(help.Error);
    EXPECT_TRUE(help.MissingReported);

    const LoadResult<std::string> review =
        ReadReview(dir.Path() / "bc02.REV", "key", kDefaultFileSizeLimit);
    ASSERT_TRUE(review.Error);
    EXPECT_EQ(review.Error->Message, "Review text not found.");

    // A directory of that name exists but cannot be read as a file, which is an error of its own
    // and not a missing file. It is made only now because the check above needs the name to be
    // absent.
    std::filesystem::create_directory(dir.Path() / "bchelp.txt");
    const LoadResult<std::string> unreadable =
        ReadHelp(dir.Path() / "bchelp.txt", kDefaultFileSizeLimit);
    ASSERT_TRUE(unreadable.Error);
    EXPECT_NE(unreadable.Error->Message.find("bchelp.txt"), std::string::npos);
    EXPECT_EQ(unreadable.Value, "");
}

}  // namespace
}  // namespace tessaline
