#include "way_in/course_map_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "question_test_support.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramEnded;
using testing::RecordingView;
using testing::ScriptedDialogs;
using testing::TempDir;

// Keeps the looks the map gives its panels and writes down everything else it is told.
class RecordingMapView : public CourseMapView {
  public:
    std::vector<std::string> Calls;
    std::map<int, PanelLook> Topics;
    std::map<int, PanelLook> Screens;
    bool Visible = false;

    std::vector<int> SelectedTopicPanels() const { return Selected(Topics); }
    std::vector<int> SelectedScreenPanels() const { return Selected(Screens); }

    void ShowUnitPanels(const std::vector<std::string>& names) override {
        Calls.push_back("units " + std::to_string(names.size()));
    }
    void SetUnitLook(int, PanelLook) override {}
    void HideUnitArea() override {
        Topics.clear();
        Screens.clear();
    }
    void ShowUnitArea(int unit_index, const UnitLayout& layout) override {
        Calls.push_back("area " + std::to_string(unit_index));
        for (const MapPanel& panel : layout.TopicPanels) {
            Topics[panel.Index] = PanelLook::Normal;
        }
        for (const MapPanel& panel : layout.ScreenPanels) {
            Screens[panel.Index] = PanelLook::Normal;
        }
    }
    void SetTopicLook(int panel, PanelLook look) override { Set(Topics, panel, look); }
    void SetScreenLook(int screen, PanelLook look) override { Set(Screens, screen, look); }
    void SetButtonEnabled(MapButton, bool) override {}
    void SetBusyPointer(bool) override {}
    void ShowMap() override {
        Visible = true;
        Calls.push_back("show map");
    }
    void HideMap() override {
        Visible = false;
        Calls.push_back("hide map");
    }
    void ReturnToLesson() override { Calls.push_back("lesson again"); }

  private:
    // A look for a panel the layout does not have is a fault of the map.
    void Set(std::map<int, PanelLook>& panels, int index, PanelLook look) {
        if (!panels.contains(index)) {
            Calls.push_back("no panel " + std::to_string(index));
        }
        panels[index] = look;
    }
    static std::vector<int> Selected(const std::map<int, PanelLook>& panels) {
        std::vector<int> selected;
        for (const auto& [index, look] : panels) {
            if (look == PanelLook::Selected) {
                selected.push_back(index);
            }
        }
        return selected;
    }
};

class RecordingMapObserver : public CourseMapObserver {
  public:
    std::vector<int> Starts;
    void StartingFromMap(int unit) override { Starts.push_back(unit); }
};

// The playback fixture course in a directory of its own: unit 1 "First unit" has the aims
// page, "Start" (screens 1 and 2), "End" (screen 3) and the summary (screen 4); unit 2 has
// three screens. Tests add units to the lists.
class CourseMapTest : public ::testing::Test {
  protected:
    CourseMapTest() { dir.CopyFixture(TESSALINE_TEST_DATA "/playback"); }

    // Adds a unit to the end of the unit list and its record to the topic list.
    void AddUnit(const std::string& name, const std::vector<Topic>& topics) {
        extra_units_ += "\"" + name + "\"\r\n";
        extra_topics_ += "\"" + name + "\", " + std::to_string(topics.size()) + "\r\n";
        for (const Topic& topic : topics) {
            extra_topics_ += "\"" + topic.Name + "\", " + std::to_string(topic.Screens) + "\r\n";
        }
    }

    CourseMapState& Map() {
        if (!map_) {
            dir.Write("pb_unit.txt", "\"First unit\"\r\n\"Second unit\"\r\n" + extra_units_);
            dir.Write("pb_topic.txt",
                      "\"First unit\", 4\r\n\"Aims\", 1\r\n\"Start\", 2\r\n\"End\", 1\r\n"
                      "\"Summary\", 1\r\n\"Second unit\", 3\r\n\"Aims\", 1\r\n\"Only\", 1\r\n"
                      "\"Summary\", 1\r\n" +
                          extra_topics_);
            InitialiseLessonEngine(engine, course, 1 << 24);
            map_.emplace(course, engine, playback, commands, learner, map_view, observer);
            map_->Load();
            map_->ShowAfterLogon();
        }
        return *map_;
    }

