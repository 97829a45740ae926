/*
 * Reads a course's unit and topic lists and lays out the course map in pixels. The parsers turn
 * list items into units and topics and collect warnings, which ReadListFile passes on with the
 * file's path. FindUnitTopics picks a unit's topics by name, and LayOutUnit places them in one or
 * two columns beside their screen panels, noting the first screen of each inner topic.
 * TopicFirstScreen keeps such a row for each unit, for lookups by unit and topic.
 */
#include "navigation/course_map.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "lesson/screen_model.h"
#include "lesson/settings.h"
#include "lesson/unit_files.h"
#include "shell/helpers.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// A count of the topic list: a whole number of 0 to 32767, as its 16-bit fields hold.
std::optional<int> CountItem(std::string_view item) {
    // A plus sign is allowed but needs digits after it: "+12" gives 12, while "+", "-1" and "12a"
    // give nothing.
    const std::string text = TrimBlanks(item);
    std::size_t digits = text.size();
    if (digits > 0 && text[0] == '+') {
        --digits;
    }
    if (digits == 0 || !std::all_of(text.end() - static_cast<std::ptrdiff_t>(digits), text.end(),
                                    [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::int64_t value = LeadingNumber(text);
    if (value > 32767) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Reads the record that starts at item next: the unit's name, its number of topics and a name
// and a number of screens for each. A bad number or the end of the items inside the record
// gives nullopt and a warning; the items after it can no longer be told apart.
std::optional<UnitTopics> ReadUnitRecord(const std::vector<std::string>& items, std::size_t& next,
                                         std::vector<std::string>& warnings) {
    UnitTopics unit;
    // The caller makes sure next is inside the list, so the name is taken unchecked. The items
    // Unit, 2, A, 1, B, 4 are one record of six items, after which next is at the following unit's
    // name.
    unit.UnitName = items[next++];
    const std::string ends_inside =
        "The topic list ends inside the record of unit " + QuotedExcerpt(unit.UnitName) + ".";
    if (next >= items.size()) {
        warnings.push_back(ends_inside);
        return std::nullopt;
    }
    const std::optional<int> count = CountItem(items[next]);
    if (!count) {
        warnings.push_back("The number of topics of unit " + QuotedExcerpt(unit.UnitName) +
                           " in the topic list is not a number from 0 to 32767: " +
                           QuotedExcerpt(items[next]) + ".");
        return std::nullopt;
    }
    ++next;
    for (int t = 0; t < *count; ++t) {
        // Here next is at most the number of items, so the unsigned subtraction cannot wrap. A
        // topic needs both its name and its count.
        if (items.size() - next < 2) {
            warnings.push_back(ends_inside);
            return std::nullopt;
        }
        Topic topic{items[next], 0};
        const std::optional<int> screens = CountItem(items[next + 1]);
        if (!screens) {
            warnings.push_back("The number of screens of topic " + QuotedExcerpt(topic.Name) +
                               " of unit " + QuotedExcerpt(unit.UnitName) +
                               " in the topic list is not a number from 0 to 32767: " +
                               QuotedExcerpt(items[next + 1]) + ".");
            return std::nullopt;
        }
        topic.Screens = *screens;
        next += 2;
        unit.Topics.push_back(std::move(topic));
    }
    return unit;
}

std::int16_t ScreenNumber(int value) {
    // Topic counts can add up to more than 16 bits hold, so larger numbers stop at 32767.
    return static_cast<std::int16_t>(MinOf(value, 32767));
}

// Screen panels beside one topic panel: each h high, or 40 when the panel holds one screen.
void PlaceScreens(UnitLayout& layout, int first_screen, int count, int left, int top, int h) {
    // The count is that of this piece, so a split topic's piece with a single screen gets the
    // fixed height too, matching the height LayOutUnit gives its topic panel.
    const int height = count == 1 ? kOneScreenHeight : h;
    for (int i = 0; i < count; ++i) {
        const int number = first_screen + i;
        if (number >= kMaxScreenPanels) {
            return;
        }
        layout.ScreenPanels.push_back({number, left + kTopicPanelWidth, top + i * height,
                                       kScreenPanelWidth, height, NumberText(number)});
    }
}

// Topics of one screen have a fixed height, so the 710 pixels less theirs are shared among the
// other screens. With 30 screens, 2 of them in one-screen topics, that is (710 - 80) / 28 = 22.
// Units of 1 to 18 screens skip the sharing.
int PerScreenHeight(const std::vector<Topic>& topics) {
    int screens = 0;
    int one_screen_topics = 0;
    for (const Topic& topic : topics) {
        screens += topic.Screens;
        one_screen_topics += topic.Screens == 1 ? 1 : 0;
    }
    // A unit with no screen of a topic of several screens has nothing to share out.
    const int shared = screens - one_screen_topics;
    if (InRange(screens, 1, 18) || shared <= 0) {
        return kShortUnitScreenHeight;
    }
    // However many screens a unit has, each keeps at least one pixel.
    return MaxOf(1, (710 - kOneScreenHeight * one_screen_topics) / shared);
}

// Reads one list file of the course, located with FilePath, and parses it. A missing list has
// been reported by FilePath already.
template <typename List, typename Parse>
LoadResult<List> ReadListFile(const CourseDirectory& course, const std::string& name, Parse parse) {
    const auto path = course.FilePath(name);
    LoadResult<List> result = ReadLocatedFile<List>(path, parse, course.FileSizeLimit());
    // The exchange empties the list's own warnings as it hands them over, so they are found in one
    // place, the result.
    for (std::string& warning : std::exchange(result.Value.Warnings, {})) {
        result.Warnings.push_back(
            LoadError{std::move(warning), kApplicationTitle, false, PathText(path), 0});
    }
    return result;
}

}  // namespace

UnitList ParseUnitList(std::string_view text) {
    UnitList list;
    list.Names = ReadListItems(text);
    if (list.Names.size() > static_cast<std::size_t>(kMaxUnits)) {
        list.Names.resize(kMaxUnits);
        list.Warnings.push_back("The unit list has more than " + std::to_string(kMaxUnits) +
                                " units; the rest are not shown.");
    }
    return list;
}

TopicList ParseTopicList(std::string_view text) {
    TopicList list;
    const std::vector<std::string> items = ReadListItems(text);
    std::size_t next = 0;
    // A good record takes at least two items, so the loop moves on each time. At a bad one the
    // units read before it are kept and the rest is dropped.
    while (next < items.size()) {
        std::optional<UnitTopics> unit = ReadUnitRecord(items, next, list.Warnings);
        if (!unit) {
            break;
        }
        list.Units.push_back(std::move(*unit));
    }
    return list;
}

// Names are compared exactly, case and blanks included, and the first of equal names wins. The
// pointer leads into the list, so the list must outlive it.
const UnitTopics* FindUnitTopics(const TopicList& list, std::string_view unit_name) {
    for (const UnitTopics& unit : list.Units) {
        if (unit.UnitName == unit_name) {
            return &unit;
        }
    }
    return nullptr;
}

LoadResult<UnitList> ReadUnitList(const CourseDirectory& course, std::string_view stub) {
    return ReadListFile<UnitList>(course, UnitListFileName(stub), ParseUnitList);
}

LoadResult<TopicList> ReadTopicList(const CourseDirectory& course, std::string_view stub) {
    return ReadListFile<TopicList>(course, TopicListFileName(stub), ParseTopicList);
}

TopicFirstScreen::TopicFirstScreen() {
    // The course's own units, so that a bookmark start finds its topics before the map has
    // laid the unit out.
    const std::vector<std::vector<std::int16_t>> start_up = {
        {1, 5, 6, 7, 8}, {1, 2, 3, 5, 7, 8, 11, 12}, {1, 4, 5, 6, 8},
        {1, 4, 5, 6, 7}, {1, 3, 4, 6, 9, 13},        {1, 3, 4, 6},
    };
    for (std::size_t u = 0; u < start_up.size(); ++u) {
        // Entry 0 is passed over, as LayOutUnit gives topic 0 no first screen either. In unit 1,
        // topic 1 starts at screen 1 and topic 2 at screen 5.
        std::copy(start_up[u].begin(), start_up[u].end(), rows_[u].begin() + 1);
    }
}

std::int16_t TopicFirstScreen::Get(int unit, int topic) const {
    if (!InRange(unit, 1, kMaxUnits) || !InRange(topic, 0, kTopicFirstScreenEntries - 1)) {
        return 0;
    }
    return rows_[static_cast<std::size_t>(unit - 1)][static_cast<std::size_t>(topic)];
}

TopicFirstScreenRow TopicFirstScreen::Row(int unit) const {
    return InRange(unit, 1, kMaxUnits) ? rows_[static_cast<std::size_t>(unit - 1)]
                                       : TopicFirstScreenRow{};
}

bool TopicFirstScreen::SetUnit(int unit, const TopicFirstScreenRow& row) {
    if (!InRange(unit, 1, kMaxUnits)) {
        return false;
    }
    // The whole row is replaced, so no topic of an earlier layout stays behind.
    rows_[static_cast<std::size_t>(unit - 1)] = row;
    return true;
}

// Goes through the topics once, with y as the top of the next panel and first_screen as the number
// of screens before it. The first column is filled until a topic overruns it; the second then
// takes everything left, however tall it gets.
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
        // The first and last topics get no entry. Topics of 1, 4, 3 and 1 screens give topic 1
        // screen 1 and topic 2 screen 5.
        if (t >= 1 && t <= n - 2) {
            layout.FirstScreens[static_cast<std::size_t>(t)] = ScreenNumber(first_screen);
        }
        const int height = screens == 1 ? kOneScreenHeight : h * screens;
        if (!second_column && y + height > kColumnBottom) {
            second_column = true;
            // A topic moves whole when it has one screen or when not even one screen of height h
            // fits below y; otherwise it is split.
            if (screens == 1 || y + h > kColumnBottom) {
                layout.TopicPanels.push_back(
                    {t, kSecondColumnLeft, 5, kTopicPanelWidth, height, topic.Name});
                PlaceScreens(layout, first_screen, screens, kSecondColumnLeft, 5, h);
                y = height + 5;
                lowest = MaxOf(lowest, y);
            } else {
                // At least one screen stays, as the test above made sure, and at least one goes
                // over, as the whole topic did not fit. With h 22, 100 pixels left and 6 screens,
                // 4 stay (88 high) and 2 go over (44 high).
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
        // Counts screens that got no panel too, so later first screens and ScreenCount stay true
        // past the panel limit.
        first_screen += screens;
    }
    layout.ScreenCount = first_screen;
    if (first_screen > kMaxScreenPanels) {
        layout.Warnings.push_back("Unit " + QuotedExcerpt(unit_name) + " has more than " +
                                  std::to_string(kMaxScreenPanels) +
                                  " screens; the rest are not shown.");
    }
    // The topic panels of a split unit follow panel order: the continuation panel last.
    std::stable_sort(layout.TopicPanels.begin(), layout.TopicPanels.end(),
                     [](const MapPanel& a, const MapPanel& b) { return a.Index < b.Index; });
    // Captions are changed only now because the last screen's number is known once all topics are
    // counted. Past the panel limit the last screen has no panel, so only screen 0 is marked.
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
        // The first panel keeps 26 pixels whatever its caption's width. With three units, the
        // second's caption 200 wide, the tops are 25, 51 and 95.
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
