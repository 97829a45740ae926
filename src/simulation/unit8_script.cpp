/*
 * Runs the exercise on drive, folder and file lists: constant tables give the acts, typed lines
 * and pictures for tasks 1 to 24, and OutcomeControls changes the imitated controls as tasks are
 * done. The first half puts three lists on the form and fills in their code; the second half runs
 * two small programs whose behaviour is imitated with fixed texts. The model holds the state
 * between tasks, so the outcomes build on one another and have to come in task order. Both
 * programs use the same element indexes, so the first has to be cleared away before the second is
 * placed.
 */
#include "simulation/unit8_script.h"

#include <array>

namespace tessaline {
namespace {

constexpr int kUnit = 8;

// The toolbox's drive, folder and file list tools, and the lists they put on the form, as
// hot areas.
constexpr HotSpot kDriveTool{8, 152, 35, 179};
// A HotSpot holds two corners, not a corner and a size: this tool runs from x 36 to 63 and starts
// just after the drive tool, which ends at 35.
constexpr HotSpot kFolderTool{36, 152, 63, 179};
constexpr HotSpot kFileTool{8, 180, 35, 207};
// A place on the screen away from the tools and the lists.
constexpr PixelPoint kAwayFromTools{200, 250};
// These indexes count from 1, while kListPlaces counts from 0, so area 2 has its place at position
// 1.
constexpr int kDriveArea = 1;
constexpr int kFolderArea = 2;
constexpr int kFileArea = 3;
// Stacked from top to bottom with gaps of 10: the first ends at 20 + 20 = 40 and the second starts
// at 50, ends at 140, and the third starts at 150.
constexpr std::array<PixelRect, 3> kListPlaces = {{
    {330, 20, 150, 20},
    {330, 50, 150, 90},
    {330, 150, 150, 90},
}};

// The code window on the dialog area: its boxes and its lines.
constexpr PixelRect kCodeWindowPlace{60, 50, 520, 300};
// Both code lines open at this one place, so only one of them may be visible at a time.
constexpr PixelRect kDialogLinePlace{24, 62, 470, 14};
constexpr int kDriveLine = 1;
constexpr int kFolderLine = 2;
constexpr int kObjectFolder = 1;
constexpr int kObjectDrive = 2;
constexpr int kObjectFile = 3;
constexpr int kChange = 0;

// The boxes list objects by name, so Dir1 is item 1 and Drive1 item 2, the reverse of kDriveArea
// and kFolderArea. The kObject constants are positions in this list and must follow its order.
std::vector<std::string> Objects() {
    return {"(general)", "Dir1", "Drive1", "File1", "Form"};
}

// Serves for both the drive and the folder list. kChange is 0 because "Change" comes first; the
// wrong choice in task 9 is item 1, "GotFocus".
std::vector<std::string> ListEvents() {
    return {"Change", "GotFocus", "KeyDown", "LostFocus"};
}

// The running programs: the list of colours lstChosen with the text box txtPicked its picks join
// and the Clear button; the drive, folder and file lists with the Show button and its label.
constexpr int kChosenList = 1;
constexpr int kPicked = 1;
constexpr int kClearButton = 1;
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr PixelRect kChosenPlace{340, 40, 120, 100};
constexpr PixelRect kPickedPlace{340, 160, 200, 20};
constexpr PixelRect kClearPlace{480, 40, 70, 25};
constexpr int kDrives = 1;
constexpr int kFolders = 2;
constexpr int kFiles = 3;
constexpr int kShowButton = 1;
constexpr int kPathLabel = 1;
constexpr int kDriveA = 0;
constexpr int kDriveC = 1;
constexpr int kCourseFolder = 1;
constexpr int kHelloFolder = 2;
constexpr int kFormFile = 0;
constexpr int kProjectFile = 1;
// The running lists have places of their own because the drive list is 60 high here instead of 20.
// The last one ends at 190 + 90 = 280, which leaves room for the path label at 290.
constexpr std::array<PixelRect, 3> kRunningListPlaces = {{
    {330, 20, 150, 60},
    {330, 90, 150, 90},
    {330, 190, 150, 90},
}};
constexpr PixelRect kShowPlace{500, 20, 70, 25};
constexpr PixelRect kPathPlace{330, 290, 250, 16};

// kRed, kGreen and kBlue are positions in this list, and Pick uses them to look up the word it
// adds.
std::vector<std::string> Colours() {
    return {"Red", "Green", "Blue"};
}

// The learner has to type these two lines in tasks 10 and 12. They name the same objects that
// Objects() offers.
constexpr std::string_view kDriveLineText = "Dir1.Path = Drive1.Drive";
constexpr std::string_view kFolderLineText = "File1.Path = Dir1.Path";
// A fixed text, not put together from the choices. It has to agree with the items outcomes 20 to
// 22 lead to: drive c:, folder hello, file hello.tsp.
constexpr std::string_view kChosenPath = "c:\\hello\\hello.tsp";

constexpr std::array<std::string_view, 2> kToolSteps = {"h", "i"};

// Tasks 1 to 6 belong to screen 5, 7 to 12 to screen 10, 13 to 18 to screen 16 and 19 to 24 to
// screen 17, with no gap between the ranges.
constexpr std::array<ScreenSpec, 4> kScreens = {{
    {5, kStudioScreenPlace, 5, "a", 1, 6, kToolSteps},
    {10, kStudioScreenPlace, 10, "a", 7, 12, {}},
    {16, kStudioScreenPlace, 16, "a", 13, 18, {}},
    {17, kStudioScreenPlace, 17, "a", 19, 24, {}},
}};

// Tasks 1 to 6 go in pairs: an odd task double-clicks a tool, and the even one after it clicks the
// list just placed. The wrong lists in tasks 4 and 6 are ones placed earlier, so they are there to
// be clicked. Narrow spots are listed ahead of kEverywhere, and that order should be kept.
// kAwayFromTools gives such a rule a definite point.
constexpr RuleGroup kRuleGroups[] = {
    RightAt(1, SimEntry::ScreenDblClick, kDriveTool),
    WrongAt(1, SimEntry::ScreenDblClick, kFolderTool, 3),
    WrongAt(1, SimEntry::ScreenDblClick, kEverywhere, 2, kAwayFromTools),
    RightChoice(2, SimEntry::ScreenPicUp, kDriveArea),
    WrongAt(2, SimEntry::ScreenUp, kEverywhere, 2, kAwayFromTools),
    RightAt(3, SimEntry::ScreenDblClick, kFolderTool),
    WrongAt(3, SimEntry::ScreenDblClick, kFileTool, 3),
    WrongAt(3, SimEntry::ScreenDblClick, kEverywhere, 2, kAwayFromTools),
    RightChoice(4, SimEntry::ScreenPicUp, kFolderArea),
    WrongChoice(4, SimEntry::ScreenPicUp, kDriveArea, 2),
    RightAt(5, SimEntry::ScreenDblClick, kFileTool),
    WrongAt(5, SimEntry::ScreenDblClick, kDriveTool, 3),
    WrongAt(5, SimEntry::ScreenDblClick, kEverywhere, 2, kAwayFromTools),
    RightChoice(6, SimEntry::ScreenPicUp, kFileArea),
    WrongChoice(6, SimEntry::ScreenPicUp, kFolderArea, 2),
    OpenTheCode(7),
    RightChoice(8, SimEntry::DialogComboClick, kObjectBox, kObjectDrive),
    WrongChoice(8, SimEntry::DialogComboClick, kObjectBox, 2, kObjectFolder),
    RightChoice(9, SimEntry::DialogComboClick, kProcedureBox, kChange),
    WrongChoice(9, SimEntry::DialogComboClick, kProcedureBox, 2, 1),
    RightChoice(11, SimEntry::DialogComboClick, kObjectBox, kObjectFolder),
    WrongChoice(11, SimEntry::DialogComboClick, kObjectBox, 2, kObjectFile),
    RunTheProgram(13),
    RightChoice(14, SimEntry::ScreenListDblClick, kChosenList, kRed),
    WrongChoice(14, SimEntry::ScreenListDblClick, kChosenList, 2, kBlue),
    RightChoice(15, SimEntry::ScreenListDblClick, kChosenList, kBlue),
    WrongChoice(15, SimEntry::ScreenListDblClick, kChosenList, 3, kRed),
    RightChoice(16, SimEntry::ScreenButtonClick, kClearButton),
    WrongAt(16, SimEntry::ScreenUp, kEverywhere, 2, kAwayFromTools),
    RightChoice(17, SimEntry::ScreenListDblClick, kChosenList, kGreen),
    WrongChoice(17, SimEntry::ScreenListDblClick, kChosenList, 2, kRed),
    EndTheProgram(18),
    RunTheProgram(19),
    RightChoice(20, SimEntry::ScreenListDblClick, kDrives, kDriveC),
    WrongChoice(20, SimEntry::ScreenListDblClick, kDrives, 2, kDriveA),
    RightChoice(21, SimEntry::ScreenListDblClick, kFolders, kHelloFolder),
    WrongChoice(21, SimEntry::ScreenListDblClick, kFolders, 2, kCourseFolder),
    RightChoice(22, SimEntry::ScreenListDblClick, kFiles, kProjectFile),
    WrongChoice(22, SimEntry::ScreenListDblClick, kFiles, 2, kFormFile),
    RightChoice(23, SimEntry::ScreenButtonClick, kShowButton),
    WrongAt(23, SimEntry::ScreenUp, kEverywhere, 2, kAwayFromTools),
    EndTheProgram(24),
};
constexpr auto kRules = JoinRules<kRuleGroups>();

// Tasks 10 and 12 have no rule above because they are answered by typing. DialogTextKey means the
// lines are DlgTxb elements, the array in which OutcomeControls opens them.
constexpr std::array<TypedAnswer, 2> kTyped = {{
    {10, SimEntry::DialogTextKey, kDriveLine, kDriveLineText, 2, false},
    {12, SimEntry::DialogTextKey, kFolderLine, kFolderLineText, 2, false},
}};

// Each program runs between two rows: 13 starts the first and 18 ends it, 19 starts the second and
// 24 ends it. The ending rows also bring back frame "a", the one the screen started with.
constexpr auto kOutcomes = std::to_array<TaskOutcome>({
    {1, AreaId::Screen, 5, "b"},
    {2, AreaId::Screen, 5, ""},
    {3, AreaId::Screen, 5, "c"},
    {4, AreaId::Screen, 5, ""},
    {5, AreaId::Screen, 5, "d"},
    {6, AreaId::Screen, 5, ""},
    {7, AreaId::Dialog, 10, "b"},
    {8, AreaId::Dialog, 10, ""},
    {9, AreaId::Dialog, 10, "c"},
    {10, AreaId::Dialog, 10, ""},
    {11, AreaId::Dialog, 10, "d"},
    {12, AreaId::Dialog, 10, ""},
    {13, AreaId::Screen, 16, "b", RunState::Running},
    {14, AreaId::Screen, 16, ""},
    {15, AreaId::Screen, 16, ""},
    {16, AreaId::Screen, 16, ""},
    {17, AreaId::Screen, 16, ""},
    {18, AreaId::Screen, 16, "a", RunState::Design},
    {19, AreaId::Screen, 17, "b", RunState::Running},
    {20, AreaId::Screen, 17, ""},
    {21, AreaId::Screen, 17, ""},
    {22, AreaId::Screen, 17, ""},
    {23, AreaId::Screen, 17, ""},
    {24, AreaId::Screen, 17, "a", RunState::Design},
});

constexpr ScriptTables kTables{kUnit, kScreens, kRules, kTyped, kOutcomes};

class Unit8Script : public RuleScript {
  public:
    Unit8Script(Imitation& imitation, TaskOps& tasks) : RuleScript(imitation, tasks, kTables) {}

