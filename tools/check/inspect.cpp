/*
 * Loads one piece of a course with the course code's own loaders and prints it as JSON. RunInspect
 * checks the course directory, then an Inspector matches the words of the request against the
 * table of forms, loads the settings and hands over to the method for that kind. Results and
 * failed loads both go to the output stream as JSON and differ in the exit status, while usage
 * problems and passing messages go to the error stream. All methods share the collected dialogs,
 * the course directory and the engine, whose settings must be loaded before any of them runs.
 */
#include "inspect.h"

#include <array>
#include <cstdint>
#include <utility>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/course_files.h"
#include "course_data/glossary.h"
#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "course_data/lesson_texts.h"
#include "course_data/markup.h"
#include "course_data/screen_loader.h"
#include "course_data/screen_model.h"
#include "course_data/unit_files.h"
#include "question_font.h"
#include "questions/question_file.h"
#include "questions/test_info.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/load_error.h"
#include "simulation/task_file.h"
#include "tool_json.h"
#include "way_in/logon.h"
#include "way_in/map_start.h"

namespace tessaline::check {
namespace {

// The forms of WHAT: the kind, the arguments it takes and what it shows.
struct InspectForm {
    const char* Kind;
    // Least and Most count the words after the kind: "glossary" takes 0 or 1, "screen" exactly 2.
    std::size_t Least;
    std::size_t Most;
    // Only for the usage text, so it has to be kept in step with Least and Most by hand. An empty
    // string means that the form takes no arguments.
    const char* Arguments;
    const char* Shows;
};

// The size must match the number of rows: with fewer rows the rest would hold null pointers, which
// FindForm would then compare with. A new row also needs its own branch in Inspector::Run, because
// a kind that no branch handles ends up at the map.
constexpr std::array<InspectForm, 13> kForms = {{
    {"screen", 2, 2, "UNIT SCREEN", "the screen as playback loads it"},
    {"settings", 0, 0, "", "the presentation settings"},
    {"notes", 2, 2, "aims|summary UNIT", "the unit's aims or summary"},
    {"footnote", 2, 2, "UNIT N", "footnote N of the unit"},
    {"help", 0, 0, "", "the help text"},
    {"review", 2, 2, "UNIT TEXT", "the review up to the end of a text box's TEXT"},
    {"glossary", 0, 1, "[TERM]", "the glossary's terms, or one term's definition"},
    {"map", 1, 1, "UNIT", "the unit laid out on the course map"},
    {"learner", 1, 1, "NUMBER",
     "a learner's record (records from --records DIR), for a number the logon takes"},
    {"question", 2, 2, "BASE NAME", "question NAME of BASE.txt as the question window loads it"},
    {"task", 2, 2, "UNIT NAME", "task NAME of the unit's task file"},
    {"markup", 1, 1, "TEXT", "TEXT without its codes, and its runs of one look"},
    {"testinfo", 0, 0, "", "the test information file as the test runner reads it"},
}};

// The kind must match exactly, capitals included. The pointer leads into the constant table and
// stays valid; it is null for an unknown kind.
const InspectForm* FindForm(const std::string& kind) {
    for (const InspectForm& form : kForms) {
        if (kind == form.Kind) {
            return &form;
        }
    }
    return nullptr;
}

// "inspect screen takes UNIT SCREEN": the form as a usage problem names it.
std::string FormProblem(const InspectForm& form) {
    return std::string("inspect ") + form.Kind + " takes " +
           (*form.Arguments == '\0' ? std::string("no arguments") : std::string(form.Arguments));
}

// A whole number of 1 to 32767, as the course files' 16-bit numbers hold.
std::optional<std::int16_t> PositiveNumber(const std::string& text) {
    const std::optional<int> number = CourseNumber(text, 1);
    if (!number) {
        return std::nullopt;
    }
    // The cast checks nothing itself; it relies on CourseNumber to return only numbers that fit in
    // 16 bits.
    return static_cast<std::int16_t>(*number);
}

// Text from the command line as the core holds it, its line ends made CR LF as text boxes
// join their lines.
std::string CourseText(const std::string& utf8) {
    // The course code compares and measures text in Windows-1252, so the conversion comes before
    // anything else is done with it.
    return WithCrLfLineEnds(Utf8ToCp1252(utf8));
}

// What FilePath reports for a missing file, as a load's failure.
LoadError MissingFile(const CourseDirectory& directory, std::string_view name) {
    return LoadError{directory.MissingFileMessage(name), kMissingFileCaption, false,
                     directory.MissingPathText(name), 0};
}

// Serves one request: Run is called once and returns the exit status. The request and both streams
// are held by reference and must outlive the object.
class Inspector {
  public:
    Inspector(const InspectRequest& request, std::ostream& out, std::ostream& err)
        : request_(request), course_(request.Course, dialogs_), out_(out), err_(err) {}

