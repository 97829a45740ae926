/*
 * Runs the fourteen tasks of unit 2 over four screens: naming a form, setting its colour, border
 * and caption, arranging windows on a desktop, and starting and ending the program. ScreenStart
 * shows a screen's pictures, makes the elements its tasks need and clears the flags. Handle reads
 * the task in progress once and passes the event to that task's test, which finishes the task,
 * gives feedback or does nothing. Outcome then shows the state a task leaves, which later tasks
 * build on: task 3 types into the box that task 2 opened. Three flags carry what an earlier event
 * did to the event that completes the action.
 */
#include "simulation/unit2_script.h"

#include <vector>

#include "shell/key_codes.h"

namespace tessaline {
namespace {

using namespace unit2;

// Task 8 types the caption into the settings box that a release on the Caption row opens.
constexpr TypedProperty kCaptionProperty{
    8, kCaptionRow, kNewFormValue, kFormCaption, kNotThatCaption, kNotCaptionRow};

// The callers pass the screen's constant as the set, so a screen's number is also the number of
// its pictures.
std::string Picture(int set, std::string_view frame) {
    return SimPicture(kUnit, set, frame);
}

// Swatches count from 1 and fill rows of four from left to right. Swatch 6 gives column 5 % 4 = 1
// and row 5 / 4 = 1, the second place in the second row.
PixelRect SwatchPlace(int swatch) {
    const int column = (swatch - 1) % 4;
    const int row = (swatch - 1) / 4;
    return {kSwatchLeft + column * kSwatchPitch, kSwatchTop + row * kSwatchPitch, kSwatchSize,
            kSwatchSize};
}

// Labels count from 1 and are stacked without a gap: label 1 stays at kFirstBorderStyle and label
// 3 lies two heights below it.
PixelRect BorderStylePlace(int label) {
    PixelRect place = kFirstBorderStyle;
    place.Top += (label - 1) * place.Height;
    return place;
}

// The source has to be the name ElementName makes for the picture, because DroppedOnDesktop
// compares that name to tell which window was dragged.
SimEvent DropOnDesktop(int pic, int x, int y) {
    SimEvent drop = MouseAt(SimEntry::DialogDrop, x, y);
    drop.Source = ElementName(ElementArray::ScrnPic, pic);
    return drop;
}

// Right and wrong runs for each task, with the feedback expected and whether the task still ends
// after it. Runs with two steps keep the order the handlers need: the BorderStyle row is released
// before a label is clicked, the title is pressed before it is let go, and the running title is
// released before the double click.
std::vector<TaskCatalogue> MakeCatalogue() {
    // Has to fall inside kFormWindow, and property_list inside kPropertyList, because ScreenUp
    // tests task 1 against those two.
    const SimEvent form = MouseAt(SimEntry::ScreenUp, 450, 150);
    // Above the task box, which covers the foot of the list.
    const SimEvent property_list = MouseAt(SimEntry::ScreenUp, 180, 200);
    // The press has to hit kFormTitle, or the release after it is ignored and neither of task 11's
    // runs gets a result.
    const SimEvent title = MouseAt(SimEntry::DialogDown, 150, 28);
    return {
        {kNameScreen, 1, {{form}, {}, true}, {{{property_list}, {kNotTheForm}, false}}},
        {kNameScreen,
         2,
         {{ReleaseOn(kNameRow)}, {}, true},
         {{{ReleaseOn(kCaptionRow)}, {kNotThatRow}, false}}},
        {kNameScreen,
         3,
         {TypedLine(SimEntry::ScreenTextKey, 1, kFormName), {}, true},
         {{TypedLine(SimEntry::ScreenTextKey, 1, "Form2"), {kNotThatName}, true}}},
        {kNameScreen,
         4,
         {{ReleaseOn(kCaptionRow)}, {}, true},
         {{{ReleaseOn(kNameRow)}, {kNotThatRow}, false}}},
        {kColourScreen,
         5,
         {{ReleaseOn(kBackColorRow)}, {}, true},
         {{{ReleaseOn(kBorderStyleRow)}, {kNotThatRow}, false}}},
        {kColourScreen,
         6,
         {{Choice(SimEntry::ScreenPicClick, kYellowSwatch)}, {}, true},
         {{{Choice(SimEntry::ScreenPicClick, 3)}, {kNotThatColour}, false}}},
        {kColourScreen,
         7,
         {{ReleaseOn(kBorderStyleRow), Choice(SimEntry::ScreenLabelClick, kFixedDoubleLabel)},
          {},
          true},
         {{{ReleaseOn(kBorderStyleRow), Choice(SimEntry::ScreenLabelClick, 3)},
           {kNotThatBorder},
           false}}},
        {kColourScreen,
         8,
         {Sequence({{ReleaseOn(kCaptionRow)}, TypedLine(SimEntry::ScreenTextKey, 1, kFormCaption)}),
          {},
          true},
         {{Sequence({{ReleaseOn(kCaptionRow)}, TypedLine(SimEntry::ScreenTextKey, 1, "Hello")}),
           {kNotThatCaption},
           true},
          {{ReleaseOn(kNameRow)}, {kNotCaptionRow}, false}}},
        {kArrangeScreen,
         9,
         {{DropOnDesktop(kPropertyWindowPic, 360, 100)}, {}, true},
         {{{DropOnDesktop(kPropertyWindowPic, 200, 250)}, {kNotTheMark}, false},
          {{DropOnDesktop(kToolboxPic, 360, 100)}, {kNotThatWindow}, false}}},
        {kArrangeScreen,
         10,
         {{DropOnDesktop(kToolboxPic, 40, 70)}, {}, true},
         {{{DropOnDesktop(kToolboxPic, 200, 250)}, {kNotTheMark}, false}}},
        {kArrangeScreen,
         11,
         {{title, MouseAt(SimEntry::DialogUp, 150, 135)}, {}, true},
         {{{title, MouseAt(SimEntry::DialogUp, 150, 60)}, {kNotTheMark}, false}}},
        {kRunScreen,
         12,
         {{MouseAt(SimEntry::ToolbarDown, 2600, 100)}, {}, true},
         {{{Choice(SimEntry::MenuBar, static_cast<int>(MenuId::Edit))}, {kNotTheRunMenu}, false}}},
        {kRunScreen,
         13,
         {{MouseAt(SimEntry::ScreenUp, 300, 70), Choice(SimEntry::ScreenDblClick, 0)}, {}, true},
         {{{MouseAt(SimEntry::ScreenUp, 300, 200), Choice(SimEntry::ScreenDblClick, 0)},
           {kNotTheTitle},
           false}}},
        {kRunScreen,
         14,
         {{Choice(SimEntry::MenuRun, kRunEnd)}, {}, true},
         {{{Choice(SimEntry::MenuRun, kRunBreak)}, {kNotEnd}, false},
          {{Choice(SimEntry::MenuBar, static_cast<int>(MenuId::File))}, {kRunMenuAtEnd}, false}}},
    };
}

// Screen 6's only step marks the places on the desktop.
constexpr std::array<ContinuePicture, 1> kArrangeSteps = {{{AreaId::Dialog, "ts026e.dib", ""}}};

// Keeps the flags that join two events into one action; the steps, the settings box and the task
// calls come from StudioScript.
class Unit2Script : public StudioScript {
  public:
    Unit2Script(Imitation& imitation, TaskOps& tasks)
        : StudioScript(imitation, tasks, MakeCatalogue()) {}

