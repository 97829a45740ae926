#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/course_lists.h"
#include "shell/text_style.h"

namespace tessaline {

// The screen panels (0..50) of one unit on the map.
inline constexpr int kMaxScreenPanels = 51;
// The topic panel that shows the screens of a split topic that did not fit the first column.
inline constexpr int kContinuationPanel = 100;

// The layout's fixed measures, in pixels.
inline constexpr int kColumnBottom = 360;
inline constexpr int kFirstColumnLeft = 35;
inline constexpr int kSecondColumnLeft = 220;
inline constexpr int kTopicPanelWidth = 134;
inline constexpr int kScreenPanelWidth = 25;
inline constexpr int kOneScreenHeight = 40;
inline constexpr int kShortUnitScreenHeight = 38;

// The character that captions the aims screen (0) and the summary screen (the last).
inline constexpr char kAimsSummaryMark = '\x7F';

// A panel of the map, in the pixels of the area that holds it.
struct MapPanel {
    int Index = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption;

    bool operator==(const MapPanel&) const = default;
};

struct AreaSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const AreaSize&) const = default;
};

// Everything the map shows for one unit: the topic panels beside the unit list, one panel
// per screen beside its topic, and the unit's row of TopicFirstScreen.
struct UnitLayout {
    // The first screen of each topic: topics 1 .. n - 2 written, the rest 0, so the lesson
    // never moves from the last lesson topic into the summary by itself.
    TopicFirstScreenRow FirstScreens{};
    int ScreenHeight = 0;  // h: the height of one screen of a topic of several screens
    int SplitTopic = 0;    // the topic continued in the second column; 0 when none
    AreaSize Area;
    std::vector<MapPanel> TopicPanels;   // 0 .. 15 in order, then 100 when a topic is split
    std::vector<MapPanel> ScreenPanels;  // 0 .. 50, by unit-wide screen number
    int TopicCount = 0;                  // the topics laid out
    int ScreenCount = 0;                 // their screens
    std::vector<std::string> Warnings;   // what the fixed tables could not hold
};

// Lays out the topics of a unit (the aims page first, the summary last). Topics beyond 16 are
// not laid out; screens beyond 50 get no panel.
UnitLayout LayOutUnit(std::string_view unit_name, const std::vector<Topic>& topics);

// The unit area sits below the unit panels: top 26 while the first unit is selected, else 29.
int UnitAreaTop(int selected_unit_index);

// The unit panels down the left side: each below the previous one, 44 high when its caption is
// wider than 180 pixels in the window's font (the first always 26).
std::vector<MapPanel> LayOutUnitPanels(const std::vector<std::string>& unit_names,
                                       const std::function<int(const std::string&)>& caption_width);

// The map's highlight colour, the unit area's background and the face of a selected panel:
// on exactly 256 colours the system palette's entry 9, below that light cyan, else the
// area's own sky blue.
RgbColour MapHighlightColour(int display_colours);

}  // namespace tessaline
