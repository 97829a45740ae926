#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/pixel_rect.h"
#include "shell/text_style.h"
#include "simulation/task_layout.h"

namespace tessaline {

// What a picture of the imitated Studio shows, as plain data: its windows, the controls on
// their forms, the rows of its property lists and an open menu, each with its name, place and
// caption. The sample course paints its pictures from these descriptions, and the places of
// the simulation screens' scenes are the ones their scripts test.

enum class SceneControlKind {
    Button,
    Label,
    EmptyLabel,  // a label without a caption, shown by its dotted outline at design time
    TextField,
    CheckBox,
    Option,
    Frame,
    ListBox,
    ComboBox,
    DriveList,
    FolderList,
    FileList,
};

// A control on a form: its kind, its name ("btnHello"), its place in the form's client area
// (or, on a dialog, in the dialog's) and its caption or text; a list shows its items, the
// chosen one marked.
struct SceneControl {
    SceneControlKind Kind = SceneControlKind::Button;
    std::string Name;
    PixelRect Place;
    std::string Caption;
    bool Selected = false;
    std::vector<std::string> Items;
    int ChosenItem = -1;
};

// One row of a property list: the property's name, its value and, for a colour, the swatch.
struct ScenePropertyRow {
    std::string Name;
    std::string Value;
    std::optional<RgbColour> Swatch;
};

enum class SceneWindowKind {
    Form,        // a form at design time, or the running program's window
    Properties,  // the property list of Object: its object box, settings box and rows
    Toolbox,
    Project,  // the project window: its files, one per line of Lines
    Code,     // the code window: Object and Event in its two boxes, the code in Lines
    Dialog,   // a dialog of the Studio: its controls and the labels in Lines
};

// A window of the Studio: its place and caption and what it holds. Rows, SelectedRow and
// Object belong to a property list; Controls, Back, Grid and TabOrder to a form or dialog
// (Controls also to the project window, its buttons above its files);
// SelectedTool to the toolbox; Lines to the project and code windows and a dialog's labels.
struct SceneWindow {
    SceneWindowKind Kind = SceneWindowKind::Form;
    std::string Name;  // the window's own name: "frmHello", "Properties", "Toolbox"
    PixelRect Place;
    std::string Caption;
    std::vector<SceneControl> Controls;
    std::vector<ScenePropertyRow> Rows;
    int SelectedRow = -1;
    std::string Object;
    std::string Event;
    std::optional<RgbColour> Back;
    bool Grid = false;
    bool Selected = false;  // the window itself is selected: handles on its frame
    bool TabOrder = false;  // numbered badges show the order of the Tab key
    int SelectedTool = -1;
    std::vector<std::string> Lines;
};

// A menu of the menu bar dropped down: the menu (0 to 7) and the item chosen (from 1, 0 for
// none); its caption and items are those of the imitation's menu tree.
struct SceneMenu {
    int Menu = 0;
    int Selected = 0;
};

// A place marked on a picture, with a tag or without.
struct SceneMark {
    PixelRect Place;
    std::string Tag;
};

// A whole picture: the windows from back to front, then the open menu, the marks, a dashed
// frame being drawn and the mouse pointer.
struct StudioScene {
    std::vector<SceneWindow> Windows;
    std::optional<SceneMenu> Menu;
    std::vector<SceneMark> Marks;
    std::optional<PixelRect> RubberBand;
    std::optional<PixelPoint> Pointer;
};

// The toolbox's tools in their order, two to a row.
inline constexpr int kToolCount = 14;
inline constexpr std::array<std::string_view, kToolCount> kToolNames = {
    "Pointer", "Picture", "Label", "Text box",   "Button",      "Check box", "Option",
    "Frame",   "List",    "Combo", "Drive list", "Folder list", "File list", "Timer"};
inline constexpr int kPointerTool = 0;
inline constexpr int kLabelToolIndex = 2;
inline constexpr int kTextBoxToolIndex = 3;
inline constexpr int kButtonToolIndex = 4;
inline constexpr int kCheckBoxToolIndex = 5;
inline constexpr int kListToolIndex = 8;
inline constexpr int kDriveToolIndex = 10;
inline constexpr int kFolderToolIndex = 11;
inline constexpr int kFileToolIndex = 12;

// A form's properties as its property list shows them, in the list's order.
inline constexpr std::array<std::string_view, 9> kFormPropertyNames = {
    "Appearance", "BackColor", "BorderStyle", "Caption", "Name", "Height", "Left", "Top", "Width"};

// The simulation screens' Studio at design time, in pixels of the screen area: the toolbox on
// the left, the property list beside it with the rows the scripts test, and the form.
inline constexpr PixelRect kSceneToolboxPlace{4, 0, 64, 212};
inline constexpr PixelRect kScenePropertiesPlace{76, 0, 218, 296};
inline constexpr PixelRect kSceneFormPlace{306, 8, 323, 284};
// The form's title bar is this high; its client area starts below it.
inline constexpr int kSceneFormTitle = 22;

// Where tool t of the toolbox lies on the screen area.
PixelRect SceneToolPlace(int tool);
// Where row r of the property list lies on the screen area.
PixelRect ScenePropertyRowPlace(int row);

// The property rows of a form, with its name, caption and background colour, none of them
// chosen; rows past the list's end are not shown.
std::vector<ScenePropertyRow> FormPropertyRows(std::string_view name, std::string_view caption,
                                               std::optional<RgbColour> back = {},
                                               std::string_view border = "2 - Sizable");

// The Studio's windows at design time: the toolbox, the property list of the form and the form
// (named and captioned, its controls in client pixels), nothing selected.
StudioScene DesignScene(std::string_view form_name, std::string_view caption,
                        std::vector<SceneControl> controls = {});
// The window of the scene with that name; nullptr when there is none.
SceneWindow* FindWindow(StudioScene& scene, std::string_view name);

}  // namespace tessaline
