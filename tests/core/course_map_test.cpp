/*
 * Checks the way from a course's unit and topic lists to its map: list text is parsed into units
 * and topics, a unit's topics are laid out as panels, and the layout's first screens replace the
 * unit's row in a table. The layout tests work on plain numbers, so each expected position can be
 * followed by hand. The file tests write lists to a temporary directory and read them through a
 * CourseDirectory, while scripted dialogs collect what the user would be told. Input past a limit
 * or out of form gives a warning beside whatever was kept.
 */
#include "way_in/course_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// Caption of a unit's first and last screens, which carry this one character instead of a number.
// The screens between them show their number with a leading blank, as in " 1".
const std::string kMark(1, '\x7F');

// Names come from positions, so Topics({1, 2, 2, 1}) gives T0 to T3 with 1, 2, 2 and 1 screens;
// the expected captions below rely on that.
std::vector<Topic> Topics(const std::vector<int>& screens) {
    std::vector<Topic> topics;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        topics.push_back({"T" + std::to_string(i), screens[i]});
    }
    return topics;
}

// Searches by Index because a split topic's second panel has index 100 and so does not stand at
// its own position. The result points into the caller's vector and is valid only while that vector
// lives unchanged; nullptr means no such panel.
const MapPanel* FindPanel(const std::vector<MapPanel>& panels, int index) {
    for (const MapPanel& panel : panels) {
        if (panel.Index == index) {
            return &panel;
        }
    }
    return nullptr;
}

TEST(ParseUnitList, ItemsInCourseOrder) {
    // Quotes keep the comma inside the first name, blanks around a plain name are dropped, and the
    // empty last line adds no unit.
    const UnitList list = ParseUnitList("\"Getting started, briefly\"\r\nForms , Controls\r\n\r\n");
    EXPECT_EQ(list.Names,
              (std::vector<std::string>{"Getting started, briefly", "Forms", "Controls"}));
    EXPECT_TRUE(list.Warnings.empty());
}

TEST(ParseUnitList, KeepsFortyUnits) {
    std::string text;
    // Two units more than the limit of 40, so the test can tell one warning for the whole list
    // from one for each unit dropped.
    for (int i = 1; i <= 42; ++i) {
        text += "Unit" + std::to_string(i) + "\n";
    }
    const UnitList list = ParseUnitList(text);
    ASSERT_EQ(list.Names.size(), 40u);
    EXPECT_EQ(list.Names.back(), "Unit40");
    EXPECT_EQ(list.Warnings, std::vector<std::string>{
                                 "The unit list has more than 40 units; the rest are not shown."});
}

TEST(ParseTopicList, RecordsInAnyOrderFoundByExactName) {
    // Commas and line ends separate items alike, so a record may stand on one line or spread over
    // several, as the one for "forms" does. The counts tell where a record ends: "Forms", 3 is
    // followed by three pairs of name and screens.
    const TopicList list = ParseTopicList(
        "\"Forms\", 3, Aims, 1, \"Drawing, a form\", 4, Summary, 1\n"
        "forms\n2\nAims\n1\nSummary\n1\n"
        "Empty, 0\n"
        "Forms, 1, Other, 9\n");
    EXPECT_TRUE(list.Warnings.empty());
    // The second "Forms" record is kept in the list as well, which makes four; the lookup below
    // answers with the first, the one with three topics.
    ASSERT_EQ(list.Units.size(), 4u);

    const UnitTopics* forms = FindUnitTopics(list, "Forms");
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(forms->Topics.size(), 3u);
    EXPECT_EQ(forms->Topics[1].Name, "Drawing, a form");
    EXPECT_EQ(forms->Topics[1].Screens, 4);

    const UnitTopics* lower = FindUnitTopics(list, "forms");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->Topics.size(), 2u);
    // A unit recorded with 0 topics is found and has an empty list, while a unit without a record
    // gives nullptr. Callers must tell the two apart before they look at Topics.
    ASSERT_NE(FindUnitTopics(list, "Empty"), nullptr);
    EXPECT_TRUE(FindUnitTopics(list, "Empty")->Topics.empty());
    EXPECT_EQ(FindUnitTopics(list, "FORMS"), nullptr);
    EXPECT_EQ(FindUnitTopics(list, "Missing"), nullptr);
}

