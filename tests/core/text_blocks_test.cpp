/*
 * Checks how a text file is cut into the text blocks of one screen and how failures are reported.
 * Lines starting with @@ part the screens and lines starting with | part the blocks. The parser
 * fills text boxes that are already in the ScreenModel, so the tests first build a model with a
 * chosen number of boxes. ParseTextFile works on text in memory and finds the section by a search
 * or through a SectionIndex, and both ways must agree; LoadTextFile takes the text from disk.
 */
#include "course_data/text_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::TempDir;

// Messages about a screen without a section or without data name the control file, while an
// overflow names the text file, so the parser needs both paths. Neither has to exist for text
// parsed from memory.
const std::string kControlPath = "/course/BC02.CTL";
const std::string kTextPath = "/course/BC02.txt";

ScreenModel ModelWithBoxes(int boxes) {
    ScreenModel model;
    for (int i = 0; i < boxes; ++i) {
        model.TextBoxes.Append(TextBoxSpec{});
    }
    return model;
}

struct Loaded {
    std::optional<LoadError> Error;
    ScreenModel Model;
};

Loaded Parse(std::string_view text, std::int16_t screen, int boxes) {
    Loaded loaded{std::nullopt, ModelWithBoxes(boxes)};
    loaded.Error = ParseTextFile(text, kTextPath, screen, kControlPath, loaded.Model).Error;
    return loaded;
}

std::vector<std::string> Texts(const ScreenModel& model) {
    std::vector<std::string> texts;
    for (const TextBoxSpec& box : model.TextBoxes) {
        texts.push_back(box.Text);
    }
    return texts;
}

struct BlockCase {
    std::string name;
    std::string text;
    std::int16_t screen;
    std::vector<std::string> blocks;
};

TEST(TextFile, CutsTheScreensSectionIntoBlocks) {
    const std::string sections =
        "first\r\n|\r\nsecond\r\n@@ 1\r\n| x\r\n@@2 note to the author\r\nA\r\n\r\nB\r\n|block "
        "two\r\n@x\r\n@@\r\n\r\nC\r\n";
    // What follows @@ or | on its line is dropped, as with "@@2 note to the author" and "|block
    // two", but "@x" is ordinary text. In the fourth section the empty first line gives two line
    // ends before C, not one. Lone CR and LF ends come out as CR LF.
    const std::vector<BlockCase> cases = {
        {"screen 1 from the top", sections, 1, {"first", "second"}},
        {"a section of separators only", sections, 2, {""}},
        {"screen 3 after two separators", sections, 3, {"A\r\n\r\nB", "@x"}},
        {"an empty first line", sections, 4, {"\r\n\r\nC"}},
        {"leading block separators skipped", "|\r\n| 1\r\none\r\n|\r\ntwo", 1, {"one", "two"}},
        {"last line after a separator", "A\r\n|\r\nB", 1, {"A", "B"}},
        {"separator as the last line", "A\r\nB\r\n|", 1, {"A\r\nB"}},
        {"section that starts with its separator", "x\r\n@@\r\n@@\r\ny", 2, {""}},
        {"last screen without a closing separator",
         "x\r\n@@\r\none\r\ntwo\r\nthree",
         2,
         {"one\r\ntwo\r\nthree"}},
        {"lone CR and LF line ends", "a\rb\n|\rc", 1, {"a\r\nb", "c"}},
    };
    for (const BlockCase& c : cases) {
        const Loaded loaded = Parse(c.text, c.screen, static_cast<int>(c.blocks.size()));
        EXPECT_FALSE(loaded.Error) << c.name << ": " << loaded.Error->Message;
        EXPECT_EQ(Texts(loaded.Model), c.blocks) << c.name;
        for (const TextBoxSpec& box : loaded.Model.TextBoxes) {
            EXPECT_EQ(box.TextLength, static_cast<int>(box.Text.size())) << c.name;
        }
    }
}

TEST(TextFile, LineTotalsCountTheLinesOfEveryBlockSoFar) {
    ScreenModel model = ModelWithBoxes(3);
    model.TextBoxes(2).LineTotal = 40;  // from an EFF.EXE line, replaced
    ASSERT_TRUE(
        ParseTextFile("a\r\nb\r\n|\r\nc\r\n\r\nd\r\n|\r\n@@", kTextPath, 1, kControlPath, model)
            .Ok());
    // Totals run on from box to box: a and b give 2; c, the empty line and d bring it to 5; the
    // empty third block adds nothing and stays at 5.
    EXPECT_EQ(model.TextBoxes(1).LineTotal, 2);
    EXPECT_EQ(model.TextBoxes(2).LineTotal, 5);
    EXPECT_EQ(model.TextBoxes(3).LineTotal, 5);
    EXPECT_EQ(model.TextBoxes(2).Text, "c\r\n\r\nd");
    // The line ends count too: 1 + 2 + 2 + 1 for c, two CR LF pairs and d.
    EXPECT_EQ(model.TextBoxes(2).TextLength, 6);
}

