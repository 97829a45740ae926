#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "course_data/learner_record.h"
#include "course_data/screen_model.h"
#include "course_data/settings.h"
#include "questions/question_record.h"
#include "shell/load_error.h"
#include "shell/text_style.h"
#include "way_in/course_map.h"

namespace tessaline {

// The tools' JSON keeps its members in the order they are written.
using Json = nlohmann::ordered_json;

// The text of a JSON value whose strings are as the core holds text (Windows-1252): every
// string becomes UTF-8 here, the one place the tools' JSON crosses into the world. With an
// indent of 2 each member and element starts a line of its own; -1 gives one line.
std::string JsonText(const Json& value, int indent = 2);

// A table of the screen model as an array, entry 1 first.
template <typename T>
void to_json(Json& json, const Table<T>& table) {
    json = Json::array();
    for (const T& entry : table) {
        json.push_back(entry);
    }
}

// What playback would load, member by member as the core names them.
void to_json(Json& json, const PresentationEvent& event);
void to_json(Json& json, const MainEvent& main_event);
void to_json(Json& json, const TextBoxSpec& box);
void to_json(Json& json, const PictureSpec& picture);
void to_json(Json& json, const WindowSpec& window);
void to_json(Json& json, const RemoveTextSpec& removal);
void to_json(Json& json, const CallSpec& call);
void to_json(Json& json, const TaskSpec& task);
void to_json(Json& json, const EraseSpec& erase);
void to_json(Json& json, const PointerSpec& pointer);
void to_json(Json& json, const ScreenModel& model);
void to_json(Json& json, const TextStyle& style);
// The record key is a secret of the installation: shown only as "(set)".
void to_json(Json& json, const Settings& settings);
void to_json(Json& json, const MapPanel& panel);
void to_json(Json& json, const AreaSize& area);
void to_json(Json& json, const UnitLayout& layout);
// A learner's record: every field by its name, the unit tables as arrays of 40 (unit 1
// first), and the password only as whether there is one.
void to_json(Json& json, const LearnerRecord& record);
// Units 1 to `units` of the scores, each its score or null when the unit has none.
Json TestScoresJson(const TestScoreTable& scores, std::size_t units = kRecordUnits);
// A question as the question window loads it: every field by its name, the arrays entry 1
// first (10 entries, 4 of ComboScore; entry 0 is not shown) and the mode as "Lesson" or
// "Test".
void to_json(Json& json, const QuestionRecord& question);
// A load that failed: {"error", "caption", "fatal"}.
void to_json(Json& json, const LoadError& error);

}  // namespace tessaline
