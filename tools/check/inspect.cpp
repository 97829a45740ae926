#include "inspect.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "lesson/control_file.h"
#include "lesson/lesson_texts.h"
#include "lesson/screen_model.h"
#include "lesson/settings.h"
#include "lesson/text_blocks.h"
#include "lesson/unit_files.h"
#include "navigation/course_map.h"
#include "navigation/glossary.h"
#include "navigation/learner_record.h"
#include "navigation/learner_record_json.h"
#include "shell/command_line.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/json_writer.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"
#include "shell/text_style.h"

namespace tessaline::check {
namespace {

constexpr std::array<const char*, 15> kEventKindNames = {
    "TextBox",
    "Picture",
    "OpenWindow",
    "CloseWindow",
    "RemoveText",
    "Call",
    "Task",
    "Footnote",
    "Sound",
    "Erase",
    "PointerArrow",
    "PointerBox",
    "RemovePointerArrow",
    "RemovePointerBox",
    "Other",
};

// A failure of the tool's own finding, in the message box the player would show.
LoadError Failure(std::string message, std::string file) {
    return LoadError{std::move(message), kApplicationTitle, false, std::move(file), 0};
}

const char* KindName(ScreenKind kind) {
    return kind == ScreenKind::Conceptual ? "Conceptual" : "Simulation";
}

// A whole number of 1 to 32767, as the course files' 16-bit numbers hold.
std::optional<std::int16_t> PositiveNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// Text from the command line as the core holds it, its line ends made CR LF as text boxes
// join their lines.
std::string CourseText(const std::string& utf8) {
    return WithCrLfLineEnds(Utf8ToCp1252(utf8));
}

void WriteStyle(JsonObject& object, const char* key, const TextStyle& style) {
    object.Writer().Key(key);
    JsonObject(object.Writer())
        .Text("FontName", style.FontName)
        .Number("FontSize", style.FontSize)
        .Flag("FontBold", style.FontBold)
        .Number("ForeColor", style.ForeColor)
        .Number("BackColor", style.BackColor)
        .Number("LightShade", style.LightShade)
        .Number("DarkShade", style.DarkShade)
        .Text("Backdrop", style.Backdrop)
        .Text("Kind", KindName(style.Kind));
}

void WritePanel(JsonObject& object, const MapPanel& panel) {
    object.Number("Index", panel.Index)
        .Number("Left", panel.Left)
        .Number("Top", panel.Top)
        .Number("Width", panel.Width)
        .Number("Height", panel.Height)
        .Text("Caption", panel.Caption);
}

void WritePointer(JsonObject& object, const PointerSpec& pointer) {
    object.Number("X", pointer.X)
        .Number("Y", pointer.Y)
        .Number("Number", pointer.Number)
        .Text("Text", pointer.Text);
}

void WriteScreen(JsonWriter& json, const ScreenModel& model) {
    JsonObject screen(json);
    const ScreenData& data = model.Data;
    screen.Number("Unit", data.Unit)
        .Number("Screen", data.Screen)
        .Number("ScreenCount", data.ScreenCount)
        .Text("Kind", KindName(data.Kind))
        .Text("UnitTitle", data.UnitTitle)
        .Text("Caption", data.Caption)
        .Text("Backdrop", data.Backdrop)
        .Number("MainEventCount", model.MainEventCount())
        .Number("EventCount", model.EventCount());
    screen.Records("MainEvents", model.MainEvents, [](JsonObject& object, const MainEvent& main) {
        object.Number("First", main.First).Number("Last", main.Last).Number("Flags", main.Flags);
    });
    screen.Records("Events", model.Events, [](JsonObject& object, const PresentationEvent& event) {
        object.Text("Kind", kEventKindNames[static_cast<std::size_t>(event.Kind)])
            .Number("Index", event.Index);
    });
    screen.Records("TextBoxes", model.TextBoxes, [](JsonObject& object, const TextBoxSpec& box) {
        object.Number("Left", box.Left)
            .Number("Top", box.Top)
            .Number("Right", box.Right)
            .Number("Bottom", box.Bottom)
            .Number("ChainBottom", box.ChainBottom)
            .Number("Effect1", box.Effect1)
            .Number("Effect2", box.Effect2)
            .Number("RootBox", box.RootBox)
            .Number("NextBox", box.NextBox)
            .Number("TextNumber", box.TextNumber)
            .Number("LineTotal", box.LineTotal)
            .Text("Text", box.Text)
            .Number("LineCount", box.LineCount)
            .Number("PrevLineCount", box.PrevLineCount)
            .Number("TextLength", box.TextLength)
            .Flag("Shown", box.Shown)
            .Flag("IsNote", box.IsNote);
    });
    screen.Records("Pictures", model.Pictures, [](JsonObject& object, const PictureSpec& picture) {
        object.Text("File", picture.File)
            .Number("Format", static_cast<std::int16_t>(picture.Format))
            .Number("Left", picture.Left)
            .Number("Top", picture.Top)
            .Numbers("Extra", picture.Extra);
    });
    screen.Records("Windows", model.OpenWindows, [](JsonObject& object, const WindowSpec& window) {
        object.Number("Value1", window.Value1)
            .Number("Value2", window.Value2)
            .Number("Left", window.Left)
            .Number("Top", window.Top)
            .Number("Right", window.Right)
            .Number("Bottom", window.Bottom);
    });
    screen.Numbers("CloseWindows", model.CloseWindows);
    screen.Records("RemoveTexts", model.RemoveTexts,
                   [](JsonObject& object, const RemoveTextSpec& removal) {
                       object.Number("TextNumber", removal.TextNumber)
                           .Number("Value", removal.Value)
                           .Number("X", removal.X)
                           .Number("Y", removal.Y)
                           .Number("Box", removal.Box);
                   });
    screen.Records("Calls", model.Calls, [](JsonObject& object, const CallSpec& call) {
        object.Text("Routine", call.Routine).Text("Argument", call.Argument);
    });
    screen.Records("Tasks", model.Tasks, [](JsonObject& object, const TaskSpec& task) {
        object.Number("Number", task.Number)
            .Text("Name", task.Name)
            .Number("Left", task.Left)
            .Number("Top", task.Top)
            .Number("Width", task.Width);
    });
    screen.Numbers("Footnotes", model.Footnotes);
    screen.Texts("Sounds", model.Sounds);
    screen.Records("Erases", model.Erases, [](JsonObject& object, const EraseSpec& erase) {
        object.Number("Left", erase.Left)
            .Number("Top", erase.Top)
            .Number("Width", erase.Width)
            .Number("Height", erase.Height)
            .Number("Colour", erase.Colour);
    });
    screen.Records("PointerArrows", model.PointerArrows, WritePointer);
    screen.Records("PointerBoxes", model.PointerBoxes, WritePointer);
    screen.Numbers("RemovePointerArrows", model.RemovePointerArrows);
    screen.Numbers("RemovePointerBoxes", model.RemovePointerBoxes);
    screen.Texts("Others", model.OtherLines);
}

class Inspector {
  public:
    Inspector(const InspectRequest& request, std::ostream& out, std::ostream& err)
        : request_(request), course_(request.Course, dialogs_), out_(out), err_(err) {}

