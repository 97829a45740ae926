#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simulation/unit_script.h"

namespace tessaline {

// What the pictures of the whole Studio share, in pixels of the screen area: the area below
// the toolbar, the property list with its rows and the settings box above them where a value
// is typed, and the form window beside the list.
inline constexpr PixelRect kStudioScreenPlace{0, 30, 640, 317};
inline constexpr HotSpot kPropertyList{80, 8, 290, 291};
inline constexpr HotSpot kBackColorRow{86, 89, 270, 104};
inline constexpr HotSpot kBorderStyleRow{86, 105, 270, 120};
inline constexpr HotSpot kCaptionRow{86, 121, 270, 137};
inline constexpr HotSpot kNameRow{86, 138, 270, 153};
inline constexpr std::array<HotSpot, 4> kPropertyRows = {kBackColorRow, kBorderStyleRow,
                                                         kCaptionRow, kNameRow};
inline constexpr PixelRect kSettingsBoxPlace{119, 58, 100, 12};
inline constexpr HotSpot kFormWindow{306, 8, 628, 291};
// The toolbar's start button, in twips.
inline constexpr HotSpot kToolbarStartButton{2580, 45, 2895, 330};

// Where a wrong action's feedback shows on the simulation window, and how wide.
struct FeedbackPlace {
    int X = 0;
    int Y = 0;
    int Width = 0;
};
inline constexpr FeedbackPlace kStudioFeedback{200, 200, 200};
// The code-writing units' feedback is a little wider, at the same place.
inline constexpr FeedbackPlace kWideFeedback{kStudioFeedback.X, kStudioFeedback.Y, 210};

// A wrong action that the learner is told of once and whose outcome follows the second time:
// the first feedback and the one before the outcome.
inline constexpr int kFirstAttemptFeedback = 2;
inline constexpr int kSecondAttemptFeedback = 3;

// A property whose value the learner types into the settings box: a release on its row opens
// the box with the value it has, Enter compares the typed text with the answer (ignoring case
// and blanks around it) and carries out the outcome, after feedback when it differs. A release
// on another row of the list is answered with its own feedback.
struct TypedProperty {
    int Task = 0;
    HotSpot Row;
    std::string_view Before;
    std::string_view Answer;
    int WrongText = 2;
    int WrongRow = 3;
};

// Whether a typed text is the answer, ignoring case and the blanks around it.
bool IsTypedAnswer(std::string_view typed, std::string_view answer);

// The sequences the catalogues are made of, one after the other.
std::vector<SimEvent> Sequence(std::initializer_list<std::vector<SimEvent>> parts);
// A text typed into a text box of the imitation, then Enter.
std::vector<SimEvent> TypedLine(SimEntry entry, int element, std::string_view text);
// A release on the screen area in the middle of the spot.
SimEvent ReleaseOn(const HotSpot& spot);

// A picture a script shows: its set (the screen) and frame, and what it shows, for the
// picture drawn to match.
struct ScriptPicture {
    int Set = 0;
    std::string_view Frame;
    std::string_view Shows;
};

// One step of a screen's Continue sequence: the picture an area shows from then on, and the
// toolbar, when the step changes it.
struct ContinuePicture {
    AreaId Area = AreaId::Screen;
    std::string_view Picture;
    std::string_view Toolbar;
};

// What the scripts of the Studio's screens do alike: their catalogue, feedback at one place,
// the areas and the settings box of the property list, the elements a screen places, a
// screen's Continue sequence, typed property values and wrong attempts counted towards the
// outcome.
class StudioScript : public UnitScript {
  public:
    StudioScript(Imitation& imitation, TaskOps& tasks, std::vector<TaskCatalogue> catalogue,
                 const FeedbackPlace& feedback = kStudioFeedback)
        : UnitScript(imitation, tasks), catalogue_(std::move(catalogue)), feedback_(feedback) {}

    // The next step of the screen's sequence, if it has one left.
    void Continue() final;
    // The task's outcome, then the end of the task.
    bool TaskDone(int task) final;
    std::span<const TaskCatalogue> Catalogue() const final { return catalogue_; }

  protected:
    // Changes the imitation to the task's result; false when the script has no case for it.
    virtual bool Outcome(int task) = 0;

    void Feedback(int k);
    void ShowArea(AreaId area, const PixelRect& place, std::string picture);
    // A screen picture made for this screen as a hot area over the area's picture.
    void MakeHotArea(int pic, const PixelRect& place);
    // The screen starts in the design state with the dialog area, the sizing handles and the
    // frame hidden, with the Continue sequence given (none by default); the task's state
    // starts again.
    void StartScreen(std::span<const ContinuePicture> steps = {});
    // The screen's Continue sequence from its first step, without the rest of StartScreen.
    void StartSteps(std::span<const ContinuePicture> steps);
    // One more step at the end of the sequence.
    void AddStep(AreaId area, std::string picture);
    // A task starts with no attempt counted and no property being typed.
    void StartTask();

    // The task's outcome when the action is right, else the feedback.
    void RightOrFeedback(bool right, int task, int feedback);
    // A release on the property list at a task that asks for one row: the row is right,
    // another row is answered with the feedback.
    void ChooseRow(int task, const HotSpot& row, int wrong_row, int x, int y);

    // The settings box, element 1 of scrn_txb, shows the text, made when the screen has none
    // yet.
    void PlaceSettingsBox(std::string_view text);
    // The same, the text wholly selected and the box with the focus.
    void OpenSettingsBox(std::string_view text);
    // The settings box holds the text as typed, the caret after it.
    void FillSettingsBox(std::string_view text);

    // A release on the property list while the property's task is in progress.
    void PropertyRowReleased(const TypedProperty& property, int x, int y);
    // A key typed into the settings box while the property's task is in progress.
    void PropertyKeyTyped(const TypedProperty& property, int& character);
    // Enter typed into the settings box ends the task, after the feedback when the box does
    // not hold the answer; the box does not take the Enter. Other keys go into the box.
    void SettingsBoxKey(int task, std::string_view answer, int wrong_text, int& character);

    // A wrong attempt at a task that counts them: the first shows the first feedback, the
    // second the other one, then the task's outcome.
    void WrongAttempt(int task);

    // Loads the element for this screen and shows it at the place with the text and items.
    void PlaceElement(ElementArray array, int index, const PixelRect& place, std::string text,
                      std::vector<std::string> items = {});
    // The element's text, its caret at the end.
    void SetTyped(ElementArray array, int index, std::string_view text);
    // A list's or combo box's chosen item, when it has that many.
    void Choose(ElementArray array, int index, int item);

  private:
    struct Step {
        AreaId Area = AreaId::Screen;
        std::string Picture;
        std::string Toolbar;
    };

    std::vector<TaskCatalogue> catalogue_;
    FeedbackPlace feedback_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    bool property_open_ = false;
    int attempts_ = 0;
};

}  // namespace tessaline
