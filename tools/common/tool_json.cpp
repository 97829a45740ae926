/*
 * Turns the core's structures into ordered JSON values, and those values into text. The JSON
 * library finds the to_json overloads by the type of each member, so converting a screen model
 * converts its tables and their entries without explicit calls. Strings stay in Windows-1252
 * inside these values; JsonText recodes them all in one pass just before writing. A value built
 * here should therefore be written through JsonText and not by its own dump.
 */
#include "tool_json.h"

#include <array>

#include "shell/encoding.h"

namespace tessaline {

namespace {

// Rebuilds the value recursively; numbers, booleans and null come back as they are. It must run
// once only: the byte E9 (e acute) becomes C3 A9, and a second pass would take those two bytes for
// two Windows-1252 characters.
Json Utf8Strings(const Json& value) {
    if (value.is_string()) {
        return Cp1252ToUtf8(value.get_ref<const std::string&>());
    }
    if (value.is_array()) {
        Json converted = Json::array();
        for (const Json& element : value) {
            converted.push_back(Utf8Strings(element));
        }
        return converted;
    }
    if (value.is_object()) {
        Json converted = Json::object();
        for (const auto& [key, member] : value.items()) {
            // Keys are recoded as well as values. The ordered object appends each new key, so the
            // members keep the order in which they were written.
            converted[Cp1252ToUtf8(key)] = Utf8Strings(member);
        }
        return converted;
    }
    return value;
}

// Entries 1 .. last of an array numbered from 1.
template <typename T, std::size_t N>
Json FromEntryOne(const std::array<T, N>& entries) {
    // Starting from an explicit array makes an input with nothing after entry 0 come out as [] and
    // not as null.
    Json json = Json::array();
    // Entry 0 is left out, so an array of 11 gives 10 elements and element 0 of the JSON is entry
    // 1.
    for (std::size_t i = 1; i < N; ++i) {
        json.push_back(entries[i]);
    }
    return json;
}

}  // namespace

std::string JsonText(const Json& value, int indent) {
    return Utf8Strings(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

void to_json(Json& json, const PresentationEvent& event) {
    // The library makes an object of a braced list only when each element is a pair that begins
    // with a string. One element of another shape would turn the whole list into an array, and
    // this holds for the other overloads too.
    json = {{"Kind", EventKindName(event.Kind)}, {"Index", event.Index}, {"Line", event.Line}};
}

void to_json(Json& json, const MainEvent& main_event) {
    json = {{"First", main_event.First}, {"Last", main_event.Last}, {"Flags", main_event.Flags}};
}

void to_json(Json& json, const TextBoxSpec& box) {
    json = {
        {"Left", box.Left},
        {"Top", box.Top},
        {"Right", box.Right},
        {"Bottom", box.Bottom},
        {"ChainBottom", box.ChainBottom},
        {"Effect1", box.Effect1},
        {"Effect2", box.Effect2},
        {"RootBox", box.RootBox},
        {"NextBox", box.NextBox},
        {"TextNumber", box.TextNumber},
        {"LineTotal", box.LineTotal},
        {"Text", box.Text},
        {"LineCount", box.LineCount},
        {"PrevLineCount", box.PrevLineCount},
        {"TextLength", box.TextLength},
        {"Shown", box.Shown},
        {"IsNote", box.IsNote},
    };
}

void to_json(Json& json, const PictureSpec& picture) {
    json = {
        {"File", picture.File}, {"Format", picture.Format}, {"Left", picture.Left},
        {"Top", picture.Top},   {"Extra", picture.Extra},
    };
}

void to_json(Json& json, const WindowSpec& window) {
    json = {
        {"Value1", window.Value1}, {"Value2", window.Value2}, {"Left", window.Left},
        {"Top", window.Top},       {"Right", window.Right},   {"Bottom", window.Bottom},
    };
}

void to_json(Json& json, const RemoveTextSpec& removal) {
    json = {
        {"TextNumber", removal.TextNumber},
        {"Value", removal.Value},
        {"X", removal.X},
        {"Y", removal.Y},
        {"Box", removal.Box},
    };
}

void to_json(Json& json, const CallSpec& call) {
    json = {{"Routine", call.Routine}, {"Argument", call.Argument}};
}

void to_json(Json& json, const TaskSpec& task) {
    json = {
        {"Number", task.Number}, {"Name", task.Name},   {"Left", task.Left},
        {"Top", task.Top},       {"Width", task.Width},
    };
}

void to_json(Json& json, const EraseSpec& erase) {
    json = {
        {"Left", erase.Left},     {"Top", erase.Top},       {"Width", erase.Width},
        {"Height", erase.Height}, {"Colour", erase.Colour},
    };
}

void to_json(Json& json, const PointerSpec& pointer) {
    json = {{"X", pointer.X}, {"Y", pointer.Y}, {"Number", pointer.Number}, {"Text", pointer.Text}};
}

void to_json(Json& json, const ScreenModel& model) {
    const ScreenData& data = model.Data;
    // The keys are what a reader of the JSON depends on, and some differ from the members:
    // OpenWindows goes out as Windows and OtherLines as Others. The two counts come from the
    // model's methods, and a table without entries gives [].
    json = {
        {"Unit", data.Unit},
        {"Screen", data.Screen},
        {"ScreenCount", data.ScreenCount},
        {"Kind", ScreenKindName(data.Kind)},
        {"UnitTitle", data.UnitTitle},
        {"Caption", data.Caption},
        {"Backdrop", data.Backdrop},
        {"MainEventCount", model.MainEventCount()},
        {"EventCount", model.EventCount()},
        {"MainEvents", model.MainEvents},
        {"Events", model.Events},
        {"TextBoxes", model.TextBoxes},
        {"Pictures", model.Pictures},
        {"Windows", model.OpenWindows},
        {"CloseWindows", model.CloseWindows},
        {"RemoveTexts", model.RemoveTexts},
        {"Calls", model.Calls},
        {"Tasks", model.Tasks},
        {"Footnotes", model.Footnotes},
        {"Sounds", model.Sounds},
        {"Erases", model.Erases},
        {"PointerArrows", model.PointerArrows},
        {"PointerBoxes", model.PointerBoxes},
        {"RemovePointerArrows", model.RemovePointerArrows},
        {"RemovePointerBoxes", model.RemovePointerBoxes},
        {"Others", model.OtherLines},
    };
}

void to_json(Json& json, const TextStyle& style) {
    // The kind goes out through the same ScreenKindName as in the screen model, so the two outputs
    // can be compared by that word.
    json = {
        {"FontName", style.FontName},         {"FontSize", style.FontSize},
        {"FontBold", style.FontBold},         {"ForeColor", style.ForeColor},
        {"BackColor", style.BackColor},       {"LightShade", style.LightShade},
        {"DarkShade", style.DarkShade},       {"Backdrop", style.Backdrop},
        {"Kind", ScreenKindName(style.Kind)},
    };
}

void to_json(Json& json, const Settings& settings) {
    // MarkerChar is wrapped in a string of one character because the library writes a plain char
    // as a number, 'A' as 65. RecordKey is a fixed text that does not look at the settings, so it
    // reads the same whether or not a key is there.
    json = {
        {"ConceptualStyle", settings.ConceptualStyle},
        {"SimulationStyle", settings.SimulationStyle},
        {"ButtonsHorizontal", settings.ButtonsHorizontal},
        {"ButtonAlignment", settings.ButtonAlignment},
        {"ButtonPositions", settings.ButtonPositions},
        {"SaveDosText", settings.SaveDosText},
        {"FileStub", settings.FileStub},
        {"MarkerChar", std::string(1, settings.MarkerChar)},
        {"CourseName", settings.CourseName},
        {"RecordKey", "(set)"},
        {"FileSizeLimit", settings.FileSizeLimit},
    };
}

void to_json(Json& json, const MapPanel& panel) {
    json = {
        {"Index", panel.Index}, {"Left", panel.Left},     {"Top", panel.Top},
        {"Width", panel.Width}, {"Height", panel.Height}, {"Caption", panel.Caption},
    };
}

void to_json(Json& json, const AreaSize& area) {
    json = {{"Width", area.Width}, {"Height", area.Height}};
}

void to_json(Json& json, const UnitLayout& layout) {
    // Two keys differ from their members: FirstScreens goes out as TopicFirstScreen and
    // ScreenHeight as h.
    json = {
        {"TopicFirstScreen", layout.FirstScreens}, {"h", layout.ScreenHeight},
        {"SplitTopic", layout.SplitTopic},         {"Area", layout.Area},
        {"TopicPanels", layout.TopicPanels},       {"ScreenPanels", layout.ScreenPanels},
    };
}

void to_json(Json& json, const LearnerRecord& record) {
    // Only the emptiness of the password enters the value, so the password's text cannot reach the
    // output however the value is printed later.
    json = {
        {"Header", record.Header},
        {"FirstAccessDone", record.FirstAccessDone},
        {"Extra2", record.Extra2},
        {"StudentNumber", record.StudentNumber},
        {"Extra4", record.Extra4},
        {"LastAccessDate", record.LastAccessDate},
        {"Extra6", record.Extra6},
        {"HasPassword", !record.Password.empty()},
        {"Extra8", record.Extra8},
        {"UnitStatus", record.UnitStatus},
        {"UnitMark", record.UnitMark},
        {"BookmarkUnit", record.BookmarkUnit},
        {"BookmarkTopic", record.BookmarkTopic},
        {"BookmarkScreen", record.BookmarkScreen},
        {"TestScores", TestScoresJson(record.TestScore)},
    };
}

Json TestScoresJson(const TestScoreTable& scores, std::size_t units) {
    Json list = Json::array();
    // Both limits apply, so asking for more units than the table holds gives the table's length
    // and does not read past its end.
    for (std::size_t i = 0; i < units && i < scores.size(); ++i) {
        // A unit without a score still takes its place as null, which keeps element i at unit i +
        // 1. A score of 0 stays 0 and so differs from no score. Both branches are wrapped in Json
        // because the conditional needs one common type.
        list.push_back(scores[i] ? Json(*scores[i]) : Json(nullptr));
    }
    return list;
}

void to_json(Json& json, const QuestionRecord& question) {
    // The answer sets count from 1 at both levels: sets 1 to 4 each get a key of their own, and
    // FromEntryOne then drops entry 0 inside each set.
    json = {
        {"Type", question.Type},
        {"Kind", question.Kind},
        {"Left", question.Left},
        {"Top", question.Top},
        {"Width", question.Width},
        {"Height", question.Height},
        {"Statement", question.Statement},
        {"Prompt", question.Prompt},
        {"SecondPrompt", question.SecondPrompt},
        {"OptionCount", question.OptionCount},
        {"Options", FromEntryOne(question.Options)},
        {"Literal", FromEntryOne(question.Literal)},
        {"Correct", FromEntryOne(question.Correct)},
        {"Hint", question.Hint},
        {"CorrectFeedback", question.CorrectFeedback},
        {"IncorrectFeedback", question.IncorrectFeedback},
        {"CancelFeedback", question.CancelFeedback},
        {"OptionFeedback", FromEntryOne(question.OptionFeedback)},
        {"PartialFeedback", question.PartialFeedback},
        {"NoneCorrectFeedback", question.NoneCorrectFeedback},
        {"AnswerSet1", FromEntryOne(question.AnswerSets[1])},
        {"AnswerSet2", FromEntryOne(question.AnswerSets[2])},
        {"AnswerSet3", FromEntryOne(question.AnswerSets[3])},
        {"AnswerSet4", FromEntryOne(question.AnswerSets[4])},
        {"Set3Feedback", question.Set3Feedback},
        {"Set4Feedback", question.Set4Feedback},
        {"SecondWrongFeedback", question.SecondWrongFeedback},
        {"BlankLength", question.BlankLength},
        {"BlankText", question.BlankText},
        {"Score", question.Score},
        {"ComboScore", FromEntryOne(question.ComboScore)},
        {"ItemScore", question.ItemScore},
        {"Set2Score", question.Set2Score},
        {"QuestionMode", QuestionModeName(question.Mode)},
    };
}

void to_json(Json& json, const LoadError& error) {
    // These keys are in lower case, unlike the member names used for the other structures, so code
    // that reads the output can tell a failed load by its "error" key.
    json = {{"error", error.Message}, {"caption", error.Caption}, {"fatal", error.Fatal}};
}

}  // namespace tessaline
