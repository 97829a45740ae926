/*
 * Turns a question record and measured font widths into the pixel rectangles of the question
 * window. LayOutQuestion first places the window, statement, prompt and button panels, and the
 * option and blank steps then read those results, so that order must stay. The panels are stacked
 * from the bottom edge upwards, and the options share what is left between the statement and the
 * prompt panel. Line wrapping decides the height of the statement, the options and the prompt
 * panel. LayOutFeedbackArea later derives the feedback view from a finished layout without
 * measuring again.
 */
#include "questions/question_layout.h"

#include <cmath>

#include "questions/question_file.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

constexpr int kButtonBoxHeight = 95;
// Tops of the three button rows inside the button box. Pixels turns them into 9, 37 and 64, and
// with buttons 21 pixels high the last row ends at 85 of the box's 95.
constexpr std::array<int, 3> kButtonRowsTwips = {140, 550, 960};
constexpr int kButtonGapPixels = 8;
constexpr int kOkPanelHeight = 40;
constexpr int kShortPromptPanel = 30;
constexpr int kTallPromptPanel = 50;
constexpr int kNarrowestOption = 40;
constexpr int kOptionMargin = 50;
constexpr int kOptionPadding = 8;

// Rounds to the nearest pixel, so 550 twips become 37. The window rectangle in LayOutCommon uses
// integer division instead, which cuts the fraction off.
int Pixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// The wrapped line (from 0) that holds the position: the last whose first character is at or
// before it.
std::size_t LineHolding(const std::vector<WrappedLine>& lines, std::size_t position) {
    std::size_t held = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Start <= position) {
            held = i;
        }
    }
    return held;
}

// A box set into the statement at the position: as far right as the text before it on its
// line, on that line's row.
PixelRect BoxInStatement(const QuestionLayout& layout, const std::string& statement,
                         std::size_t position, int line_height, const TextMeasure& measure) {
    const std::size_t line = LineHolding(layout.StatementLines, position);
    const std::size_t start = layout.StatementLines[line].Start;
    PixelRect box;
    box.Left = layout.Text1.Left +
               measure.TextWidth(std::string_view(statement).substr(start, position - start));
    box.Top = layout.Text1.Top + line_height * static_cast<int>(line);
    return box;
}

void LayOutCommon(const QuestionRecord& question, const QuestionFont& font,
                  QuestionLayout& layout) {
    const TextMeasure& measure = font.Measure;
    PixelRect& window = layout.Window;
    window = {question.Left / kTwipsPerPixel, question.Top / kTwipsPerPixel,
              question.Width / kTwipsPerPixel, question.Height / kTwipsPerPixel};
    // A test question with Left 0 is centred in both directions, and its own Top is then ignored.
    // A window 400 wide gets Left (640 - 400) / 2 = 120.
    if (question.Mode == QuestionMode::Test && question.Left == 0) {
        window.Left = (kQuestionScreenWidth - window.Width) / 2;
        window.Top = (kQuestionScreenHeight - window.Height) / 2;
    }
    const int width = window.Width;
    const int height = window.Height;
    layout.ClientWidth = width - kQuestionFrameWidth;
    layout.ClientHeight = height - kQuestionFrameHeight;

    // The height is filled in two steps because the wrapping needs the width first, and the number
    // of wrapped lines then gives the height.
    layout.Text1 = {20, 10, width - 40, 0};
    layout.StatementLines = WrapText(question.Statement, layout.Text1.Width, measure);
    layout.Text1.Height = static_cast<int>(layout.StatementLines.size()) * font.LineHeight;

    // The 28 is the frame height, so the box ends exactly at the client area's bottom: in a window
    // 400 high it runs from 277 to 372.
    layout.ButtonBox = {1, height - kButtonBoxHeight - 28, width - 12, kButtonBoxHeight};
    const int button_width = Pixels(kQuestionButtonWidthTwips);
    const int button_height = Pixels(kQuestionButtonHeightTwips);
    const double gap_twips = kButtonGapPixels * kTwipsPerPixel;
    // The margins stay in twips until the last step, so that rounding happens once per column. For
    // a box 388 wide: (5820 - 2400 - 120) / 2 = 1650 twips, which puts the columns at 110 and 198,
    // 8 pixels apart.
    const double margin_twips = std::round(
        (layout.ButtonBox.Width * kTwipsPerPixel - 2.0 * kQuestionButtonWidthTwips - gap_twips) /
        2);
    const int left_column = Pixels(margin_twips);
    const int right_column = Pixels(margin_twips + kQuestionButtonWidthTwips + gap_twips);
    // The first four buttons go row by row, left then right, so button 3 is in the right column of
    // the second row. The fifth stands alone in the third row.
    for (int i = 0; i < kQuestionButtons - 1; ++i) {
        layout.Buttons[static_cast<std::size_t>(i)] = {
            i % 2 == 0 ? left_column : right_column,
            Pixels(kButtonRowsTwips[static_cast<std::size_t>(i / 2)]), button_width, button_height};
    }
    layout.Buttons[4] = {width / 2 - button_width / 2, Pixels(kButtonRowsTwips[2]), button_width,
                         button_height};

    // A prompt that wraps gets a panel two lines high; a two-step question measures the wider
    // of its two prompts, as it shows both in turn.
    const bool second_wider =
        QuestionTypeOf(question) == QuestionType::TwoStep &&
        measure.TextWidth(question.SecondPrompt) > measure.TextWidth(question.Prompt);
    const std::string& measured = second_wider ? question.SecondPrompt : question.Prompt;
    const int prompt_width = width - 12 - 14;
    const std::vector<WrappedLine> prompt_lines = WrapText(measured, prompt_width, measure);
    // A first line shorter than the whole prompt means that it wrapped. Taking front() depends on
    // WrapText returning at least one line, also for an empty prompt.
    const bool two_lines = prompt_lines.front().Length < measured.size();
    const int panel_height = two_lines ? kTallPromptPanel : kShortPromptPanel;
    layout.PromptPanel = {1, layout.ButtonBox.Top - panel_height, width - 12, panel_height};
    // The prompt field is as high as the panel lets it be, so its lines are not cut.
    layout.Text2 = {5, 6, prompt_width, panel_height - 8};
    // The height is provisional: LayOutFeedbackArea replaces it once the panel is stretched for
    // the feedback.
    layout.Text3 = {20, 6, prompt_width - 20, panel_height - 8};

    layout.OkPanel = {1, height - kOkPanelHeight - 30, width - 12, kOkPanelHeight};
    layout.OkButton2 = {(width - button_width) / 2, (kOkPanelHeight - button_height) / 2,
                        button_width, button_height};
    // Needs the prompt panel's final top, so a prompt of two lines leaves 20 pixels less for the
    // options.
    layout.OptionPanel = {0, 0, width - 10, layout.PromptPanel.Top - 2};
}

