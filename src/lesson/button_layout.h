#pragma once

#include <array>
#include <string>

namespace tessaline {

// The buttons of the lesson and simulation windows, numbered as their layout tables are.
enum class LessonButton {
    Exit = 1,
    Help = 2,
    Navigate = 3,
    Footnote = 4,
    Review = 5,
    SkipTask = 6,
    Continue = 7
};
inline constexpr int kLessonButtonCount = 7;

// Every button, in number order.
inline constexpr std::array<LessonButton, kLessonButtonCount> kAllLessonButtons = {
    LessonButton::Exit,   LessonButton::Help,     LessonButton::Navigate, LessonButton::Footnote,
    LessonButton::Review, LessonButton::SkipTask, LessonButton::Continue};

// A button's three looks are three rows of its strip.
enum class ButtonLook { Normal = 0, Pressed = 1, Disabled = 2 };

// Where a button's pictures are in the strip (the normal row) and where it sits in the window.
struct ButtonCell {
    int CellX = 0;
    int CellY = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int Left = 0;
    int Top = 0;
    bool Present = false;  // the window has this button

    bool operator==(const ButtonCell&) const = default;
};

// Entry n - 1 is button n.
using ButtonLayout = std::array<ButtonCell, kLessonButtonCount>;

ButtonLayout LessonButtonLayout();
ButtonLayout SimulationButtonLayout();
// The top of the row of buttons across the simulation window's foot.
int SimulationButtonRowTop();

const ButtonCell& CellOf(const ButtonLayout& layout, LessonButton button);
// The row of the strip that holds a look: normal at 0, pressed one cell height down, disabled
// two.
int LookRowTop(const ButtonCell& cell, ButtonLook look);

// The button's name as the author's tools print it ("Exit", "SkipTask", ...).
const char* ButtonName(LessonButton button);

}  // namespace tessaline