    void ScreenStart(int screen) override {
        // Only the arrange screen has a Continue step; the other screens start with an empty span.
        StartScreen(screen == kArrangeScreen ? std::span<const ContinuePicture>(kArrangeSteps)
                                             : std::span<const ContinuePicture>());
        // Cleared before the new screen is built, so that a list left open or a drag left
        // unfinished on an earlier screen cannot count on this one.
        border_list_open_ = false;
        dragging_form_ = false;
        in_title_ = false;
        switch (screen) {
            case kNameScreen:
                ShowArea(AreaId::Screen, kStudioScreenPlace, Picture(kNameScreen, "a"));
                break;
            case kColourScreen:
                ShowArea(AreaId::Screen, kStudioScreenPlace, Picture(kColourScreen, "a"));
                // The elements are made once here, and tasks 5 to 7 then only show or hide them.
                MakePaletteAndBorderStyles();
                break;
            case kArrangeScreen:
                ShowArea(AreaId::Screen, kArrangeScreenPlace, Picture(kArrangeScreen, "a"));
                // These two areas are what the learner drags. Each is hidden by the outcome of its
                // own task, 9 or 10.
                MakeHotArea(kPropertyWindowPic, kPropertyWindowPlace);
                MakeHotArea(kToolboxPic, kToolboxPlace);
                ShowArea(AreaId::Dialog, kDesktopPlace, Picture(kArrangeScreen, "d"));
                break;
            case kRunScreen:
                ShowArea(AreaId::Screen, kStudioScreenPlace, Picture(kRunScreen, "a"));
                break;
            default:
                break;
        }
    }