    // The selection as (unit, topic, screen).
    std::vector<int> Selection() const {
        return {map_->SelectedUnit(), map_->SelectedTopic(), map_->SelectedScreen()};
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory course{dir.Path(), dialogs};
    LessonEngine engine;
    RecordingView lesson_view;
    testing::FixedWidthMeasure question_font;
    PlaybackObserver no_observer;
    SimulationSession simulation{course, engine.Settings, lesson_view};
    Playback playback{course, engine, lesson_view.Views(), question_font, no_observer, simulation};
    LessonCommands commands{playback, lesson_view.Views(), dialogs, "Playback"};
    Learner learner;
    RecordingMapView map_view;
    RecordingMapObserver observer;

  private:
    std::string extra_units_;
    std::string extra_topics_;
    std::optional<CourseMapState> map_;
};

TEST_F(CourseMapTest, SelectionKeys) {
    // A unit whose third topic goes on in the second column: h = (710 - 80) / 28 = 22.
    AddUnit("Long unit", {{"Aims", 1}, {"A", 8}, {"B", 8}, {"C", 8}, {"D", 4}, {"Summary", 1}});
    CourseMapState& map = Map();
    map.SelectUnit(0);
    struct Step {
        int key;
        int shift;
        std::vector<int> selection;
    };
    const int ctrl = kCtrlBit;
    const int shift = kShiftBit;
    const int alt = kAltBit;
    const std::vector<Step> steps = {
        {keys::Down, 0, {0, 1, 1}},         {keys::Down, 0, {0, 1, 2}},
        {keys::Down, 0, {0, 2, 3}},         {keys::Down, 0, {0, 3, 4}},
        {keys::Down, 0, {0, 3, 4}},  // no panel below the summary
        {keys::Up, 0, {0, 2, 3}},           {keys::Down, ctrl, {0, 3, 4}},
        {keys::Down, alt, {0, 3, 4}},  // the last topic
        {keys::Up, shift, {0, 2, 3}},       {keys::Up, ctrl | alt, {0, 1, 1}},
        {keys::Up, 0, {0, 0, 0}},           {keys::Up, 0, {0, 0, 0}},
        {keys::Up, ctrl, {0, 0, 0}},        {keys::PageDown, 0, {1, 0, 0}},
        {keys::PageDown, shift, {2, 0, 0}}, {keys::PageDown, 0, {2, 0, 0}},
        {keys::Down, ctrl, {2, 1, 1}},      {keys::Down, ctrl, {2, 2, 9}},
        {keys::PageUp, 0, {1, 0, 0}},       {keys::PageUp, alt, {0, 0, 0}},
        {keys::PageUp, 0, {0, 0, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(map.KeyDown(steps[i].key, steps[i].shift));
        EXPECT_EQ(Selection(), steps[i].selection) << "step " << i;
        std::vector<int> topic_panels = {Selection()[1]};
        if (Selection()[0] == 2 && Selection()[1] == 2) {
            topic_panels.push_back(kContinuationPanel);
        }
        EXPECT_EQ(map_view.SelectedTopicPanels(), topic_panels) << i;
        EXPECT_EQ(map_view.SelectedScreenPanels(), std::vector<int>{Selection()[2]}) << i;
    }
    EXPECT_FALSE(map.KeyDown('A', 0));
    EXPECT_THAT(map_view.Calls, Not(Contains(HasSubstr("no panel"))));
}

TEST_F(CourseMapTest, SplitTopicAndItsContinuation) {
    AddUnit("Long unit", {{"Aims", 1}, {"A", 8}, {"B", 8}, {"C", 8}, {"D", 4}, {"Summary", 1}});
    CourseMapState& map = Map();
    map.SelectUnit(2);
    ASSERT_NE(map.Layout(), nullptr);
    EXPECT_EQ(map.Layout()->SplitTopic, 2);
    map.SelectTopic(kContinuationPanel);
    EXPECT_EQ(Selection(), (std::vector<int>{2, 2, 9}));
    EXPECT_EQ(map_view.SelectedTopicPanels(), (std::vector<int>{2, kContinuationPanel}));
    map.SelectScreen(16);  // the split topic's last screen, beside the continuation panel
    EXPECT_EQ(map_view.SelectedTopicPanels(), (std::vector<int>{2, kContinuationPanel}));
    map.SelectScreen(17);
    EXPECT_EQ(Selection(), (std::vector<int>{2, 3, 17}));
    EXPECT_EQ(map_view.SelectedTopicPanels(), std::vector<int>{3});
    EXPECT_EQ(map_view.SelectedScreenPanels(), std::vector<int>{17});
    // The lesson counts topics from this unit's layout.
    EXPECT_EQ(map.TopicFirstScreens().Get(3, 3), 17);
}

TEST_F(CourseMapTest, StartsAtTheSelection) {
    struct Case {
        int topic;   // -1: select the screen instead
        int screen;  // -1: select the topic instead
        ShownPage page;
        std::string first_call;
    };
    const std::vector<Case> cases = {
        {0, -1, ShownPage::Aims, "Aims First unit: Aim and objectives / Aims of unit 1"},
        {-1, 2, ShownPage::Screen, "Prepare conceptual own.bmp cmd11.dib"},
        {2, -1, ShownPage::Screen, "Prepare conceptual back.bmp cmd11.dib"},
        {-1, 4, ShownPage::Summary, "Summary First unit: Summary / Summary of unit 1"},
    };
    CourseMapState& map = Map();
    for (const Case& c : cases) {
        map.SelectUnit(0);
        if (c.topic >= 0) {
            map.SelectTopic(c.topic);
        } else {
            map.SelectScreen(c.screen);
        }
        lesson_view.Calls.clear();
        map_view.Calls.clear();
        map.StartSelected();
        EXPECT_EQ(playback.Page(), c.page) << c.first_call;
        EXPECT_THAT(lesson_view.Calls, Contains(c.first_call));
        EXPECT_THAT(map_view.Calls, Contains("hide map"));
        EXPECT_TRUE(map.ButtonEnabled(MapButton::Ok));
        EXPECT_TRUE(map.ButtonEnabled(MapButton::Close));
        EXPECT_FALSE(map.MapBusy());
        EXPECT_EQ(map.StartedUnitScreens(), 5);
    }
    EXPECT_EQ(observer.Starts, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CourseMapTest, StartWhoseScreenFailsKeepsTheMap) {
    AddUnit("No files", {{"Aims", 1}, {"Lesson", 2}, {"Summary", 1}});
    CourseMapState& map = Map();
    // The learner leaves unit 1's aims page for the map and picks a unit without files.
    map.SelectUnit(0);
    map.StartSelected();
    ASSERT_EQ(playback.Page(), ShownPage::Aims);
    commands.Run(LessonCommand::Navigate);
    map.ShowFromLesson();
    map.SelectUnit(2);
    map.SelectScreen(1);
    map_view.Calls.clear();
    EXPECT_TRUE(map.KeyDown(keys::Enter, 0));
    EXPECT_THAT(dialogs.Texts(), Contains(HasSubstr("PB03.CTL is missing.")));
    EXPECT_THAT(map_view.Calls, Not(Contains("hide map")));
    EXPECT_TRUE(map_view.Visible);
    EXPECT_EQ(playback.Page(), ShownPage::None);
    EXPECT_TRUE(map.ButtonEnabled(MapButton::Ok));
    EXPECT_FALSE(map.MapBusy());
    // The click that the same Enter causes on a focused Exit course button is no command.
    EXPECT_TRUE(map.EnterStarted());
    dialogs.Messages.clear();
    map.ExitCourse();
    EXPECT_TRUE(dialogs.Messages.empty());
    // OK clears it; the aims page closed for the start, so Close has no lesson to go back
    // to and asks to end the course.
    map.StartSelected();
    EXPECT_FALSE(map.EnterStarted());
    dialogs.Messages.clear();
    map.CloseMap();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"This will end your Playback session."});
    dialogs.Answers.push_back(true);
    EXPECT_THROW(map.ExitCourse(), ProgramEnded);
}

TEST_F(CourseMapTest, NavigateAndCloseReturnToTheLesson) {
    CourseMapState& map = Map();
    map.CloseMap();  // nothing started yet: nothing happens
    EXPECT_TRUE(dialogs.Messages.empty());
    map.SelectUnit(0);
    map.SelectScreen(1);
    EXPECT_TRUE(map.KeyDown(keys::Enter, 0));
    EXPECT_TRUE(map.EnterStarted());
    // The learner looks at the other unit, then goes back to the lesson.
    commands.Run(LessonCommand::Navigate);
    map.ShowFromLesson();
    EXPECT_FALSE(map.EnterStarted());
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(map.ButtonEnabled(MapButton::Close));
    map.KeyDown(keys::PageDown, 0);
    map_view.Calls.clear();
    map.CloseMap();
    EXPECT_EQ(map_view.Calls, (std::vector<std::string>{"lesson again", "hide map"}));
    // Navigate once more: the map shows the lesson's unit and position again.
    map.ShowFromLesson();
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 1}));

    // To the end of the unit: the summary's Continue brings the map back with Close off.
    for (int i = 0; i < 20 && playback.Page() != ShownPage::Summary; ++i) {
        commands.Run(LessonCommand::Continue);
    }
    ASSERT_EQ(playback.Page(), ShownPage::Summary);
    commands.Run(LessonCommand::Continue);
    map.ShowFromLesson();
    EXPECT_EQ(Selection(), (std::vector<int>{0, 3, 4}));
    EXPECT_FALSE(map.ButtonEnabled(MapButton::Close));
}