struct FailureCase {
    std::string name;
    std::string text;
    std::int16_t screen;
    int boxes;
    std::string message;
};

TEST(TextFile, SectionsThatDoNotFitTheScreenEndTheProgram) {
    const std::string too_many = "Too many textblocks in the text file for this screen.";
    const std::string mismatch =
        "The number of text blocks in the text file doesn't match the number of text boxes in "
        "the control file.";
    // A screen is not found when the file has too few separators, and has no data when its section
    // is reached but the file ends without text in it. The same empty or separators-only section
    // closed by another @@ counts as one empty block instead, as the cutting test above shows.
    const std::vector<FailureCase> cases = {
        {"screen beyond the file", "a\r\n@@\r\nb", 3, 1,
         "Screen no.  3 not found in " + kControlPath},
        {"empty file", "", 1, 1, "No data for screen no.  1 in " + kControlPath},
        {"nothing after the separator", "a\r\n@@", 2, 1,
         "No data for screen no.  2 in " + kControlPath},
        {"only block separators", "a\r\n@@\r\n|\r\n| x", 2, 1,
         "No data for screen no.  2 in " + kControlPath},
        {"three blocks, two boxes", "a\r\n|\r\nb\r\n|\r\nc\r\n@@", 1, 2, too_many},
        {"no text box", "a", 1, 0, too_many},
        {"two blocks, three boxes", "a\r\n|\r\nb\r\n@@\r\nc\r\n|\r\nd\r\n|\r\ne", 1, 3, mismatch},
    };
    for (const FailureCase& c : cases) {
        const Loaded loaded = Parse(c.text, c.screen, c.boxes);
        ASSERT_TRUE(loaded.Error) << c.name;
        EXPECT_EQ(loaded.Error->Message, c.message) << c.name;
        EXPECT_TRUE(loaded.Error->Fatal) << c.name;
        EXPECT_EQ(loaded.Error->Caption, kFatalCaption) << c.name;
    }
    // The text of the three-block case fits once there are three boxes, so its failure above comes
    // from the count alone.
    EXPECT_FALSE(Parse("a\r\n|\r\nb\r\n|\r\nc\r\n@@", 1, 3).Error);
}

// What a parse gave, to compare the searched and the indexed ways of finding the section.
std::string Outcome(const Loaded& loaded) {
    // Folds everything compared into one string, with the boxes included even after an error, so
    // boxes filled before a failure must match too. A new result field is compared only once it is
    // added here.
    std::string outcome = loaded.Error
                              ? loaded.Error->Message + " @" + std::to_string(loaded.Error->Line) +
                                    (loaded.Error->Fatal ? " fatal" : "")
                              : "ok";
    for (const TextBoxSpec& box : loaded.Model.TextBoxes) {
        outcome += " [" + box.Text + "|" + std::to_string(box.TextLength) + "|" +
                   std::to_string(box.LineTotal) + "]";
    }
    return outcome;
}

Loaded ParseIndexed(std::string_view text, std::int16_t screen, int boxes) {
    const SectionIndex sections(text);
    Loaded loaded{std::nullopt, ModelWithBoxes(boxes)};
    loaded.Error =
        ParseTextFile(text, kTextPath, screen, kControlPath, loaded.Model, &sections).Error;
    return loaded;
}

