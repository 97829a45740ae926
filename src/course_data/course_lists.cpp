#include "course_data/course_lists.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "course_data/unit_files.h"
#include "shell/helpers.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// A count of the topic list: a whole number of 0 to 32767, as its 16-bit fields hold.
std::optional<int> CountItem(std::string_view item) {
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

// Reads one list file of the course, located with FilePath, and parses it. A missing list has
// been reported by FilePath already.
template <typename List, typename Parse>
LoadResult<List> ReadListFile(const CourseDirectory& course, const std::string& name, Parse parse) {
    const auto path = course.FilePath(name);
    LoadResult<List> result = ReadLocatedFile<List>(path, parse, course.FileSizeLimit());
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
    while (next < items.size()) {
        std::optional<UnitTopics> unit = ReadUnitRecord(items, next, list.Warnings);
        if (!unit) {
            break;
        }
        list.Units.push_back(std::move(*unit));
    }
    return list;
}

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
    rows_[static_cast<std::size_t>(unit - 1)] = row;
    return true;
}

}  // namespace tessaline
