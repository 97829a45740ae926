#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "simulation/studio_script.h"

namespace tessaline {

// Unit 4: a project and its file. Screen 2 saves the project as hello.tsp through the toolbar's
// Save button or the File menu and the file dialog; screen 4 opens it again through the Open
// button or the File menu, choosing it in the dialog's list.
std::unique_ptr<UnitScript> MakeUnit4Script(Imitation& imitation, TaskOps& tasks);

// What unit 4's pictures show where, the texts it expects and the feedback it gives, for the
// script and for the pictures drawn to match it.
namespace unit4 {

inline constexpr int kUnit = 4;
inline constexpr int kSaveScreen = 2;
inline constexpr int kOpenScreen = 4;

// The pictures the script shows.
inline constexpr std::array<ScriptPicture, 6> kPictures = {{
    {2, "a", "the Studio with the form frmHello, the project not saved yet"},
    {2, "b",
     "the Save Project As dialog around its file name field, list of project files, OK and Cancel"},
    {2, "c", "the project saved: the project window titled hello.tsp"},
    {4, "a", "the Studio with a new, empty project"},
    {4, "b",
     "the Open Project dialog around its file name field, list of project files, OK and Cancel"},
    {4, "c", "the project hello.tsp open with its form frmHello"},
}};

// The toolbar's Open and Save buttons, in twips; they meet at x 1350.
inline constexpr HotSpot kToolbarOpenButton{990, 45, 1350, 345};
inline constexpr HotSpot kToolbarSaveButton{1350, 45, 1650, 345};

// File's items.
inline constexpr int kFileOpenProject = 2;
inline constexpr int kFileSaveProject = 3;

// The file dialog laid over the screen area: the file name field (scrn_txt 1), the list of
// project files (scrn_lbx 1), OK and Cancel (scrn_pbt 1 and 2).
inline constexpr PixelRect kFileNamePlace{150, 90, 200, 20};
inline constexpr PixelRect kFileListPlace{150, 120, 200, 120};
inline constexpr PixelRect kOkPlace{370, 90, 80, 24};
inline constexpr PixelRect kCancelPlace{370, 120, 80, 24};
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;

inline constexpr std::string_view kProjectFile = "hello.tsp";
inline constexpr std::string_view kNewProjectFile = "Project1.tsp";
inline constexpr std::string_view kProjectPattern = "*.tsp";
inline constexpr std::array<std::string_view, 2> kFilesBeforeSaving = {"answers.tsp", "shapes.tsp"};
inline constexpr std::array<std::string_view, 3> kFilesAfterSaving = {"answers.tsp", "hello.tsp",
                                                                      "shapes.tsp"};
inline constexpr int kProjectFileItem = 1;

// The feedback of the wrong actions.
inline constexpr int kNotThatFileItem = 2;     // tasks 1, 3: another item of File
inline constexpr int kNotTheFileMenu = 3;      // tasks 1, 3: another menu
inline constexpr int kTheOtherButton = 4;      // tasks 1, 3: the toolbar's other button
inline constexpr int kNotThatFileName = 2;     // task 2: OK with another name
inline constexpr int kNotThatProjectFile = 2;  // task 4: another file of the list
inline constexpr int kCancelled = 3;           // tasks 2, 4: Cancel

}  // namespace unit4

}  // namespace tessaline
