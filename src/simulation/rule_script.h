#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/studio_script.h"

namespace tessaline {

// How a script answers an action at a task.
enum class Reply {
    Right,     // the task's outcome
    Feedback,  // the feedback; the task stays
    Attempt,   // a wrong attempt: the first shows feedback 2, the second 3 and the outcome
    PopUp,     // the control menu pops up; the task stays
    Prepare,   // the script's preparation for the right action; the task stays
};

// Any element, item or key.
inline constexpr int kAnyChoice = INT_MIN;
inline constexpr HotSpot kEverywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// One action a task knows and the script's answer. An action matches when its entry is the
// rule's, its element (a menu's item, a key's code) and its list item are the rule's or the
// rule takes any, and its position lies in the spot. A double-click has no position of its
// own: it is tested where the mouse was last released on the screen area (pressed on the
// dialog area). The first rule of the task that matches answers.
struct TaskRule {
    int Task = 0;
    SimEntry Entry = SimEntry::ScreenUp;
    int Element = kAnyChoice;
    int Item = kAnyChoice;
    HotSpot Spot = kEverywhere;
    Reply Answer = Reply::Right;
    int Feedback = 0;
    // Where the catalogue acts, inside the spot and outside the spots of the rules before it;
    // the centre of the spot when left at (-1, -1). A pop-up's place on the window is Popup.
    PixelPoint At{-1, -1};
    PixelPoint Popup{};
};

// The rules as the tables write them: a right or wrong choice (a menu item, a control, a key;
// with a list's item), a right or wrong action in a spot (a wrong one acted at `at`).
constexpr TaskRule RightChoice(int task, SimEntry entry, int element, int item = kAnyChoice) {
    return {task, entry, element, item, kEverywhere, Reply::Right, 0, {-1, -1}, {}};
}
constexpr TaskRule WrongChoice(int task, SimEntry entry, int element, int feedback,
                               int item = kAnyChoice) {
    return {task, entry, element, item, kEverywhere, Reply::Feedback, feedback, {-1, -1}, {}};
}
// A choice that prepares the right one, and a wrong attempt of a task that counts them.
constexpr TaskRule PrepareChoice(int task, SimEntry entry, int element) {
    return {task, entry, element, kAnyChoice, kEverywhere, Reply::Prepare, 0, {-1, -1}, {}};
}
constexpr TaskRule AttemptChoice(int task, SimEntry entry, int element) {
    return {task, entry, element, kAnyChoice, kEverywhere, Reply::Attempt, 0, {-1, -1}, {}};
}
constexpr TaskRule RightAt(int task, SimEntry entry, HotSpot spot) {
    return {task, entry, kAnyChoice, kAnyChoice, spot, Reply::Right, 0, {-1, -1}, {}};
}
constexpr TaskRule WrongAt(int task, SimEntry entry, HotSpot spot, int feedback,
                           PixelPoint at = {-1, -1}) {
    return {task, entry, kAnyChoice, kAnyChoice, spot, Reply::Feedback, feedback, at, {}};
}

// An entry of a unit's rule table: one rule, or a group of rules that tasks of several units
// share. JoinRules makes one array of the table's rules, in order, when the program is built.
struct RuleGroup {
    static constexpr std::size_t kMostRules = 3;
    std::array<TaskRule, kMostRules> Rules{};
    std::size_t Count = 0;

