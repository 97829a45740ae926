#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "course_data/lesson_engine.h"
#include "lesson/lesson_commands.h"
#include "lesson/playback.h"
#include "shell/course_directory.h"
#include "way_in/course_map.h"
#include "way_in/logon.h"

namespace tessaline {

enum class PanelLook { Normal, Selected };

// The course map's buttons, in their row from left to right.
enum class MapButton { Glossary, Bookmark, Progress, Ok, Close, ExitCourse };
inline constexpr int kMapButtonCount = 6;

// What the course map window shows, as the map's decisions leave it. The player implements
// it with the map window; the walk and the tests with views of their own.
class CourseMapView {
  public:
    virtual ~CourseMapView() = default;

    // The unit panels, captioned with the unit list's names, once when the map loads.
    virtual void ShowUnitPanels(const std::vector<std::string>& names) = 0;
    // Unit panel `unit_index` (from 0): selected is the highlight colour, flat, black text.
    virtual void SetUnitLook(int unit_index, PanelLook look) = 0;
    // Hides the unit area with the topic and screen panels of the unit shown before.
    virtual void HideUnitArea() = 0;
    // Shows the unit area at top UnitAreaTop(unit_index) with the layout's panels, each in
    // the normal look.
    virtual void ShowUnitArea(int unit_index, const UnitLayout& layout) = 0;
    // Topic panel 0 .. 15, or kContinuationPanel; a selected topic panel moves 3 pixels
    // right and becomes 3 pixels narrower.
    virtual void SetTopicLook(int panel, PanelLook look) = 0;
    // Screen panel 0 .. 50: the unit-wide screen number.
    virtual void SetScreenLook(int screen, PanelLook look) = 0;
    virtual void SetButtonEnabled(MapButton button, bool enabled) = 0;
    // The Test button beside Progress, there only for a course with tests.
    virtual void ShowTestButton(bool /*shown*/) {}
    virtual void SetBusyPointer(bool busy) = 0;
    virtual void ShowMap() = 0;
    virtual void HideMap() = 0;
    // Brings back the lesson or simulation window that Navigate left, at the map's place.
    virtual void ReturnToLesson() = 0;
};

// A map that shows nothing: the author's walk starts lessons as the map does, with no window.
class NullCourseMapView : public CourseMapView {
  public:
    void ShowUnitPanels(const std::vector<std::string>&) override {}
    void SetUnitLook(int, PanelLook) override {}
    void HideUnitArea() override {}
    void ShowUnitArea(int, const UnitLayout&) override {}
    void SetTopicLook(int, PanelLook) override {}
    void SetScreenLook(int, PanelLook) override {}
    void SetButtonEnabled(MapButton, bool) override {}
    void SetBusyPointer(bool) override {}
    void ShowMap() override {}
    void HideMap() override {}
    void ReturnToLesson() override {}
};

// Told when the map starts a selection: the learner's record keeps the access.
class CourseMapObserver {
  public:
    virtual ~CourseMapObserver() = default;
    // The map is about to start unit `unit` at the learner's selection.
    virtual void StartingFromMap(int /*unit*/) {}
};

// The decisions of the course map: the unit list and the layout of the unit on display, the
// selection of a unit, a topic and a screen, the starts at the selection and at the
// bookmark, the return to a lesson, and the map's keys. The map is hidden only once a
// lesson screen, an aims page or a summary page shows; a start that fails leaves the learner
// on the map with OK enabled.
class CourseMapState {
  public:
    CourseMapState(const CourseDirectory& course, const LessonEngine& engine, Playback& playback,
                   LessonCommands& commands, const Learner& learner, CourseMapView& view,
                   CourseMapObserver& observer);