TEST(ParseTopicList, BadRecordsStopReading) {
    struct Case {
        std::string text;
        std::size_t units_kept;
        std::string warning;
    };
    // Without a readable count there is no telling where the next record begins, so nothing after
    // the bad one is read: "C, 0" is well formed and still lost. Units completed earlier stay, the
    // broken one is dropped whole. 32767 is itself an accepted count, so that case fails because
    // the text ends, not because of the number.
    const std::vector<Case> cases = {
        {"A, 1, Aims, 1\nB, many, Aims, 1\nC, 0", 1,
         "The number of topics of unit \"B\" in the topic list is not a number from 0 to "
         "32767: \"many\"."},
        {"A, 1, Aims, 1\nB, -1\n", 1,
         "The number of topics of unit \"B\" in the topic list is not a number from 0 to "
         "32767: \"-1\"."},
        {"A, 40000, Aims, 1\n", 0,
         "The number of topics of unit \"A\" in the topic list is not a number from 0 to "
         "32767: \"40000\"."},
        {"A, 2, Aims, 1, Summary, one\n", 0,
         "The number of screens of topic \"Summary\" of unit \"A\" in the topic list is not a "
         "number from 0 to 32767: \"one\"."},
        {"A, 1, Aims, 1\nB, 3, Aims, 1, Summary", 1,
         "The topic list ends inside the record of unit \"B\"."},
        {"A, 32767, Aims, 1\n", 0, "The topic list ends inside the record of unit \"A\"."},
        {"A", 0, "The topic list ends inside the record of unit \"A\"."},
    };
    for (const auto& c : cases) {
        const TopicList list = ParseTopicList(c.text);
        EXPECT_EQ(list.Units.size(), c.units_kept) << c.text;
        EXPECT_EQ(list.Warnings, std::vector<std::string>{c.warning}) << c.text;
    }
}

TEST(TopicFirstScreen, BuiltInStartUpValues) {
    const TopicFirstScreen table;
    struct Case {
        int unit;
        int topic;
        int first_screen;
    };
    // A 0 is the answer both for a topic without a first screen of its own and for units 0 and 41
    // or topic -1, so a caller cannot tell these apart by the value.
    const std::vector<Case> cases = {
        {1, 0, 0}, {1, 1, 1}, {1, 5, 8},  {1, 6, 0}, {2, 8, 12}, {2, 9, 0},  {5, 6, 13}, {6, 4, 6},
        {6, 5, 0}, {7, 1, 0}, {40, 1, 0}, {0, 1, 0}, {41, 1, 0}, {1, -1, 0}, {1, 17, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.Get(c.unit, c.topic), c.first_screen) << c.unit << "," << c.topic;
    }
}

TEST(TopicFirstScreen, LayingOutAUnitReplacesItsWholeRow) {
    TopicFirstScreen table;
    // First screens are running sums of the screens before: topic 1 starts at 1 and topic 2 at 1 +
    // 2 = 3. The last topic would start at 5 but gets 0.
    const UnitLayout layout = LayOutUnit("Two", Topics({1, 2, 2, 1}));
    const TopicFirstScreenRow expected = {0, 1, 3, 0};
    EXPECT_EQ(layout.FirstScreens, expected);

    ASSERT_TRUE(table.SetUnit(2, layout.FirstScreens));
    // Unit 2 started with 1, 2, 3, 5, 7, 8, 11, 12: nothing of that survives past the
    // unit's own topics, so the lesson never runs on into the summary.
    const std::vector<int> row = {0, 1, 3, 0, 0, 0, 0, 0, 0};
    for (int t = 0; t < static_cast<int>(row.size()); ++t) {
        EXPECT_EQ(table.Get(2, t), row[static_cast<std::size_t>(t)]) << t;
    }
    // The row of unit 1 still has its start-up value, so SetUnit touched no neighbour.
    EXPECT_EQ(table.Get(1, 2), 5);

    // Units are numbered from 1 to 40; a number on either side is refused with false.
    EXPECT_FALSE(table.SetUnit(41, layout.FirstScreens));
    EXPECT_FALSE(table.SetUnit(0, layout.FirstScreens));
}

