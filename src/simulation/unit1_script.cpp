/*
 * Runs the six tasks of unit 1 on an imitation of the Studio: two on the window screen, four on
 * the form screen. ScreenStart shows a screen's first picture and clears the flags; Handle then
 * takes the learner's events and, judging by the task in progress, reports it done, gives a
 * numbered feedback or ignores the event. Outcome puts the imitation into the state a finished
 * task leaves behind. The catalogue at the top lists right and wrong runs of events for each
 * screen's tasks, so its points and choices have to agree with the tests in the handlers.
 */
#include "simulation/unit1_script.h"

#include <array>

#include "shell/key_codes.h"
#include "simulation/studio_script.h"

namespace tessaline {
namespace {

using unit1::kFormScreen;
using unit1::kMinimisedIcon;
using unit1::kMinimisedPlace;
using unit1::kUnit;
using unit1::kWindowPlace;
using unit1::kWindowScreen;

constexpr PixelPoint kWindowPopup{89, 59};
constexpr PixelPoint kIconPopup{105, 105};

// Screen 13's Continue sequence: the picture each step shows, and the toolbar it sets.
constexpr std::array<ContinuePicture, 6> kFormScreenSteps = {{
    {AreaId::Screen, "ts012b.dib", ""},
    {AreaId::Screen, "ts012c.dib", ""},
    {AreaId::Screen, "ts012d.dib", ""},
    {AreaId::Screen, "ts012j.dib", ""},
    {AreaId::Screen, "ts012e.dib", kToolbarRunning},
    {AreaId::Screen, "ts012f.dib", kToolbarDesign},
}};

// The line task 5 asks for, and also what its outcome writes. The catalogue spells the same words
// out again, so change both together.
constexpr std::string_view kCaptionTyped = "Hello World";
constexpr std::string_view kFormCaption = "Form1";
constexpr RgbColour kPropertyRowColour = Rgb(164, 200, 240);

// Takes the events by value, so the list passed in can be a temporary and is returned with the one
// event added at its end.
std::vector<SimEvent> Then(std::vector<SimEvent> events, const SimEvent& last) {
    events.push_back(last);
    return events;
}

// Each entry gives the screen, the task, the right run and the wrong runs. A wrong run holds the
// expected feedback numbers and a flag that is true where the handler still finishes the task
// after the feedback, as in tasks 2 and 5.
std::vector<TaskCatalogue> MakeCatalogue() {
    // One point serves tasks 1 and 2 because mouse positions count from the area's own corner:
    // (10, 10) has to be in the control-menu box of the full window and in kMinimisedIcon, which
    // starts at (4, 4).
    const SimEvent corner = MouseAt(SimEntry::ScreenUp, 10, 10);
    SimEvent enter = Choice(SimEntry::ScreenTextKey, 1);
    enter.Char = keys::Enter;
    // Has to lie inside kToolbarStartButton, since a press elsewhere on the toolbar is ignored.
    SimEvent start = MouseAt(SimEntry::ToolbarDown, 2600, 100);
    return {
        {kWindowScreen,
         1,
         {{corner, Choice(SimEntry::ControlMenu, kControlMinimize)}, {}, true},
         {{{corner, Choice(SimEntry::ControlMenu, 4)}, {4}, false}}},
        {kWindowScreen,
         2,
         {{corner, Choice(SimEntry::ControlMenu, kControlRestore)}, {}, true},
         {{{corner, Choice(SimEntry::ControlMenu, 1)}, {3}, true}}},
        {kFormScreen, 3, {{MouseAt(SimEntry::ScreenUp, 400, 100)}, {}, true}, {}},
        {kFormScreen,
         4,
         {{MouseAt(SimEntry::ScreenUp, 100, 130), Choice(SimEntry::ScreenDblClick, 0)}, {}, true},
         {{{MouseAt(SimEntry::ScreenUp, 300, 200), Choice(SimEntry::ScreenDblClick, 0)},
           {2},
           false}}},
        {kFormScreen,
         5,
         {Then(Typing(SimEntry::ScreenTextKey, 1, "Hello World"), enter), {}, true},
         {{Then(Typing(SimEntry::ScreenTextKey, 1, "Hello"), enter), {2}, true}}},
        {kFormScreen,
         6,
         {{start}, {}, true},
         {{{Choice(SimEntry::MenuBar, static_cast<int>(MenuId::File))}, {2}, false}}},
    };
}

class Unit1Script : public StudioScript {
  public:
    Unit1Script(Imitation& imitation, TaskOps& tasks)
        : StudioScript(imitation, tasks, MakeCatalogue()) {}