    int Run() {
        const std::vector<std::string>& what = request_.What;
        if (what.empty()) {
            return Usage("inspect needs to be told what to show");
        }
        const std::string& kind = what[0];
        const std::size_t arguments = what.size() - 1;
        TextStyle default_style;
        InitialiseStyles(default_style);
        settings_ = ReadSettings(course_, default_style);
        course_.SetFileSizeLimit(settings_.FileSizeLimit);
        PassMessages();

        if (kind == "settings" && arguments == 0) {
            return PrintSettings();
        }
        if (kind == "help" && arguments == 0) {
            return Help();
        }
        if (kind == "glossary" && arguments <= 1) {
            return Glossary();
        }
        if (kind == "screen" && arguments == 2) {
            const auto unit = PositiveNumber(what[1]);
            const auto screen = PositiveNumber(what[2]);
            return unit && screen ? Screen(*unit, *screen) : Usage("UNIT and SCREEN are numbers");
        }
        if (kind == "notes" && arguments == 2 && (what[1] == "aims" || what[1] == "summary")) {
            const auto unit = PositiveNumber(what[2]);
            return unit ? Notes(what[1] == "aims" ? NotesFile::Aims : NotesFile::Summary, *unit)
                        : Usage("UNIT is a number");
        }
        if (kind == "footnote" && arguments == 2) {
            const auto unit = PositiveNumber(what[1]);
            const auto number = PositiveNumber(what[2]);
            return unit && number ? Footnote(*unit, *number) : Usage("UNIT and N are numbers");
        }
        if (kind == "review" && arguments == 2) {
            const auto unit = PositiveNumber(what[1]);
            return unit ? Review(*unit, what[2]) : Usage("UNIT is a number");
        }
        if (kind == "map" && arguments == 1) {
            const auto unit = PositiveNumber(what[1]);
            return unit ? Map(*unit) : Usage("UNIT is a number");
        }
        if (kind == "learner" && arguments == 1) {
            return Learner(what[1]);
        }
        return Usage("cannot inspect \"" + kind + "\" with" +
                     NumberText(static_cast<int>(arguments)) +
                     (arguments == 1 ? " argument" : " arguments"));
    }

