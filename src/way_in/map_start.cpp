/*
 * Gathers what the course map needs for one unit: its name from the unit list, its topics from the
 * topic list and the layout worked out from them. Loading stops at the first failure and hands
 * back the error with the warnings met so far. A separate search over the topics' screen counts
 * turns a unit-wide screen number into a topic index.
 */
#include "way_in/map_start.h"

#include "course_data/unit_files.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

LoadError ListError(std::string message, const std::filesystem::path& list) {
    LoadError error;
    error.Message = std::move(message);
    error.Caption = kApplicationTitle;
    error.File = PathText(list);
    return error;
}

void AddWarnings(std::vector<LoadError>& warnings, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        warnings.push_back(ListError(text, {}));
    }
}

}  // namespace

LoadResult<MapUnit> LoadMapUnit(const CourseDirectory& course, const LessonEngine& engine,
                                int unit) {
    LoadResult<MapUnit> result;
    const std::string& stub = engine.Settings.FileStub;
    const std::string unit_list = UnitListFileName(stub);
    LoadResult<UnitList> units = ReadUnitList(course, stub);
    // Taken before the check, so that a failed read still passes its warnings on.
    result.Warnings = std::move(units.Warnings);
    if (!units.Ok()) {
        result.Error = std::move(units.Error);
        result.MissingReported = units.MissingReported;
        return result;
    }
    // Units count from 1: with 3 names, unit 3 reads Names[2]. Unit 0 would pass the size test
    // alone and index before the first name.
    if (unit < 1 || static_cast<std::size_t>(unit) > units.Value.Names.size()) {
        result.Error = ListError("Unit" + NumberText(unit) + " is not in the unit list " +
                                     PathText(course.PathOf(unit_list)) + ".",
                                 course.PathOf(unit_list));
        return result;
    }
    MapUnit& map_unit = result.Value;
    map_unit.Name = units.Value.Names[static_cast<std::size_t>(unit - 1)];
    const std::string topic_list = TopicListFileName(stub);
    LoadResult<TopicList> topics = ReadTopicList(course, stub);
    result.Warnings.insert(result.Warnings.end(), topics.Warnings.begin(), topics.Warnings.end());
    if (!topics.Ok()) {
        result.Error = std::move(topics.Error);
        result.MissingReported = topics.MissingReported;
        return result;
    }
    // The two lists are joined by the unit's name, not by its position.
    const UnitTopics* unit_topics = FindUnitTopics(topics.Value, map_unit.Name);
    if (unit_topics == nullptr) {
        result.Error = ListError("The unit \"" + map_unit.Name + "\" is not in the topic list " +
                                     PathText(course.PathOf(topic_list)) + ".",
                                 course.PathOf(topic_list));
        return result;
    }
    map_unit.Topics = unit_topics->Topics;
    map_unit.Layout = LayOutUnit(map_unit.Name, map_unit.Topics);
    AddWarnings(result.Warnings, map_unit.Layout.Warnings);
    return result;
}

int TopicOfScreen(const std::vector<Topic>& topics, int screen) {
    int first = 0;
    for (std::size_t topic = 0; topic < topics.size(); ++topic) {
        // With counts 3 and 4, screens 0 to 2 give topic 0 and screens 3 to 6 give topic 1.
        if (screen < first + topics[topic].Screens) {
            return static_cast<int>(topic);
        }
        first += topics[topic].Screens;
    }
    // A screen past the end falls to the last topic, as 7 does with counts 3 and 4. For an empty
    // list the 0 is no valid index.
    return topics.empty() ? 0 : static_cast<int>(topics.size()) - 1;
}

}  // namespace tessaline