void LayOutOptions(const QuestionRecord& question, const QuestionFont& font,
                   QuestionLayout& layout) {
    const TextMeasure& measure = font.Measure;
    const int count = ShownOptionCount(question);
    // The shown options are joined by line breaks and measured as one text, so that a single width
    // serves them all without adding a line to the total.
    std::string all;
    for (int i = 1; i <= count; ++i) {
        all += kLineBreak + OptionText(question, i);
    }
    const PixelRect& panel = layout.OptionPanel;
    const int width =
        ShrinkWidth(all, (panel.Width - kOptionMargin) * kTwipsPerPixel, measure) + kOptionPadding;
    int total = 0;
    for (int i = 1; i <= count; ++i) {
        PixelRect& box = layout.OptionBoxes[static_cast<std::size_t>(i)];
        box.Width = width;
        box.Left = (panel.Width - width) / 2;
        box.Height = font.LineHeight *
                     LineCount(question.Options[static_cast<std::size_t>(i)], width, measure);
        total += box.Height;
    }
    const int statement_bottom = layout.Text1.Top + layout.Text1.Height;
    // The free height is split into count + 1 gaps: above the first option, between options and
    // below the last. With 170 pixels free and three options, 170 / 4 = 42.5 rounds to 43.
    const int gap = static_cast<int>(
        std::lround(static_cast<double>(panel.Height - statement_bottom - total) / (count + 1)));
    int top = statement_bottom;
    for (int i = 1; i <= count; ++i) {
        PixelRect& box = layout.OptionBoxes[static_cast<std::size_t>(i)];
        box.Top = top + gap;
        top = box.Top + box.Height;
        layout.OptionButtons[static_cast<std::size_t>(i)] = {
            box.Left - kOptionButtonOffset, box.Top, kOptionButtonSize, kOptionButtonSize};
    }
}

void LayOutTwoStepBlanks(const QuestionRecord& question, const QuestionFont& font,
                         QuestionLayout& layout) {
    const std::string& statement = question.Statement;
    const std::string& blank = question.BlankText;
    std::size_t position = std::string::npos;
    for (std::size_t k = 1; k <= 2; ++k) {
        // The second search starts one character after the first match. In a run exactly as long
        // as the blank that leaves one "M" too few, so the search moves on to the next run.
        position = statement.find(blank, position == std::string::npos ? 0 : position + 1);
        PixelRect box = BoxInStatement(layout, statement, position, font.LineHeight, font.Measure);
        box.Width = font.Measure.TextWidth(blank) + 5;
        box.Height = font.LineHeight;
        layout.BlankBoxes[k] = box;
    }
}