    // Checks from cheap to costly: the kind and the number of arguments first, then the settings
    // are loaded, and only then are the arguments themselves read. Each branch returns the status
    // of its method.
    int Run() {
        const std::vector<std::string>& what = request_.What;
        if (what.empty()) {
            return Usage("inspect needs to be told what to show");
        }
        const std::string& kind = what[0];
        const InspectForm* form = FindForm(kind);
        if (form == nullptr) {
            return Usage("there is nothing called \"" + kind + "\" to inspect");
        }
        // The list is not empty here, so the subtraction cannot wrap. "screen 1" gives 1, which is
        // below the form's 2, and gets the usage text.
        const std::size_t arguments = what.size() - 1;
        if (arguments < form->Least || arguments > form->Most) {
            return Usage(FormProblem(*form));
        }
        // Every form waits for this step, since the methods take the file stub, the attribute
        // character, the record key and the size limit from the settings. Its messages are passed
        // on at once, before the chosen form loads anything and adds its own.
        InitialiseLessonEngine(engine_, course_, DisplayColours());
        PassMessages();

        if (kind == "settings") {
            return Print(engine_.Settings);
        }
        if (kind == "help") {
            return Help();
        }
        if (kind == "glossary") {
            return Glossary();
        }
        if (kind == "learner") {
            return Learner(what[1]);
        }
        if (kind == "question") {
            return Question(what[1], what[2]);
        }
        if (kind == "markup") {
            return Markup(what[1]);
        }
        if (kind == "testinfo") {
            return TestInformation();
        }
        // Tested before the unit, so that "notes goals 1" is answered with the form and not with a
        // complaint about the number.
        if (kind == "notes" && what[1] != "aims" && what[1] != "summary") {
            return Usage(FormProblem(*form));
        }
        // Every other form names a unit, the first argument of all but notes.
        const auto unit = PositiveNumber(kind == "notes" ? what[2] : what[1]);
        if (!unit) {
            return Usage("UNIT is a number from 1 to 32767");
        }
        // Both forms have a second number, so they share its check; only the name in the message
        // differs. "screen 1 2" reads unit 1 above and screen 2 here.
        if (kind == "screen" || kind == "footnote") {
            const auto number = PositiveNumber(what[2]);
            if (!number) {
                return Usage(std::string(kind == "screen" ? "SCREEN" : "N") +
                             " is a number from 1 to 32767");
            }
            return kind == "screen" ? Screen(*unit, *number) : Footnote(*unit, *number);
        }
        if (kind == "notes") {
            return Notes(what[1] == "aims" ? NotesFile::Aims : NotesFile::Summary, *unit);
        }
        if (kind == "review") {
            return Review(*unit, what[2]);
        }
        if (kind == "task") {
            return Task(*unit, what[2]);
        }
        // Only "map" is left: the kind is known from the table, and all the others have returned
        // by now.
        return Map(*unit);
    }

  private:
    // For the readers that are given a path and not the course directory, and so cannot ask it
    // themselves.
    std::uint64_t Limit() const { return course_.FileSizeLimit(); }
    int DisplayColours() const {
        // A request with 0 colours has made no choice and gets a true-colour display.
        return request_.Colours != 0 ? request_.Colours : kTrueColourDisplay;
    }

    // For requests that cannot be carried out as written. Nothing goes to the output stream, so a
    // script never takes the usage text for a result.
    int Usage(const std::string& problem) {
        err_ << "tessaline-check: " << VisibleControls(problem) << "\n" << InspectUsage();
        return kUnreadableStatus;
    }

    // Messages of loads that went on: for the author to see, not part of the result.
    void PassMessages() { check::PassMessages(dialogs_, err_); }

    // Settings, screen models and records are turned into JSON by the implicit conversion of the
    // parameter, so a new type needs such a conversion before it can be passed here. Messages
    // still waiting are printed first.
    int Print(const Json& json) {
        PassMessages();
        out_ << JsonText(json) << "\n";
        return kCleanStatus;
    }

