/*
 * Plays five screens about events and code, mostly from tables: rules and typed answers say which
 * action is right in each of the 17 tasks, and outcomes give the picture and run state that
 * follow. RuleScript receives the tables, and the class here adds the controls laid over the
 * pictures, both when a screen starts and after a task. Those controls carry over between the
 * tasks of a screen, so an outcome often hides, shows or fills what an earlier one placed, and the
 * cases depend on the tasks coming in order.
 */
#include "simulation/unit5_script.h"

#include <array>

#include "simulation/rule_script.h"

namespace tessaline {
namespace {

constexpr int kUnit = 5;

// The hot areas over the form's button and label, and the code window's close box.
constexpr int kButtonArea = 1;
constexpr int kLabelArea = 2;
// The three areas share the ScrnPic array, so their numbers must differ. The 1 of kLine,
// kSayHelloButton and kMessageLabel belongs to other arrays and does not clash.
constexpr int kCloseBox = 3;
// Where a click on the form misses its controls.
constexpr PixelPoint kBareForm{350, 50};

// The code window's boxes and its line.
constexpr int kLine = 1;
constexpr int kObjectButton = 1;
constexpr int kObjectForm = 2;
// The object numbers are positions in the list from SayHelloObjects. Rules and Choose both use
// them, so they have to follow its order.
constexpr int kObjectLabel = 3;
constexpr int kLabelClick = 1;
constexpr int kLabelDblClick = 2;

// The running program's button and label.
constexpr int kSayHelloButton = 1;
constexpr int kMessageLabel = 1;

// Without the escapes, the line to type ends in two quotation marks.
constexpr std::string_view kClearingLine = "lblMessage.Caption = \"\"";

constexpr std::array<std::string_view, 2> kRunSteps = {"c", "d"};

// Each row gives a screen its first and last task. The ranges join without a gap (1 to 3, 4 to 7,
// 8 to 11, 12 to 14, 15 to 17), so inserting a task shifts the later numbers here, in the other
// tables and in the switches below.
constexpr std::array<ScreenSpec, 5> kScreens = {{
    {3, kStudioScreenPlace, 3, "a", 1, 3, {}},
    {7, kStudioScreenPlace, 7, "a", 4, 7, {}},
    {8, kStudioScreenPlace, 8, "a", 8, 11, {}},
    {11, kStudioScreenPlace, 11, "a", 12, 14, kRunSteps},
    {13, kStudioScreenPlace, 13, "a", 15, 17, {}},
}};

// Closing the code window by its close box, where Start is answered.
constexpr RuleGroup CloseTheCode(int task) {
    // Tasks 2 and 10 share this pair, since both end with the code window closed.
    return std::array{RightChoice(task, SimEntry::ScreenPicClick, kCloseBox),
                      WrongChoice(task, SimEntry::MenuRun, kRunStart, 2)};
}

// Tasks 9 and 17 have no group because they are judged through kTyped. RightChoice takes an item
// straight after its box, but WrongChoice takes it last, after the 2: in task 4 item 2, the form,
// is right and item 3, the label, is wrong.
constexpr RuleGroup kRuleGroups[] = {
    RightChoice(1, SimEntry::ScreenPicDblClick, kButtonArea),
    WrongChoice(1, SimEntry::ScreenPicDblClick, kLabelArea, 2),
    WrongAt(1, SimEntry::ScreenDblClick, kFormWindow, 3, kBareForm),
    CloseTheCode(2),
    OpenTheCode(3),
    RightChoice(4, SimEntry::ScreenComboClick, kObjectBox, kObjectForm),
    WrongChoice(4, SimEntry::ScreenComboClick, kObjectBox, 2, kObjectLabel),
    RightChoice(5, SimEntry::ScreenComboClick, kProcedureBox, kFormLoad),
    WrongChoice(5, SimEntry::ScreenComboClick, kProcedureBox, 2, 0),
    RightChoice(6, SimEntry::ScreenComboClick, kObjectBox, kObjectButton),
    WrongChoice(6, SimEntry::ScreenComboClick, kObjectBox, 2, kObjectLabel),
    RightChoice(7, SimEntry::ScreenComboClick, kProcedureBox, kButtonClick),
    WrongChoice(7, SimEntry::ScreenComboClick, kProcedureBox, 2, 1),
    ClickTheCodeLine(8),
    CloseTheCode(10),
    OpenTheCode(11),
    RunTheProgram(12),
    RightChoice(13, SimEntry::ScreenButtonClick, kSayHelloButton),
    WrongAt(13, SimEntry::ScreenUp, kEverywhere, 2, kBareForm),
    EndTheProgram(14),
    RightChoice(15, SimEntry::ScreenPicDblClick, kLabelArea),
    WrongChoice(15, SimEntry::ScreenPicDblClick, kButtonArea, 2),
    RightChoice(16, SimEntry::ScreenComboClick, kProcedureBox, kLabelDblClick),
    WrongChoice(16, SimEntry::ScreenComboClick, kProcedureBox, 2, 0),
};
// Joins single rules and pairs into one table at compile time. The groups are passed as a template
// argument, so they need static storage, which they have at namespace scope.
constexpr auto kRules = JoinRules<kRuleGroups>();

// Each answer goes into the line that the outcome of the task before opens: task 8 for task 9,
// task 16 for task 17.
constexpr std::array<TypedAnswer, 2> kTyped = {{
    {9, SimEntry::ScreenTextKey, kLine, kGreetingLine, 2, false},
    {17, SimEntry::ScreenTextKey, kLine, kClearingLine, 2, false},
}};

// One row for each task. The program runs from task 12 to task 14, which returns to frame a, the
// one its screen began with.
constexpr auto kOutcomes = std::to_array<TaskOutcome>({
    {1, AreaId::Screen, 3, "b"},
    {2, AreaId::Screen, 3, "c"},
    {3, AreaId::Screen, 3, "d"},
    {4, AreaId::Screen, 7, "b"},
    {5, AreaId::Screen, 7, "c"},
    {6, AreaId::Screen, 7, "d"},
    {7, AreaId::Screen, 7, "e"},
    {8, AreaId::Screen, 8, "b"},
    {9, AreaId::Screen, 8, ""},
    {10, AreaId::Screen, 8, "c"},
    {11, AreaId::Screen, 8, "d"},
    {12, AreaId::Screen, 11, "b", RunState::Running},
    {13, AreaId::Screen, 11, ""},
    {14, AreaId::Screen, 11, "a", RunState::Design},
    {15, AreaId::Screen, 13, "b"},
    {16, AreaId::Screen, 13, "c"},
    {17, AreaId::Screen, 13, ""},
});

constexpr ScriptTables kTables{kUnit, kScreens, kRules, kTyped, kOutcomes};

class Unit5Script : public RuleScript {
  public:
    Unit5Script(Imitation& imitation, TaskOps& tasks) : RuleScript(imitation, tasks, kTables) {}