void LayOutFillOptionBlank(const QuestionRecord& question, const QuestionFont& font,
                           QuestionLayout& layout) {
    const std::string& statement = question.Statement;
    const std::string& blank = question.BlankText;
    PixelRect box =
        BoxInStatement(layout, statement, statement.find(blank), font.LineHeight, font.Measure);
    // Moving 2 left and adding 4 to the width leaves a margin of 2 pixels on each side of the
    // blank.
    box.Left -= 2;
    box.Width = font.Measure.TextWidth(blank) + 4;
    box.Height = font.LineHeight;
    layout.BlankBoxes[1] = box;
}

void LayOutTypingBox(const QuestionRecord& question, const QuestionFont& font,
                     QuestionLayout& layout) {
    const std::string& statement = question.Statement;
    // Two letters are searched for, so a lone capital M in the statement's words is not taken for
    // the blank. The row is counted in typing line heights here.
    PixelRect box = BoxInStatement(layout, statement, statement.find("MM"), font.TypingLineHeight,
                                   font.Measure);
    // The box starts a pixel below its row, so that the descenders of the line above keep a
    // gap from its frame and do not read as an underline.
    box.Top += 1;
    box.Height = font.TypingLineHeight + 2;
    box.Width = font.Measure.TextWidth(question.BlankText);
    layout.TypingBox = box;
}

}  // namespace

int LineCount(std::string_view text, int width, const TextMeasure& measure) {
    return static_cast<int>(WrapText(text, width, measure).size());
}

// Halves the range between a width known to keep the line count (high) and one taken as too narrow
// (low). For a text that needs 100 pixels, from 300: 170, 105, 72, 88, 96, 100, 98, 99, then 99
// again, which ends the search with 100.
int ShrinkWidth(std::string_view text, int max_width_twips, const TextMeasure& measure) {
    int high = max_width_twips / kTwipsPerPixel;
    const int full_count = LineCount(text, high, measure);
    int low = kNarrowestOption;
    int previous = 0;
    for (;;) {
        const int middle = (high + low) / 2;
        // A repeated middle means that the bounds have met, or that neither moved because the
        // count fell below that of the full width. Without this test the loop would not end.
        if (middle == previous) {
            break;
        }
        const int count = LineCount(text, middle, measure);
        if (count == full_count) {
            high = middle;
        } else if (count > full_count) {
            low = middle;
        }
        previous = middle;
    }
    return high;
}

std::vector<std::string> OptionLines(std::string_view text, int width, const TextMeasure& measure) {
    const std::vector<WrappedLine> lines = WrapText(text, width, measure);
    if (lines.size() == 1) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // Each piece runs up to the next line's Start, not just for the line's Length, so joining
        // the pieces gives back the text from the first line's Start on.
        const std::size_t end = j + 1 < lines.size() ? lines[j + 1].Start : text.size();
        pieces.emplace_back(text.substr(lines[j].Start, end - lines[j].Start));
    }
    return pieces;
}

QuestionLayout LayOutQuestion(const QuestionRecord& question, const QuestionFont& font) {
    QuestionLayout layout;
    LayOutCommon(question, font, layout);
    const QuestionType type = QuestionTypeOf(question);
    const bool options = type == QuestionType::SingleChoice ||
                         type == QuestionType::MultipleChoice || type == QuestionType::TwoStep ||
                         type == QuestionType::FillOption;
    if (options) {
        LayOutOptions(question, font, layout);
    }
    // Without a place in the statement the blank and typing boxes stay unset, and the searches for
    // the blank, which expect to find it, are not run.
    if (!question.BlankPlaced) {
        return layout;
    }
    switch (type) {
        case QuestionType::TwoStep:
            LayOutTwoStepBlanks(question, font, layout);
            break;
        case QuestionType::FillOption:
            LayOutFillOptionBlank(question, font, layout);
            break;
        case QuestionType::FillIn:
            LayOutTypingBox(question, font, layout);
            break;
        default:
            break;
    }
    return layout;
}

FeedbackAreaLayout LayOutFeedbackArea(const QuestionLayout& layout, bool hint) {
    FeedbackAreaLayout area;
    area.PromptPanel = layout.PromptPanel;
    // Stretches the panel to one pixel above the feedback panel. In a window 400 high with a
    // prompt of one line: 330 - 245 - 3 = 82, from 247 to 329.
    area.PromptPanel.Height = layout.OkPanel.Top - layout.OptionPanel.Height - 3;
    area.Text3 = layout.Text3;
    if (hint) {
        area.Text3.Top += kHintTitleHeight;
        // The text moves down by the title's 20 pixels and loses height to match. In a panel of 82
        // it runs from 26 to 78 under a title, and from 6 to 76 without one.
        area.Text3.Height = area.PromptPanel.Height - 30;
        area.HintTitle =
            PixelRect{1, layout.PromptPanel.Top, layout.OkPanel.Width, kHintTitleHeight};
    } else {
        area.Text3.Height = area.PromptPanel.Height - 12;
    }
    return area;
}

}  // namespace tessaline