  private:
    std::uint64_t Limit() const { return course_.FileSizeLimit(); }

    int Usage(const std::string& problem) {
        err_ << "tessaline-check: " << problem << "\n" << InspectUsage();
        return kUnreadableStatus;
    }

    // Messages of loads that went on: for the author to see, not part of the result.
    void PassMessages() {
        for (const CollectedMessage& message : dialogs_.Take()) {
            err_ << "tessaline-check: " << Cp1252ToUtf8(message.Text) << "\n";
        }
    }

    int Print(const JsonWriter& json) {
        PassMessages();
        out_ << json.Text() << "\n";
        return kCleanStatus;
    }

    int Failed(const LoadError& error) {
        PassMessages();
        JsonWriter json(2);
        JsonObject(json)
            .Text("error", error.Message)
            .Text("caption", error.Caption)
            .Flag("fatal", error.Fatal);
        out_ << json.Text() << "\n";
        return kLoadFailedStatus;
    }

    // A file located with FilePath. When it is missing, its missing-file message is the
    // failure of the load that needs it.
    std::optional<LoadError> Missing(std::string_view name, std::filesystem::path& path) {
        path = course_.FilePath(name);
        if (course_.Locate(name)) {
            return std::nullopt;
        }
        std::vector<CollectedMessage> messages = dialogs_.Take();
        LoadError error{course_.MissingFileMessage(name), kMissingFileCaption, false,
                        course_.MissingPathText(name), 0};
        if (!messages.empty()) {
            error.Message = messages.back().Text;
            error.Caption = messages.back().Caption;
        }
        return error;
    }

    int PrintSettings() {
        JsonWriter json(2);
        {
            JsonObject object(json);
            WriteStyle(object, "ConceptualStyle", settings_.ConceptualStyle);
            WriteStyle(object, "SimulationStyle", settings_.SimulationStyle);
            object.Flag("ButtonsHorizontal", settings_.ButtonsHorizontal)
                .Number("ButtonAlignment", settings_.ButtonAlignment)
                .Numbers("ButtonPositions", settings_.ButtonPositions)
                .Flag("SaveDosText", settings_.SaveDosText)
                .Text("FileStub", settings_.FileStub)
                .Text("MarkerChar", std::string(1, settings_.MarkerChar))
                .Text("CourseName", settings_.CourseName)
                // The record key is a secret of the installation: never shown.
                .Text("RecordKey", "(set)");
        }
        return Print(json);
    }