    // A load that fails is an answer too: the error is printed as JSON where the result would be,
    // and the status tells the two apart.
    int Failed(const LoadError& error) {
        PassMessages();
        out_ << JsonText(error) << "\n";
        return kLoadFailedStatus;
    }

    // The missing-file message that the lookup has just shown, as the failure of the load
    // that needed the file.
    LoadError MissingReported(LoadError error) {
        // The lookup has just shown its message, so it is the last one collected. If nothing was
        // collected, the error keeps the text its caller gave it.
        std::vector<CollectedMessage> messages = dialogs_.Take();
        if (!messages.empty()) {
            error.Message = messages.back().Text;
            error.Caption = messages.back().Caption;
        }
        return error;
    }

    // A file located with FilePath. When it is missing, its missing-file message is the
    // failure of the load that needs it.
    std::optional<LoadError> Missing(std::string_view name, std::filesystem::path& path) {
        // The path is filled in either way, but is of use only when nothing is returned. A
        // returned value means failure here, so callers write "if (missing) return Failed".
        // FilePath is called first because it shows the message that MissingReported picks up;
        // Locate then decides whether the file is there.
        path = course_.FilePath(name);
        if (course_.Locate(name)) {
            return std::nullopt;
        }
        return MissingReported(MissingFile(course_, name));
    }

    int Screen(std::int16_t unit, std::int16_t screen) {
        std::filesystem::path control_path;
        if (const auto missing =
                Missing(ControlFileName(engine_.Settings.FileStub, unit), control_path)) {
            return Failed(*missing);
        }
        ScreenModel model;
        Palette palette;
        // The loader fills the model and the palette through references. The palette is needed for
        // the load but is not part of what is printed.
        const LoadReport loaded =
            LoadScreen(course_, engine_, palette, control_path, screen, model);
        // Warnings are reported before the error is looked at, so they reach the error stream
        // whether the load succeeds or fails.
        for (const LoadError& warning : loaded.Warnings) {
            Report(dialogs_, warning);
        }
        if (loaded.Error) {
            return Failed(*loaded.Error);
        }
        return Print(model);
    }

    int Notes(NotesFile which, std::int16_t unit) {
        std::filesystem::path path;
        if (const auto missing = Missing(NotesFileName(engine_.Settings.FileStub, which), path)) {
            return Failed(*missing);
        }
        const FileText file = ReadCourseText(path, Limit());
        // The file was found but may still fail to be read, for instance when it is larger than
        // the limit. That is a failure of its own, apart from the missing file above.
        if (!file.Ok) {
            return Failed(ReadFailure(file, path));
        }
        // One file holds the notes of all units; the parser picks out the part for this one.
        const UnitNotes notes = ParseUnitNotes(file.Text, which, unit);
        return Print(Json{{"Heading", notes.Heading}, {"Body", notes.Body}});
    }

    // The common end of the footnote, help and review forms, whose readers all return a single
    // text or an error.
    int PrintText(const LoadResult<std::string>& text) {
        if (text.Error) {
            return Failed(*text.Error);
        }
        return Print(Json{{"Text", text.Value}});
    }

    int Footnote(std::int16_t unit, std::int16_t number) {
        std::filesystem::path path;
        if (const auto missing = Missing(FootnoteFileName(engine_.Settings.FileStub, unit), path)) {
            return Failed(*missing);
        }
        return PrintText(ReadFootnote(path, number, Limit()));
    }

    int Help() {
        std::filesystem::path path;
        if (const auto missing = Missing(HelpFileName(engine_.Settings.FileStub), path)) {
            return Failed(*missing);
        }
        return PrintText(ReadHelp(path, Limit()));
    }

    int Review(std::int16_t unit, const std::string& text_box_text) {
        std::filesystem::path path;
        // The review file's name is derived from the control file's name, not from the stub and
        // unit directly.
        const std::string name = ReviewFileName(ControlFileName(engine_.Settings.FileStub, unit));
        if (const auto missing = Missing(name, path)) {
            return Failed(*missing);
        }
        // The text from the command line has to look as it does in a loaded text box, Windows-1252
        // with CR LF, or it would not be found in the review.
        return PrintText(ReadReview(path, CourseText(text_box_text), Limit()));
    }

    int Task(std::int16_t unit, const std::string& name) {
        // Converted once and used both for the lookup and in the result, so the JSON names the
        // task as it was searched for.
        const std::string task_name = Utf8ToCp1252(name);
        const LoadResult<SimTask> loaded =
            LoadTask(course_, engine_.Settings.FileStub, unit, task_name);
        if (loaded.Error) {
            return Failed(*loaded.Error);
        }
        const SimTask& task = loaded.Value;
        return Print(Json{{"Unit", unit},
                          {"Name", task_name},
                          {"Text", task.Text},
                          {"Feedback", task.Feedback},
                          {"FeedbackCount", task.FeedbackCount}});
    }