TEST(LayOutUnit, SixScreensInOneColumn) {
    // The heights stack from 5 downwards: 40 + 2 x 38 + 2 x 38 + 40 = 232 ends at 237, and 5 below
    // that gives the area's height of 242. One column is 210 wide.
    const UnitLayout layout = LayOutUnit("Six", Topics({1, 2, 2, 1}));
    EXPECT_EQ(layout.ScreenHeight, 38);
    // 0 stands for no split topic.
    EXPECT_EQ(layout.SplitTopic, 0);
    EXPECT_EQ(layout.Area, (AreaSize{210, 242}));
    EXPECT_EQ(layout.TopicCount, 4);
    EXPECT_EQ(layout.ScreenCount, 6);
    const std::vector<MapPanel> topics = {
        {0, 35, 5, 134, 40, "T0"},
        {1, 35, 45, 134, 76, "T1"},
        {2, 35, 121, 134, 76, "T2"},
        {3, 35, 197, 134, 40, "T3"},
    };
    EXPECT_EQ(layout.TopicPanels, topics);
    // Screen panels stand right of their topic, at 35 + 134 = 169, and add up to its height:
    // screens 1 and 2 cover 45 to 121, just as T1 does. The first and last are 40 high whatever
    // the height of the others.
    const std::vector<MapPanel> screens = {
        {0, 169, 5, 25, 40, kMark},  {1, 169, 45, 25, 38, " 1"},  {2, 169, 83, 25, 38, " 2"},
        {3, 169, 121, 25, 38, " 3"}, {4, 169, 159, 25, 38, " 4"}, {5, 169, 197, 25, 40, kMark},
    };
    EXPECT_EQ(layout.ScreenPanels, screens);
    EXPECT_TRUE(layout.Warnings.empty());
}

TEST(LayOutUnit, ThirtyScreensSplitTheFourthTopic) {
    const UnitLayout layout = LayOutUnit("Thirty", Topics({1, 6, 6, 6, 10, 1}));
    EXPECT_EQ(layout.ScreenHeight, 22);  // (710 - 2 x 40) / 28
    EXPECT_EQ(layout.SplitTopic, 3);
    EXPECT_EQ(layout.Area, (AreaSize{400, 358}));
    // T3 starts at 309 and has six screens of 22. Two end at 353, a third would end at 375, so the
    // other four, 88 high, open the second column as panel 100. That panel comes last in the list,
    // after T5, although it stands above T4.
    const std::vector<MapPanel> topics = {
        {0, 35, 5, 134, 40, "T0"},          {1, 35, 45, 134, 132, "T1"},
        {2, 35, 177, 134, 132, "T2"},       {3, 35, 309, 134, 44, "T3"},
        {4, 220, 93, 134, 220, "T4"},       {5, 220, 313, 134, 40, "T5"},
        {100, 220, 5, 134, 88, "T3 Contd"},
    };
    EXPECT_EQ(layout.TopicPanels, topics);
    ASSERT_EQ(layout.ScreenPanels.size(), 30u);
    // Screen 13 is the first of T3, after 1 + 6 + 6 others. Numbering runs on across the split,
    // with 14 at the foot of the first column and 15 at the top of the second.
    const std::vector<MapPanel> split_screens = {
        {13, 169, 309, 25, 22, " 13"}, {14, 169, 331, 25, 22, " 14"}, {15, 354, 5, 25, 22, " 15"},
        {18, 354, 71, 25, 22, " 18"},  {19, 354, 93, 25, 22, " 19"},  {29, 354, 313, 25, 40, kMark},
    };
    for (const MapPanel& expected : split_screens) {
        const MapPanel* panel = FindPanel(layout.ScreenPanels, expected.Index);
        ASSERT_NE(panel, nullptr) << expected.Index;
        EXPECT_EQ(*panel, expected);
    }
}

