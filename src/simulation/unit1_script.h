#pragma once

#include <array>
#include <memory>

#include "simulation/studio_script.h"

namespace tessaline {

// Unit 1: minimising and restoring a window through its control menu (screen 12), then
// selecting a form, editing its caption by typing and running the program (screen 13).
std::unique_ptr<UnitScript> MakeUnit1Script(Imitation& imitation, TaskOps& tasks);

// What unit 1's pictures show where, for the script and for the pictures drawn to match it.
namespace unit1 {

inline constexpr int kUnit = 1;
inline constexpr int kWindowScreen = 12;
inline constexpr int kFormScreen = 13;

// The pictures the script shows.
inline constexpr std::array<ScriptPicture, 11> kPictures = {{
    {1, "a", "the Studio's window at its usual size, its control-menu box at the top left"},
    {1, "b", "the Studio minimised to its icon"},
    {2, "a", "the Studio at design time: the toolbox, the property list and the form Form1"},
    {2, "b", "the toolbox marked"},
    {2, "c", "the property list marked"},
    {2, "d", "the form marked"},
    {2, "e", "the program Form1 running over the Studio"},
    {2, "f", "Form1 selected, its Caption row chosen for typing"},
    {2, "g", "Form1 selected, with its handles, the property list showing its properties"},
    {2, "i", "the program running with the caption Hello World"},
    {2, "j", "the form's title bar marked, where its caption shows"},
}};

// The window of screen 12, as it first shows and when it is restored, and minimised.
inline constexpr PixelRect kWindowPlace{85, 36, 450, 296};
inline constexpr PixelRect kMinimisedPlace{100, 250, 40, 50};
inline constexpr HotSpot kControlMenuBox = tessaline::kControlMenuBox;
inline constexpr HotSpot kMinimisedIcon{4, 4, 34, 44};

}  // namespace unit1

}  // namespace tessaline
