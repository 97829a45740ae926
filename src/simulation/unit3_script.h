#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "shell/key_codes.h"
#include "simulation/studio_script.h"

namespace tessaline {

// Unit 3: drawing controls on the form. Screen 2 draws the button with its tool and adds a
// label by double-clicking the label tool; screen 3 selects, moves and resizes the button;
// screen 5 gives it the caption Say Hello and the name btnHello; screen 6 deletes a stray check
// box and copies, pastes and deletes a label; screen 10 adds the label lblMessage; screen 18
// brings a control to the front, aligns it to the grid and moves the focus with Tab. Several
// tasks count wrong attempts: the first is told, the second told again and then shown.
std::unique_ptr<UnitScript> MakeUnit3Script(Imitation& imitation, TaskOps& tasks);

// What unit 3's pictures show where, the texts it expects and the feedback it gives, for the
// script and for the pictures drawn to match it. Its pictures' frames have two digits.
namespace unit3 {

inline constexpr int kUnit = 3;
inline constexpr int kDrawScreen = 2;
inline constexpr int kArrangeScreen = 3;
inline constexpr int kPropertyScreen = 5;
inline constexpr int kEditScreen = 6;
inline constexpr int kMessageScreen = 10;
inline constexpr int kOrderScreen = 18;

// The pictures the script shows.
inline constexpr std::array<ScriptPicture, 26> kPictures = {{
    {2, "01",
     "the toolbox with the label, text box, button and check box tools beside the empty form "
     "frmHello"},
    {2, "02", "the button tool pressed"},
    {2, "03", "the button Command1 drawn on the form, with its handles"},
    {2, "04", "the pointer tool again, Command1 on the form"},
    {2, "05", "the label Label1 added in the middle of the form, with its handles"},
    {3, "01", "the form with Command1 and Label1, nothing selected"},
    {3, "02", "Command1 selected"},
    {3, "03", "Command1 moved down"},
    {3, "04", "Command1 made larger"},
    {5, "01", "Command1 selected, its property list"},
    {5, "02", "the Caption row chosen, the settings box greyed"},
    {5, "03", "the button's caption Say Hello"},
    {5, "04", "the button named btnHello"},
    {6, "01", "the form with btnHello, Label1 and a stray check box Check1, selected"},
    {6, "02", "the check box gone, Label1 selected"},
    {6, "03", "a copy of Label1 pasted at the form's top left, selected"},
    {6, "04", "the copy gone"},
    {10, "01", "the toolbox and the form with btnHello and Label1"},
    {10, "02", "a new label Label2 at the top of the form, selected"},
    {10, "03", "the label named lblMessage"},
    {10, "04", "the label's caption empty"},
    {18, "01", "lblMessage selected, partly behind btnHello"},
    {18, "02", "the overlap of the two controls marked"},
    {18, "03", "lblMessage in front of btnHello"},
    {18, "04", "lblMessage lined up with the grid"},
    {18, "05", "btnHello selected after Tab"},
}};

// The toolbox's tools on screens 2 and 10, scrn_pic 1 to 4.
inline constexpr int kLabelTool = 1;
inline constexpr int kTextBoxTool = 2;
inline constexpr int kButtonTool = 3;
inline constexpr int kCheckBoxTool = 4;
inline constexpr std::array<PixelRect, 4> kToolPlaces = {
    {{8, 40, 28, 28}, {36, 40, 28, 28}, {8, 68, 28, 28}, {36, 68, 28, 28}}};

// The form's client area, and the controls on it as each task leaves them.
inline constexpr HotSpot kFormClient{312, 30, 622, 285};
inline constexpr PixelRect kButtonPlace{400, 200, 120, 40};
inline constexpr PixelRect kMovedButtonPlace{400, 240, 120, 40};
inline constexpr PixelRect kResizedButtonPlace{400, 240, 160, 44};
inline constexpr PixelRect kLabelPlace{427, 147, 80, 20};
inline constexpr PixelRect kCheckBoxPlace{320, 40, 100, 20};
inline constexpr PixelRect kPastedLabelPlace{312, 30, 80, 20};
inline constexpr PixelRect kMessageLabelPlace{400, 100, 160, 24};
// The sizing handle at the moved button's bottom right corner, with a little room around it.
inline constexpr HotSpot kResizeHandle{515, 275, 523, 283};
// A drawn or resized control is at least this many pixels wide and high; a press moves a
// control only when the mouse goes further than this before it is let go.
inline constexpr int kSmallestControl = 10;
inline constexpr int kSmallestMove = 4;

// On screens 3 and 18: the button (scrn_pic 1 on screen 3, 2 on screen 18) and the labels.
inline constexpr int kButtonPic = 1;
inline constexpr int kLabelPic = 2;
inline constexpr int kMessageLabelPic = 1;
inline constexpr int kTabButtonPic = 2;

inline constexpr std::string_view kButtonName = "Command1";
inline constexpr std::string_view kButtonCaption = "Say Hello";
inline constexpr std::string_view kButtonNewName = "btnHello";
inline constexpr std::string_view kLabelName = "Label2";
inline constexpr std::string_view kMessageLabelName = "lblMessage";

// The keys the tasks take. A key the window has no code for (0: Shift, Ctrl or Alt alone
// among them) is no attempt.
inline constexpr int kTabKey = keys::Tab;
inline constexpr int kDeleteKey = keys::Delete;

// Edit's items the tasks choose.
inline constexpr int kEditCopy = 5;
inline constexpr int kEditPaste = 6;
inline constexpr int kEditDelete = 8;
inline constexpr int kEditBringToFront = 15;
inline constexpr int kEditSendToBack = 16;
inline constexpr int kEditAlignToGrid = 17;

// The feedback of the wrong actions that are not counted as attempts.
inline constexpr int kLetGoAtOnce = 2;     // task 2: let go where it was pressed
inline constexpr int kOffTheForm = 2;      // tasks 5, 6: the button would leave the form
inline constexpr int kNotOnTheForm = 3;    // task 2: pressed outside the form
inline constexpr int kNotAHandle = 3;      // task 6: pressed on the form, not on the handle
inline constexpr int kNotThatRow = 2;      // task 7: another row of the property list
inline constexpr int kNotThatText = 2;     // tasks 8, 9, 15, 16: another text typed
inline constexpr int kNotThatItem = 2;     // tasks 11 to 13, 17, 18: another item of Edit
inline constexpr int kNotTheEditMenu = 3;  // tasks 11 to 13, 17, 18: another menu

}  // namespace unit3

}  // namespace tessaline