TEST_F(CourseMapTest, BookmarkStartLaysOutTheBookmarkedUnitFirst) {
    struct Case {
        int topic;
        int screen;
        ShownPage page;
        int next_topic_screen;
    };
    // The built-in start values of unit 1 (topics at 1, 5, 6 ...) fit another course; the
    // topic list puts topic 2 at screen 3, the summary at 4.
    const std::vector<Case> cases = {
        {1, 1, ShownPage::Screen, 3},
        {2, 3, ShownPage::Screen, 0},
        {3, 4, ShownPage::Summary, 0},
    };
    learner.Number = "B1";
    learner.Record.BookmarkUnit = 1;
    CourseMapState& map = Map();
    EXPECT_TRUE(map.ButtonEnabled(MapButton::Bookmark));
    EXPECT_TRUE(map.ButtonEnabled(MapButton::Progress));
    for (const Case& c : cases) {
        // The map shows unit 2, of three screens, when the learner takes the bookmark.
        map.SelectUnit(1);
        learner.Record.BookmarkTopic = static_cast<std::int16_t>(c.topic);
        learner.Record.BookmarkScreen = static_cast<std::int16_t>(c.screen);
        map_view.Calls.clear();
        map.StartBookmark();
        EXPECT_EQ(playback.Page(), c.page) << c.screen;
        EXPECT_EQ(playback.NextTopicScreen(), c.next_topic_screen) << c.screen;
        EXPECT_EQ(Selection(), (std::vector<int>{0, c.topic, c.screen}));
        EXPECT_THAT(map_view.Calls, Contains("hide map"));
    }
    EXPECT_TRUE(observer.Starts.empty());
}

