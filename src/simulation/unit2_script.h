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

// The pictures the script shows.
inline constexpr std::array<ScriptPicture, 23> kPictures = {{
    {4, "a",
     "the Studio at design time: Form1 on the right, its property list on the left, nothing "
     "selected"},
    {4, "b", "Form1 selected, with its handles; the property list shows the form's properties"},
    {4, "c", "the Name row chosen, its value Form1 in the settings box"},
    {4, "d", "the form named frmHello, in the object box and the Name row"},
    {4, "e", "the Caption row chosen, its value Form1 in the settings box"},
    {5, "a", "frmHello selected with its property list, at design time"},
    {5, "b", "the BackColor row chosen, its palette of eight swatches open beside it"},
    {5, "c", "the form's background yellow, the palette closed"},
    {5, "d", "the BorderStyle row chosen, its list of four values open below it"},
    {5, "e", "the form with a fixed double border"},
    {5, "f", "the caption Say Hello in the form's title bar and in the Caption row"},
    {6, "a", "the left of the Studio: the toolbox above the property list"},
    {6, "b", "the toolbox alone, the property list gone"},
    {6, "c", "the left of the Studio empty"},
    {6, "d", "the desktop with the form frmHello"},
    {6, "e",
     "the desktop with the form, a marked place for the toolbox on the left, one for the property "
     "list on the right and a marked strip below the form's title"},
    {6, "f", "the property list in its marked place"},
    {6, "g", "the property list and the toolbox in their marked places"},
    {6, "h", "both windows in place, the form moved down to its strip"},
    {9, "a", "the Studio at design time with the form frmHello"},
    {9, "b", "the program running: its window Say Hello, yellow, with its title bar"},
    {9, "c", "the program's window maximised"},
    {9, "d", "the Studio at design time again, the program ended"},
}};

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
