/*
 * Works out, as plain numbers and without drawing, where the panels of the course map go.
 * LayOutUnit first gets the height of one screen from PerScreenHeight, then stacks the topics down
 * the first column. The first topic to pass the column's bottom opens the second column, either
 * whole or split between the two. Screens are numbered through the whole unit, not per topic, and
 * PlaceScreens sets their panels beside the topic they belong to.
 */
#include "way_in/course_map.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "course_data/screen_model.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "shell/helpers.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// Capped at 32767, the largest signed 16-bit value, so that a huge number does not wrap round to a
// negative one.
std::int16_t ScreenNumber(int value) {
    return static_cast<std::int16_t>(MinOf(value, 32767));
}

// Screen panels beside one topic panel: each h high, or 40 when the panel holds one screen.
void PlaceScreens(UnitLayout& layout, int first_screen, int count, int left, int top, int h) {
    const int height = count == 1 ? kOneScreenHeight : h;
    for (int i = 0; i < count; ++i) {
        const int number = first_screen + i;
        // Numbers rise within the loop, so once one is past the last panel the remaining ones are
        // too.
        if (number >= kMaxScreenPanels) {
            return;
        }
        layout.ScreenPanels.push_back({number, left + kTopicPanelWidth, top + i * height,
                                       kScreenPanelWidth, height, NumberText(number)});
    }
}

// Gives the height of one screen in topics of several screens; one-screen topics have their fixed
// 40. With 20 screens, two of them topics of their own, it is (710 - 80) / 18 = 35.
int PerScreenHeight(const std::vector<Topic>& topics) {
    int screens = 0;
    int one_screen_topics = 0;
    for (const Topic& topic : topics) {
        screens += topic.Screens;
        one_screen_topics += topic.Screens == 1 ? 1 : 0;
    }
    // A unit with no screen of a topic of several screens has nothing to share out.
    const int shared = screens - one_screen_topics;
    // The second test also keeps the division below from a divisor of zero.
    if (InRange(screens, 1, 18) || shared <= 0) {
        return kShortUnitScreenHeight;
    }
    // However many screens a unit has, each keeps at least one pixel.
    return MaxOf(1, (710 - kOneScreenHeight * one_screen_topics) / shared);
}

}  // namespace

