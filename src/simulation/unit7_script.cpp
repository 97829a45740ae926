/*
 * Runs the menu design exercise: constant tables say which act, typed answer and picture belong to
 * tasks 1 to 21, and a RuleScript subclass keeps the imitated controls in step with them. The
 * tables are gathered in kTables, which goes to the base class and out through Unit7Tables, so
 * both work from the same data. ScreenControls sets up what a screen starts with, OutcomeControls
 * changes the controls for an outcome, and Prepare opens the drop-down partway through a task.
 * Controls are known by array and index, and the dialog and the later code window share an index,
 * so the dialog must be removed first.
 */
#include "simulation/unit7_script.h"

#include <array>

#include "shell/key_codes.h"

namespace tessaline {
namespace {

constexpr int kUnit = 7;

// The form as a hot area of the screen, and the menu design dialog on the dialog area.
constexpr int kFormArea = 1;
// A PixelRect holds left, top, width and height, so the form runs from x 306 to 628 and from y 8
// to 291. The menu's title and item are placed in the same screen coordinates and have to stay
// inside it.
constexpr PixelRect kFormPlace{306, 8, 322, 283};
// The dialog's controls are placed from this area's own corner, not the screen's: the OK button
// starts at 370 and is 60 wide, so it ends at 430, just inside the width of 440.
constexpr PixelRect kDialogPlace{100, 60, 440, 330};
// The toolbar's menu design button, in twips.
constexpr HotSpot kMenuDesignTool{1650, 45, 1980, 330};

// The dialog's fields, buttons, shortcut list and marks.
constexpr int kCaptionField = 1;
constexpr int kNameField = 2;
constexpr PixelRect kCaptionPlace{90, 10, 200, 18};
constexpr PixelRect kNamePlace{90, 34, 200, 18};
constexpr int kNextButton = 1;
constexpr int kIndentButton = 2;
constexpr int kOutdentButton = 3;
constexpr int kOkButton = 4;
constexpr int kCancelButton = 5;
constexpr int kInsertButton = 6;
constexpr int kDeleteButton = 7;
struct DialogButton {
    int Index;
    PixelRect Place;
    std::string_view Caption;
};
// PlaceDialog and RemoveDialog both walk this table, so a button added here is placed and taken
// away without further code. An ampersand marks the letter Windows underlines as the access key.
constexpr std::array<DialogButton, 7> kDialogButtons = {{
    {kNextButton, {300, 10, 60, 22}, "&Next"},
    {kIndentButton, {300, 40, 30, 22}, "->"},
    {kOutdentButton, {335, 40, 30, 22}, "<-"},
    {kOkButton, {370, 10, 60, 22}, "OK"},
    {kCancelButton, {370, 40, 60, 22}, "Cancel"},
    {kInsertButton, {300, 70, 60, 22}, "&Insert"},
    {kDeleteButton, {365, 70, 60, 22}, "&Delete"},
}};
constexpr int kShortcutList = 1;
constexpr PixelRect kShortcutPlace{90, 60, 150, 80};
constexpr int kCtrlA = 1;
constexpr int kCtrlQ = 3;
constexpr int kCheckedMark = 1;
constexpr int kEnabledMark = 2;
constexpr int kVisibleMark = 3;
// Entry 0 belongs to kCheckedMark, which is 1: the element index is the position here plus one.
// This order, kMarkPlaces and the three constants have to change together.
constexpr std::array<std::string_view, 3> kMarks = {"&Checked", "&Enabled", "&Visible"};
constexpr std::array<PixelRect, 3> kMarkPlaces = {{
    {90, 150, 80, 16},
    {180, 150, 80, 16},
    {270, 150, 80, 16},
}};

// The menu the learner designs, as it shows on the form: its title, then its item.
constexpr int kFileTitle = 1;
constexpr int kExitItem = 2;
constexpr PixelRect kFileTitlePlace{312, 30, 40, 16};
constexpr PixelRect kExitItemPlace{312, 48, 60, 16};
// The code window the item's click opens, on the dialog area, with its line and its
// control-menu box; the control menu pops up below the box.
constexpr int kCodeField = 1;
constexpr PixelRect kCodeFieldPlace{24, 62, 400, 18};
// This is kDialogPlace's corner moved 5 right and 22 down, so a change to that place has to be
// carried over here by hand.
constexpr PixelPoint kCodeMenuPopup{105, 82};

// The typed texts include the ampersand, while PlaceMenu draws the finished menu with the plain
// words "File" and "Exit".
constexpr std::string_view kFileCaption = "&File";
constexpr std::string_view kFileName = "mnuFile";
constexpr std::string_view kExitCaption = "E&xit";
constexpr std::string_view kExitName = "mnuExit";
constexpr std::string_view kSeparator = "-";
constexpr std::string_view kEndLine = "End";

// Items count from 0, which makes "Ctrl+A" item 1 and "Ctrl+Q" item 3. kCtrlA and kCtrlQ rely on
// that order, so an entry put in ahead of them shifts both.
std::vector<std::string> Shortcuts() {
    return {"(none)", "Ctrl+A", "Ctrl+C", "Ctrl+Q", "Ctrl+X"};
}

// The outcome of the dialog's OK: the dialog closes and the menu shows on the form.
constexpr int kMenuOnForm = 100;

constexpr int kWindowMenuDesign = 3;

// Only screen 4 is given these frames, and no outcome uses them: its outcomes go from "b" straight
// to "e" and "f".
constexpr std::array<std::string_view, 2> kDesignSteps = {"c", "d"};

// Each row ends with its first and last task and its steps, and the task ranges follow on without
// gap or overlap. Task 11 falls in 10 to 14, so it belongs to screen 9, and its row in kOutcomes
// takes its picture from set 9 as well.
constexpr std::array<ScreenSpec, 5> kScreens = {{
    {4, kStudioScreenPlace, 4, "a", 1, 3, kDesignSteps},
    {7, kStudioScreenPlace, 7, "a", 4, 9, {}},
    {9, kStudioScreenPlace, 9, "a", 10, 14, {}},
    {10, kStudioScreenPlace, 10, "a", 15, 18, {}},
    {12, kStudioScreenPlace, 12, "a", 19, 21, {}},
}};

// The same act can be wrong in one task and right in the next: the menu design command is wrong in
// task 1, while the form is still to be clicked, and right in task 2. In RightChoice a list item
// is the fourth argument, but in WrongChoice it follows the number, as with kCtrlA in task 9. Task
// 21 needs a rule written out in full, because pressing the control-menu box only pops up the
// menu; choosing Close from it is the right answer.
constexpr RuleGroup kRuleGroups[] = {
    RightChoice(1, SimEntry::ScreenPicUp, kFormArea),
    WrongChoice(1, SimEntry::MenuWindow, kWindowMenuDesign, 2),
    RightChoice(2, SimEntry::MenuWindow, kWindowMenuDesign),
    RightAt(2, SimEntry::ToolbarDown, kMenuDesignTool),
    WrongChoice(2, SimEntry::MenuBar, kFileMenu, 2),
    RightChoice(5, SimEntry::DialogButtonClick, kNextButton),
    WrongChoice(5, SimEntry::DialogButtonClick, kIndentButton, 2),
    RightChoice(8, SimEntry::DialogButtonClick, kIndentButton),
    WrongChoice(8, SimEntry::DialogButtonClick, kOutdentButton, 2),
    RightChoice(9, SimEntry::DialogListClick, kShortcutList, kCtrlQ),
    WrongChoice(9, SimEntry::DialogListClick, kShortcutList, 2, kCtrlA),
    RightChoice(10, SimEntry::DialogButtonClick, kInsertButton),
    AttemptChoice(10, SimEntry::DialogButtonClick, kDeleteButton),
    RightChoice(12, SimEntry::DialogLabelClick, kCheckedMark),
    AttemptChoice(12, SimEntry::DialogLabelClick, kVisibleMark),
    RightChoice(13, SimEntry::DialogLabelClick, kEnabledMark),
    AttemptChoice(13, SimEntry::DialogLabelClick, kVisibleMark),
    RightChoice(14, SimEntry::TaskKey, keys::Tab),
    AttemptChoice(14, SimEntry::TaskKey, keys::Enter),
    RightChoice(15, SimEntry::DialogButtonClick, kOkButton),
    WrongChoice(15, SimEntry::DialogButtonClick, kCancelButton, 2),
    RightChoice(16, SimEntry::ScreenLabelClick, kFileTitle),
    WrongChoice(16, SimEntry::MenuBar, kFileMenu, 2),
    RightChoice(17, SimEntry::ScreenLabelClick, kExitItem),
    WrongChoice(17, SimEntry::ScreenLabelClick, kFileTitle, 2),
    RunTheProgram(19),
    PrepareChoice(20, SimEntry::ScreenLabelClick, kFileTitle),
    RightChoice(20, SimEntry::ScreenLabelClick, kExitItem),
    WrongChoice(20, SimEntry::MenuRun, kRunEnd, 2),
    TaskRule{21,
             SimEntry::DialogDown,
             kAnyChoice,
             kAnyChoice,
             kControlMenuBox,
             Reply::PopUp,
             0,
             {-1, -1},
             kCodeMenuPopup},
    RightChoice(21, SimEntry::ControlMenu, kControlClose),
    WrongChoice(21, SimEntry::ControlMenu, kControlMinimize, 2),
};
// The groups are joined into one flat table at compile time. Because kRuleGroups is a template
// argument, it has to stay a constant with static storage.
constexpr auto kRules = JoinRules<kRuleGroups>();

// These six tasks are the ones without a rule in kRuleGroups; the two tables together cover tasks
// 1 to 21. A new task needs an entry in one of them, an outcome, and a place in a screen's range.
constexpr std::array<TypedAnswer, 6> kTyped = {{
    {3, SimEntry::DialogFieldKey, kCaptionField, kFileCaption, 2, false},
    {4, SimEntry::DialogFieldKey, kNameField, kFileName, 2, false},
    {6, SimEntry::DialogFieldKey, kCaptionField, kExitCaption, 2, false},
    {7, SimEntry::DialogFieldKey, kNameField, kExitName, 2, false},
    {11, SimEntry::DialogFieldKey, kCaptionField, kSeparator, 2, true},
    {18, SimEntry::DialogFieldKey, kCodeField, kEndLine, 2, false},
}};

// The area tells which picture changes: tasks done inside the dialog or the code window redraw the
// dialog area, the others the screen. The program runs from outcome 19 until outcome 20 puts it
// back in design. kMenuOnForm is 100, well clear of the task numbers, so its row cannot be taken
// for a task's.
constexpr auto kOutcomes = std::to_array<TaskOutcome>({
    {1, AreaId::Screen, 4, "b"},
    {2, AreaId::Dialog, 4, "e"},
    {3, AreaId::Dialog, 4, "f"},
    {4, AreaId::Dialog, 7, "c"},
    {5, AreaId::Dialog, 7, "d"},
    {6, AreaId::Dialog, 7, "e"},
    {7, AreaId::Dialog, 7, "f"},
    {8, AreaId::Dialog, 7, "g"},
    {9, AreaId::Dialog, 7, "h"},
    {10, AreaId::Dialog, 9, "c"},
    {11, AreaId::Dialog, 9, "d"},
    {12, AreaId::Dialog, 9, "e"},
    {13, AreaId::Dialog, 9, "f"},
    {14, AreaId::Dialog, 9, "g"},
    {15, AreaId::Screen, 10, "c"},
    {kMenuOnForm, AreaId::Screen, 10, "c", RunState::Same, true},
    {16, AreaId::Screen, 10, "d"},
    {17, AreaId::Dialog, 10, "e"},
    {18, AreaId::Dialog, 10, "f"},
    {19, AreaId::Screen, 12, "b", RunState::Running, true},
    {20, AreaId::Dialog, 12, "d", RunState::Design},
    {21, AreaId::Dialog, 12, "", RunState::Same, true},
});

constexpr ScriptTables kTables{kUnit, kScreens, kRules, kTyped, kOutcomes};

class Unit7Script : public RuleScript {
  public:
    Unit7Script(Imitation& imitation, TaskOps& tasks) : RuleScript(imitation, tasks, kTables) {}