    // The event is passed on by reference down to its character, which the key handlers receive as
    // event.Char.
    void Handle(SimEvent& event) override {
        const int task = TaskInProgress();
        switch (event.Entry) {
            case SimEntry::ScreenUp:
                ScreenUp(task, event.X, event.Y);
                break;
            case SimEntry::ScreenTextKey:
                // Only text box 1, the settings box, takes typed answers here.
                if (event.Element != 1) {
                    break;
                }
                // Task 3 types into the settings box that task 2's outcome opened.
                if (task == 3) {
                    SettingsBoxKey(3, kFormName, kNotThatName, event.Char);
                } else if (task == 8) {
                    PropertyKeyTyped(kCaptionProperty, event.Char);
                }
                break;
            case SimEntry::ScreenPicClick:
                // The range test lets only swatches through, so a click on another picture element
                // gets no feedback.
                if (task == 6 && 1 <= event.Element &&
                    event.Element <= static_cast<int>(kSwatchColours.size())) {
                    RightOrFeedback(event.Element == kYellowSwatch, 6, kNotThatColour);
                }
                break;
            case SimEntry::ScreenLabelClick:
                // A label counts only while the list is open, so task 7 needs a release on the
                // BorderStyle row first.
                if (task == 7 && border_list_open_ && 1 <= event.Element &&
                    event.Element <= static_cast<int>(kBorderStyles.size())) {
                    RightOrFeedback(event.Element == kFixedDoubleLabel, 7, kNotThatBorder);
                }
                break;
            case SimEntry::DialogDrop:
                DroppedOnDesktop(task, event);
                break;
            case SimEntry::ScreenDrop:
                // A window let go over the Studio's own area has not reached the desktop, so it
                // misses the mark whichever window it was.
                if (task == 9 || task == 10) {
                    Feedback(kNotTheMark);
                }
                break;
            case SimEntry::DialogDown:
                // Only a press on the form's title starts the drag; one elsewhere on the desktop
                // leaves the flag as it is.
                if (task == 11 && kFormTitle.Contains(event.X, event.Y)) {
                    dragging_form_ = true;
                }
                break;
            case SimEntry::DialogUp:
                if (task == 11 && dragging_form_) {
                    // Cleared before the result is known, so after a miss the learner has to press
                    // the title again to make another try.
                    dragging_form_ = false;
                    RightOrFeedback(kFormTitleMark.Contains(event.X, event.Y), 11, kNotTheMark);
                }
                break;
            case SimEntry::ToolbarDown:
                if (task == 12 && kToolbarStartButton.Contains(event.X, event.Y)) {
                    TaskDone(12);
                }
                break;
            case SimEntry::MenuBar:
                // Another menu brings feedback in tasks 12 and 14, each with its own text. The Run
                // menu gets none, since the choice in it is judged by RunMenu.
                if (task == 12 && event.Element != kRunMenu) {
                    Feedback(kNotTheRunMenu);
                } else if (task == 14 && event.Element != kRunMenu) {
                    Feedback(kRunMenuAtEnd);
                }
                break;
            case SimEntry::MenuRun:
                RunMenu(task, event.Element);
                break;
            case SimEntry::ScreenDblClick:
                if (task == 13) {
                    // The double click is judged by the place of the last release, which ScreenUp
                    // stored in in_title_.
                    RightOrFeedback(in_title_, 13, kNotTheTitle);
                }
                break;
            default:
                break;
        }
    }