  private:
    // Each case assumes that the earlier ones have been applied. Outcome 14 needs the list and
    // text box from 13, and outcome 21 refers to the folder items put in by 20.
    void OutcomeControls(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
            case 3:
            case 5: {
                model.HideHandles();
                // Tasks 1, 3 and 5 give areas 1, 2 and 3: for task 5, (5 + 1) / 2 = 3, whose place
                // is at position 2.
                const int area = (task + 1) / 2;
                PlaceElement(ElementArray::ScrnPic, area,
                             kListPlaces[static_cast<std::size_t>(area - 1)], "");
                break;
            }
            case 2:
            case 4:
            case 6:
                // Tasks 2, 4 and 6 give positions 0, 1 and 2: for task 4, 4 / 2 - 1 = 1, the
                // folder list placed by task 3.
                model.ShowHandlesAround(kListPlaces[static_cast<std::size_t>(task / 2 - 1)]);
                break;
            case 7:
                model.SetAreaPlace(AreaId::Dialog, kCodeWindowPlace);
                PlaceCodeBoxes(ElementArray::DlgClb, Objects());
                break;
            case 8:
                Choose(ElementArray::DlgClb, kObjectBox, kObjectDrive);
                // With -1 no procedure is chosen yet, because choosing Change is task 9.
                SetItems(ElementArray::DlgClb, kProcedureBox, ListEvents(), -1);
                break;
            case 9:
                Choose(ElementArray::DlgClb, kProcedureBox, kChange);
                OpenLine(ElementArray::DlgTxb, kDriveLine, kDialogLinePlace);
                break;
            case 11:
                Choose(ElementArray::DlgClb, kObjectBox, kObjectFolder);
                // Here Change is already chosen, so the folder's code line can open at once,
                // without a task for the procedure box.
                SetItems(ElementArray::DlgClb, kProcedureBox, ListEvents(), kChange);
                // The drive's line is hidden first because the folder's line takes the same place.
                model.SetVisible(ElementArray::DlgTxb, kDriveLine, false);
                OpenLine(ElementArray::DlgTxb, kFolderLine, kDialogLinePlace);
                break;
            case 13:
                PlaceElement(ElementArray::ScrnLbx, kChosenList, kChosenPlace, "", Colours());
                PlaceElement(ElementArray::ScrnTxb, kPicked, kPickedPlace, "");
                PlaceElement(ElementArray::ScrnPbt, kClearButton, kClearPlace, "Clear");
                break;
            case 14:
            case 15:
            case 17:
                // The task stands for the colour, so this has to agree with the right choices in
                // kRuleGroups: red for 14, blue for 15, green for 17.
                Pick(task == 14 ? kRed : task == 15 ? kBlue : kGreen);
                break;
            case 16:
                // Only the text box is emptied; the list keeps its choice. The next pick then
                // gives "Green" alone instead of "Red Blue Green".
                model.SetText(ElementArray::ScrnTxb, kPicked, "");
                break;
            case 18:
                // Outcome 19 uses index 1 again for a list and a button of its own, so these have
                // to be gone before then.
                model.Remove(ElementArray::ScrnLbx, kChosenList);
                model.Remove(ElementArray::ScrnTxb, kPicked);
                model.Remove(ElementArray::ScrnPbt, kClearButton);
                break;
            case 19:
                PlaceElement(ElementArray::ScrnLbx, kDrives, kRunningListPlaces[0], "",
                             {"a:", "c:"});
                // The second program starts on drive a: with just its root folder, no files and an
                // empty path. kCourseFolder and kHelloFolder do not fit this list, only the one
                // that outcome 20 puts in.
                PlaceElement(ElementArray::ScrnLbx, kFolders, kRunningListPlaces[1], "", {"a:\\"});
                PlaceElement(ElementArray::ScrnLbx, kFiles, kRunningListPlaces[2], "");
                PlaceElement(ElementArray::ScrnPbt, kShowButton, kShowPlace, "Show");
                PlaceElement(ElementArray::ScrnLbl, kPathLabel, kPathPlace, "");
                break;
            case 20:
                Choose(ElementArray::ScrnLbx, kDrives, kDriveC);
                // Choosing the drive refills the folders, as the typed Dir1.Path line would, with
                // the root at item 0 chosen. That makes "course" item 1 and "hello" item 2.
                SetItems(ElementArray::ScrnLbx, kFolders, {"c:\\", "course", "hello"}, 0);
                break;
            case 21:
                Choose(ElementArray::ScrnLbx, kFolders, kHelloFolder);
                // The files follow the folder in the same way. Nothing is chosen, as picking
                // "hello.tsp", item 1, is task 22.
                SetItems(ElementArray::ScrnLbx, kFiles, {"hello.frm", "hello.tsp"}, -1);
                break;
            case 22:
                Choose(ElementArray::ScrnLbx, kFiles, kProjectFile);
                break;
            case 23:
                model.SetText(ElementArray::ScrnLbl, kPathLabel, std::string(kChosenPath));
                break;
            case 24:
                for (int list : {kDrives, kFolders, kFiles}) {
                    model.Remove(ElementArray::ScrnLbx, list);
                }
                model.Remove(ElementArray::ScrnPbt, kShowButton);
                model.Remove(ElementArray::ScrnLbl, kPathLabel);
                break;
            default:
                break;
        }
    }

    // The colour joins the picked ones in the text box, a blank between them.
    void Pick(int colour) {
        Imitation& model = Model();
        // The text box itself keeps the earlier picks: "Red" after task 14 becomes "Red Blue"
        // after task 15. An empty box gets no leading blank.
        std::string picked = model.Text(ElementArray::ScrnTxb, kPicked);
        if (!picked.empty()) {
            picked += ' ';
        }
        // The position is not checked, so colour must be one of the three constants.
        picked += Colours()[static_cast<std::size_t>(colour)];
        model.SetText(ElementArray::ScrnTxb, kPicked, picked);
        Choose(ElementArray::ScrnLbx, kChosenList, colour);
    }
};

}  // namespace

const ScriptTables& Unit8Tables() {
    return kTables;
}

std::unique_ptr<UnitScript> MakeUnit8Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit8Script>(imitation, tasks);
}

}  // namespace tessaline