UnitLayout LayOutUnit(std::string_view unit_name, const std::vector<Topic>& all_topics) {
    UnitLayout layout;
    std::vector<Topic> topics = all_topics;
    if (topics.size() > static_cast<std::size_t>(kMaxTopics)) {
        topics.resize(kMaxTopics);
        layout.Warnings.push_back("Unit " + QuotedExcerpt(unit_name) + " has more than " +
                                  std::to_string(kMaxTopics) + " topics; the rest are not shown.");
    }
    const int n = static_cast<int>(topics.size());
    const int h = PerScreenHeight(topics);
    layout.ScreenHeight = h;
    layout.TopicCount = n;

    int first_screen = 0;
    int y = 5;
    bool second_column = false;
    int lowest = 0;
    for (int t = 0; t < n; ++t) {
        const Topic& topic = topics[static_cast<std::size_t>(t)];
        const int screens = topic.Screens;
        // With five topics, entries 1, 2 and 3 are written; with two or fewer, none is.
        if (t >= 1 && t <= n - 2) {
            layout.FirstScreens[static_cast<std::size_t>(t)] = ScreenNumber(first_screen);
        }
        const int height = screens == 1 ? kOneScreenHeight : h * screens;
        // The column changes once at most: topics that run past the bottom of the second column
        // simply go on downwards, and the area grows with them.
        if (!second_column && y + height > kColumnBottom) {
            second_column = true;
            // A topic moves over whole when it has one screen or when not even one of its screens
            // fits under the previous topic.
            if (screens == 1 || y + h > kColumnBottom) {
                layout.TopicPanels.push_back(
                    {t, kSecondColumnLeft, 5, kTopicPanelWidth, height, topic.Name});
                PlaceScreens(layout, first_screen, screens, kSecondColumnLeft, 5, h);
                y = height + 5;
                lowest = MaxOf(lowest, y);
            } else {
                // At least one screen stays and at least one moves, since one fits here and the
                // whole topic does not. With h = 38, y = 233 and five screens, 127 / 38 keeps
                // three and moves two; the panels are 114 and 76 high, and the next topic starts
                // at 81.
                const int kept = (kColumnBottom - y) / h;
                const int rest = screens - kept;
                const int kept_height = kept == 1 ? kOneScreenHeight : kept * h;
                const int rest_height = rest == 1 ? kOneScreenHeight : rest * h;
                layout.TopicPanels.push_back(
                    {t, kFirstColumnLeft, y, kTopicPanelWidth, kept_height, topic.Name});
                layout.TopicPanels.push_back({kContinuationPanel, kSecondColumnLeft, 5,
                                              kTopicPanelWidth, rest_height,
                                              topic.Name + " Contd"});
                PlaceScreens(layout, first_screen, kept, kFirstColumnLeft, y, h);
                PlaceScreens(layout, first_screen + kept, rest, kSecondColumnLeft, 5, h);
                layout.SplitTopic = t;
                // The area has to hold the longer of the two columns, so both ends count.
                lowest = MaxOf(lowest, MaxOf(y + kept_height, 5 + rest_height));
                y = rest_height + 5;
            }
        } else {
            const int left = second_column ? kSecondColumnLeft : kFirstColumnLeft;
            layout.TopicPanels.push_back({t, left, y, kTopicPanelWidth, height, topic.Name});
            PlaceScreens(layout, first_screen, screens, left, y, h);
            y += height;
            lowest = MaxOf(lowest, y);
        }
        first_screen += screens;
    }
    // The count includes screens without a panel, because a start needs the unit's true length.
    layout.ScreenCount = first_screen;
    if (first_screen > kMaxScreenPanels) {
        layout.Warnings.push_back("Unit " + QuotedExcerpt(unit_name) + " has more than " +
                                  std::to_string(kMaxScreenPanels) +
                                  " screens; the rest are not shown.");
    }
    // The topic panels of a split unit follow panel order: the continuation panel last.
    std::stable_sort(layout.TopicPanels.begin(), layout.TopicPanels.end(),
                     [](const MapPanel& a, const MapPanel& b) { return a.Index < b.Index; });
    // In a unit of more than 51 screens the last one has no panel, so the mark appears on screen 0
    // alone.
    for (MapPanel& panel : layout.ScreenPanels) {
        if (panel.Index == 0 || panel.Index == first_screen - 1) {
            panel.Caption = std::string(1, kAimsSummaryMark);
        }
    }
    layout.Area = {second_column ? 400 : 210, lowest + 5};
    return layout;
}

int UnitAreaTop(int selected_unit_index) {
    return selected_unit_index == 0 ? 26 : 29;
}

std::vector<MapPanel> LayOutUnitPanels(
    const std::vector<std::string>& unit_names,
    const std::function<int(const std::string&)>& caption_width) {
    std::vector<MapPanel> panels;
    int top = 25;
    for (std::size_t i = 0; i < unit_names.size(); ++i) {
        // The first caption is not measured. If the second of three is too wide, the tops are 25,
        // 51 and 95.
        const int height = i > 0 && caption_width(unit_names[i]) > 180 ? 44 : 26;
        panels.push_back({static_cast<int>(i), 5, top, 210, height, unit_names[i]});
        top += height;
    }
    return panels;
}

RgbColour MapHighlightColour(int display_colours) {
    if (display_colours < 256) {
        return StandardColour(11);
    }
    // Entry 9 of the system palette is the same sky blue as the area's own colour.
    return Rgb(166, 202, 240);
}

}  // namespace tessaline
