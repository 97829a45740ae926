#include "questions/question_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "question_test_support.h"

namespace tessaline {

// Rectangles in failure messages as (left, top, width x height).
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Width << " x " << rect.Height
         << ")";
}

namespace {

using testing::FixedWidthMeasure;

// Ten pixels a character; lines of "I" 20 pixels high, of "M" 22, so a box that takes the
// wrong one shows.
constexpr int kLine = 20;
constexpr int kTypingLine = 22;

QuestionRecord Parse(const std::string& file_text, const std::string& name) {
    const LoadResult<LoadedQuestion> loaded =
        ParseQuestion(file_text, "/course/q.txt", name, FixedWidthMeasure());
    EXPECT_TRUE(loaded.Ok()) << name;
    return loaded.Value.Question;
}

QuestionLayout Layout(const QuestionRecord& question) {
    const FixedWidthMeasure measure;
    return LayOutQuestion(question, QuestionFont{measure, kLine, kTypingLine});
}

std::string Single(const std::string& header, const std::string& statement,
                   const std::string& prompt, const std::string& options) {
    return "@@QUES " + header + "\r\n" + statement + "\r\n|\r\n" + prompt + "\r\n|\r\n" + options +
           "|\r\nhint\r\n1\r\nRight.\r\nWrong.\r\n|\r\nCancelled.\r\n";
}

std::string TwoStep(const std::string& statement, const std::string& prompt,
                    const std::string& second_prompt) {
    return "@@QUES d1 DTFD,100,420,440,330\r\n" + statement + "\r\n|\r\n" + prompt + "\r\n" +
           second_prompt + "\r\nform\r\ncontrol\r\n1\r\nRight.\r\n";
}

// A 440 x 330 window at (100, 420) counted up from the bottom row: its top is row 59. Its
// panels leave the frame's 8 x 28 pixels of the rectangle.
TEST(QuestionLayoutTest, TheCommonLayoutPlacesPanelsAndButtonsFromTheWindowRectangle) {
    const QuestionLayout layout = Layout(
        Parse(Single("q1 SXYD,100,420,440,330", "Pick one.", "Prompt.", "yes\r\nno\r\n"), "q1"));
    EXPECT_EQ(layout.Window, (PixelRect{100, 59, 440, 330}));
    EXPECT_EQ(layout.ClientWidth, 432);
    EXPECT_EQ(layout.ClientHeight, 302);
    EXPECT_EQ(layout.Text1, (PixelRect{20, 10, 400, kLine}));
    EXPECT_EQ(layout.ButtonBox, (PixelRect{1, 207, 428, 95}));
    // (428 x 15 - 2 x 1200 - 8 x 15) / 2 = 1950 twips: 130 pixels; the right column 1200 + 120
    // twips further; rows at 140, 550 and 960 twips.
    EXPECT_EQ(layout.Buttons[0], (PixelRect{130, 9, 80, 21}));
    EXPECT_EQ(layout.Buttons[1], (PixelRect{218, 9, 80, 21}));
    EXPECT_EQ(layout.Buttons[2], (PixelRect{130, 37, 80, 21}));
    EXPECT_EQ(layout.Buttons[3], (PixelRect{218, 37, 80, 21}));
    EXPECT_EQ(layout.Buttons[4], (PixelRect{180, 64, 80, 21}));
    EXPECT_EQ(layout.PromptPanel, (PixelRect{1, 177, 428, 30}));
    EXPECT_EQ(layout.Text2.Width, 414);
    EXPECT_EQ(layout.Text3.Left, 20);
    EXPECT_EQ(layout.Text3.Width, 394);
    EXPECT_EQ(layout.OkPanel, (PixelRect{1, 260, 428, 40}));
    EXPECT_EQ(layout.OkButton2, (PixelRect{180, 9, 80, 21}));
    EXPECT_EQ(layout.OptionPanel, (PixelRect{0, 0, 430, 175}));
}

TEST(QuestionLayoutTest, APromptThatWrapsGetsAPanelFiftyPixelsHigh) {
    // The prompt field is 414 pixels wide: 41 characters.
    const std::string short_prompt = "Choose an option.";
    const std::string long_prompt = "Choose the option that completes the sentence best.";
    struct Case {
        std::string File;
        std::string Name;
        int PanelHeight;
    };
    const Case cases[] = {
        {Single("q1 SXYD,100,420,440,330", "S.", short_prompt, "a\r\n"), "q1", 30},
        {Single("q1 SXYD,100,420,440,330", "S.", long_prompt, "a\r\n"), "q1", 50},
        // A two-step question measures the wider of its prompts.
        {TwoStep("A ___ is a ___.", short_prompt, short_prompt), "d1", 30},
        {TwoStep("A ___ is a ___.", short_prompt, long_prompt), "d1", 50},
        {TwoStep("A ___ is a ___.", long_prompt, short_prompt), "d1", 50},
    };
    for (const Case& c : cases) {
        const QuestionLayout layout = Layout(Parse(c.File, c.Name));
        EXPECT_EQ(layout.PromptPanel.Height, c.PanelHeight) << c.File;
        EXPECT_EQ(layout.PromptPanel.Top, 207 - c.PanelHeight) << c.File;
        EXPECT_EQ(layout.OptionPanel.Height, 205 - c.PanelHeight) << c.File;
        EXPECT_GE(layout.Text2.Height, kLine * (c.PanelHeight == 50 ? 2 : 1)) << c.File;
    }
}

TEST(QuestionLayoutTest, OptionBoxesAreAsWideAsTheWidestOptionNeedsAndCentred) {
    struct Case {
        std::string Options;
        int Width;
        std::vector<int> Heights;
        std::vector<int> Tops;
    };
    // The boxes share the room between the statement's bottom (30) and the panel's (175) with
    // equal gaps above, between and below them.
    const Case cases[] = {
        // Short options make boxes of the narrowest width, 40, and 8 more.
        {"yes\r\nno\r\n", 48, {kLine, kLine}, {65, 120}},
        {"abcdefghij klmnopqrst\r\nshort\r\n", 218, {kLine, kLine}, {65, 120}},
        // An option wider than the panel less 50 pixels wraps there into two lines; its box
        // takes the narrowest width that keeps two: "One two three four five six" and
        // "seven eight nine ten eleven", 27 characters each.
        {"one two three four five six seven eight nine ten eleven\r\nb\r\n",
         278,
         {2 * kLine, kLine},
         {58, 126}},
    };
    for (const Case& c : cases) {
        const QuestionLayout layout =
            Layout(Parse(Single("q1 SXYD,100,420,440,330", "Pick one.", "P.", c.Options), "q1"));
        for (std::size_t i = 1; i <= c.Heights.size(); ++i) {
            const PixelRect& box = layout.OptionBoxes[i];
            EXPECT_EQ(box,
                      (PixelRect{(430 - c.Width) / 2, c.Tops[i - 1], c.Width, c.Heights[i - 1]}))
                << c.Options << " option " << i;
            EXPECT_EQ(layout.OptionButtons[i], (PixelRect{box.Left - 25, box.Top, 20, 20}))
                << c.Options;
        }
    }
}

TEST(QuestionLayoutTest, OptionTextsWrapAndShrinkOnTheSharedRule) {
    EXPECT_EQ(LineCount("abc def ghi", 50, FixedWidthMeasure()), 3);
    EXPECT_EQ(OptionLines("abc def ghi", 50, FixedWidthMeasure()),
              (std::vector<std::string>{"abc ", "def ", "ghi"}));
    EXPECT_EQ(OptionLines("abc def", 100, FixedWidthMeasure()),
              (std::vector<std::string>{"abc def"}));
    // The narrowest width at which text keeps its line count, never below 40.
    EXPECT_EQ(ShrinkWidth("ab", 300 * kTwipsPerPixel, FixedWidthMeasure()), 40);
    EXPECT_EQ(ShrinkWidth("\r\nabcdefg\r\nab", 300 * kTwipsPerPixel, FixedWidthMeasure()), 70);
    EXPECT_EQ(ShrinkWidth("aaaa bbbbbbbb cc", 120 * kTwipsPerPixel, FixedWidthMeasure()), 110);
}

TEST(QuestionLayoutTest, BlankBoxesLieOverTheStatementsBlanks) {
    struct Case {
        std::string File;
        std::string Name;
        PixelRect First;
        std::optional<PixelRect> Second;
    };
    const Case cases[] = {
        // "A control  is a control .": the blanks at characters 2 and 16 of line 1.
        {TwoStep("A ___ is a ___.", "P.", "Q."),
         "d1",
         {40, 10, 75, kLine},
         PixelRect{180, 10, 75, kLine}},
        // The second blank wraps onto the statement's second line (40 characters a line).
        {TwoStep("A ___ is what the window shows, so see a ___.", "P.", "Q."),
         "d1",
         {40, 10, 75, kLine},
         PixelRect{80, 10 + kLine, 75, kLine}},
        // The widest option, "back colour", stands in the last blank as "back_colour", its
        // box two pixels left of it and four wider.
        {Single("x1 XYFD,100,420,440,330", "Set the ___ property.", "P.",
                "caption\r\nback colour\r\n"),
         "x1",
         {98, 10, 114, kLine},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const QuestionLayout layout = Layout(Parse(c.File, c.Name));
        ASSERT_TRUE(layout.BlankBoxes[1]) << c.File;
        EXPECT_EQ(*layout.BlankBoxes[1], c.First) << c.File;
        EXPECT_EQ(layout.BlankBoxes[2], c.Second) << c.File;
        EXPECT_FALSE(layout.TypingBox);
    }
}

TEST(QuestionLayoutTest, TheTypingBoxLiesOverTheFillInBlank) {
    const std::string head = "@@QUES f1 FIBD,100,420,440,330\r\n";
    const std::string tail = "\r\n|\r\nType the word.\r\n|\r\nhint\r\n|\r\nDim\r\n";
    // "Type MMMMMMMM here": the blank at character 5, eight "M" wide, one pixel below the
    // row's top and two higher than a line of "M".
    QuestionLayout layout = Layout(Parse(head + "Type ________ here" + tail, "f1"));
    ASSERT_TRUE(layout.TypingBox);
    EXPECT_EQ(*layout.TypingBox, (PixelRect{70, 11, 80, kTypingLine + 2}));
    // On the second line of the statement, at its start.
    layout = Layout(
        Parse(head + "The keyword that declares a variable is ___ in this language." + tail, "f1"));
    ASSERT_TRUE(layout.TypingBox);
    EXPECT_EQ(*layout.TypingBox, (PixelRect{20, 10 + kTypingLine + 1, 30, kTypingLine + 2}));
}

TEST(QuestionLayoutTest, AStatementWithoutPlaceForItsBoxesGetsNone) {
    const QuestionLayout fill_in = Layout(Parse(
        "@@QUES early FIBD,100,420,440,330\r\nMMM comes first: __ .\r\n|\r\nP.\r\n", "early"));
    EXPECT_FALSE(fill_in.TypingBox);
    const QuestionLayout two_step = Layout(Parse(TwoStep("Only ___ one blank.", "P.", "Q."), "d1"));
    EXPECT_FALSE(two_step.BlankBoxes[1]);
    EXPECT_FALSE(two_step.BlankBoxes[2]);
    // The options are laid out all the same.
    EXPECT_EQ(two_step.OptionBoxes[2].Width, 78);
}

TEST(QuestionLayoutTest, ATestQuestionAtTheLeftEdgeIsCentredOnTheScreen) {
    struct Case {
        std::string Header;
        std::string Name;
        PixelRect Window;
    };
    const Case cases[] = {
        {"010101t SXYD,0,420,440,330", "010101t", {100, 75, 440, 330}},
        {"q1 SXYD,0,420,440,330", "q1", {0, 59, 440, 330}},
        {"010101t SXYD,10,420,440,330", "010101t", {10, 59, 440, 330}},
    };
    for (const Case& c : cases) {
        const QuestionRecord question =
            Parse(Single(c.Header, "Pick one.", "P.", "a\r\nb\r\n"), c.Name);
        EXPECT_EQ(Layout(question).Window, c.Window) << c.Header;
    }
}

TEST(QuestionLayoutTest, TheFeedbackAreaReachesDownToTheFeedbackPanel) {
    const QuestionLayout layout =
        Layout(Parse(Single("q1 SXYD,100,420,440,330", "Pick one.", "P.", "a\r\nb\r\n"), "q1"));
    // From the prompt panel's top (177) down to the feedback panel's (260).
    const FeedbackAreaLayout plain = LayOutFeedbackArea(layout, false);
    EXPECT_EQ(plain.PromptPanel, (PixelRect{1, 177, 428, 82}));
    EXPECT_EQ(plain.Text3, (PixelRect{20, 6, 394, 70}));
    EXPECT_FALSE(plain.HintTitle);
    const FeedbackAreaLayout hint = LayOutFeedbackArea(layout, true);
    EXPECT_EQ(hint.PromptPanel, plain.PromptPanel);
    EXPECT_EQ(hint.Text3, (PixelRect{20, 26, 394, 52}));
    EXPECT_EQ(hint.HintTitle, (PixelRect{1, 177, 428, 20}));
}

}  // namespace
}  // namespace tessaline
