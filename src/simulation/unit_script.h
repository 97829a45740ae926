#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/imitation.h"

namespace tessaline {

// The learner's actions on the imitation that reach a unit's script, one entry each.
enum class SimEntry {
    TaskKey,   // a key goes down while a task is in progress: Char key, Shift
    MenuBar,   // a top-level menu item: Element 0 to 7
    MenuFile,  // an item of that menu: Element, from 1
    MenuEdit,
    MenuView,
    MenuRun,
    MenuWindow,
    ControlMenu,     // an item of the control-menu popup: Element, from 0
    ToolbarDown,     // Button, Shift, X, Y in twips from the toolbar's top left corner
    ScreenDblClick,  // the screen area
    ScreenDrop,      // Source, X, Y
    ScreenDown,      // Button, Shift, X, Y in pixels of the area
    ScreenMove,
    ScreenUp,
    ScreenLabelClick,  // Element of scrn_lbl
    ScreenListClick,   // Element of scrn_lbx
    ScreenListDblClick,
    ScreenComboClick,   // Element of scrn_clb
    ScreenButtonClick,  // Element of scrn_pbt
    ScreenPicClick,     // Element of scrn_pic
    ScreenPicDblClick,
    ScreenPicDrop,  // Element, Source, X, Y
    ScreenPicFocus,
    ScreenPicBlur,
    ScreenPicDown,  // Element, Button, Shift, X, Y
    ScreenPicUp,
    ScreenTextKey,   // a character typed into scrn_txb: Element, Char
    ScreenFieldKey,  // into scrn_txt
    DialogDblClick,  // the dialog area
    DialogDrop,
    DialogDown,
    DialogUp,
    DialogLabelClick,
    DialogListClick,
    DialogComboClick,
    DialogButtonClick,
    DialogTextKey,   // into dlg_txb
    DialogFieldKey,  // into dlg_txt
    DialogFieldDblClick,
};

// The name of the entry as the walk and the tests print it ("ScreenUp").
std::string_view SimEntryName(SimEntry entry);

// Whether the entry is a character typed into a text box of the imitation.
bool IsTypingEntry(SimEntry entry);
// The array of the text box a typing entry's character goes into.
ElementArray TypingArray(SimEntry entry);
// The array of the element a click, a double-click, a drop or a press of the mouse is taken on,
// for the entries that name one by its Element; nothing for the others.
std::optional<ElementArray> ClickedArray(SimEntry entry);

// One action on the imitation. A typed character is Char, which the script may change: set
// to 0, the text box does not take it.
struct SimEvent {
    SimEntry Entry = SimEntry::ScreenUp;
    int Element = 0;
    int Button = 1;
    int Shift = 0;
    int X = 0;
    int Y = 0;
    int Char = 0;
    std::string Source;  // the control name of what is dragged and dropped
    int Item = -1;       // the item of a list that is clicked, -1 when none is

    bool operator==(const SimEvent&) const = default;
};

// The task operations a script calls.
class TaskOps {
  public:
    virtual ~TaskOps() = default;
    // The number of the task in progress, 0 when none.
    virtual int TaskInProgress() const = 0;
    // Feedback k (1 to 10) of the task in progress, in the modal feedback window at (x, y) of
    // the simulation window, width pixels wide; returns when the learner has closed it.
    virtual void ShowFeedback(int k, int x, int y, int width) = 0;
    // Hides the task box; no task is in progress afterwards.
    virtual void EndTask() = 0;
};

// A sequence of actions a learner may take at a task, the feedback numbers it shows, in
// order, and whether the task has ended after it.
struct CatalogueAction {
    std::vector<SimEvent> Events;
    std::vector<int> Feedback;
    bool Ends = true;
};

// What a script knows of one task: the screen it is on, the right action and the wrong
// actions it recognises.
struct TaskCatalogue {
    int Screen = 0;
    int Task = 0;
    CatalogueAction Right;
    std::vector<CatalogueAction> Wrong;
};

// The catalogue's entry for the task number, nullptr when it has none.
const TaskCatalogue* FindCatalogueTask(std::span<const TaskCatalogue> catalogue, int task);

// The simulation script of one course unit: what its screens show, what each task asks for
// and what the imitation looks like after each. Every entry does nothing unless the script
// has a case for it; its step in the screen's Continue sequence, its flags and its attempt
// counters are its own members.
class UnitScript {
  public:
    UnitScript(Imitation& imitation, TaskOps& tasks) : imitation_(imitation), tasks_(tasks) {}
    virtual ~UnitScript() = default;
    UnitScript(const UnitScript&) = delete;
    UnitScript& operator=(const UnitScript&) = delete;