// The last unit's bookmark starts as any other's: the units are counted to the last one.
TEST_F(CourseMapTest, BookmarkInTheLastUnitStartsThere) {
    AddUnit("Third unit", {{"Aims", 1}, {"Lesson", 2}, {"Summary", 1}});
    AddUnit("Fourth unit", {{"Aims", 1}, {"A", 2}, {"B", 2}, {"C", 2}, {"Summary", 1}});
    learner.Number = "B1";
    learner.Record.BookmarkUnit = 4;
    learner.Record.BookmarkTopic = 2;
    learner.Record.BookmarkScreen = 4;
    CourseMapState& map = Map();
    ASSERT_EQ(map.UnitNames().size(), 4u);
    EXPECT_TRUE(map.ButtonEnabled(MapButton::Bookmark));
    map.SelectUnit(0);
    map.StartBookmark();
    EXPECT_EQ(playback.Page(), ShownPage::Screen);
    EXPECT_EQ(playback.Model().Data.Unit, 4);
    EXPECT_EQ(playback.Model().Data.Screen, 4);
    EXPECT_EQ(playback.NextTopicScreen(), 5);
    EXPECT_EQ(Selection(), (std::vector<int>{3, 2, 4}));
}

TEST_F(CourseMapTest, GuestHasNoBookmarkOrProgress) {
    learner.Record.BookmarkUnit = 1;  // a guest's record is empty; even so, no bookmark
    CourseMapState& map = Map();
    EXPECT_FALSE(map.ButtonEnabled(MapButton::Bookmark));
    EXPECT_FALSE(map.ButtonEnabled(MapButton::Progress));
    EXPECT_FALSE(map.ButtonEnabled(MapButton::Glossary));  // the fixture has no glossary
    map.StartBookmark();
    EXPECT_EQ(playback.Page(), ShownPage::None);
}