    void ScreenStart(int screen) override {
        Imitation& model = Model();
        model.SimMenusDesign();
        // Only the form screen has Continue steps; another screen gets an empty span, which
        // replaces the steps of the screen before.
        StartSteps(screen == kFormScreen ? std::span<const ContinuePicture>(kFormScreenSteps)
                                         : std::span<const ContinuePicture>());
        // Both flags belong to one visit of a screen. Left set, in_title_ would let a double click
        // finish task 4 without a release on the Caption row first.
        form_edited_ = false;
        in_title_ = false;
        if (screen == kWindowScreen) {
            ShowArea(AreaId::Screen, kWindowPlace, SimPicture(kUnit, 1, "a"));
            FillWindowControlMenu(model);
        } else if (screen == kFormScreen) {
            ShowArea(AreaId::Screen, kStudioScreenPlace, SimPicture(kUnit, 2, "a"));
        }
    }

    // Each case checks the task in progress, so an event that belongs to another task changes
    // nothing. The event is not const because TextKey may set its character to 0.
    void Handle(SimEvent& event) override {
        switch (event.Entry) {
            case SimEntry::ScreenUp:
                ScreenUp(event.X, event.Y);
                break;
            case SimEntry::ScreenDblClick:
                // A double click is judged without a position of its own: in_title_ tells where
                // the last release fell, so the release has to be handled first.
                if (TaskInProgress() == 4) {
                    if (in_title_) {
                        TaskDone(4);
                    } else {
                        Feedback(2);
                    }
                }
                break;
            case SimEntry::ControlMenu:
                ControlMenu(event.Element);
                break;
            case SimEntry::ScreenTextKey:
                if (TaskInProgress() == 5) {
                    TextKey(event.Char);
                }
                break;
            case SimEntry::ToolbarDown:
                if (TaskInProgress() == 6 && kToolbarStartButton.Contains(event.X, event.Y)) {
                    TaskDone(6);
                }
                break;
            case SimEntry::MenuBar:
                // Opening the Run menu itself gets no feedback, as the learner still has to choose
                // an item there, which arrives as MenuRun.
                if (TaskInProgress() == 6 && event.Element != kRunMenu) {
                    Feedback(2);
                }
                break;
            case SimEntry::MenuRun:
                if (TaskInProgress() == 6) {
                    // A wrong item brings feedback 3, and the task is then finished all the same.
                    if (event.Element != kRunStart) {
                        Feedback(3);
                    }
                    TaskDone(6);
                }
                break;
            default:
                break;
        }
    }