  protected:
    // Sets up the whole state after a task and returns false for a number outside 1 to 14. The
    // flags and elements that the task used are put back as well, so nothing of it stays active in
    // the next one.
    bool Outcome(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                model.SetAreaPicture(AreaId::Screen, Picture(kNameScreen, "b"));
                break;
            case 2:
                model.SetAreaPicture(AreaId::Screen, Picture(kNameScreen, "c"));
                // Task 3 types into this box, so it has to be open before that task begins.
                OpenSettingsBox(kNewFormValue);
                break;
            case 3:
                model.SetAreaPicture(AreaId::Screen, Picture(kNameScreen, "d"));
                // Fills in the wanted name whatever was typed, so the box agrees with the new
                // picture even after a wrong line.
                FillSettingsBox(kFormName);
                break;
            case 4:
                model.SetAreaPicture(AreaId::Screen, Picture(kNameScreen, "e"));
                // The box opens with the same first value as in task 2, because task 3 changed the
                // Name row and not the caption.
                OpenSettingsBox(kNewFormValue);
                break;
            case 5:
                model.SetAreaPicture(AreaId::Screen, Picture(kColourScreen, "b"));
                ShowPalette(true);
                break;
            case 6:
                model.SetAreaPicture(AreaId::Screen, Picture(kColourScreen, "c"));
                ShowPalette(false);
                break;
            case 7:
                model.SetAreaPicture(AreaId::Screen, Picture(kColourScreen, "e"));
                // Hides the labels and clears border_list_open_ too, so a late click on a value is
                // not judged.
                ShowBorderStyles(false);
                break;
            case 8:
                model.SetAreaPicture(AreaId::Screen, Picture(kColourScreen, "f"));
                FillSettingsBox(kFormCaption);
                break;
            case 9:
                // The dragged area goes away with its window, or it could still be picked up at
                // the old place. Then both areas change, the Studio's and the desktop's.
                model.SetVisible(ElementArray::ScrnPic, kPropertyWindowPic, false);
                model.SetAreaPicture(AreaId::Screen, Picture(kArrangeScreen, "b"));
                model.SetAreaPicture(AreaId::Dialog, Picture(kArrangeScreen, "f"));
                break;
            case 10:
                model.SetVisible(ElementArray::ScrnPic, kToolboxPic, false);
                model.SetAreaPicture(AreaId::Screen, Picture(kArrangeScreen, "c"));
                model.SetAreaPicture(AreaId::Dialog, Picture(kArrangeScreen, "g"));
                break;
            case 11:
                // Cleared here too, so the outcome does not depend on a release having ended the
                // drag.
                dragging_form_ = false;
                model.SetAreaPicture(AreaId::Dialog, Picture(kArrangeScreen, "h"));
                break;
            case 12:
                // Toolbar, menus and picture change together to the running state; task 14 sets
                // all three back to design.
                model.SetToolbar(kToolbarRunning);
                model.SimMenusRun();
                model.SetAreaPicture(AreaId::Screen, Picture(kRunScreen, "b"));
                break;
            case 13:
                in_title_ = false;
                model.SetAreaPicture(AreaId::Screen, Picture(kRunScreen, "c"));
                break;
            case 14:
                model.SetToolbar(kToolbarDesign);
                model.SimMenusDesign();
                model.SetAreaPicture(AreaId::Screen, Picture(kRunScreen, "d"));
                break;
            default:
                return false;
        }
        return true;
    }

  private:
    // The palette's swatches and the BorderStyle values wait hidden until their rows open.
    void MakePaletteAndBorderStyles() {
        Imitation& model = Model();
        for (int swatch = 1; swatch <= static_cast<int>(kSwatchColours.size()); ++swatch) {
            // The tag marks the element as transient before its place is set. Swatches share the
            // ScrnPic array with the arrange screen's drag areas, so their numbers mean different
            // things on different screens.
            model.TagAsTransient(ElementArray::ScrnPic, swatch);
            model.ChangeElement(ElementArray::ScrnPic, swatch,
                                [&](ImitationElement& area) { area.Place = SwatchPlace(swatch); });
        }
        for (int label = 1; label <= static_cast<int>(kBorderStyles.size()); ++label) {
            model.TagAsTransient(ElementArray::ScrnLbl, label);
            model.ChangeElement(ElementArray::ScrnLbl, label, [&](ImitationElement& value) {
                value.Place = BorderStylePlace(label);
                // Labels count from 1 and the array from 0, so label 1 shows the first style.
                value.Text = kBorderStyles[static_cast<std::size_t>(label - 1)];
                value.Bold = false;
            });
        }
    }