    // The text as a text box, a task or a feedback takes it, with the course's attribute
    // character: the words printed, where each code takes effect and the looks they print in.
    int Markup(const std::string& text) {
        // The attribute character comes from the course's settings, so the same TEXT can give
        // different codes in another course.
        const ParsedMarkup parsed = ParseAttributes(CourseText(text), engine_.Settings.MarkerChar);
        if (parsed.Error) {
            return Failed(*parsed.Error);
        }
        const MarkedText& marked = parsed.Marked;
        Json codes = Json::array();
        for (const Attribute& attribute : marked.Attributes) {
            codes.push_back({{"Code", attribute.Code}, {"Position", attribute.Position}});
        }
        Json runs = Json::array();
        // The start and length of a run count in the text without its codes, so the pieces are cut
        // from the stripped text and not from the argument.
        for (const TextRun& run : MarkRuns(marked, engine_.DisplayColours)) {
            // Stays "start" for a run that has no colour of its own, so that it cannot be mistaken
            // for black.
            Json colour = "start";
            if (run.Colour) {
                // Splits the colour into three numbers, lowest byte first: 0x422E22 gives 34, 46
                // and 66.
                colour = {*run.Colour & 0xFF, (*run.Colour >> 8) & 0xFF,
                          (*run.Colour >> 16) & 0xFF};
            }
            runs.push_back({{"Text", marked.Text.substr(run.Start, run.Length)},
                            {"Colour", colour},
                            {"Underline", run.Underline}});
        }
        return Print(Json{{"Stripped", marked.Text}, {"Codes", codes}, {"Runs", runs}});
    }

    int Glossary() {
        // The list is loaded even when one term is asked for, so a glossary that cannot be read is
        // reported as a failure and not as an empty definition.
        const LoadResult<std::vector<std::string>> terms = FillGlossaryList(course_);
        if (terms.Error) {
            return Failed(*terms.Error);
        }
        // The kind itself is the first word, so a size of 1 means that no TERM was given.
        if (request_.What.size() == 1) {
            return Print(Json{{"Terms", terms.Value}});
        }
        const std::string term = Utf8ToCp1252(request_.What[1]);
        return Print(Json{{"Term", term}, {"Definition", ReadDefinition(course_, term)}});
    }

    int Map(std::int16_t unit) {
        const LoadResult<MapUnit> map_unit = LoadMapUnit(course_, engine_, unit);
        // The loader has already shown the missing-file message, so the error starts without a
        // text and takes it from the dialogs. This must come before the warnings are reported:
        // they would be collected after that message, and the last one would be the wrong one.
        if (map_unit.MissingReported) {
            return Failed(MissingReported(LoadError{{}, kMissingFileCaption, false, {}, 0}));
        }
        for (const LoadError& warning : map_unit.Warnings) {
            Report(dialogs_, warning);
        }
        if (map_unit.Error) {
            return Failed(*map_unit.Error);
        }
        return Print(map_unit.Value.Layout);
    }

    int Learner(const std::string& number_text) {
        // Without a records directory of their own, the learners' records are looked for in the
        // course directory.
        const std::filesystem::path records_path = request_.Records.value_or(request_.Course);
        if (const std::string problem = RecordsDirectoryProblem(records_path); !problem.empty()) {
            err_ << "tessaline-check: " << VisibleControls(problem) << "\n";
            // A records directory that cannot be used is a problem of the request, not of a load,
            // so it is told on the error stream with the same status as a wrong usage.
            return kUnreadableStatus;
        }
        // The number as the logon takes it: blanks around it removed, then "0", the guest's,
        // which has no record, or 1 to 8 letters and digits. Only "0" is the guest: "00" is a
        // learner's number like any other.
        const std::string number = TrimBlanks(Utf8ToCp1252(number_text));
        // Refused before any file is looked for. The guest passes for a number at the logon, so it
        // gets a message of its own.
        if (number == "0" || !IsValidStudentNumber(number)) {
            LoadError refused;
            refused.Message = number == "0"
                                  ? "0 is the guest's number; the guest has no learner record."
                                  : InvalidNumberMessage(number);
            refused.Caption = kApplicationTitle;
            return Failed(refused);
        }
        CourseDirectory records_directory(records_path, dialogs_);
        // The records directory is a separate object and does not share the course's limit, so the
        // limit from the settings is set on it before the first read. It does share the dialogs,
        // which is how its missing-file message is found below.
        records_directory.SetFileSizeLimit(engine_.Settings.FileSizeLimit);
        const LearnerRecords records(records_directory, engine_.Settings.RecordKey);
        LearnerRecord record;
        const RecordOutcome loaded = records.LoadLearner(number, record);
        // There are two ways to fail: with an error, when the record is there but cannot be taken,
        // and without one, when the file is missing and the lookup has only shown its message.
        if (!loaded.Ok) {
            if (loaded.Error) {
                return Failed(*loaded.Error);
            }
            return Failed(
                MissingReported(MissingFile(records_directory, number + kRecordExtension)));
        }
        // Only a real error counts here. Scores that did not load and brought no error are passed
        // over, so a learner without them is still shown.
        if (const RecordOutcome scores = records.LoadTestScores(number, record.TestScore);
            !scores.Ok && scores.Error) {
            return Failed(*scores.Error);
        }
        return Print(record);
    }