TEST_F(CourseMapTest, BeyondTheLimitsShowsWhatFitsAndSaysItOnce) {
    std::vector<Topic> many_topics = {{"Aims", 1}};
    for (int t = 1; t <= 18; ++t) {
        many_topics.push_back({"T" + std::to_string(t), 1});
    }
    many_topics.push_back({"Summary", 1});
    AddUnit("Many topics", many_topics);
    AddUnit("Many screens", {{"Aims", 1}, {"Body", 60}, {"Summary", 1}});
    for (int u = 5; u <= 42; ++u) {
        AddUnit("Unit " + std::to_string(u), {{"Aims", 1}, {"Summary", 1}});
    }
    CourseMapState& map = Map();
    EXPECT_EQ(map.UnitNames().size(), 40u);
    for (int pass = 0; pass < 2; ++pass) {
        map.SelectUnit(2);
        EXPECT_EQ(map.Layout()->TopicCount, 16);
        map.SelectUnit(3);
        for (int i = 0; i < 70; ++i) {
            map.KeyDown(keys::Down, 0);
        }
        EXPECT_EQ(map.SelectedScreen(), 50);
    }
    const std::vector<std::string> messages = dialogs.Texts();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_THAT(messages[0], HasSubstr("more than 40 units"));
    EXPECT_THAT(messages[1], HasSubstr("more than 16 topics"));
    EXPECT_THAT(messages[2], HasSubstr("more than 51 screens"));
    EXPECT_THAT(map_view.Calls, Not(Contains(HasSubstr("no panel"))));
}

TEST_F(CourseMapTest, UnitAbsentFromTheTopicListLaysOutNothing) {
    CourseMapState& map = Map();
    dir.Write("pb_topic.txt",
              "\"Second unit\", 3\r\n\"Aims\", 1\r\n\"Only\", 1\r\n"
              "\"Summary\", 1\r\n");
    map.SelectUnit(0);
    EXPECT_EQ(map.Layout(), nullptr);
    EXPECT_EQ(Selection(), (std::vector<int>{0, -1, -1}));
    EXPECT_FALSE(map.ButtonEnabled(MapButton::Ok));
    map.StartSelected();
    EXPECT_FALSE(map.KeyDown(keys::Enter, 0));  // the focused button takes it
    EXPECT_EQ(playback.Page(), ShownPage::None);
    EXPECT_TRUE(observer.Starts.empty());
}

}  // namespace
}  // namespace tessaline
