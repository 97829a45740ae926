/*
 * Holds the course map's selection and turns clicks, keys and commands into calls on the view and
 * the playback. Load comes first, as SelectUnit checks its index against the unit list read there.
 * SelectUnit then replaces the layout and topics on which topic and screen selection work.
 * StartSelected, StartBookmark and CloseMap share Start, and busy_ turns away a command that
 * arrives during another. A selection of -1 means none.
 */
#include "way_in/course_map_state.h"

#include "course_data/course_files.h"
#include "course_data/glossary.h"
#include "lesson/busy_frame.h"
#include "shell/helpers.h"
#include "way_in/map_start.h"

namespace tessaline {
namespace {

// The enum's value is the index into buttons_, so a new button needs a slot there.
std::size_t Slot(MapButton button) {
    return static_cast<std::size_t>(button);
}

}  // namespace

CourseMapState::CourseMapState(const CourseDirectory& course, const LessonEngine& engine,
                               Playback& playback, LessonCommands& commands, const Learner& learner,
                               CourseMapView& view, CourseMapObserver& observer)
    : course_(course),
      engine_(engine),
      playback_(playback),
      commands_(commands),
      learner_(learner),
      view_(view),
      observer_(observer) {
    // Written straight into the array, because SetButton would also call the view during
    // construction.
    buttons_[Slot(MapButton::Bookmark)] = true;
    buttons_[Slot(MapButton::Progress)] = true;
    buttons_[Slot(MapButton::ExitCourse)] = true;
}

void CourseMapState::Load() {
    const LoadResult<UnitList> units = ReadUnitList(course_, engine_.Settings.FileStub);
    ReportOnce(units);
    unit_names_ = units.Value.Names;
    view_.ShowUnitPanels(unit_names_);
    SetButton(MapButton::Ok, false);
    SetButton(MapButton::Close, false);
    // Cleared before anything is selected, so that SelectUnit does not reset the look of a unit
    // chosen before this load.
    selected_unit_ = -1;
    selected_topic_ = -1;
    selected_screen_ = -1;
    const ScreenData& position = playback_.Model().Data;
    // The lesson counts units from 1 and the map from 0, so unit 3 is index 2; topics and screens
    // count from 0 in both. The order matters: SelectUnit goes back to topic 0 and screen 0, and
    // SelectTopic to the topic's first screen, so the exact screen comes last.
    if (position.Unit > 0) {
        SelectUnit(position.Unit - 1);
    }
    if (position.Topic > 0) {
        SelectTopic(position.Topic);
    }
    if (position.Screen > 0) {
        SelectScreen(position.Screen);
    }
}

void CourseMapState::OfferLearnersButtons() {
    // A record with bookmark unit 0 holds no bookmark, since real units start at 1.
    const bool bookmarked = !learner_.IsGuest() && learner_.Record.BookmarkUnit != 0;
    SetButton(MapButton::Bookmark, bookmarked);
    SetButton(MapButton::Progress, bookmarked);
    SetButton(MapButton::Glossary, course_.Locate(kGlossaryFileName).has_value());
    test_offered_ = course_.Locate(kTestInformationFileName).has_value();
    view_.ShowTestButton(test_offered_);
}

void CourseMapState::ShowAfterLogon() {
    OfferLearnersButtons();
    view_.ShowMap();
}

void CourseMapState::ShowFromLesson() {
    // The summary page takes one Continue, and its Continue is what brings the map back;
    // after Navigate the page closes, so giving its Continue away here changes nothing.
    const bool after_summary =
        playback_.Page() == ShownPage::Summary && !playback_.TakePageContinue();
    SyncCourseMap();
    SetButton(MapButton::Close, !after_summary);
    // After the summary, OK keeps the state it had, or the one SelectUnit gave it during
    // SyncCourseMap.
    if (!after_summary) {
        SetButton(MapButton::Ok, selected_topic_ >= 0);
    }
    // The click that the Enter of a start may have caused is long over.
    enter_started_ = false;
    view_.ShowMap();
}

void CourseMapState::SelectUnit(int index) {
    // An index outside the list leaves the present selection untouched; with an empty list the
    // upper bound is -1, so even 0 is refused.
    if (!InRange(index, 0, static_cast<int>(unit_names_.size()) - 1)) {
        return;
    }
    if (selected_unit_ >= 0) {
        view_.SetUnitLook(selected_unit_, PanelLook::Normal);
    }
    view_.SetUnitLook(index, PanelLook::Selected);
    selected_unit_ = index;

    const LoadResult<TopicList> list = ReadTopicList(course_, engine_.Settings.FileStub);
    ReportOnce(list);
    // The old unit is cleared away before the lookup, so a unit missing from the topic list leaves
    // no layout behind. The selections go to -1 here so that the Mark methods do not reset panels
    // of the unit just left.
    view_.HideUnitArea();
    layout_.reset();
    topics_.clear();
    selected_topic_ = -1;
    selected_screen_ = -1;
    const std::string& name = unit_names_[static_cast<std::size_t>(index)];
    const UnitTopics* unit = FindUnitTopics(list.Value, name);
    if (unit == nullptr) {
        SetButton(MapButton::Ok, false);
        return;
    }
    layout_ = LayOutUnit(name, unit->Topics);
    ReportOnce(layout_->Warnings);
    // Cut to the topics laid out, so that an index valid for the layout is valid for topics_ too.
    topics_.assign(unit->Topics.begin(), unit->Topics.begin() + layout_->TopicCount);
    topic_first_screens_.SetUnit(index + 1, layout_->FirstScreens);
    view_.ShowUnitArea(index, *layout_);
    if (layout_->TopicCount > 0) {
        MarkScreen(0);
        MarkTopic(0);
    }
    // A unit whose topic list is empty has no marked topic, so OK stays off.
    SetButton(MapButton::Ok, selected_topic_ >= 0);
}

void CourseMapState::SelectTopic(int index) {
    if (!layout_) {
        return;
    }
    // The continuation panel stands for the split topic, so a choice of it becomes that topic's
    // own index; without a split it is ignored.
    if (index == kContinuationPanel) {
        if (layout_->SplitTopic == 0) {
            return;
        }
        index = layout_->SplitTopic;
    }
    if (!InRange(index, 0, layout_->TopicCount - 1)) {
        return;
    }
    MarkTopic(index);
    // Screen numbers run through the unit: with topics of 1, 4 and 3 screens, topic 2 starts at
    // screen 5.
    int first_screen = 0;
    for (int t = 0; t < index; ++t) {
        first_screen += topics_[static_cast<std::size_t>(t)].Screens;
    }
    MarkScreen(first_screen);
}

void CourseMapState::SelectScreen(int screen) {
    if (!layout_ || screen < 0 || topics_.empty()) {
        return;
    }
    MarkScreen(screen);
    MarkTopic(TopicOfScreen(topics_, screen));
}

// Moves the highlight without touching the screen. A split topic has two panels, which change
// together. A topic outside the layout leaves the selection at -1, which StartSelected refuses.
void CourseMapState::MarkTopic(int topic) {
    const int split = layout_ ? layout_->SplitTopic : 0;
    if (selected_topic_ >= 0) {
        view_.SetTopicLook(selected_topic_, PanelLook::Normal);
        if (split != 0 && selected_topic_ == split) {
            view_.SetTopicLook(kContinuationPanel, PanelLook::Normal);
        }
    }
    selected_topic_ = -1;
    if (!layout_ || !InRange(topic, 0, layout_->TopicCount - 1)) {
        return;
    }
    selected_topic_ = topic;
    view_.SetTopicLook(topic, PanelLook::Selected);
    if (split != 0 && topic == split) {
        view_.SetTopicLook(kContinuationPanel, PanelLook::Selected);
    }
}

// The number is kept even when the screen has no panel, so screen 60 of a long unit can be
// selected without a highlight.
void CourseMapState::MarkScreen(int screen) {
    if (HasScreenPanel(selected_screen_)) {
        view_.SetScreenLook(selected_screen_, PanelLook::Normal);
    }
    selected_screen_ = screen;
    if (HasScreenPanel(screen)) {
        view_.SetScreenLook(screen, PanelLook::Selected);
    }
}

bool CourseMapState::HasScreenPanel(int screen) const {
    // A unit of 70 screens has panels up to min(70, 51) - 1 = 50.
    return layout_ && InRange(screen, 0, MinOf(layout_->ScreenCount, kMaxScreenPanels) - 1);
}

void CourseMapState::StartSelected() {
    if (busy_ || !layout_ || selected_topic_ < 0 || selected_screen_ < 0) {
        return;
    }
    BusyFrame frame(busy_);
    // Set before Start, which hands it to the playback; CloseMap later uses it to recognise the
    // unit's last screen.
    started_unit_screens_ = layout_->ScreenCount;
    SetButton(MapButton::Ok, false);
    const int unit = selected_unit_ + 1;
    observer_.StartingFromMap(unit);
    if (Start(unit, selected_topic_, selected_screen_)) {
        SetButton(MapButton::Close, true);
    }
    // KeyDown sets this mark again once the call returns, so it stays set just for starts made
    // with Enter.
    enter_started_ = false;
}

void CourseMapState::StartBookmark() {
    const LearnerRecord& record = learner_.Record;
    const int unit = record.BookmarkUnit;
    if (busy_ || learner_.IsGuest() || !InRange(unit, 1, static_cast<int>(unit_names_.size()))) {
        return;
    }
    BusyFrame frame(busy_);
    // The bookmarked unit is laid out first, so that its topics are counted from the
    // course's own topic list and its summary is told by its own number of screens.
    SelectUnit(unit - 1);
    if (!layout_) {
        return;
    }
    // The Mark methods are used here because SelectTopic would jump to the topic's first screen
    // instead of the bookmarked one.
    MarkTopic(record.BookmarkTopic);
    MarkScreen(record.BookmarkScreen);
    started_unit_screens_ = layout_->ScreenCount;
    SetButton(MapButton::Ok, false);
    Start(unit, record.BookmarkTopic, record.BookmarkScreen);
    enter_started_ = false;
}

// Gives back whether the lesson came up. If it did not, the map stays open with OK enabled again,
// so the learner can choose afresh. The row of first screens is the one SelectUnit stored when it
// laid out this unit.
bool CourseMapState::Start(int unit, int topic, int screen) {
    view_.SetBusyPointer(true);
    const bool shown = playback_.StartUnit(unit, topic, screen, started_unit_screens_,
                                           topic_first_screens_.Row(unit));
    view_.SetBusyPointer(false);
    SetButton(MapButton::Ok, true);
    if (shown) {
        view_.HideMap();
    }
    return shown;
}

void CourseMapState::CloseMap() {
    // A count of 0 means that no unit has been started from the map, so there is no lesson to
    // return to.
    if (busy_ || started_unit_screens_ == 0) {
        return;
    }
    BusyFrame frame(busy_);
    if (playback_.Page() == ShownPage::None) {
        commands_.Run(LessonCommand::Exit);
        return;
    }
    const ScreenData& position = playback_.Model().Data;
    // The aims page and the summary are started anew; other pages are just shown again. In a unit
    // of 12 screens the summary is screen 11.
    if (position.Topic == 0 || position.Screen == started_unit_screens_ - 1) {
        Start(position.Unit, position.Topic, position.Screen);
        return;
    }
    view_.ReturnToLesson();
    view_.HideMap();
}

void CourseMapState::ExitCourse() {
    // Enter can also click the focused button, so this mark keeps a start made with Enter from
    // leaving the course as well.
    if (enter_started_ || busy_) {
        return;
    }
    commands_.Run(LessonCommand::Exit);
}

// True tells the caller that the key was used. The arrows and page keys return it even at the end
// of a list, where nothing moves. Without shift the arrows step through screens, with it through
// topics.
bool CourseMapState::KeyDown(int key, int shift) {
    const int topic_count = layout_ ? layout_->TopicCount : 0;
    switch (key) {
        case keys::Enter:
            // While OK is disabled, Enter belongs to the focused button.
            if (!ButtonEnabled(MapButton::Ok)) {
                return false;
            }
            // The order matters: StartSelected clears the mark at its end, so setting it earlier
            // would be lost.
            StartSelected();
            // The click that this Enter may cause on a focused button is not a command.
            enter_started_ = true;
            return true;
        case keys::Down:
            if (shift == 0) {
                // Stepping down stops at the last screen that has a panel.
                if (selected_screen_ >= 0 && HasScreenPanel(selected_screen_ + 1)) {
                    SelectScreen(selected_screen_ + 1);
                }
            } else if (selected_topic_ >= 0 && selected_topic_ < topic_count - 1) {
                SelectTopic(selected_topic_ + 1);
            }
            return true;
        case keys::Up:
            if (shift == 0) {
                if (selected_screen_ > 0) {
                    SelectScreen(selected_screen_ - 1);
                }
            } else if (selected_topic_ > 0) {
                SelectTopic(selected_topic_ - 1);
            }
            return true;
        case keys::PageDown:
            // With no unit selected, -1 leads to unit 0; with an empty list the test fails.
            if (selected_unit_ < static_cast<int>(unit_names_.size()) - 1) {
                SelectUnit(selected_unit_ + 1);
            }
            return true;
        case keys::PageUp:
            if (selected_unit_ > 0) {
                SelectUnit(selected_unit_ - 1);
            }
            return true;
        default:
            return false;
    }
}

void CourseMapState::SyncCourseMap() {
    const ScreenData& position = playback_.Model().Data;
    // The learner may have looked at another unit before leaving for the lesson.
    if (position.Unit >= 1 && position.Unit - 1 != selected_unit_) {
        SelectUnit(position.Unit - 1);
    }
    if (layout_) {
        if (position.Topic != selected_topic_) {
            MarkTopic(position.Topic);
        }
        if (position.Screen != selected_screen_) {
            MarkScreen(position.Screen);
        }
    }
    // The buttons are only switched on here, for a bookmark made during the lesson;
    // OfferLearnersButtons can also switch them off.
    if (!learner_.IsGuest() && learner_.Record.BookmarkUnit != 0) {
        SetButton(MapButton::Bookmark, true);
        SetButton(MapButton::Progress, true);
    }
}

bool CourseMapState::ButtonEnabled(MapButton button) const {
    return buttons_[Slot(button)];
}

// Changes the stored flag and the view together, so that KeyDown judges OK by the state the view
// was given.
void CourseMapState::SetButton(MapButton button, bool enabled) {
    buttons_[Slot(button)] = enabled;
    view_.SetButtonEnabled(button, enabled);
}

void CourseMapState::ReportOnce(const LoadError& message) {
    // The message text is the key: insert reports success just the first time, so the same text is
    // not shown twice, even under another caption.
    if (said_.insert(message.Message).second) {
        Report(course_.MessageBoxes(), message);
    }
}

template <typename T>
void CourseMapState::ReportOnce(const LoadResult<T>& result) {
    // Warnings come before the error, and each is checked by its own text. SelectUnit reads the
    // topic list on every call, so without this check its messages would return with each unit.
    for (const LoadError& warning : result.Warnings) {
        ReportOnce(warning);
    }
    if (result.Error) {
        ReportOnce(*result.Error);
    }
}

// Layout warnings are bare strings, so they are wrapped as messages to pass through the same
// check.
void CourseMapState::ReportOnce(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) {
        LoadError message;
        message.Message = warning;
        message.Caption = kApplicationTitle;
        ReportOnce(message);
    }
}

}  // namespace tessaline