    // Builds the map from the unit list and selects the lesson position, if any. Units
    // beyond the map's 40 are said once and left out.
    void Load();
    // The buttons the learner of the run is offered: Bookmark and Progress only for a learner
    // with a bookmark (never a guest), Glossary when the course has a glossary file, Test
    // when it has a test information file.
    void OfferLearnersButtons();
    // After the logon: the learner's buttons, and the map shows.
    void ShowAfterLogon();
    // The map in front again from a lesson: after Navigate (Close and OK enabled), or after
    // the summary page's Continue (Close disabled), with the lesson position marked.
    void ShowFromLesson();

    // Lays out unit `index` (from 0) and selects its aims page. A unit absent from the topic
    // list lays out nothing and cannot be started.
    void SelectUnit(int index);
    // Marks topic `index` (kContinuationPanel stands for the split topic) and its first
    // screen.
    void SelectTopic(int index);
    // Marks the screen and the topic whose screens hold it.
    void SelectScreen(int screen);

    // OK (and a double-click after selecting the panel): starts the lesson at the selection.
    void StartSelected();
    // Bookmark: lays the bookmarked unit out, then starts at the learner's bookmark.
    void StartBookmark();
    // Close: back to the lesson that Navigate left; with none left, Exit course.
    void CloseMap();
    // Exit course, except while EnterStarted is set.
    void ExitCourse();
    // The map sees keys before its controls: Enter (while OK is enabled), the arrows and
    // Page Up/Down (shift is 1 Shift, 2 Ctrl, 4 Alt). True when the key was the map's; any
    // other key goes on to the focused control.
    bool KeyDown(int key, int shift);
    // Marks the lesson position on the map, laying out its unit when another shows.
    void SyncCourseMap();

    const std::vector<std::string>& UnitNames() const { return unit_names_; }
    // The unit on display, laid out; nullptr when none is.
    const UnitLayout* Layout() const { return layout_ ? &*layout_ : nullptr; }
    int SelectedUnit() const { return selected_unit_; }
    int SelectedTopic() const { return selected_topic_; }
    int SelectedScreen() const { return selected_screen_; }
    int StartedUnitScreens() const { return started_unit_screens_; }
    bool MapBusy() const { return busy_; }
    bool EnterStarted() const { return enter_started_; }
    bool ButtonEnabled(MapButton button) const;
    // Whether the map offers the course's tests.
    bool TestOffered() const { return test_offered_; }
    // The unit a unit test asks: the one selected on the map, unit 1 when none is.
    int TestUnit() const { return selected_unit_ >= 0 ? selected_unit_ + 1 : 1; }
    // Where each unit's topics start: the built-in start values until the map lays a unit
    // out, which writes its row.
    const TopicFirstScreen& TopicFirstScreens() const { return topic_first_screens_; }

  private:
    // Starts the unit at the position; true when a screen or page shows.
    bool Start(int unit, int topic, int screen);
    void MarkTopic(int topic);
    void MarkScreen(int screen);
    void SetButton(MapButton button, bool enabled);
    // Whether the screen has a panel on the map.
    bool HasScreenPanel(int screen) const;
    // A message of the lists or the layout, said once in the run however often the unit
    // is laid out again.
    void ReportOnce(const LoadError& message);
    void ReportOnce(const std::vector<std::string>& warnings);
    template <typename T>
    void ReportOnce(const LoadResult<T>& result);

    const CourseDirectory& course_;
    const LessonEngine& engine_;
    Playback& playback_;
    LessonCommands& commands_;
    const Learner& learner_;
    CourseMapView& view_;
    CourseMapObserver& observer_;

    std::vector<std::string> unit_names_;
    std::optional<UnitLayout> layout_;
    std::vector<Topic> topics_;
    TopicFirstScreen topic_first_screens_;
    int selected_unit_ = -1;
    int selected_topic_ = -1;
    int selected_screen_ = -1;
    int started_unit_screens_ = 0;
    bool busy_ = false;
    bool enter_started_ = false;
    bool test_offered_ = false;
    std::array<bool, kMapButtonCount> buttons_{};
    std::set<std::string> said_;
};

}  // namespace tessaline