    // A simulation screen of the unit has started: the design-state menus, the screen's
    // areas, pictures and controls, the step and the flags reset.
    virtual void ScreenStart(int /*screen*/) {}
    // Continue with no task in progress, before the lesson's own Continue.
    virtual void Continue() {}
    // A task line plays, before the task box shows.
    virtual void TaskStart(int /*task*/) {}
    // Carries out the task's outcome, ending with EndTask; false when the script has no case
    // for the task.
    virtual bool TaskDone(int /*task*/) { return false; }
    // An action on the imitation.
    virtual void Handle(SimEvent& /*event*/) {}
    // The tasks the script knows, by task number.
    virtual std::span<const TaskCatalogue> Catalogue() const { return {}; }

  protected:
    Imitation& Model() { return imitation_; }
    const Imitation& Model() const { return imitation_; }
    TaskOps& Tasks() { return tasks_; }
    int TaskInProgress() const { return tasks_.TaskInProgress(); }

  private:
    Imitation& imitation_;
    TaskOps& tasks_;
};

// A rectangle of a picture that a script tests a mouse position against, its edges included.
struct HotSpot {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr bool Contains(int x, int y) const {
        return Left <= x && x <= Right && Top <= y && y <= Bottom;
    }
    constexpr PixelPoint Centre() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
};

// The control menu of an imitated window; "&Close" and its key stand eleven blanks apart.
inline constexpr std::array<std::string_view, 9> kWindowControlMenu = {
    "&Restore",
    "&Move",
    "&Size",
    "&Minimize",
    "Ma&ximize",
    "-",
    "&Close           Alt+F4",
    "-",
    "S&witch To... Ctrl+Esc",
};
// The items of the control menu the scripts answer.
inline constexpr int kControlRestore = 0;
inline constexpr int kControlMinimize = 3;
inline constexpr int kControlClose = 6;
// The box in an imitated window's top left corner that opens its control menu.
inline constexpr HotSpot kControlMenuBox{5, 5, 22, 22};
// Gives the control menu those items, creating the ones it lacks.
void FillWindowControlMenu(Imitation& imitation);

// The two letters the simulation pictures begin with.
inline constexpr std::string_view kSubjectPrefix = "ts";

// A simulation picture: the prefix, the unit in two digits, the set (the screen the pictures
// belong to) and the frame ("a", or two digits in unit 3; empty for a set's only picture):
// SimPicture(1, 2, "f") is "ts012f.dib".
std::string SimPicture(int unit, int set, std::string_view frame);

// The script of a unit (1 to 8), nullptr for a unit without one.
std::unique_ptr<UnitScript> ScriptForUnit(int unit, Imitation& imitation, TaskOps& tasks);

// Helpers for catalogues: a mouse action at (x, y), a numbered choice, an item of a list, a
// typed text.
SimEvent MouseAt(SimEntry entry, int x, int y);
SimEvent Choice(SimEntry entry, int element);
SimEvent ListChoice(SimEntry entry, int element, int item);
std::vector<SimEvent> Typing(SimEntry entry, int element, std::string_view text);

}  // namespace tessaline