  private:
    // Screen 11 starts without controls, as the running program's come with task 12. Screen 8 has
    // its close box from the start, though task 10 is the first to ask for it.
    void ScreenControls(int screen) override {
        switch (screen) {
            case 3:
            case 13:
                PlaceElement(ElementArray::ScrnPic, kButtonArea, kSayHelloPlace, "");
                PlaceElement(ElementArray::ScrnPic, kLabelArea, kMessagePlace, "");
                break;
            case 7:
                PlaceCodeBoxes(ElementArray::ScrnClb, SayHelloObjects());
                break;
            case 8:
                PlaceElement(ElementArray::ScrnPic, kCloseBox, kCodeCloseBox, "");
                break;
            default:
                break;
        }
    }

    void OutcomeControls(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
            case 3:
                // The code window replaces the form, so the areas over the form must go; left
                // visible, they could still take clicks meant for the window.
                ShowForm(false);
                PlaceElement(ElementArray::ScrnPic, kCloseBox, kCodeCloseBox, "");
                break;
            case 2:
                ShowForm(true);
                model.SetVisible(ElementArray::ScrnPic, kCloseBox, false);
                break;
            case 4:
                Choose(ElementArray::ScrnClb, kObjectBox, kObjectForm);
                // The procedure box lists the events of the chosen object, so each change of
                // object refills it. The -1 leaves no event chosen, because choosing one is the
                // next task.
                SetItems(ElementArray::ScrnClb, kProcedureBox, FormEvents(), -1);
                break;
            case 5:
                Choose(ElementArray::ScrnClb, kProcedureBox, kFormLoad);
                break;
            case 6:
                Choose(ElementArray::ScrnClb, kObjectBox, kObjectButton);
                SetItems(ElementArray::ScrnClb, kProcedureBox, ButtonEvents(), -1);
                break;
            case 7:
                Choose(ElementArray::ScrnClb, kProcedureBox, kButtonClick);
                break;
            case 8:
                OpenLine(ElementArray::ScrnTxb, kLine, kCodeLinePlace);
                break;
            case 10:
                model.SetVisible(ElementArray::ScrnTxb, kLine, false);
                // Hidden and not removed, as task 11 shows the box again by its number without
                // placing it anew.
                model.SetVisible(ElementArray::ScrnPic, kCloseBox, false);
                break;
            case 11:
                model.SetVisible(ElementArray::ScrnPic, kCloseBox, true);
                break;
            case 12:
                PlaceElement(ElementArray::ScrnPbt, kSayHelloButton, kSayHelloPlace,
                             std::string(kSayHello));
                // Starts blank; task 13 writes the greeting into it, so it has to exist by then.
                PlaceElement(ElementArray::ScrnLbl, kMessageLabel, kMessagePlace, "");
                break;
            case 13:
                model.SetText(ElementArray::ScrnLbl, kMessageLabel, std::string(kGreeting));
                break;
            case 14:
                model.Remove(ElementArray::ScrnPbt, kSayHelloButton);
                model.Remove(ElementArray::ScrnLbl, kMessageLabel);
                break;
            case 15:
                ShowForm(false);
                PlaceCodeBoxes(ElementArray::ScrnClb, SayHelloObjects());
                Choose(ElementArray::ScrnClb, kObjectBox, kObjectLabel);
                // Item 1 comes chosen with the label, so task 16 is the change from item 1 to item
                // 2.
                SetItems(ElementArray::ScrnClb, kProcedureBox, LabelEvents(), kLabelClick);
                break;
            case 16:
                Choose(ElementArray::ScrnClb, kProcedureBox, kLabelDblClick);
                // The line opens once the right event is chosen, ready for the typing in task 17.
                OpenLine(ElementArray::ScrnTxb, kLine, kCodeLinePlace);
                break;
            default:
                break;
        }
    }

    // The hot areas over the form's controls, while the form shows.
    void ShowForm(bool shows) {
        Model().SetVisible(ElementArray::ScrnPic, kButtonArea, shows);
        Model().SetVisible(ElementArray::ScrnPic, kLabelArea, shows);
    }
};

}  // namespace

// Returns the same tables the script plays from, so pictures drawn from them follow its rules. The
// reference stays valid for the whole run, because kTables has static storage.
const ScriptTables& Unit5Tables() {
    return kTables;
}

std::unique_ptr<UnitScript> MakeUnit5Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit5Script>(imitation, tasks);
}

}  // namespace tessaline
