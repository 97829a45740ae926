/*
 * Plays three screens about a procedure of the learner's own and a list box, in 21 tasks. Screen 6
 * creates ShowGreeting and types its line, screen 8 calls it from the button's event and runs the
 * program, and screen 9 adds lstCountry and fills it from the form's load event. The tables given
 * to RuleScript hold the right and wrong actions and the pictures, while the class places, shows
 * and hides the controls over them. Several element numbers are used again on another screen for
 * something else, so a case in the switches makes sense just for the screen its task belongs to.
 */
#include "simulation/unit6_script.h"

#include <array>

namespace tessaline {
namespace {

constexpr int kUnit = 6;

// The project window's buttons and the new procedure dialog's.
constexpr int kViewCodeButton = 1;
constexpr int kViewFormButton = 2;
// The dialog's buttons go on from 3 because task 2 merely hides the project window's two, which
// still hold 1 and 2 in the ScrnPbt array when the dialog opens.
constexpr int kOkButton = 3;
constexpr int kCancelButton = 4;
// The values are left, top, width and height: this button ends at 470 + 70 = 540, five pixels
// before the next one starts at 545.
constexpr PixelRect kViewCodePlace{470, 40, 70, 22};
constexpr PixelRect kViewFormPlace{545, 40, 70, 22};
constexpr PixelRect kOkPlace{420, 120, 70, 22};
constexpr PixelRect kCancelPlace{420, 150, 70, 22};
constexpr int kNameField = 1;
constexpr PixelRect kNameFieldPlace{200, 120, 200, 18};

// The code window's boxes and lines: the procedure's line, then the form's load line.
constexpr int kLine = 1;
// On screen 9 the settings box already holds number 1 in the ScrnTxb array, so this line needs
// another.
constexpr int kLoadLine = 2;
constexpr int kObjectButton = 1;
constexpr int kObjectForm = 2;
// The item that Objects(true) appends. It is right only as long as SayHelloObjects returns four
// names, at 0 to 3.
constexpr int kObjectList = 4;

// The toolbox's list box and text box tools, the settings box and the running program.
constexpr int kListTool = 1;
constexpr int kTextTool = 2;
constexpr PixelRect kListToolPlace{8, 124, 28, 28};
constexpr PixelRect kTextToolPlace{36, 40, 28, 28};
constexpr int kSettingsBox = 1;
// Has the same array and number as kViewCodeButton, but that one is used on screen 6 and this one
// on screen 8. Rules are tied to a task, which keeps the two apart.
constexpr int kSayHelloButton = 1;
constexpr int kMessageLabel = 1;
// The running program's country list, drawn in its picture, and a place beside it.
constexpr HotSpot kCountryList{400, 100, 550, 200};
// The list is given by its corners, 400 to 550 across and 100 to 200 down, so this point misses it
// in both directions.
constexpr PixelPoint kBesideTheList{300, 50};

// Serves as the name typed in task 4, the procedure box's item on screen 8 and the call typed in
// task 10, which keeps the three alike.
constexpr std::string_view kProcedureName = "ShowGreeting";
constexpr std::string_view kListName = "lstCountry";
constexpr std::string_view kNewListName = "List1";
constexpr std::string_view kAddLine = "lstCountry.AddItem \"France\"";

// The list box's name goes last, so the objects before it keep the positions that the kObject
// constants give. Screen 8 passes false, as the list box does not exist until screen 9.
std::vector<std::string> Objects(bool with_list) {
    std::vector<std::string> objects = SayHelloObjects();
    if (with_list) {
        // The constant is a string_view, which does not turn into a std::string by itself;
        // emplace_back constructs the string from it.
        objects.emplace_back(kListName);
    }
    return objects;
}

constexpr int kWindowProject = 5;
constexpr int kWindowToolbox = 7;

constexpr std::array<std::string_view, 2> kProjectSteps = {"f", "g"};

// Each screen has seven tasks: 1 to 7, 8 to 14 and 15 to 21.
constexpr std::array<ScreenSpec, 3> kScreens = {{
    {6, kStudioScreenPlace, 6, "a", 1, 7, kProjectSteps},
    {8, kStudioScreenPlace, 8, "a", 8, 14, {}},
    {9, kStudioScreenPlace, 9, "a", 15, 21, {}},
}};

// Tasks 4, 7, 10, 16 and 19 are absent because they are typed. Tasks 11 and 12 mirror each other,
// with kViewNext right in the first and wrong in the second. In task 21 the list's own area stands
// ahead of the rule for kEverywhere, which takes in the rest of the screen.
constexpr RuleGroup kRuleGroups[] = {
    RightChoice(1, SimEntry::MenuWindow, kWindowProject),
    WrongChoice(1, SimEntry::MenuWindow, kWindowToolbox, 2),
    RightChoice(2, SimEntry::ScreenButtonClick, kViewCodeButton),
    WrongChoice(2, SimEntry::ScreenButtonClick, kViewFormButton, 2),
    RightChoice(3, SimEntry::MenuView, kViewNewProcedure),
    WrongChoice(3, SimEntry::MenuView, kViewNext, 2),
    RightChoice(5, SimEntry::ScreenButtonClick, kOkButton),
    WrongChoice(5, SimEntry::ScreenButtonClick, kCancelButton, 2),
    ClickTheCodeLine(6),
    RightChoice(8, SimEntry::ScreenComboClick, kObjectBox, kObjectButton),
    WrongChoice(8, SimEntry::ScreenComboClick, kObjectBox, 2, kObjectForm),
    ClickTheCodeLine(9),
    RightChoice(11, SimEntry::MenuView, kViewNext),
    WrongChoice(11, SimEntry::MenuView, kViewPrevious, 2),
    RightChoice(12, SimEntry::MenuView, kViewPrevious),
    WrongChoice(12, SimEntry::MenuView, kViewNext, 2),
    RunTheProgram(13),
    RightChoice(14, SimEntry::ScreenButtonClick, kSayHelloButton),
    WrongAt(14, SimEntry::ScreenUp, kEverywhere, 2, kBesideTheList),
    RightChoice(15, SimEntry::ScreenPicDblClick, kListTool),
    WrongChoice(15, SimEntry::ScreenPicDblClick, kTextTool, 2),
    OpenTheCode(17),
    RightChoice(18, SimEntry::ScreenComboClick, kObjectBox, kObjectForm),
    WrongChoice(18, SimEntry::ScreenComboClick, kObjectBox, 2, kObjectList),
    RunTheProgram(20),
    RightAt(21, SimEntry::ScreenDblClick, kCountryList),
    WrongAt(21, SimEntry::ScreenDblClick, kEverywhere, 2, kBesideTheList),
};
constexpr auto kRules = JoinRules<kRuleGroups>();

// The entry has to suit the array: the procedure's name goes into a ScrnTxt field, which reports
// ScreenFieldKey, and the others go into ScrnTxb boxes, which report ScreenTextKey. The outcome of
// the task before each one puts its field or box in place.
constexpr std::array<TypedAnswer, 5> kTyped = {{
    {4, SimEntry::ScreenFieldKey, kNameField, kProcedureName, 2, false},
    {7, SimEntry::ScreenTextKey, kLine, kGreetingLine, 2, false},
    {10, SimEntry::ScreenTextKey, kLine, kProcedureName, 2, false},
    {16, SimEntry::ScreenTextKey, kSettingsBox, kListName, 2, false},
    {19, SimEntry::ScreenTextKey, kLoadLine, kAddLine, 2, false},
}};

constexpr auto kOutcomes = std::to_array<TaskOutcome>({
    {1, AreaId::Screen, 6, "b"},
    {2, AreaId::Screen, 6, "c"},
    {3, AreaId::Screen, 6, "d"},
    {4, AreaId::Screen, 6, ""},
    {5, AreaId::Screen, 6, "e"},
    {6, AreaId::Screen, 6, ""},
    {7, AreaId::Screen, 6, ""},
    {8, AreaId::Screen, 8, "b"},
    {9, AreaId::Screen, 8, ""},
    {10, AreaId::Screen, 8, ""},
    {11, AreaId::Screen, 8, "c"},
    {12, AreaId::Screen, 8, "d"},
    {13, AreaId::Screen, 8, "e", RunState::Running},
    {14, AreaId::Screen, 8, ""},
    {15, AreaId::Screen, 9, "b"},
    {16, AreaId::Screen, 9, ""},
    {17, AreaId::Screen, 9, "c"},
    {18, AreaId::Screen, 9, "d"},
    {19, AreaId::Screen, 9, ""},
    {20, AreaId::Screen, 9, "e", RunState::Running},
    {21, AreaId::Screen, 9, "f"},
});

constexpr ScriptTables kTables{kUnit, kScreens, kRules, kTyped, kOutcomes};

class Unit6Script : public RuleScript {
  public:
    Unit6Script(Imitation& imitation, TaskOps& tasks) : RuleScript(imitation, tasks, kTables) {}