TEST(LayOutUnit, SecondColumnCases) {
    struct Case {
        const char* what;
        std::vector<int> screens;
        std::vector<MapPanel> expected_panels;  // topic and screen panels to check
        AreaSize area;
        int split_topic;
    };
    // All three units keep the full height of 38. With seven screens T1 ends at 45 + 266 = 311,
    // which leaves room for one more screen; with eight it ends at 349, which leaves none. A piece
    // of a topic with a single screen is 40 high, not 38.
    const std::vector<Case> cases = {
        {"a lone screen on either side of the split",
         {1, 7, 2, 1},
         {{2, 35, 311, 134, 40, "T2"},
          {100, 220, 5, 134, 40, "T2 Contd"},
          {3, 220, 45, 134, 40, "T3"}},
         {400, 356},
         2},
        {"not one screen fits: the topic goes whole",
         {1, 8, 2, 1},
         {{2, 220, 5, 134, 76, "T2"}, {3, 220, 81, 134, 40, "T3"}},
         {400, 354},
         0},
        {"a one-screen topic goes whole", {1, 8, 1}, {{2, 220, 5, 134, 40, "T2"}}, {400, 354}, 0},
    };
    for (const auto& c : cases) {
        const UnitLayout layout = LayOutUnit("U", Topics(c.screens));
        EXPECT_EQ(layout.Area, c.area) << c.what;
        EXPECT_EQ(layout.SplitTopic, c.split_topic) << c.what;
        for (const MapPanel& expected : c.expected_panels) {
            const MapPanel* panel = FindPanel(layout.TopicPanels, expected.Index);
            ASSERT_NE(panel, nullptr) << c.what << " " << expected.Index;
            EXPECT_EQ(*panel, expected) << c.what;
        }
    }
    // The layouts are kept in variables because FindPanel returns pointers into them.
    const UnitLayout lone = LayOutUnit("U", Topics({1, 7, 2, 1}));
    EXPECT_EQ(*FindPanel(lone.ScreenPanels, 8), (MapPanel{8, 169, 311, 25, 40, " 8"}));
    EXPECT_EQ(*FindPanel(lone.ScreenPanels, 9), (MapPanel{9, 354, 5, 25, 40, " 9"}));
    const UnitLayout whole = LayOutUnit("U", Topics({1, 8, 2, 1}));
    EXPECT_EQ(*FindPanel(whole.ScreenPanels, 10), (MapPanel{10, 354, 43, 25, 38, " 10"}));
}

TEST(LayOutUnit, ScreenHeightIsAtLeastOne) {
    struct Case {
        std::vector<int> screens;
        int h;
    };
    // The height is 630 divided by the screens between first and last, at most 38 and at least 1.
    // Sixteen such screens would give 39 and are held to 38; without the lower limit a long unit
    // would get panels of no height.
    const std::vector<Case> cases = {
        {{1}, 38},
        {{1, 16, 1}, 38},
        {{1, 17, 1}, 37},  // 19 screens: (710 - 80) / 17
        {{}, 38},          // no screens at all
        {{0, 0, 0}, 38},
        {{1, 1000, 1}, 1},  // 630 / 1000 would give 0
        {{1, 32767, 32767, 1}, 1},
    };
    for (const auto& c : cases) {
        const UnitLayout layout = LayOutUnit("U", Topics(c.screens));
        EXPECT_EQ(layout.ScreenHeight, c.h) << c.screens.size();
        // However many screens a unit has, at most 51 get a panel.
        EXPECT_LE(layout.ScreenPanels.size(), 51u);
    }
    const UnitLayout empty = LayOutUnit("U", {});
    // No topics still leave the width of one column and the top margin of 5.
    EXPECT_EQ(empty.Area, (AreaSize{210, 5}));
    EXPECT_TRUE(empty.TopicPanels.empty());
    EXPECT_TRUE(empty.ScreenPanels.empty());
}

TEST(LayOutUnit, FixedTablesHoldWhatFits) {
    std::vector<int> many_topics(18, 1);
    const UnitLayout topics = LayOutUnit("Busy", Topics(many_topics));
    EXPECT_EQ(topics.TopicCount, 16);
    EXPECT_EQ(topics.TopicPanels.size(), 16u);
    EXPECT_EQ(topics.TopicPanels.back().Index, 15);
    EXPECT_EQ(topics.FirstScreens[14], 14);
    // Topic 15 is the last one kept, so it gets the 0 of a last topic, although two more were
    // given.
    EXPECT_EQ(topics.FirstScreens[15], 0);
    EXPECT_EQ(topics.FirstScreens[16], 0);
    EXPECT_EQ(
        topics.Warnings,
        std::vector<std::string>{"Unit \"Busy\" has more than 16 topics; the rest are not shown."});

    const UnitLayout screens = LayOutUnit("Long", Topics({1, 60, 1}));
    // Unlike TopicCount, which is cut to 16, ScreenCount still tells all 62 screens; just the
    // panels stop at 51.
    EXPECT_EQ(screens.ScreenCount, 62);
    ASSERT_EQ(screens.ScreenPanels.size(), 51u);
    EXPECT_EQ(screens.ScreenPanels.back().Index, 50);
    // Screen 50 is the last panel but not the unit's last screen, so it shows its number and not
    // the mark.
    EXPECT_EQ(screens.ScreenPanels.back().Caption, " 50");
    EXPECT_EQ(screens.Warnings,
              std::vector<std::string>{
                  "Unit \"Long\" has more than 51 screens; the rest are not shown."});
}

