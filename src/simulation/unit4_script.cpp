/*
 * Plays the two screens on which a project is saved and then opened again through a file dialog.
 * Handle judges the learner's event against the task in progress and either completes the task or
 * gives feedback, and Outcome makes the changes that follow a finished task. Tasks 1 and 3 bring
 * the dialog up, and tasks 2 and 4 are answered in it and take it away, so the second task of each
 * pair relies on controls that the first one's outcome created. MakeCatalogue lists right and
 * wrong ways through the same four tasks.
 */
#include "simulation/unit4_script.h"

#include <span>
#include <vector>

#include "shell/key_codes.h"

namespace tessaline {
namespace {

using namespace unit4;

std::string Picture(int set, std::string_view frame) {
    return SimPicture(kUnit, set, frame);
}

// The tasks that open the file dialog: the File item and the toolbar button that do, and the
// other button.
struct DialogTask {
    int Task = 0;
    int FileItem = 0;
    HotSpot Button;
    HotSpot OtherButton;
};
// The values go by position: task, File item, right button, other button. The two tasks swap the
// same pair of hot spots, so a press on the wrong one can get its own feedback instead of being
// ignored.
constexpr DialogTask kSaveTask{1, kFileSaveProject, kToolbarSaveButton, kToolbarOpenButton};
constexpr DialogTask kOpenTask{3, kFileOpenProject, kToolbarOpenButton, kToolbarSaveButton};

// Each entry holds a screen, a task, the right events, and the wrong ones with their feedback. It
// mirrors what Handle decides, so a changed button, item or feedback number has to be matched
// here. The x values 1500 and 1100 fall in the Save spot (1350 to 1650) and the Open spot (990 to
// 1350).
std::vector<TaskCatalogue> MakeCatalogue() {
    const auto menu = [](MenuId id) { return Choice(SimEntry::MenuBar, static_cast<int>(id)); };
    const SimEvent ok = Choice(SimEntry::ScreenButtonClick, kOkButton);
    const SimEvent cancel = Choice(SimEntry::ScreenButtonClick, kCancelButton);
    return {
        {kSaveScreen,
         1,
         {{MouseAt(SimEntry::ToolbarDown, 1500, 200)}, {}, true},
         {{{Choice(SimEntry::MenuFile, 1)}, {kNotThatFileItem}, false},
          {{menu(MenuId::Edit)}, {kNotTheFileMenu}, false},
          {{MouseAt(SimEntry::ToolbarDown, 1100, 200)}, {kTheOtherButton}, false}}},
        {kSaveScreen,
         2,
         {Sequence({Typing(SimEntry::ScreenFieldKey, 1, kProjectFile), {ok}}), {}, true},
         {{Sequence({Typing(SimEntry::ScreenFieldKey, 1, "hello.txt"), {ok}}),
           {kNotThatFileName},
           false},
          {{cancel}, {kCancelled}, false}}},
        {kOpenScreen,
         3,
         {{MouseAt(SimEntry::ToolbarDown, 1100, 200)}, {}, true},
         {{{Choice(SimEntry::MenuFile, kFileSaveProject)}, {kNotThatFileItem}, false},
          {{menu(MenuId::View)}, {kNotTheFileMenu}, false},
          {{MouseAt(SimEntry::ToolbarDown, 1500, 200)}, {kTheOtherButton}, false}}},
        {kOpenScreen,
         4,
         {{ListChoice(SimEntry::ScreenListDblClick, 1, kProjectFileItem)}, {}, true},
         {{{ListChoice(SimEntry::ScreenListDblClick, 1, 0)}, {kNotThatProjectFile}, false},
          {{ListChoice(SimEntry::ScreenListClick, 1, 2), ok}, {kNotThatProjectFile}, false},
          {{cancel}, {kCancelled}, false}}},
    };
}

class Unit4Script : public StudioScript {
  public:
    Unit4Script(Imitation& imitation, TaskOps& tasks)
        : StudioScript(imitation, tasks, MakeCatalogue()) {}

    void ScreenStart(int screen) override {
        StartScreen();
        // Any other screen gets StartScreen but no picture.
        if (screen == kSaveScreen || screen == kOpenScreen) {
            ShowArea(AreaId::Screen, kStudioScreenPlace, Picture(screen, "a"));
        }
    }

    void Handle(SimEvent& event) override {
        const int task = TaskInProgress();
        // Null in tasks 2 and 4, so toolbar presses and menu choices do nothing while the dialog
        // is up.
        const DialogTask* opening = task == kSaveTask.Task   ? &kSaveTask
                                    : task == kOpenTask.Task ? &kOpenTask
                                                             : nullptr;
        switch (event.Entry) {
            case SimEntry::ToolbarDown:
                if (opening != nullptr) {
                    ToolbarDown(*opening, event.X, event.Y);
                }
                break;
            case SimEntry::MenuFile:
                if (opening != nullptr) {
                    RightOrFeedback(event.Element == opening->FileItem, task, kNotThatFileItem);
                }
                break;
            case SimEntry::MenuBar:
                // Opening File itself gets no reply, because it is a step towards the right item;
                // the item is judged under MenuFile.
                if (opening != nullptr && event.Element != kFileMenu) {
                    Feedback(kNotTheFileMenu);
                }
                break;
            case SimEntry::ScreenFieldKey:
                // Enter in the file name field is OK.
                if (task == 2 && event.Element == 1 && event.Char == keys::Enter) {
                    // The event is the caller's own object, so this takes the Enter out of it
                    // before the name is judged. In task 4 the field's keys are not looked at.
                    event.Char = 0;
                    ButtonClicked(task, kOkButton);
                }
                break;
            case SimEntry::ScreenButtonClick:
                // No test of the task is needed, since ButtonClicked ignores tasks without a
                // dialog.
                ButtonClicked(task, event.Element);
                break;
            case SimEntry::ScreenListClick:
                if (task == 4) {
                    ChooseItem(event);
                }
                break;
            case SimEntry::ScreenListDblClick:
                if (task == 4 && event.Element == 1) {
                    // The choice must come first, because ButtonClicked reads the list's ListIndex
                    // and not the event. A double click on item 1 thus selects hello.tsp and then
                    // counts as OK.
                    ChooseItem(event);
                    ButtonClicked(task, kOkButton);
                }
                break;
            default:
                break;
        }
    }