  private:
    // Screen 6 has no case, since its first controls come with the outcome of task 1.
    void ScreenControls(int screen) override {
        switch (screen) {
            case 8:
                PlaceCodeBoxes(ElementArray::ScrnClb, Objects(false));
                Choose(ElementArray::ScrnClb, kObjectBox, 0);
                // The box holds the one procedure made on screen 6, already chosen. The object box
                // stands at 0, ahead of the named objects, and task 8 moves it to the button at 1.
                SetItems(ElementArray::ScrnClb, kProcedureBox, {std::string(kProcedureName)}, 0);
                break;
            case 9:
                PlaceElement(ElementArray::ScrnPic, kListTool, kListToolPlace, "");
                PlaceElement(ElementArray::ScrnPic, kTextTool, kTextToolPlace, "");
                break;
            default:
                break;
        }
    }

    void OutcomeControls(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                PlaceElement(ElementArray::ScrnPbt, kViewCodeButton, kViewCodePlace, "View Code");
                PlaceElement(ElementArray::ScrnPbt, kViewFormButton, kViewFormPlace, "View Form");
                break;
            case 2:
                model.SetVisible(ElementArray::ScrnPbt, kViewCodeButton, false);
                model.SetVisible(ElementArray::ScrnPbt, kViewFormButton, false);
                break;
            case 3:
                OpenLine(ElementArray::ScrnTxt, kNameField, kNameFieldPlace);
                PlaceElement(ElementArray::ScrnPbt, kOkButton, kOkPlace, "OK");
                PlaceElement(ElementArray::ScrnPbt, kCancelButton, kCancelPlace, "Cancel");
                break;
            case 5:
                // The name was judged in task 4, so the field can go together with the dialog's
                // buttons.
                model.SetVisible(ElementArray::ScrnTxt, kNameField, false);
                model.SetVisible(ElementArray::ScrnPbt, kOkButton, false);
                model.SetVisible(ElementArray::ScrnPbt, kCancelButton, false);
                break;
            case 6:
            case 9:
                // One element serves two lines: the procedure's own on screen 6 and the button's
                // event on screen 8.
                OpenLine(ElementArray::ScrnTxb, kLine, kCodeLinePlace);
                break;
            case 8:
                Choose(ElementArray::ScrnClb, kObjectBox, kObjectButton);
                // The event comes chosen with the object, unlike in unit 5, where the box is
                // refilled with -1 and choosing the event is a separate task.
                SetItems(ElementArray::ScrnClb, kProcedureBox, ButtonEvents(), kButtonClick);
                break;
            case 11:
                // The line belongs to the button's event, which the window leaves for the next
                // procedure. Task 12 does not show it again.
                model.SetVisible(ElementArray::ScrnTxb, kLine, false);
                break;
            case 13:
                // The code window's boxes make way for the running program's controls. Its line
                // needs no hiding here, as task 11 did that.
                model.SetVisible(ElementArray::ScrnClb, kObjectBox, false);
                model.SetVisible(ElementArray::ScrnClb, kProcedureBox, false);
                PlaceElement(ElementArray::ScrnPbt, kSayHelloButton, kSayHelloPlace,
                             std::string(kSayHello));
                PlaceElement(ElementArray::ScrnLbl, kMessageLabel, kMessagePlace, "");
                break;
            case 14:
                model.SetText(ElementArray::ScrnLbl, kMessageLabel, std::string(kGreeting));
                break;
            case 15:
                PlaceElement(ElementArray::ScrnTxb, kSettingsBox, kSettingsBoxPlace,
                             std::string(kNewListName));
                // All five characters of List1 are selected and the box has the focus, so typing
                // the new name replaces the old one.
                model.Select(ElementArray::ScrnTxb, kSettingsBox, 0,
                             static_cast<int>(kNewListName.size()));
                model.SetFocus(ElementArray::ScrnTxb, kSettingsBox);
                break;
            case 17:
                model.SetVisible(ElementArray::ScrnTxb, kSettingsBox, false);
                model.SetVisible(ElementArray::ScrnPic, kListTool, false);
                model.SetVisible(ElementArray::ScrnPic, kTextTool, false);
                // Task 16 has named the list box by now, so it appears among the objects; task 18
                // uses it as the wrong choice, item 4.
                PlaceCodeBoxes(ElementArray::ScrnClb, Objects(true));
                break;
            case 18:
                Choose(ElementArray::ScrnClb, kObjectBox, kObjectForm);
                SetItems(ElementArray::ScrnClb, kProcedureBox, FormEvents(), kFormLoad);
                // Opened under its own number, since number 1 is the settings box hidden in task
                // 17.
                OpenLine(ElementArray::ScrnTxb, kLoadLine, kCodeLinePlace);
                break;
            case 20:
                model.SetVisible(ElementArray::ScrnClb, kObjectBox, false);
                model.SetVisible(ElementArray::ScrnClb, kProcedureBox, false);
                // No control is placed for the running list. It is part of the picture, and task
                // 21 is judged by the coordinates in kCountryList.
                model.SetVisible(ElementArray::ScrnTxb, kLoadLine, false);
                break;
            default:
                break;
        }
    }
};

}  // namespace

// Gives out the tables the script itself uses; they have static storage, so the reference holds
// for the whole run.
const ScriptTables& Unit6Tables() {
    return kTables;
}

std::unique_ptr<UnitScript> MakeUnit6Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit6Script>(imitation, tasks);
}

}  // namespace tessaline
