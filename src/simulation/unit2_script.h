#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "simulation/studio_script.h"

namespace tessaline {

// Unit 2: a form and its properties. Screen 4 selects the form, names it frmHello and opens its
// caption; screen 5 colours it, gives it a fixed double border and the caption Say Hello;
// screen 6 moves the property list, the toolbox and the form to places marked on the desktop;
// screen 9 runs the program, maximises its window by its title and ends it.
std::unique_ptr<UnitScript> MakeUnit2Script(Imitation& imitation, TaskOps& tasks);

// What unit 2's pictures show where, the texts it expects and the feedback it gives, for the
// script and for the pictures drawn to match it.
namespace unit2 {

inline constexpr int kUnit = 2;
inline constexpr int kNameScreen = 4;
inline constexpr int kColourScreen = 5;
inline constexpr int kArrangeScreen = 6;
inline constexpr int kRunScreen = 9;

inline constexpr std::string_view kNewFormValue = "Form1";
inline constexpr std::string_view kFormName = "frmHello";
inline constexpr std::string_view kFormCaption = "Say Hello";

// Screen 5: the palette beside the BackColor row, scrn_pic 1 to 8 in two rows of four, and the
// BorderStyle row's list of values, scrn_lbl 1 to 4.
inline constexpr std::array<std::string_view, 8> kSwatchColours = {
    "white", "grey", "red", "green", "yellow", "cyan", "blue", "magenta"};
inline constexpr int kSwatchLeft = 160;
inline constexpr int kSwatchTop = 106;
inline constexpr int kSwatchPitch = 16;
inline constexpr int kSwatchSize = 14;
inline constexpr int kYellowSwatch = 5;
inline constexpr std::array<std::string_view, 4> kBorderStyles = {
    "0 - None", "1 - Fixed Single", "2 - Sizable", "3 - Fixed Double"};
inline constexpr PixelRect kFirstBorderStyle{178, 121, 92, 15};
inline constexpr int kFixedDoubleLabel = 4;

// Screen 6: the screen area holds the property list and the toolbox, each a scrn_pic that is
// dragged onto the dialog area beside it, which shows the desktop with the form and, after
// Continue, the marked places.
inline constexpr PixelRect kArrangeScreenPlace{0, 30, 200, 317};
inline constexpr PixelRect kDesktopPlace{200, 30, 440, 317};
inline constexpr int kPropertyWindowPic = 1;
inline constexpr int kToolboxPic = 2;
inline constexpr PixelRect kPropertyWindowPlace{8, 140, 184, 160};
inline constexpr PixelRect kToolboxPlace{8, 8, 60, 120};
// In pixels of the dialog area.
inline constexpr HotSpot kPropertyWindowMark{300, 8, 432, 200};
inline constexpr HotSpot kToolboxMark{8, 8, 70, 140};
inline constexpr HotSpot kFormTitle{90, 20, 290, 38};
inline constexpr HotSpot kFormTitleMark{80, 120, 300, 150};

// Screen 9: the running program's window and its title bar.
inline constexpr HotSpot kRunningTitle{120, 60, 520, 78};

// The feedback of the wrong actions.
inline constexpr int kNotTheForm = 2;      // task 1: a release on the property list
inline constexpr int kNotThatRow = 2;      // tasks 2, 4, 5: another row of the property list
inline constexpr int kNotThatName = 2;     // task 3: another name typed
inline constexpr int kNotThatColour = 2;   // task 6: another swatch
inline constexpr int kNotThatBorder = 2;   // task 7: another border style
inline constexpr int kNotThatCaption = 2;  // task 8: another caption typed
inline constexpr int kNotCaptionRow = 3;   // task 8: another row
inline constexpr int kNotTheMark = 2;      // tasks 9 to 11: dropped or let go elsewhere
inline constexpr int kNotThatWindow = 3;   // tasks 9, 10: the other window dropped
inline constexpr int kNotTheRunMenu = 2;   // task 12: another menu; task 14's is 3
inline constexpr int kNotStart = 3;        // task 12: another item of Run
inline constexpr int kNotTheTitle = 2;     // task 13: a double-click away from the title
inline constexpr int kNotEnd = 2;          // task 14: another item of Run
inline constexpr int kRunMenuAtEnd = 3;    // task 14: another menu

}  // namespace unit2

}  // namespace tessaline