  private:
    // Screens 7, 9 and 10 start with the dialog already open, so it is built afresh with empty
    // fields. Screen 4 has only the form to click, since its dialog opens later, with outcome 2.
    void ScreenControls(int screen) override {
        Imitation& model = Model();
        switch (screen) {
            case 4:
                PlaceElement(ElementArray::ScrnPic, kFormArea, kFormPlace, "");
                break;
            case 7:
            case 9:
            case 10:
                PlaceDialog();
                model.SetAreaPicture(AreaId::Dialog, SimPicture(kUnit, screen, "b"));
                model.SetAreaVisible(AreaId::Dialog, true);
                if (screen == 7) {
                    // Screen 7 starts at task 4, where the name is typed. The caption from task 3
                    // is filled in again because PlaceDialog leaves it empty, and the focus goes
                    // to the field task 4 types in.
                    SetTyped(ElementArray::DlgTxt, kCaptionField, kFileCaption);
                    model.SetFocus(ElementArray::DlgTxt, kNameField);
                }
                break;
            case 12:
                // Task 21 closes the code window through its control menu, so the menu's items
                // have to be there before the box is pressed.
                FillWindowControlMenu(model);
                PlaceMenu();
                model.SetAreaPlace(AreaId::Dialog, kDialogPlace);
                model.SetAreaPicture(AreaId::Dialog, SimPicture(kUnit, 12, "c"));
                model.SetAreaVisible(AreaId::Dialog, true);
                break;
            default:
                break;
        }
    }