    // The tables the runner takes from the file: -1 and asking for more than there are
    // already applied, the topics counted across the course.
    int TestInformation() {
        const LoadResult<TestInfo> info = ReadTestInfo(course_);
        if (info.MissingReported) {
            return Failed(MissingReported(MissingFile(course_, kTestInformationFileName)));
        }
        if (info.Error) {
            return Failed(*info.Error);
        }
        // Topics of all units go into two flat lists, and TopicsPerUnit tells where each unit
        // begins. With units of 2 and 3 topics it holds 2 and 3, the other lists hold five numbers
        // each, and the second unit starts at the third.
        Json topics = Json::array();
        Json available = Json::array();
        Json asked = Json::array();
        for (const std::vector<TestTopic>& unit : info.Value.Units) {
            topics.push_back(unit.size());
            for (const TestTopic& topic : unit) {
                available.push_back(topic.Available);
                asked.push_back(topic.Asked);
            }
        }
        return Print(Json{{"Units", info.Value.Units.size()},
                          {"TopicsPerUnit", topics},
                          {"QuestionsAvailable", available},
                          {"QuestionsAsked", asked}});
    }

    int Question(const std::string& base, const std::string& name) {
        // The loader is handed a font to measure text with, made for this course's directory.
        const QuestionFontMeasure font(request_.Course);
        // BASE is given without its ending: "question my01ques q0103" shows the question of a new
        // course with the stub "my".
        const LoadResult<LoadedQuestion> loaded =
            LoadQuestion(course_, Utf8ToCp1252(base), Utf8ToCp1252(name), font);
        for (const LoadError& warning : loaded.Warnings) {
            Report(dialogs_, warning);
        }
        if (loaded.Error) {
            return Failed(*loaded.Error);
        }
        return Print(loaded.Value.Question);
    }

    const InspectRequest& request_;
    // Must stay above course_: members are built in the order they are declared, and course_ is
    // given dialogs_ when it is built.
    CollectingDialogs dialogs_;
    CourseDirectory course_;
    // Empty until Run has called InitialiseLessonEngine; no method may read the settings before
    // that.
    LessonEngine engine_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

// Built from the same table that Run checks against, so a new form shows up here by itself.
std::string InspectUsage() {
    std::string usage = "inspect WHAT:\n";
    for (const InspectForm& form : kForms) {
        std::string line = std::string("  ") + form.Kind + " " + form.Arguments;
        // Pads the form to 28 characters so that the descriptions line up. "  screen UNIT SCREEN"
        // has 20 and gets 8 blanks; a form of 28 or more would still get one blank before its
        // description.
        line.resize(std::max<std::size_t>(line.size() + 1, 28), ' ');
        usage += line + form.Shows + "\n";
    }
    return usage;
}

int RunInspect(const InspectRequest& request, std::ostream& out, std::ostream& err) {
    // Checked before the Inspector is built, since its constructor already sets up the course
    // directory from this path.
    if (const std::string problem = CourseDirectoryProblem(request.Course); !problem.empty()) {
        err << "tessaline-check: " << problem << "\n";
        return kUnreadableStatus;
    }
    // The Inspector lives just for this statement, so the references it holds to the request and
    // the streams stay valid throughout.
    return Inspector(request, out, err).Run();
}

}  // namespace tessaline::check