  protected:
    // Returns false, with nothing changed, for a task number outside 1 to 4.
    bool Outcome(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                model.SetAreaPicture(AreaId::Screen, Picture(kSaveScreen, "b"));
                OpenFileDialog(kNewProjectFile, kFilesBeforeSaving);
                break;
            case 2:
                CloseFileDialog();
                model.SetAreaPicture(AreaId::Screen, Picture(kSaveScreen, "c"));
                break;
            case 3:
                model.SetAreaPicture(AreaId::Screen, Picture(kOpenScreen, "b"));
                // This list has hello.tsp at position 1, where kProjectFileItem expects it; the
                // one shown in task 1 lacks it.
                OpenFileDialog(kProjectPattern, kFilesAfterSaving);
                break;
            case 4:
                CloseFileDialog();
                model.SetAreaPicture(AreaId::Screen, Picture(kOpenScreen, "c"));
                break;
            default:
                return false;
        }
        return true;
    }

  private:
    void ToolbarDown(const DialogTask& opening, int x, int y) {
        // In task 1 a press at 1500, 200 completes the task, one at 1100, 200 gives feedback 4,
        // and one at 2000, 200 has no effect.
        if (opening.Button.Contains(x, y)) {
            TaskDone(opening.Task);
        } else if (opening.OtherButton.Contains(x, y)) {
            Feedback(kTheOtherButton);
        }
    }

    // The list shows the item the learner clicked.
    void ChooseItem(const SimEvent& event) {
        // A negative Item leaves the list's choice as it was.
        if (event.Element == 1 && event.Item >= 0) {
            Choose(ElementArray::ScrnLbx, 1, event.Item);
        }
    }

    void ButtonClicked(int task, int button) {
        // With the other tasks turned away here, the last branch below can take OK without a test,
        // as task 4 is the one left.
        if (task != 2 && task != 4) {
            return;
        }
        if (button == kCancelButton) {
            // Cancel is a wrong answer in both tasks and does not close the dialog; that waits for
            // Outcome.
            Feedback(kCancelled);
        } else if (button == kOkButton && task == 2) {
            RightOrFeedback(IsTypedAnswer(Model().Text(ElementArray::ScrnTxt, 1), kProjectFile), 2,
                            kNotThatFileName);
        } else if (button == kOkButton) {
            const ImitationElement* list = Model().Element(ElementArray::ScrnLbx, 1);
            // A list that is not found counts as a wrong file. Items count from 0: answers.tsp is
            // 0, hello.tsp 1 and shapes.tsp 2.
            RightOrFeedback(list != nullptr && list->ListIndex == kProjectFileItem, 4,
                            kNotThatProjectFile);
        }
    }

    // The dialog's field shows the name it starts with, wholly selected, with the focus; the
    // list holds the project files.
    void OpenFileDialog(std::string_view name, std::span<const std::string_view> files) {
        Imitation& model = Model();
        model.SetToolbar(kToolbarThird);
        const auto make = [&](ElementArray array, int index, const PixelRect& place,
                              std::string_view text) {
            model.TagAsTransient(array, index);
            model.ChangeElement(array, index, [&](ImitationElement& element) {
                element.Place = place;
                element.Text = text;
                element.Bold = false;
                element.Visible = true;
            });
        };
        make(ElementArray::ScrnTxt, 1, kFileNamePlace, name);
        make(ElementArray::ScrnLbx, 1, kFileListPlace, "");
        make(ElementArray::ScrnPbt, kOkButton, kOkPlace, "OK");
        make(ElementArray::ScrnPbt, kCancelButton, kCancelPlace, "Cancel");
        // Filled apart from make, which sets just the properties that all four controls share.
        model.ChangeElement(ElementArray::ScrnLbx, 1, [&](ImitationElement& list) {
            list.Items.assign(files.begin(), files.end());
        });
        // The range depends on the text set above: 12 characters for Project1.tsp, 5 for *.tsp.
        model.Select(ElementArray::ScrnTxt, 1, 0, static_cast<int>(name.size()));
        model.SetFocus(ElementArray::ScrnTxt, 1);
    }

    // Undoes OpenFileDialog control by control, so a control added there needs its Remove here.
    // The typed name and the chosen item go too, which is why they have to be judged before this
    // runs.
    void CloseFileDialog() {
        Imitation& model = Model();
        model.Remove(ElementArray::ScrnTxt, 1);
        model.Remove(ElementArray::ScrnLbx, 1);
        model.Remove(ElementArray::ScrnPbt, kOkButton);
        model.Remove(ElementArray::ScrnPbt, kCancelButton);
        model.SetToolbar(kToolbarDesign);
    }
};

}  // namespace

std::unique_ptr<UnitScript> MakeUnit4Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit4Script>(imitation, tasks);
}

}  // namespace tessaline