    // Tasks not listed change no controls here; their row in kOutcomes is enough. An outcome row
    // names a single area, so a change to the other area has to be made by hand, as in case 20.
    void OutcomeControls(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                model.ShowHandlesAround(kFormPlace);
                break;
            case 2:
                model.HideHandles();
                // The form's hot area is hidden while the dialog is up, so the form is no longer
                // there to be clicked.
                model.SetVisible(ElementArray::ScrnPic, kFormArea, false);
                PlaceDialog();
                model.SetFocus(ElementArray::DlgTxt, kCaptionField);
                break;
            case 5:
            case 10:
                // Next and Insert both move on to a fresh menu entry, so the old caption and name
                // are cleared and typing starts again at the caption.
                SetTyped(ElementArray::DlgTxt, kCaptionField, "");
                SetTyped(ElementArray::DlgTxt, kNameField, "");
                model.SetFocus(ElementArray::DlgTxt, kCaptionField);
                break;
            case 9:
                Choose(ElementArray::DlgLbx, kShortcutList, kCtrlQ);
                break;
            case 14:
                model.SetFocus(ElementArray::DlgTxt, kNameField);
                break;
            case 15:
                // OK takes two steps: its own outcome, then the extra one, whose controls are the
                // kMenuOnForm case below.
                ApplyOutcome(kMenuOnForm);
                break;
            case kMenuOnForm:
                RemoveDialog();
                PlaceMenu();
                break;
            case 16:
                model.SetVisible(ElementArray::ScrnLbl, kExitItem, true);
                break;
            case 17:
                model.SetVisible(ElementArray::ScrnLbl, kExitItem, false);
                model.SetAreaPlace(AreaId::Dialog, kDialogPlace);
                // kCodeField and kCaptionField are both index 1 of DlgTxt. The line can use that
                // index because outcome kMenuOnForm has removed the dialog's fields by now.
                OpenLine(ElementArray::DlgTxt, kCodeField, kCodeFieldPlace);
                break;
            case 20:
                model.SetVisible(ElementArray::ScrnLbl, kExitItem, false);
                // The typed End has stopped the program, so the screen goes back to its design
                // picture "a"; the outcome's own row only redraws the dialog area.
                model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 12, "a"));
                break;
            default:
                break;
        }
    }

    // The File title's drop-down opens on the running form.
    void Prepare(int /*task*/) override {
        // The task number can be ignored because task 20 has the table's only PrepareChoice. A
        // second one would have to be told apart here.
        Model().SetVisible(ElementArray::ScrnLbl, kExitItem, true);
    }

    // The menu design dialog's place, fields, buttons, shortcut list and marks.
    void PlaceDialog() {
        Model().SetAreaPlace(AreaId::Dialog, kDialogPlace);
        PlaceElement(ElementArray::DlgTxt, kCaptionField, kCaptionPlace, "");
        PlaceElement(ElementArray::DlgTxt, kNameField, kNamePlace, "");
        for (const DialogButton& button : kDialogButtons) {
            PlaceElement(ElementArray::DlgPbt, button.Index, button.Place,
                         std::string(button.Caption));
        }
        PlaceElement(ElementArray::DlgLbx, kShortcutList, kShortcutPlace, "", Shortcuts());
        for (std::size_t mark = 0; mark < kMarks.size(); ++mark) {
            PlaceElement(ElementArray::DlgLbl, static_cast<int>(mark) + 1, kMarkPlaces[mark],
                         std::string(kMarks[mark]));
        }
    }

    // Takes away exactly what PlaceDialog puts in, so the two must be kept in step. A control left
    // behind would remain in the dialog area when the code window opens there.
    void RemoveDialog() {
        Imitation& model = Model();
        for (int field : {kCaptionField, kNameField}) {
            model.Remove(ElementArray::DlgTxt, field);
        }
        for (const DialogButton& button : kDialogButtons) {
            model.Remove(ElementArray::DlgPbt, button.Index);
        }
        model.Remove(ElementArray::DlgLbx, kShortcutList);
        for (std::size_t mark = 0; mark < kMarks.size(); ++mark) {
            model.Remove(ElementArray::DlgLbl, static_cast<int>(mark) + 1);
        }
    }

    // The designed menu on the form: its title, and its item hidden until the title is
    // clicked.
    void PlaceMenu() {
        PlaceElement(ElementArray::ScrnLbl, kFileTitle, kFileTitlePlace, "File");
        PlaceElement(ElementArray::ScrnLbl, kExitItem, kExitItemPlace, "Exit");
        // The item starts hidden each time the menu is placed. Outcome 16 shows it on the form,
        // Prepare shows it in the running program, and outcomes 17 and 20 hide it again.
        Model().SetVisible(ElementArray::ScrnLbl, kExitItem, false);
    }
};

}  // namespace

// The tables are constants that last as long as the program, so the reference may be kept.
const ScriptTables& Unit7Tables() {
    return kTables;
}

std::unique_ptr<UnitScript> MakeUnit7Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit7Script>(imitation, tasks);
}

}  // namespace tessaline
