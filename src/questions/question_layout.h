#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "questions/question_record.h"
#include "questions/question_view.h"
#include "shell/pixel_rect.h"
#include "shell/text_wrap.h"

namespace tessaline {

// The question window's font as the layout needs it: widths, and the height of a line of
// "I" (the statement, options and blank boxes) and of "M" (the typing box).
struct QuestionFont {
    const TextMeasure& Measure;
    int LineHeight = 0;
    int TypingLineHeight = 0;
};

// The screen the question window is placed on.
inline constexpr int kQuestionScreenWidth = 640;
inline constexpr int kQuestionScreenHeight = 480;
// A question's rectangle is the window's outer rectangle: its fixed dialog frame takes 4
// pixels at each side and the caption 20 more at the top, which the layout's margins leave.
inline constexpr int kQuestionFrameWidth = 8;
inline constexpr int kQuestionFrameHeight = 28;
// The question buttons (1200 x 320 twips) and the option buttons.
inline constexpr int kQuestionButtonWidthTwips = 1200;
inline constexpr int kQuestionButtonHeightTwips = 320;
inline constexpr int kOptionButtonSize = 20;
inline constexpr int kOptionButtonOffset = 25;
inline constexpr int kHintTitleHeight = 20;

// Where the controls go, in pixels. The window rectangle is on the screen; the panels,
// statement, option boxes, option buttons and the boxes over the statement are window
// positions (the option panel lies at the window's top left corner); the prompt and feedback
// texts are positions in the prompt panel, the question buttons in the button box, the
// feedback OK in the feedback panel. Options, their buttons and their heights are numbered
// from 1; a question without a place for its boxes in the statement has none.
struct QuestionLayout {
    PixelRect Window;
    int ClientWidth = 0;
    int ClientHeight = 0;
    PixelRect OptionPanel;
    PixelRect Text1;
    PixelRect ButtonBox;
    std::array<PixelRect, kQuestionButtons> Buttons;
    PixelRect PromptPanel;
    PixelRect Text2;
    PixelRect Text3;
    PixelRect OkPanel;
    PixelRect OkButton2;
    std::vector<WrappedLine> StatementLines;
    OptionArray<PixelRect> OptionBoxes;
    OptionArray<PixelRect> OptionButtons;
    std::array<std::optional<PixelRect>, 3> BlankBoxes;  // 1 and 2
    std::optional<PixelRect> TypingBox;
};

// The prompt panel while it holds the feedback area: it reaches down to the feedback panel;
// a hint has its title at the panel's top and its text under the title.
struct FeedbackAreaLayout {
    PixelRect PromptPanel;
    PixelRect Text3;
    std::optional<PixelRect> HintTitle;
};

// The number of lines the text wraps into at the width (at least 1).
int LineCount(std::string_view text, int width, const TextMeasure& measure);

// The narrowest width in pixels, never below 40, at which the text wraps into no more lines
// than at the full width (given in twips).
int ShrinkWidth(std::string_view text, int max_width_twips, const TextMeasure& measure);

// The pieces an option prints into its box of the width, one per line.
std::vector<std::string> OptionLines(std::string_view text, int width, const TextMeasure& measure);

QuestionLayout LayOutQuestion(const QuestionRecord& question, const QuestionFont& font);

FeedbackAreaLayout LayOutFeedbackArea(const QuestionLayout& layout, bool hint);

}  // namespace tessaline