    constexpr RuleGroup(const TaskRule& rule) : Rules{rule}, Count(1) {}
    template <std::size_t N>
    constexpr RuleGroup(const std::array<TaskRule, N>& rules) : Count(N) {
        static_assert(N <= kMostRules);
        std::ranges::copy(rules, Rules.begin());
    }
};
template <const auto& Groups>
constexpr auto JoinRules() {
    constexpr std::size_t count = [] {
        std::size_t rules = 0;
        for (const RuleGroup& group : Groups) {
            rules += group.Count;
        }
        return rules;
    }();
    std::array<TaskRule, count> joined{};
    std::size_t at = 0;
    for (const RuleGroup& group : Groups) {
        for (std::size_t i = 0; i < group.Count; ++i) {
            joined[at++] = group.Rules[i];
        }
    }
    return joined;
}

// What the code window shows alike in the Studio's pictures, in pixels of the screen area:
// its first empty line and its close box.
inline constexpr HotSpot kCodeLine{20, 60, 620, 75};
inline constexpr PixelRect kCodeLinePlace{24, 62, 590, 14};
inline constexpr PixelRect kCodeCloseBox{604, 8, 16, 14};
// A place in the code window away from its line, where a click is answered.
inline constexpr PixelPoint kBesideTheLine{300, 200};

// The tasks the units ask alike, each a group of rules. Running the program: the toolbar's
// start button or Run > Start, where the File menu is the wrong menu. Stopping it: Run > End,
// not Break. Opening the code window: View > Code, not New Procedure. Clicking the code
// window's empty line to type there: a click elsewhere in the window is answered.
constexpr RuleGroup RunTheProgram(int task) {
    return std::array{RightAt(task, SimEntry::ToolbarDown, kToolbarStartButton),
                      RightChoice(task, SimEntry::MenuRun, kRunStart),
                      WrongChoice(task, SimEntry::MenuBar, kFileMenu, 2)};
}
constexpr RuleGroup EndTheProgram(int task) {
    return std::array{RightChoice(task, SimEntry::MenuRun, kRunEnd),
                      WrongChoice(task, SimEntry::MenuRun, kRunBreak, 2)};
}
constexpr RuleGroup OpenTheCode(int task) {
    return std::array{RightChoice(task, SimEntry::MenuView, kViewCode),
                      WrongChoice(task, SimEntry::MenuView, kViewNewProcedure, 2)};
}
constexpr RuleGroup ClickTheCodeLine(int task) {
    return std::array{RightAt(task, SimEntry::ScreenUp, kCodeLine),
                      WrongAt(task, SimEntry::ScreenUp, kEverywhere, 2, kBesideTheLine)};
}

// The Say Hello program: its button and label on the form, the button's caption, the greeting
// the label shows and the line of code that shows it.
inline constexpr PixelRect kSayHelloPlace{400, 200, 100, 30};
inline constexpr PixelRect kMessagePlace{400, 100, 150, 25};
inline constexpr std::string_view kSayHello = "Say Hello";
inline constexpr std::string_view kGreeting = "Hello!";
inline constexpr std::string_view kGreetingLine = "lblMessage.Caption = \"Hello!\"";

// The code window's two combo boxes, elements 1 and 2: the objects and the event procedures of
// each kind of object.
inline constexpr int kObjectBox = 1;
inline constexpr int kProcedureBox = 2;
inline constexpr PixelRect kObjectBoxPlace{40, 20, 200, 20};
inline constexpr PixelRect kProcedureBoxPlace{300, 20, 200, 20};
// The objects of the Say Hello program the first box lists, and the events of each kind.
std::vector<std::string> SayHelloObjects();
std::vector<std::string> FormEvents();
std::vector<std::string> ButtonEvents();
std::vector<std::string> LabelEvents();
inline constexpr int kFormLoad = 2;
inline constexpr int kButtonClick = 0;

// A line typed into a text box at a task: Enter ends it and is not taken; the box's text is
// compared with the answer, ignoring case and the blanks around it. A different text shows
// the feedback and then the outcome, or counts as a wrong attempt.
struct TypedAnswer {
    int Task = 0;
    SimEntry Entry = SimEntry::ScreenTextKey;
    int Element = 1;
    std::string_view Answer;
    int Feedback = 2;
    bool Attempts = false;
};

// How a task's outcome shows: the area's new picture (a frame of the set; the dialog area
// shows with it), the toolbar and menus of the program running or designed, the dialog area
// hidden. A task with a typed answer leaves the answer in its box.
enum class RunState { Same, Running, Design };
struct TaskOutcome {
    int Task = 0;
    AreaId Area = AreaId::Screen;
    int Set = 0;
    std::string_view Frame;
    RunState Run = RunState::Same;
    bool HideDialog = false;
};

// A screen of the unit: the screen area's place and first picture, its tasks and the frames
// its Continue presses show in turn (none: the screen has no sequence).
struct ScreenSpec {
    int Screen = 0;
    PixelRect Place;
    int Set = 0;
    std::string_view Frame;
    int FirstTask = 0;
    int LastTask = 0;
    std::span<const std::string_view> Steps;
};

// The tables a unit's script is made of; all of them outlive it.
struct ScriptTables {
    int Unit = 0;
    std::span<const ScreenSpec> Screens;
    std::span<const TaskRule> Rules;
    std::span<const TypedAnswer> Typed;
    std::span<const TaskOutcome> Outcomes;
};

// A unit script that answers the learner from its tables; the unit adds the controls of its
// screens and what its outcomes change beyond the pictures. Its catalogue is drawn from the
// same tables: each task's right rule or typed answer, then its wrong ones in order (a wrong
// attempt once, and twice; a typed answer short of its last character), each after the task's
// pop-up or preparing action when it begins otherwise.
class RuleScript : public StudioScript {
  public:
    RuleScript(Imitation& imitation, TaskOps& tasks, const ScriptTables& tables);

    void ScreenStart(int screen) final;
    void Handle(SimEvent& event) final;

  protected:
    // The controls a screen starts with.
    virtual void ScreenControls(int /*screen*/) {}
    // What the outcome changes beyond its table row.
    virtual void OutcomeControls(int /*task*/) {}
    // What a preparing action shows (a drop-down menu opening).
    virtual void Prepare(int /*task*/) {}

    // Carries out an outcome of the table (a task's, or one of the script's own) without
    // ending the task; false when the table has none.
    bool ApplyOutcome(int outcome);

    int Unit() const { return tables_.Unit; }
    // An empty text box for a line of code, with the focus.
    void OpenLine(ElementArray array, int index, const PixelRect& place);
    // The code window's two boxes in that array, the objects in the first, none chosen.
    void PlaceCodeBoxes(ElementArray boxes, std::vector<std::string> objects);
    // A list's or combo box's items, the one chosen (-1 for none).
    void SetItems(ElementArray array, int index, std::vector<std::string> items, int chosen);

  private:
    bool Outcome(int task) final { return ApplyOutcome(task); }
    void Answer(const TaskRule& rule);
    bool TypedKey(int task, SimEvent& event);

    ScriptTables tables_;
    PixelPoint screen_release_{-1, -1};
    PixelPoint dialog_press_{-1, -1};
};

}  // namespace tessaline
