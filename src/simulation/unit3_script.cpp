/*
 * Runs unit 3's nineteen tasks on six screens of an imitated Studio. A screen's start lays out its
 * picture, hot areas and handles, and a task's start prepares the few tasks that need it. Each
 * input event is then sorted by its kind and judged against the task in progress, ending in
 * success, a counted wrong attempt, a plain feedback or nothing. Outcome draws the state a task
 * leaves behind, on which the next task builds. Drawing, moving and resizing span several events,
 * so a flag for each and one shared anchor point carry the press over to the release.
 */
#include "simulation/unit3_script.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tessaline {
namespace {

using namespace unit3;

// Task 9 wants a release on the Name row and then the text btnHello. This entry and the two below
// have names of their own because the catalogue reads their WrongRow for the feedback on choosing
// another row.
constexpr TypedProperty kButtonNameProperty{9, kNameRow, kButtonName, kButtonNewName, kNotThatText};
constexpr TypedProperty kLabelNameProperty{15, kNameRow, kLabelName, kMessageLabelName,
                                           kNotThatText};
// Task 16 empties the label's caption.
constexpr TypedProperty kLabelCaptionProperty{16, kCaptionRow, kLabelName, "", kNotThatText};
// Task 8 also types into the settings box but is not listed: task 7 has already chosen its row, so
// TextKey handles it apart from these.
constexpr std::array<TypedProperty, 3> kTypedProperties = {kButtonNameProperty, kLabelNameProperty,
                                                           kLabelCaptionProperty};

// The tasks that choose an item of the Edit menu.
struct EditTask {
    int Task = 0;
    int Item = 0;
};
// Handle uses this table both for the items of Edit and for the other menus, so a task listed here
// gets both checks. A task number may stand here once, since the search stops at the first match.
constexpr std::array<EditTask, 5> kEditTasks = {{{11, kEditCopy},
                                                 {12, kEditPaste},
                                                 {13, kEditDelete},
                                                 {17, kEditBringToFront},
                                                 {18, kEditAlignToGrid}}};

// Gives null for a task that has nothing to do with the Edit menu, which callers use as the test
// for that. The pointer leads into the constant table and stays valid.
const EditTask* EditTaskFor(int task) {
    const auto found =
        std::ranges::find_if(kEditTasks, [&](const EditTask& edit) { return edit.Task == task; });
    return found == kEditTasks.end() ? nullptr : &*found;
}

// Gives null for a task that does not pair a row with a typed text; among the typing tasks that
// includes task 8.
const TypedProperty* TypedPropertyFor(int task) {
    const auto found = std::ranges::find_if(
        kTypedProperties, [&](const TypedProperty& property) { return property.Task == task; });
    return found == kTypedProperties.end() ? nullptr : &*found;
}

// Pads the frame to two digits, so frame 1 becomes "01", to match the frame names in this unit's
// picture list.
std::string Picture(int set, int frame) {
    return SimPicture(kUnit, set, (frame < 10 ? "0" : "") + std::to_string(frame));
}

// Tests the first and the last pixel of the place, hence the minus 1: a button at 400, 240 of 120
// by 40 ends at 519, 279. Two opposite corners are enough for a rectangle whose width and height
// are positive.
bool Inside(const HotSpot& area, const PixelRect& place) {
    return area.Contains(place.Left, place.Top) &&
           area.Contains(place.Left + place.Width - 1, place.Top + place.Height - 1);
}

// The rectangle two corners span.
PixelRect Spanned(int x1, int y1, int x2, int y2) {
    // The corners may come in any order, so a control can be drawn up or to the left. Both corner
    // pixels count, hence the plus 1: 400, 200 to 519, 239 gives 120 by 40.
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

// Here x and y count from the picture's own top left corner, unlike the presses on the screen
// area.
SimEvent OnPicture(SimEntry entry, int pic, int x, int y) {
    SimEvent event = MouseAt(entry, x, y);
    event.Element = pic;
    return event;
}

// The key code travels in Char, where Handle looks for it; the element number plays no part for
// task keys.
SimEvent Key(int code) {
    SimEvent key = Choice(SimEntry::TaskKey, 0);
    key.Char = code;
    return key;
}

// Lists for each task its screen and number, the right events, and the wrong ones with the
// feedback they bring. The flag after the feedback is true for the right events, for two wrong
// attempts in a row and for a wrong text typed; it is false for a single wrong attempt or action.
// When a rule in Handle changes, the matching entry here has to change with it.
std::vector<TaskCatalogue> MakeCatalogue() {
    // Pressing here and letting go at 519, 239 draws exactly kButtonPlace. Letting go at 402, 203
    // spans only 3 by 4 pixels, below kSmallestControl.
    const SimEvent draw_from = MouseAt(SimEntry::ScreenDown, 400, 200);
    // Letting go at 10, 50 moves the button down by 40, from top 200 to 240, which is
    // kMovedButtonPlace. At 10, 200 it would move by 190 to top 390, below the form.
    const SimEvent grab = OnPicture(SimEntry::ScreenPicDown, kButtonPic, 10, 10);
    // The last pixel of the moved button: 400 + 120 - 1 and 240 + 40 - 1.
    const SimEvent handle = MouseAt(SimEntry::ScreenDown, 519, 279);
    const auto pic_click = [](int pic) { return Choice(SimEntry::ScreenPicClick, pic); };
    const auto pic_double = [](int pic) { return Choice(SimEntry::ScreenPicDblClick, pic); };
    const auto edit = [](int item) { return Choice(SimEntry::MenuEdit, item); };
    const auto menu = [](MenuId id) { return Choice(SimEntry::MenuBar, static_cast<int>(id)); };
    // For the tasks that count attempts: two wrong ones bring the two feedbacks in this order, a
    // single one brings only the first.
    const std::vector<int> twice = {kFirstAttemptFeedback, kSecondAttemptFeedback};
    const std::vector<int> once = {kFirstAttemptFeedback};
    return {
        {kDrawScreen,
         1,
         {{pic_click(kButtonTool)}, {}, true},
         {{{pic_click(kLabelTool)}, once, false},
          {{pic_click(kLabelTool), pic_click(kTextBoxTool)}, twice, true}}},
        {kDrawScreen,
         2,
         {{draw_from, MouseAt(SimEntry::ScreenMove, 460, 220),
           MouseAt(SimEntry::ScreenUp, 519, 239)},
          {},
          true},
         {{{draw_from, MouseAt(SimEntry::ScreenUp, 402, 203)}, {kLetGoAtOnce}, false},
          {{MouseAt(SimEntry::ScreenDown, 150, 100)}, {kNotOnTheForm}, false}}},
        {kDrawScreen,
         3,
         {{pic_double(kLabelTool)}, {}, true},
         {{{pic_double(kButtonTool)}, once, false},
          {{pic_double(kButtonTool), pic_double(kButtonTool)}, twice, true}}},
        {kArrangeScreen,
         4,
         {{pic_click(kButtonPic)}, {}, true},
         {{{pic_click(kLabelPic)}, once, false},
          {{pic_click(kLabelPic), pic_click(kLabelPic)}, twice, true}}},
        {kArrangeScreen,
         5,
         {{grab, OnPicture(SimEntry::ScreenPicUp, kButtonPic, 10, 50)}, {}, true},
         {{{grab, OnPicture(SimEntry::ScreenPicUp, kButtonPic, 10, 200)}, {kOffTheForm}, false}}},
        {kArrangeScreen,
         6,
         {{handle, MouseAt(SimEntry::ScreenMove, 539, 283), MouseAt(SimEntry::ScreenUp, 559, 283)},
          {},
          true},
         {{{MouseAt(SimEntry::ScreenDown, 350, 100)}, {kNotAHandle}, false},
          {{handle, MouseAt(SimEntry::ScreenUp, 619, 300)}, {kOffTheForm}, false}}},
        {kPropertyScreen,
         7,
         {{ReleaseOn(kCaptionRow)}, {}, true},
         {{{ReleaseOn(kNameRow)}, {kNotThatRow}, false}}},
        {kPropertyScreen,
         8,
         {TypedLine(SimEntry::ScreenTextKey, 1, kButtonCaption), {}, true},
         {{TypedLine(SimEntry::ScreenTextKey, 1, "Hello"), {kNotThatText}, true}}},
        {kPropertyScreen,
         9,
         {Sequence({{ReleaseOn(kNameRow)}, TypedLine(SimEntry::ScreenTextKey, 1, kButtonNewName)}),
          {},
          true},
         {{Sequence({{ReleaseOn(kNameRow)}, TypedLine(SimEntry::ScreenTextKey, 1, "Command2")}),
           {kNotThatText},
           true},
          {{ReleaseOn(kCaptionRow)}, {kButtonNameProperty.WrongRow}, false}}},
        {kEditScreen,
         10,
         {{Key(kDeleteKey)}, {}, true},
         {{{Key('A')}, once, false}, {{Key('A'), Key('A')}, twice, true}}},
        {kEditScreen,
         11,
         {{edit(kEditCopy)}, {}, true},
         {{{edit(4)}, {kNotThatItem}, false}, {{menu(MenuId::View)}, {kNotTheEditMenu}, false}}},
        {kEditScreen,
         12,
         {{edit(kEditPaste)}, {}, true},
         {{{edit(7)}, {kNotThatItem}, false}, {{menu(MenuId::File)}, {kNotTheEditMenu}, false}}},
        {kEditScreen, 13, {{edit(kEditDelete)}, {}, true}, {{{edit(4)}, {kNotThatItem}, false}}},
        {kMessageScreen,
         14,
         {{pic_double(kLabelTool)}, {}, true},
         {{{pic_double(kTextBoxTool)}, once, false},
          {{pic_double(kTextBoxTool), pic_double(kCheckBoxTool)}, twice, true}}},
        {kMessageScreen,
         15,
         {Sequence(
              {{ReleaseOn(kNameRow)}, TypedLine(SimEntry::ScreenTextKey, 1, kMessageLabelName)}),
          {},
          true},
         {{Sequence({{ReleaseOn(kNameRow)}, TypedLine(SimEntry::ScreenTextKey, 1, kLabelName)}),
           {kNotThatText},
           true},
          {{ReleaseOn(kCaptionRow)}, {kLabelNameProperty.WrongRow}, false}}},
        {kMessageScreen,
         16,
         {Sequence({{ReleaseOn(kCaptionRow)}, TypedLine(SimEntry::ScreenTextKey, 1, "\b")}),
          {},
          true},
         {{Sequence({{ReleaseOn(kCaptionRow)}, TypedLine(SimEntry::ScreenTextKey, 1, "Hi")}),
           {kNotThatText},
           true},
          {{ReleaseOn(kNameRow)}, {kLabelCaptionProperty.WrongRow}, false}}},
        {kOrderScreen,
         17,
         {{edit(kEditBringToFront)}, {}, true},
         {{{edit(kEditSendToBack)}, {kNotThatItem}, false},
          {{menu(MenuId::View)}, {kNotTheEditMenu}, false}}},
        {kOrderScreen,
         18,
         {{edit(kEditAlignToGrid)}, {}, true},
         {{{edit(kEditBringToFront)}, {kNotThatItem}, false}}},
        {kOrderScreen,
         19,
         {{Key(kTabKey)}, {}, true},
         {{{pic_click(kTabButtonPic)}, once, false},
          {{pic_click(kTabButtonPic), Key('A')}, twice, true}}},
    };
}

// Screen 18 shows the controls that overlap, then the form again.
constexpr std::array<ContinuePicture, 2> kOrderSteps = {
    {{AreaId::Screen, "ts031802.dib", ""}, {AreaId::Screen, "ts031801.dib", ""}}};

// The judging methods here decide whether an action is right and leave counting attempts, showing
// feedback and ending the task to the base class.
class Unit3Script : public StudioScript {
  public:
    Unit3Script(Imitation& imitation, TaskOps& tasks)
        : StudioScript(imitation, tasks, MakeCatalogue()) {}

    void ScreenStart(int screen) override {
        // Screen 18 alone has pictures to step through; the other screens pass an empty span.
        StartScreen(screen == kOrderScreen ? std::span<const ContinuePicture>(kOrderSteps)
                                           : std::span<const ContinuePicture>());
        // A press left unfinished on an earlier screen must not turn a later move or release into
        // a drag.
        drawing_ = false;
        moving_ = false;
        resizing_ = false;
        Imitation& model = Model();
        if (screen == kDrawScreen || screen == kArrangeScreen || screen == kPropertyScreen ||
            screen == kEditScreen || screen == kMessageScreen || screen == kOrderScreen) {
            ShowArea(AreaId::Screen, kStudioScreenPlace, Picture(screen, 1));
        }
        switch (screen) {
            case kDrawScreen:
            case kMessageScreen:
                // The tools are numbered from 1 and their places from 0, so tool 3, the button,
                // takes the place at index 2.
                for (int tool = kLabelTool; tool <= kCheckBoxTool; ++tool) {
                    MakeHotArea(tool, kToolPlaces[static_cast<std::size_t>(tool - 1)]);
                }
                break;
            case kArrangeScreen:
                MakeHotArea(kButtonPic, kButtonPlace);
                MakeHotArea(kLabelPic, kLabelPlace);
                break;
            case kPropertyScreen:
                // The button appears as task 6 left it on screen 3, so the handles go round the
                // resized place.
                model.ShowHandlesAround(kResizedButtonPlace);
                break;
            case kEditScreen:
                model.ShowHandlesAround(kCheckBoxPlace);
                break;
            case kOrderScreen:
                // The numbers are the reverse of screen 3: here the label is picture 1 and the
                // button picture 2. Code that compares picture numbers must therefore look at the
                // task first.
                MakeHotArea(kMessageLabelPic, kMessageLabelPlace);
                MakeHotArea(kTabButtonPic, kResizedButtonPlace);
                // The focus starts on the label, so that Tab in task 19 has somewhere to move it
                // from.
                model.SetFocus(ElementArray::ScrnPic, kMessageLabelPic);
                model.ShowHandlesAround(kMessageLabelPlace);
                break;
            default:
                break;
        }
    }

    void TaskStart(int task) override {
        StartTask();
        Imitation& model = Model();
        if (task == 3) {
            // Only the label tool and the button tool answer the double-click.
            model.SetAreaPicture(AreaId::Screen, Picture(kDrawScreen, 4));
            // Outcome shows both again when the task ends. Task 14, the same exercise on screen
            // 10, leaves all four tools in place.
            model.SetVisible(ElementArray::ScrnPic, kTextBoxTool, false);
            model.SetVisible(ElementArray::ScrnPic, kCheckBoxTool, false);
        } else if (task == 8) {
            // Outcome of task 7 left the box greyed, so it is enabled here before it takes the
            // focus.
            model.BringToFront(ElementArray::ScrnTxb, 1);
            model.ChangeElement(ElementArray::ScrnTxb, 1,
                                [](ImitationElement& box) { box.Enabled = true; });
            // The length is read from the box itself, so the selection covers whatever text stands
            // there.
            const int length = static_cast<int>(model.Text(ElementArray::ScrnTxb, 1).size());
            model.Select(ElementArray::ScrnTxb, 1, 0, length);
            model.SetFocus(ElementArray::ScrnTxb, 1);
        }
    }

    // An event that does not belong to the task in progress falls through without feedback and
    // without counting as an attempt.
    void Handle(SimEvent& event) override {
        const int task = TaskInProgress();
        switch (event.Entry) {
            case SimEntry::ScreenPicClick:
                PictureClicked(task, event.Element);
                break;
            case SimEntry::ScreenPicDblClick:
                // The range check keeps a double-click on some other picture from counting as an
                // attempt; within it, each tool but the label's is a wrong one.
                if ((task == 3 || task == 14) && kLabelTool <= event.Element &&
                    event.Element <= kCheckBoxTool) {
                    RightOrAttempt(event.Element == kLabelTool, task);
                }
                break;
            case SimEntry::ScreenDown:
                ScreenDown(task, event.X, event.Y);
                break;
            case SimEntry::ScreenMove:
                ScreenMove(event.X, event.Y);
                break;
            case SimEntry::ScreenUp:
                ScreenUp(task, event.X, event.Y);
                break;
            case SimEntry::ScreenPicDown:
                // Task 5 drags the button's own picture, so its press and release come as picture
                // events and not through ScreenDown and ScreenUp.
                if (task == 5 && event.Element == kButtonPic) {
                    moving_ = true;
                    anchor_ = {event.X, event.Y};
                }
                break;
            case SimEntry::ScreenPicUp:
                // A release counts only after a press on the button in this drag; without moving_
                // the anchor would be a stale point.
                if (task == 5 && event.Element == kButtonPic && moving_) {
                    ButtonDropped(event.X, event.Y);
                }
                break;
            case SimEntry::ScreenTextKey:
                TextKey(task, event);
                break;
            case SimEntry::TaskKey:
                TaskKey(task, event.Char);
                break;
            case SimEntry::MenuEdit:
                // A wrong item brings the same feedback every time and is not counted, unlike the
                // wrong attempts of tasks such as 1 or 4.
                if (const EditTask* edit = EditTaskFor(task)) {
                    RightOrFeedback(event.Element == edit->Item, task, kNotThatItem);
                }
                break;
            case SimEntry::MenuBar:
                // Opening Edit itself gets no answer, because it is the way to the item that
                // MenuEdit then judges.
                if (EditTaskFor(task) != nullptr && event.Element != kEditMenu) {
                    Feedback(kNotTheEditMenu);
                }
                break;
            default:
                break;
        }
    }

  protected:
    // Draws a task's end state from fixed places, whatever the user did exactly: a button dropped
    // anywhere on the form in task 5 still lands on kMovedButtonPlace, from which task 6 measures.
    // The result is false for a task number this unit does not have.
    bool Outcome(int task) override {
        Imitation& model = Model();
        switch (task) {
            case 1:
                model.SetAreaPicture(AreaId::Screen, Picture(kDrawScreen, 2));
                break;
            case 2:
                // ScreenUp has already done this when the user drew the button; repeating it
                // leaves no frame or open drag if the outcome is drawn some other way.
                drawing_ = false;
                model.HideFrame();
                model.SetAreaPicture(AreaId::Screen, Picture(kDrawScreen, 3));
                model.ShowHandlesAround(kButtonPlace);
                break;
            case 3:
                model.SetAreaPicture(AreaId::Screen, Picture(kDrawScreen, 5));
                // Undoes the hiding that TaskStart did for this task.
                model.SetVisible(ElementArray::ScrnPic, kTextBoxTool, true);
                model.SetVisible(ElementArray::ScrnPic, kCheckBoxTool, true);
                model.ShowHandlesAround(kLabelPlace);
                break;
            case 4:
                model.SetAreaPicture(AreaId::Screen, Picture(kArrangeScreen, 2));
                model.ShowHandlesAround(kButtonPlace);
                break;
            case 5:
                moving_ = false;
                PlaceButton(kMovedButtonPlace, 3);
                break;
            case 6:
                resizing_ = false;
                model.HideFrame();
                PlaceButton(kResizedButtonPlace, 4);
                break;
            case 7:
                // The box waits, greyed, for the caption that the next task types.
                model.SetAreaPicture(AreaId::Screen, Picture(kPropertyScreen, 2));
                // The caption still reads Command1 at this point, the same as the button's name,
                // so that constant serves as the box's text.
                PlaceSettingsBox(kButtonName);
                model.ChangeElement(ElementArray::ScrnTxb, 1,
                                    [](ImitationElement& box) { box.Enabled = false; });
                break;
            case 8:
                model.SetAreaPicture(AreaId::Screen, Picture(kPropertyScreen, 3));
                FillSettingsBox(kButtonCaption);
                break;
            case 9:
                model.SetAreaPicture(AreaId::Screen, Picture(kPropertyScreen, 4));
                FillSettingsBox(kButtonNewName);
                break;
            case 10:
                model.SetAreaPicture(AreaId::Screen, Picture(kEditScreen, 2));
                // With the check box gone the selection passes to the label, which is what task 11
                // then copies.
                model.ShowHandlesAround(kLabelPlace);
                break;
            case 11:
                // The copy is kept out of sight; the form does not change.
                break;
            case 12:
                model.SetAreaPicture(AreaId::Screen, Picture(kEditScreen, 3));
                // The paste lands at the top left corner of the form's client area, 312, 30, away
                // from the label it was copied from.
                model.ShowHandlesAround(kPastedLabelPlace);
                break;
            case 13:
                model.SetAreaPicture(AreaId::Screen, Picture(kEditScreen, 4));
                model.HideHandles();
                break;
            case 14:
                model.SetAreaPicture(AreaId::Screen, Picture(kMessageScreen, 2));
                model.ShowHandlesAround(kMessageLabelPlace);
                break;
            case 15:
                model.SetAreaPicture(AreaId::Screen, Picture(kMessageScreen, 3));
                FillSettingsBox(kMessageLabelName);
                break;
            case 16:
                model.SetAreaPicture(AreaId::Screen, Picture(kMessageScreen, 4));
                FillSettingsBox("");
                break;
            case 17:
                // Tasks 17 and 18 change only the picture; the handles stay where the screen's
                // start put them.
                model.SetAreaPicture(AreaId::Screen, Picture(kOrderScreen, 3));
                break;
            case 18:
                model.SetAreaPicture(AreaId::Screen, Picture(kOrderScreen, 4));
                break;
            case 19:
                model.SetAreaPicture(AreaId::Screen, Picture(kOrderScreen, 5));
                // Focus and handles move together from the label to the button, which is picture 2
                // on this screen.
                model.SetFocus(ElementArray::ScrnPic, kTabButtonPic);
                model.ShowHandlesAround(kResizedButtonPlace);
                break;
            default:
                return false;
        }
        return true;
    }

  private:
    // For tasks that count wrong attempts. Where a mistake only brings a feedback number,
    // RightOrFeedback is used instead.
    void RightOrAttempt(bool right, int task) {
        if (right) {
            TaskDone(task);
        } else {
            WrongAttempt(task);
        }
    }

    // Moves the button's hot area, the picture and the handles in one go, since they describe the
    // same button and must agree.
    void PlaceButton(const PixelRect& place, int frame) {
        Model().ChangeElement(ElementArray::ScrnPic, kButtonPic,
                              [&](ImitationElement& button) { button.Place = place; });
        Model().SetAreaPicture(AreaId::Screen, Picture(kArrangeScreen, frame));
        Model().ShowHandlesAround(place);
    }

    void PictureClicked(int task, int pic) {
        switch (task) {
            case 1:
                // Numbers outside the four tools are ignored and do not use up an attempt.
                if (kLabelTool <= pic && pic <= kCheckBoxTool) {
                    RightOrAttempt(pic == kButtonTool, 1);
                }
                break;
            case 4:
                if (pic == kButtonPic || pic == kLabelPic) {
                    RightOrAttempt(pic == kButtonPic, 4);
                }
                break;
            case 19:
                // Clicking the button would also select it, but the task asks for the Tab key, so
                // the click counts as a wrong attempt. A click on the label is ignored.
                if (pic == kTabButtonPic) {
                    WrongAttempt(19);
                }
                break;
            default:
                break;
        }
    }

    void ScreenDown(int task, int x, int y) {
        if (task == 2) {
            // A press outside the form leaves drawing_ false, so the release that follows is
            // ignored and the user gets one feedback, not two.
            if (kFormClient.Contains(x, y)) {
                drawing_ = true;
                anchor_ = {x, y};
            } else {
                Feedback(kNotOnTheForm);
            }
        } else if (task == 6) {
            // The handle lies within the form's client area, so it has to be tested first. A press
            // outside the form is ignored.
            if (kResizeHandle.Contains(x, y)) {
                resizing_ = true;
                anchor_ = {x, y};
            } else if (kFormClient.Contains(x, y)) {
                Feedback(kNotAHandle);
            }
        }
    }

    // The frame lines follow the mouse while a control is drawn or resized.
    void ScreenMove(int x, int y) {
        // No task number is needed: drawing_ is set only in task 2 and resizing_ only in task 6,
        // on different screens, and ScreenStart clears both.
        if (drawing_) {
            Model().ShowFrameAround(Spanned(anchor_.X, anchor_.Y, x, y));
        } else if (resizing_) {
            Model().ShowFrameAround(Resized(x, y));
        }
    }

    void ScreenUp(int task, int x, int y) {
        if (task == 2 && drawing_) {
            // The drag is closed and the frame hidden before the result is judged, so a wrong
            // drawing leaves the form ready for another try.
            drawing_ = false;
            Model().HideFrame();
            const PixelRect drawn = Spanned(anchor_.X, anchor_.Y, x, y);
            RightOrFeedback(drawn.Width >= kSmallestControl && drawn.Height >= kSmallestControl, 2,
                            kLetGoAtOnce);
        } else if (task == 6 && resizing_) {
            resizing_ = false;
            Model().HideFrame();
            const PixelRect resized = Resized(x, y);
            // The minimum size comes first: dragging past the button's left or top edge makes a
            // width or height negative, which Inside could not judge. Letting go at 619, 300 gives
            // 220 by 61 and a last row of 300, below the form's 285.
            RightOrFeedback(resized.Width >= kSmallestControl &&
                                resized.Height >= kSmallestControl && Inside(kFormClient, resized),
                            6, kOffTheForm);
        } else if (task == 7) {
            // Task 7 ends with the choice of the row itself; in tasks 9, 15 and 16 the row is only
            // the first step and the typed text follows.
            ChooseRow(7, kCaptionRow, kNotThatRow, x, y);
        } else if (const TypedProperty* property = TypedPropertyFor(task)) {
            PropertyRowReleased(*property, x, y);
        }
    }

    // The moved button's size, its bottom right corner where the mouse is.
    PixelRect Resized(int x, int y) const {
        // Adds the mouse's travel since the press, so a press slightly off the corner does not
        // make the size jump. From 519, 279 to 559, 283 adds 40 and 4, which gives 160 by 44,
        // exactly kResizedButtonPlace.
        PixelRect place = kMovedButtonPlace;
        place.Width += x - anchor_.X;
        place.Height += y - anchor_.Y;
        return place;
    }

    void ButtonDropped(int x, int y) {
        moving_ = false;
        const int dx = x - anchor_.X;
        const int dy = y - anchor_.Y;
        // A plain click or a tremble of up to 4 pixels in both directions is no move: the task
        // stays open without feedback. Going 5 pixels one way is enough to be judged.
        if (std::abs(dx) <= kSmallestMove && std::abs(dy) <= kSmallestMove) {
            return;
        }
        // Starts from the button's place before task 5; the anchor and the release are both
        // measured in the picture, so their difference is the shift on the form.
        PixelRect moved = kButtonPlace;
        moved.Left += dx;
        moved.Top += dy;
        RightOrFeedback(Inside(kFormClient, moved), 5, kOffTheForm);
    }

    void TextKey(int task, SimEvent& event) {
        // Only the settings box, scrn_txb 1, takes typed text in this unit.
        if (event.Element != 1) {
            return;
        }
        if (task == 8) {
            SettingsBoxKey(8, kButtonCaption, kNotThatText, event.Char);
        } else if (const TypedProperty* property = TypedPropertyFor(task)) {
            PropertyKeyTyped(*property, event.Char);
        }
    }

    void TaskKey(int task, int key) {
        if (key == 0) {
            return;
        }
        // Task 10 and task 19 count each wrong key as an attempt. In task 13 the Delete key is a
        // second way beside Edit's item, so other keys there are simply ignored.
        if (task == 10) {
            RightOrAttempt(key == kDeleteKey, 10);
        } else if (task == 13 && key == kDeleteKey) {
            TaskDone(13);
        } else if (task == 19) {
            RightOrAttempt(key == kTabKey, 19);
        }
    }

    bool drawing_ = false;
    bool moving_ = false;
    bool resizing_ = false;
    // Where the current drag was pressed: in the screen area's pixels when drawing or resizing, in
    // the button picture's own when moving.
    PixelPoint anchor_;
};

}  // namespace

// The class is hidden in the unnamed namespace, so other files can create the script only through
// here; the caller owns the result.
std::unique_ptr<UnitScript> MakeUnit3Script(Imitation& imitation, TaskOps& tasks) {
    return std::make_unique<Unit3Script>(imitation, tasks);
}

}  // namespace tessaline