  protected:
    // Returns false for a task number this unit does not have and true once the change is made.
    bool Outcome(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                // The area is hidden while its place and picture change, so the window is never
                // seen with the old picture in the new place.
                model.SetAreaVisible(AreaId::Screen, false);
                model.SetAreaPlace(AreaId::Screen, kMinimisedPlace);
                model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 1, "b"));
                model.SetAreaVisible(AreaId::Screen, true);
                break;
            case 2:
                model.SetAreaVisible(AreaId::Screen, false);
                model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 1, "a"));
                model.SetAreaPlace(AreaId::Screen, kWindowPlace);
                model.SetAreaVisible(AreaId::Screen, true);
                break;
            case 3:
                model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 2, "g"));
                break;
            case 4:
                EditCaption();
                break;
            case 5:
                // Writes the wanted caption into the box and both labels, whatever was typed.
                // After a wrong line such as "Hello" the screen therefore still goes on with
                // "Hello World".
                model.SetText(ElementArray::ScrnTxb, 1, std::string(kCaptionTyped));
                model.SetText(ElementArray::ScrnLbl, 0, std::string(kCaptionTyped));
                model.SetText(ElementArray::ScrnLbl, 1, std::string(kCaptionTyped));
                break;
            case 6:
                model.SetToolbar(kToolbarRunning);
                model.SimMenusRun();
                model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 2, "i"));
                // Picture "i" already contains the caption, so the text box and the labels that
                // lay over the design picture have to go.
                model.SetVisible(ElementArray::ScrnTxb, 1, false);
                model.SetVisible(ElementArray::ScrnLbl, 0, false);
                model.Remove(ElementArray::ScrnLbl, 1);
                break;
            default:
                return false;
        }
        return true;
    }

  private:
    // A release outside the hot spot of tasks 1 to 3 is ignored without feedback.
    void ScreenUp(int x, int y) {
        switch (TaskInProgress()) {
            case 1:
                if (kControlMenuBox.Contains(x, y)) {
                    Model().PopUpControlMenu(kWindowPopup);
                }
                break;
            case 2:
                if (kMinimisedIcon.Contains(x, y)) {
                    Model().PopUpControlMenu(kIconPopup);
                }
                break;
            case 3:
                if (kFormWindow.Contains(x, y)) {
                    TaskDone(3);
                }
                break;
            case 4:
                if (kCaptionRow.Contains(x, y)) {
                    // The picture is changed at the first release on the row only; later ones just
                    // update in_title_.
                    if (!form_edited_) {
                        form_edited_ = true;
                        Model().SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 2, "f"));
                    }
                    in_title_ = true;
                } else {
                    // A release elsewhere takes the choice back, so a double click at (300, 200)
                    // after one on the row brings feedback 2.
                    in_title_ = false;
                }
                break;
            default:
                break;
        }
    }

    // The two tasks treat a wrong item differently: task 1 gives feedback 4 and stays open, while
    // task 2 gives feedback 3 and is finished anyway.
    void ControlMenu(int item) {
        switch (TaskInProgress()) {
            case 1:
                if (item == kControlMinimize) {
                    TaskDone(1);
                } else {
                    Feedback(4);
                }
                break;
            case 2:
                if (item != kControlRestore) {
                    Feedback(3);
                }
                TaskDone(2);
                break;
            default:
                break;
        }
    }

    // The caption row of the property list becomes a text box over the picture, the form's
    // title and the row's value follow it.
    void EditCaption() {
        Imitation& model = Model();
        // Set here again, so the outcome does not rely on ScreenUp having shown this picture
        // before.
        model.SetAreaPicture(AreaId::Screen, SimPicture(kUnit, 2, "f"));
        PlaceSettingsBox(kFormCaption);
        model.TagAsTransient(ElementArray::ScrnLbl, 1);
        model.ChangeElement(ElementArray::ScrnLbl, 1, [](ImitationElement& label) {
            label.Text = kFormCaption;
            label.BackColor = kPropertyRowColour;
            label.Bold = false;
            label.Place = {185, 123, 85, 14};
            label.Visible = true;
        });
        model.ChangeElement(ElementArray::ScrnLbl, 0, [](ImitationElement& title) {
            title.FontSize = 9.75;
            title.FontName = "system";
            title.Alignment = TextAlignment::Centre;
            title.Place.Width = 260;
            title.Place.Top = 12;
            title.Place.Left = 328;
            title.Text = kFormCaption;
            title.Visible = true;
        });
        // The length is read from the box, so this has to follow PlaceSettingsBox. With "Form1" in
        // it the length is 5 and 6 is passed, enough to cover the whole caption.
        const int length = static_cast<int>(model.Text(ElementArray::ScrnTxb, 1).size());
        model.Select(ElementArray::ScrnTxb, 1, 0, length + 1);
        model.SetFocus(ElementArray::ScrnTxb, 1);
    }

    // Enter ends the answer; another key makes the form's title and the row's value follow the
    // box.
    void TextKey(int& character) {
        Imitation& model = Model();
        const std::string typed = model.Text(ElementArray::ScrnTxb, 1);
        if (character == keys::Enter) {
            // The character is the event's own, so the caller sees 0 and not the Enter key.
            character = 0;
            if (!IsTypedAnswer(typed, kCaptionTyped)) {
                // A wrong line gets feedback 2 but does not hold the learner back: TaskDone
                // follows in both cases.
                Feedback(2);
            }
            TaskDone(5);
            return;
        }
        std::string caption = typed;
        // The box does not hold the new key yet, so it is added here: "Hel" and the key "l" show
        // "Hell". Control codes are kept out of the labels.
        if (32 < character && character < 126) {
            caption += static_cast<char>(character);
        }
        model.SetText(ElementArray::ScrnLbl, 0, caption);
        model.SetText(ElementArray::ScrnLbl, 1, caption);
    }

    // True once a release on the Caption row has brought up picture "f" on this screen.
    bool form_edited_ = false;
    // True while the last release in task 4 was on the Caption row.
    bool in_title_ = false;
};

}  // namespace

std::unique_ptr<UnitScript> MakeUnit1Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit1Script>(imitation, tasks);
}

}  // namespace tessaline