// The section is found by a search for its separators, or in the index of them; a message
// names the line the line-by-line reading would have reached, lines before the section
// counted in every line-end form.
TEST(TextFile, SearchedAndIndexedSectionsGiveTheSameLinesAndTexts) {
    struct LineCase {
        std::string text;
        std::int16_t screen;
        int boxes;
        int line;
    };
    const std::vector<LineCase> cases = {
        {"a\r\n@@\r\nb", 3, 1, 3},
        {"", 1, 1, 0},
        {"a\r\n@@", 2, 1, 2},
        {"a\r\n@@\r\n|\r\n| x", 2, 1, 4},
        {"a\r\n|\r\nb\r\n|\r\nc\r\n@@", 1, 2, 5},
        {"x\r\n@@\r\na\r\n|\r\nb\r\n@@", 2, 3, 6},
        {"x\r@@\n\r\n@@ two\r\r|\na\n|\nb", 3, 2, 9},
        {"x\n @@\n@\n@@@\na", 2, 2, 5},
        {"@@\r\n@@\n\n@@\ra\r|\rb", 4, 1, 7},
    };
    for (const LineCase& c : cases) {
        const Loaded searched = Parse(c.text, c.screen, c.boxes);
        ASSERT_TRUE(searched.Error) << c.text;
        EXPECT_EQ(searched.Error->Line, c.line) << c.text;
        EXPECT_EQ(Outcome(ParseIndexed(c.text, c.screen, c.boxes)), Outcome(searched)) << c.text;
    }

    // The fixed seed repeats the same texts on each run. The pieces mix separators with near
    // misses such as " @@" and "b@@".
    std::mt19937 random(23);
    const std::vector<std::string> pieces = {"@@",  "@@ end", "@", " @@", "|",
                                             "| x", "a",      "",  "b@@"};
    const std::vector<std::string> line_ends = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int lines = static_cast<int>(random() % 12);
        for (int i = 0; i < lines; ++i) {
            text += pieces[random() % pieces.size()];
            if (i + 1 < lines || random() % 2 == 0) {
                text += line_ends[random() % line_ends.size()];
            }
        }
        // Screen 0 and screens past the last section are tried too; the two ways only have to
        // agree, whether on a text or on an error.
        for (std::int16_t screen = 0; screen <= 5; ++screen) {
            const int boxes = static_cast<int>(random() % 3) + 1;
            EXPECT_EQ(Outcome(ParseIndexed(text, screen, boxes)),
                      Outcome(Parse(text, screen, boxes)))
                << text << " screen " << screen;
        }
    }
}

TEST(TextFile, BlockTooLongForItsLengthIsAReadingFailure) {
    // The two sizes lie on either side of the longest block allowed: 40000 characters overflow,
    // 30000 are kept whole. Unlike a section that doesn't fit its screen, this failure isn't
    // fatal.
    const Loaded loaded = Parse(std::string(40000, 'x'), 1, 1);
    ASSERT_TRUE(loaded.Error);
    EXPECT_EQ(loaded.Error->Message, "Overflow" + kTextPath);
    EXPECT_EQ(loaded.Error->Caption, kTextFileCaption);
    EXPECT_FALSE(loaded.Error->Fatal);

    const Loaded long_line = Parse(std::string(30000, 'x'), 1, 1);
    ASSERT_FALSE(long_line.Error);
    EXPECT_EQ(long_line.Model.TextBoxes(1).TextLength, 30000);
}

TEST(TextFile, JunkNeverReachesOutsideTheTable) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string junk;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            // Five of the six slots are separator characters, line ends or a plain letter, so the
            // junk can form real sections and blocks instead of plain noise.
            const char pick[] = {'@', '|', '\r', '\n', 'a', static_cast<char>(random() % 256)};
            junk += pick[random() % sizeof(pick)];
        }
        const int boxes = static_cast<int>(random() % 4);
        const Loaded loaded = Parse(junk, static_cast<std::int16_t>(random() % 4), boxes);
        EXPECT_EQ(loaded.Model.TextBoxes.Count(), boxes);
        if (loaded.Error) {
            EXPECT_FALSE(loaded.Error->Message.empty());
        }
    }
}

TEST(TextFile, LoadsFromDisk) {
    TempDir dir;
    const auto path = dir.Write("BC02.txt", "one\r\n@@\r\ntwo\r\n|\r\nthree\r\n@@\r\n");
    ScreenModel model = ModelWithBoxes(2);
    EXPECT_TRUE(LoadTextFile(path, 2, kControlPath, model).Ok());
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"two", "three"}));

    const auto missing = dir.Path() / "BC03.txt";
    const auto absent = LoadTextFile(missing, 1, kControlPath, model).Error;
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->Message, "Can't find the text file " + missing.string());
    EXPECT_EQ(absent->Caption, kTextFileCaption);
    EXPECT_FALSE(absent->Fatal);

    // A directory exists but can't be read as a text file, so it gets a message of its own, with
    // the same caption and the same non-fatal result as the missing file.
    const auto directory = LoadTextFile(dir.Path(), 1, kControlPath, model).Error;
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->Message, "Path/File access error: " + dir.Path().string());
    EXPECT_EQ(directory->Caption, kTextFileCaption);
    EXPECT_FALSE(directory->Fatal);
}

}  // namespace
}  // namespace tessaline
