#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

// The units a course may have, and the topics of one unit (the aims page and the summary
// among them) that its row of first screens keeps.
inline constexpr int kMaxUnits = 40;
inline constexpr int kMaxTopics = 16;

// The units of the unit list, in course order: item 0 is unit 1.
struct UnitList {
    std::vector<std::string> Names;
    std::vector<std::string> Warnings;  // units beyond kMaxUnits, which are not kept
};

struct Topic {
    std::string Name;
    int Screens = 0;
};

// One unit's record of the topic list.
struct UnitTopics {
    std::string UnitName;
    std::vector<Topic> Topics;  // the aims page first, the summary last
};

struct TopicList {
    std::vector<UnitTopics> Units;  // in file order
    // A record with a count that is not a number of 0 to 32767, or one the file ends inside:
    // reading stops there, and the records before it are kept.
    std::vector<std::string> Warnings;
};

UnitList ParseUnitList(std::string_view text);
TopicList ParseTopicList(std::string_view text);

// The first record of the unit, compared exactly; nullptr when the list has none.
const UnitTopics* FindUnitTopics(const TopicList& list, std::string_view unit_name);

// The list files of the course: stub + "_unit.txt" and stub + "_topic.txt". A missing file is
// reported by FilePath and gives an empty list (MissingReported); an unreadable one gives the
// system's description followed by its path. The list's own warnings become the result's,
// as problems of the file.
LoadResult<UnitList> ReadUnitList(const CourseDirectory& course, std::string_view stub);
LoadResult<TopicList> ReadTopicList(const CourseDirectory& course, std::string_view stub);

// The entries of one unit's row of TopicFirstScreen: topics 0 .. kMaxTopics.
inline constexpr int kTopicFirstScreenEntries = kMaxTopics + 1;
using TopicFirstScreenRow = std::array<std::int16_t, kTopicFirstScreenEntries>;

// For topic t of unit u the number of its first screen. Until the map lays a unit out its row
// holds the course's built-in start-up values, which a bookmark start uses.
class TopicFirstScreen {
  public:
    TopicFirstScreen();

    // 0 for a unit or topic outside the table.
    std::int16_t Get(int unit, int topic) const;
    // The unit's whole row; all 0 for a unit outside 1..40.
    TopicFirstScreenRow Row(int unit) const;
    // Replaces the unit's whole row; false (and nothing written) for a unit outside 1..40.
    bool SetUnit(int unit, const TopicFirstScreenRow& row);

  private:
    std::array<TopicFirstScreenRow, kMaxUnits> rows_{};
};

}  // namespace tessaline