TEST(UnitPanels, StackedDownTheLeftSide) {
    const std::vector<std::string> names = {"A very long first unit name", "Short",
                                            "A very long unit name", "End"};
    // Ten units for each character stand in for a real font, so caption widths can be counted.
    const auto width = [](const std::string& caption) {
        return static_cast<int>(caption.size()) * 10;
    };
    const std::vector<MapPanel> panels = LayOutUnitPanels(names, width);
    // The third caption measures 21 x 10 = 210, as wide as its panel, and gets 44 instead of 26,
    // which moves the fourth panel to 77 + 44 = 121. The first measures 270 and stays at 26 all
    // the same.
    const std::vector<MapPanel> expected = {
        {0, 5, 25, 210, 26, names[0]},
        {1, 5, 51, 210, 26, names[1]},
        {2, 5, 77, 210, 44, names[2]},
        {3, 5, 121, 210, 26, names[3]},
    };
    EXPECT_EQ(panels, expected);
    EXPECT_EQ(UnitAreaTop(0), 26);
    EXPECT_EQ(UnitAreaTop(3), 29);
}

TEST(CourseMapFiles, ReadThroughTheCourseDirectory) {
    TempDir dir;
    // The two names differ in case from each other and from the stub "bc" used below, so both
    // reads depend on a lookup that ignores case.
    dir.Write("BC_Unit.TXT", "\"Forms\"\r\n\"Code\"\r\n");
    dir.Write("bc_topic.txt", "\"Code\",3,\"Aims\",1,\"Events\",5,\"Summary\",1\r\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);

    const LoadResult<UnitList> units = ReadUnitList(course, "bc");
    EXPECT_TRUE(units.Ok());
    EXPECT_EQ(units.Value.Names, (std::vector<std::string>{"Forms", "Code"}));
    const LoadResult<TopicList> topics = ReadTopicList(course, "bc");
    EXPECT_TRUE(topics.Ok());
    // "Forms" is in the unit list but has no topic record, which is no error in either file.
    EXPECT_EQ(FindUnitTopics(topics.Value, "Forms"), nullptr);
    ASSERT_NE(FindUnitTopics(topics.Value, "Code"), nullptr);
    EXPECT_TRUE(dialogs.Messages.empty());

    // A missing list is reported once, by the lookup, and the result says so.
    const LoadResult<TopicList> missing = ReadTopicList(course, "xx");
    // Error stays empty because the user has already been told; a caller that showed a message for
    // each failed Ok() would repeat it.
    EXPECT_FALSE(missing.Error);
    EXPECT_TRUE(missing.MissingReported);
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.Value.Units.empty());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + course.MissingPathText("xx_topic.txt") + " is missing.");
}

TEST(CourseMapFiles, ListWarningsBecomeProblemsOfTheFile) {
    TempDir dir;
    const auto path = dir.Write("bc_topic.txt", "\"Code\",x\r\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);

    const LoadResult<TopicList> topics = ReadTopicList(course, "bc");
    EXPECT_TRUE(topics.Ok());
    // The parser's warnings are moved to the result, where each also names its file, so they
    // appear in one place only. They do not make Ok() false.
    EXPECT_TRUE(topics.Value.Warnings.empty());
    ASSERT_EQ(topics.Warnings.size(), 1u);
    EXPECT_EQ(topics.Warnings[0].File, path.string());
    EXPECT_EQ(topics.Warnings[0].Message,
              "The number of topics of unit \"Code\" in the topic list is not a number from 0 to "
              "32767: \"x\".");
}

TEST(MapLooks, HighlightColourFollowsTheDisplay) {
    struct Case {
        int colours;
        RgbColour highlight;
    };
    // The change comes exactly at 256 colours: 255 still gives the colour used for 16.
    for (const Case& c : {Case{16, Rgb(0, 255, 255)}, Case{255, Rgb(0, 255, 255)},
                          Case{256, Rgb(166, 202, 240)}, Case{1 << 24, Rgb(166, 202, 240)}}) {
        EXPECT_EQ(MapHighlightColour(c.colours), c.highlight) << c.colours;
    }
}

}  // namespace
}  // namespace tessaline
