/*
 * Computes the two fixed tables that tie a button to its cell in the picture strip and to its
 * place in the window. The lesson window stacks its buttons in a column, while the simulation
 * window sets them in a row. CellOf picks a button's entry, and LookRowTop then finds the row of
 * the strip for the look to draw.
 */
#include "lesson/button_layout.h"

#include <algorithm>

#include "course_data/settings.h"
#include "lesson/screen_layout.h"

namespace tessaline {
namespace {

constexpr int kCellHeight = 36;
constexpr int kLessonCellWidth = 83;
constexpr int kSimulationCellWidth = 75;

}  // namespace

ButtonLayout LessonButtonLayout() {
    ButtonLayout layout{};
    for (int i = 1; i <= 5; ++i) {
        // Button 3 takes its picture from x 166 and sits at top 2 + 117 = 119. The step of 39
        // leaves 3 pixels between cells 36 high.
        layout[static_cast<std::size_t>(i - 1)] = {(i - 1) * kLessonCellWidth,
                                                   0,
                                                   kLessonCellWidth,
                                                   kCellHeight,
                                                   kButtonColumnLeft,
                                                   2 + 39 * i,
                                                   true};
    }
    // Continue's picture is the sixth in the strip, at 5 * 83 = 415. Entry 5 (SkipTask) is left at
    // its defaults, so its Present stays false.
    layout[6] = {415, 0, kLessonCellWidth, kCellHeight, kButtonColumnLeft, 400, true};
    return layout;
}

ButtonLayout SimulationButtonLayout() {
    ButtonLayout layout{};
    for (int i = 1; i <= 6; ++i) {
        const int column = i <= 3 ? i - 1 : i - 2;
        layout[static_cast<std::size_t>(i - 1)] = {column * kSimulationCellWidth,
                                                   0,
                                                   kSimulationCellWidth,
                                                   kCellHeight,
                                                   column * 83 + 20,
                                                   381,
                                                   true};
    }
    // The picture starts after five cells of 75 and is itself 83 wide.
    layout[6] = {375, 0, kLessonCellWidth, kCellHeight, 541, 381, true};
    return layout;
}

int SimulationButtonRowTop() {
    // The minimum runs over all seven entries, present or not, so an entry left at its defaults
    // would pull the result down to 0.
    return std::ranges::min(SimulationButtonLayout(), {}, &ButtonCell::Top).Top;
}

const ButtonCell& CellOf(const ButtonLayout& layout, LessonButton button) {
    // The reference points into the caller's layout, which must outlive it.
    return layout[static_cast<std::size_t>(static_cast<int>(button) - 1)];
}

int LookRowTop(const ButtonCell& cell, ButtonLook look) {
    // With CellY 0 and height 36, Pressed starts at 36 and Disabled at 72.
    return cell.CellY + static_cast<int>(look) * cell.CellHeight;
}

const char* ButtonName(LessonButton button) {
    switch (button) {
        case LessonButton::Exit:
            return "Exit";
        case LessonButton::Help:
            return "Help";
        case LessonButton::Navigate:
            return "Navigate";
        case LessonButton::Footnote:
            return "Footnote";
        case LessonButton::Review:
            return "Review";
        case LessonButton::SkipTask:
            return "SkipTask";
        case LessonButton::Continue:
            return "Continue";
    }
    return "";
}

}  // namespace tessaline