    void ShowPalette(bool visible) {
        for (int swatch = 1; swatch <= static_cast<int>(kSwatchColours.size()); ++swatch) {
            Model().SetVisible(ElementArray::ScrnPic, swatch, visible);
        }
    }

    // Keeps the flag and the labels in step. Show or hide the list through here only, or Handle
    // would ignore clicks on visible values or accept them on hidden ones.
    void ShowBorderStyles(bool visible) {
        border_list_open_ = visible;
        for (int label = 1; label <= static_cast<int>(kBorderStyles.size()); ++label) {
            Model().SetVisible(ElementArray::ScrnLbl, label, visible);
        }
    }

    void ScreenUp(int task, int x, int y) {
        switch (task) {
            case 1:
                // Only the property list counts as a wrong place in task 1; a release anywhere
                // else outside the form is ignored.
                if (kFormWindow.Contains(x, y)) {
                    TaskDone(1);
                } else if (kPropertyList.Contains(x, y)) {
                    Feedback(kNotTheForm);
                }
                break;
            case 2:
                ChooseRow(2, kNameRow, kNotThatRow, x, y);
                break;
            case 4:
                ChooseRow(4, kCaptionRow, kNotThatRow, x, y);
                break;
            case 5:
                ChooseRow(5, kBackColorRow, kNotThatRow, x, y);
                break;
            case 7:
                // This is just the first half of task 7: it opens the list and finishes nothing. A
                // release on another row brings no feedback.
                if (kBorderStyleRow.Contains(x, y)) {
                    Model().SetAreaPicture(AreaId::Screen, Picture(kColourScreen, "d"));
                    ShowBorderStyles(true);
                }
                break;
            case 8:
                PropertyRowReleased(kCaptionProperty, x, y);
                break;
            case 13:
                // Each release overwrites the last, so one outside the title takes an earlier hit
                // back.
                in_title_ = kRunningTitle.Contains(x, y);
                break;
            default:
                break;
        }
    }

    // Judges a drop in tasks 9 and 10 by the window first and the place second. In task 9 the
    // toolbox dropped at (360, 100), where the property window belongs, is therefore told it is
    // the wrong window and not that it missed the mark.
    void DroppedOnDesktop(int task, const SimEvent& event) {
        if (task != 9 && task != 10) {
            return;
        }
        // Window and mark are picked by the same test on the task, so they belong together; a new
        // drag task would need a pair of its own.
        const int pic = task == 9 ? kPropertyWindowPic : kToolboxPic;
        const HotSpot& mark = task == 9 ? kPropertyWindowMark : kToolboxMark;
        if (event.Source != ElementName(ElementArray::ScrnPic, pic)) {
            Feedback(kNotThatWindow);
            return;
        }
        RightOrFeedback(mark.Contains(event.X, event.Y), task, kNotTheMark);
    }

    // In task 12 a wrong item brings feedback and the task is finished anyway, so the program runs
    // for tasks 13 and 14. In task 14 a wrong item only brings feedback.
    void RunMenu(int task, int item) {
        if (task == 12) {
            if (item != kRunStart) {
                Feedback(kNotStart);
            }
            TaskDone(12);
        } else if (task == 14) {
            RightOrFeedback(item == kRunEnd, 14, kNotEnd);
        }
    }

    // True while the BorderStyle values are shown; set only by ShowBorderStyles and the reset in
    // ScreenStart.
    bool border_list_open_ = false;
    // True from a press on the form's title in task 11 until the button is let go.
    bool dragging_form_ = false;
    // True while the last release in task 13 was on the running program's title.
    bool in_title_ = false;
};

}  // namespace

// The caller owns the script. The script keeps working on the imitation it was given, so that has
// to outlive it.
std::unique_ptr<UnitScript> MakeUnit2Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit2Script>(imitation, tasks);
}

}  // namespace tessaline