    int Screen(std::int16_t unit, std::int16_t screen) {
        const std::vector<std::string> menu_names = ReadMenuNames(course_);
        const std::string control_name = ControlFileName(settings_.FileStub, unit);
        const std::filesystem::path control_path = course_.FilePath(control_name);
        ScreenModel model;
        Palette palette;
        const ControlFileResult control =
            LoadControlFile(control_path, screen, menu_names, model, palette, Limit());
        for (const LoadError& warning : control.Warnings) {
            dialogs_.ShowMessage(warning.Message, warning.Caption, MessageIcon::None);
        }
        if (control.Error) {
            return Failed(*control.Error);
        }
        const std::filesystem::path text_path = course_.FilePath(TextFileName(control_name));
        if (const auto error =
                LoadTextFile(text_path, screen, PathText(control_path), model, Limit())) {
            return Failed(*error);
        }
        JsonWriter json(2);
        WriteScreen(json, model);
        return Print(json);
    }

    int Notes(NotesFile which, std::int16_t unit) {
        std::filesystem::path path;
        if (const auto missing = Missing(NotesFileName(settings_.FileStub, which), path)) {
            return Failed(*missing);
        }
        const FileText file = ReadCourseText(path, Limit());
        if (!file.Ok) {
            return Failed(ReadFailure(file, path));
        }
        const UnitNotes notes = ParseUnitNotes(file.Text, which, unit);
        JsonWriter json(2);
        JsonObject(json).Text("Heading", notes.Heading).Text("Body", notes.Body);
        return Print(json);
    }

    int PrintText(const LessonText& text) {
        if (text.Error) {
            return Failed(*text.Error);
        }
        JsonWriter json(2);
        JsonObject(json).Text("Text", text.Text);
        return Print(json);
    }

    int Footnote(std::int16_t unit, std::int16_t number) {
        std::filesystem::path path;
        if (const auto missing = Missing(FootnoteFileName(settings_.FileStub, unit), path)) {
            return Failed(*missing);
        }
        return PrintText(ReadFootnote(path, number, Limit()));
    }

    int Help() {
        std::filesystem::path path;
        if (const auto missing = Missing(HelpFileName(settings_.FileStub), path)) {
            return Failed(*missing);
        }
        return PrintText(ReadHelp(path, Limit()));
    }

    int Review(std::int16_t unit, const std::string& text_box_text) {
        std::filesystem::path path;
        const std::string name = ReviewFileName(ControlFileName(settings_.FileStub, unit));
        if (const auto missing = Missing(name, path)) {
            return Failed(*missing);
        }
        return PrintText(ReadReview(path, CourseText(text_box_text), Limit()));
    }

    int Glossary() {
        const GlossaryTerms terms = FillGlossaryList(course_);
        if (terms.Error) {
            return Failed(*terms.Error);
        }
        JsonWriter json(2);
        if (request_.What.size() == 1) {
            JsonObject(json).Texts("Terms", terms.Terms);
        } else {
            const std::string term = Utf8ToCp1252(request_.What[1]);
            JsonObject(json).Text("Term", term).Text("Definition", ReadDefinition(course_, term));
        }
        return Print(json);
    }

    int Map(std::int16_t unit) {
        const std::string stub = settings_.FileStub;
        std::filesystem::path path;
        if (const auto missing = Missing(UnitListFileName(stub), path)) {
            return Failed(*missing);
        }
        const UnitListFile units = ReadUnitList(course_, stub);
        if (units.Error) {
            return Failed(*units.Error);
        }
        if (static_cast<std::size_t>(unit) > units.List.Names.size()) {
            return Failed(Failure(
                "Unit" + NumberText(unit) + " is not in the unit list " + PathText(path) + ".",
                PathText(path)));
        }
        const std::string& name = units.List.Names[static_cast<std::size_t>(unit - 1)];
        if (const auto missing = Missing(TopicListFileName(stub), path)) {
            return Failed(*missing);
        }
        const TopicListFile topics = ReadTopicList(course_, stub);
        if (topics.Error) {
            return Failed(*topics.Error);
        }
        for (const std::string& warning : topics.List.Warnings) {
            dialogs_.ShowMessage(warning, kApplicationTitle, MessageIcon::None);
        }
        const UnitTopics* unit_topics = FindUnitTopics(topics.List, name);
        if (unit_topics == nullptr) {
            return Failed(Failure(
                "The unit \"" + name + "\" is not in the topic list " + PathText(path) + ".",
                PathText(path)));
        }
        const UnitLayout layout = LayOutUnit(name, unit_topics->Topics);
        for (const std::string& warning : layout.Warnings) {
            dialogs_.ShowMessage(warning, kApplicationTitle, MessageIcon::None);
        }
        JsonWriter json(2);
        {
            JsonObject object(json);
            object.Numbers("TopicFirstScreen", layout.FirstScreens)
                .Number("h", layout.ScreenHeight)
                .Number("SplitTopic", layout.SplitTopic);
            json.Key("Area");
            JsonObject(json)
                .Number("Width", layout.Area.Width)
                .Number("Height", layout.Area.Height);
            object.Records("TopicPanels", layout.TopicPanels, WritePanel)
                .Records("ScreenPanels", layout.ScreenPanels, WritePanel);
        }
        return Print(json);
    }

    int Learner(const std::string& number_text) {
        const std::filesystem::path records_path = request_.Records.value_or(request_.Course);
        if (const std::string problem = CourseDirectoryProblem(records_path); !problem.empty()) {
            err_ << "tessaline-check: " << problem << "\n";
            return kUnreadableStatus;
        }
        const std::string number = Utf8ToCp1252(number_text);
        CourseDirectory records_directory(records_path, dialogs_);
        records_directory.SetFileSizeLimit(Limit());
        const LearnerRecords records(records_directory, settings_.RecordKey);
        LearnerRecord record;
        const RecordOutcome loaded = records.LoadLearner(number, record);
        if (!loaded.Ok) {
            if (loaded.Error) {
                return Failed(*loaded.Error);
            }
            std::vector<CollectedMessage> messages = dialogs_.Take();
            const std::string name = number + kRecordExtension;
            LoadError missing{records_directory.MissingFileMessage(name), kMissingFileCaption,
                              false, records_directory.MissingPathText(name), 0};
            if (!messages.empty()) {
                missing.Message = messages.back().Text;
                missing.Caption = messages.back().Caption;
            }
            return Failed(missing);
        }
        JsonWriter json(2);
        WriteLearnerRecord(json, record);
        return Print(json);
    }

    const InspectRequest& request_;
    CollectingDialogs dialogs_;
    CourseDirectory course_;
    tessaline::Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

std::string InspectUsage() {
    return "inspect WHAT:\n"
           "  screen UNIT SCREEN        the screen as playback loads it\n"
           "  settings                  the presentation settings\n"
           "  notes aims|summary UNIT   the unit's aims or summary\n"
           "  footnote UNIT N           footnote N of the unit\n"
           "  help                      the help text\n"
           "  review UNIT TEXT          the review up to the end of a text box's TEXT\n"
           "  glossary [TERM]           the glossary's terms, or one term's definition\n"
           "  map UNIT                  the unit laid out on the course map\n"
           "  learner NUMBER            a learner's record (records from --records DIR)\n";
}

int RunInspect(const InspectRequest& request, std::ostream& out, std::ostream& err) {
    if (const std::string problem = CourseDirectoryProblem(request.Course); !problem.empty()) {
        err << "tessaline-check: " << problem << "\n";
        return kUnreadableStatus;
    }
    return Inspector(request, out, err).Run();
}

}  // namespace tessaline::check
