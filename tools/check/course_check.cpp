#include "course_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "control_lines_check.h"
#include "course_data/course_files.h"
#include "course_data/glossary.h"
#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "course_data/lesson_texts.h"
#include "course_data/markup.h"
#include "course_data/screen_loader.h"
#include "course_data/screen_model.h"
#include "course_data/section_file.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "lesson/button_layout.h"
#include "lesson/screen_layout.h"
#include "offscreen_application.h"
#include "question_font.h"
#include "questions/question_file.h"
#include "questions/question_record.h"
#include "questions/test_info.h"
#include "questions/test_selection.h"
#include "settings_check.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"
#include "simulation/imitation.h"
#include "simulation/task_file.h"
#include "simulation/unit_script.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_box_font.h"
#include "ui/platform/text_conversion.h"
#include "way_in/course_map.h"
#include "way_in/logon.h"
#include "window_picture_check.h"

namespace tessaline::check {
namespace {

// Every full-screen window, the lesson window's too, is 640 x 480 pixels.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The units that have a simulation script; the tasks of a later unit can only be skipped.
constexpr int kScriptedUnits = 8;

// The line of a file's text on which the first attribute character at or after from_line
// stands that no letter of the table follows, as ParseAttributes meets it (from_line when
// there is none). A CR LF, a LF or a lone CR ends a line.
int MarkupErrorLine(std::string_view text, int from_line, char marker) {
    int line = 1;
    std::size_t i = 0;
    const auto ends_line = [&text](std::size_t at) {
        return text[at] == '\n' ||
               (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
    };
    for (; i < text.size() && line < from_line; ++i) {
        line += ends_line(i) ? 1 : 0;
    }
    for (; i < text.size(); ++i) {
        if (text[i] == marker) {
            if (i + 1 == text.size() ||
                AttributeLetters.find(text[i + 1]) == std::string_view::npos) {
                return line;
            }
            ++i;
        } else if (ends_line(i)) {
            ++line;
        }
    }
    return from_line;
}

// A text's words on one line, as a message quotes them.
std::string OneLine(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    CompressChar(text, ' ', true);
    return text;
}

// The first attribute code of a line, as the marker and its letter: a marker that no letter
// of the table follows is no code, and the codes after it still count.
std::optional<std::string> FirstAttributeCode(std::string_view line, char marker) {
    while (true) {
        const ParsedMarkup parsed = ParseAttributes(line, marker);
        if (!parsed.Marked.Attributes.empty()) {
            const int code = parsed.Marked.Attributes.front().Code;
            return std::string{marker, AttributeLetters[static_cast<std::size_t>(code - 1)]};
        }
        if (!parsed.Error) {
            return std::nullopt;
        }
        line.remove_prefix(parsed.ErrorAt + 1);
    }
}

// A reader's problem, reported at the file and line it names.
Problem FileProblem(LoadError error) {
    return {std::move(error.File), error.Line, std::move(error.Message)};
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

// A unit's simulation script, made for what its catalogue says, over an imitation that
// nothing shows; no task is ever in progress.
class CatalogueScript : public TaskOps {
  public:
    explicit CatalogueScript(int unit) : script_(ScriptForUnit(unit, imitation_, *this)) {}
    CatalogueScript(const CatalogueScript&) = delete;
    CatalogueScript& operator=(const CatalogueScript&) = delete;

    // Nothing when the unit has no script.
    std::span<const TaskCatalogue> Catalogue() const {
        return script_ ? script_->Catalogue() : std::span<const TaskCatalogue>{};
    }
    bool Exists() const { return script_ != nullptr; }

    int TaskInProgress() const override { return 0; }
    void ShowFeedback(int, int, int, int) override {}
    void EndTask() override {}

  private:
    Imitation imitation_;
    std::unique_ptr<UnitScript> script_;
};

// A file that a check reads, or the problem that it cannot be read.
struct CourseFile {
    std::string PathText;
    std::optional<std::string> Text;  // empty when missing or unreadable
};

class CourseChecker {
  public:
    CourseChecker(const std::filesystem::path& directory, std::filesystem::path records)
        : course_(directory, dialogs_, DirectoryChanges::Unseen),
          records_path_(std::move(records)),
          question_font_(directory) {}

    std::vector<Problem> Run() {
        CheckSettings();
        CheckUnitTitles();
        CheckLists();
        for (int unit = 1; unit <= UnitCount(); ++unit) {
            CheckUnit(unit);
        }
        CheckNotes(NotesFile::Aims);
        CheckNotes(NotesFile::Summary);
        CheckHelp();
        CheckGlossary();
        CheckTests();
        CheckFixedFiles();
        CheckLearnerRecords();
        CheckLinksOut();
        return std::move(problems_);
    }

  private:
    // The files of one unit, each looked at once however many screens name it.
    struct UnitFiles {
        std::string ControlName;
        std::string ControlPath;
        std::optional<CourseFile> Footnotes;
        std::optional<CourseFile> Tasks;
        std::vector<std::string> TaskLines;
        // Whether the tasks of a unit without a simulation script have been reported.
        bool UnscriptedReported = false;
        // The unit's script, made at its first task.
        std::unique_ptr<CatalogueScript> Script;
        // The conceptual screens' text boxes, which the Review button looks up.
        struct ReviewBox {
            int Screen = 0;
            int Box = 0;
            std::string Text;
        };
        std::vector<ReviewBox> ReviewBoxes;
        // The control file's lines, from line 1.
        std::vector<std::string> ControlLines;
    };

    // A problem met twice (a file every screen reads, two styles with one backdrop) is
    // reported once.
    void Add(std::string path, int line, std::string message, bool warning = false) {
        if (reported_.emplace(path, line, message).second) {
            problems_.push_back({std::move(path), line, std::move(message), warning});
        }
    }
    void Add(const LoadError& error) { Add(error.File, error.Line, error.Message); }
    // What the player plays without a word but an author will want to know.
    void AddWarning(std::string path, int line, std::string message) {
        if (reported_.emplace(path, line, message).second) {
            problems_.push_back({std::move(path), line, std::move(message), true});
        }
    }

    // The messages the readers have shown since the last call, as problems of that file.
    void Collect(const std::string& path, int line) {
        for (CollectedMessage& message : dialogs_.Take()) {
            Add(path, line, std::move(message.Text));
        }
    }

    // Reads a file of the course. A missing file is a problem of the place that names it
    // (the file itself when path is empty), in FilePath's words, GIF pictures included.
    CourseFile Read(std::string_view name, const std::string& path, int line) {
        const auto located = course_.Locate(name);
        if (!located) {
            AddMissing(name, path, line);
            return {course_.MissingPathText(name), std::nullopt};
        }
        const std::string path_text = PathText(*located);
        const FileText file = ReadCourseText(*located, course_.FileSizeLimit());
        if (!file.Ok) {
            Add(ReadFailure(file, *located));
            return {path_text, std::nullopt};
        }
        return {path_text, file.Text};
    }

    // Whether a file named by the course is there; a missing one is a problem as for Read.
    bool CheckNamed(std::string_view name, const std::string& path, int line) {
        if (course_.Locate(name)) {
            return true;
        }
        AddMissing(name, path, line);
        return false;
    }

    // A missing file named at that place; the file itself when path is empty. The note says
    // more where the place does not name the file as it is missing.
    void AddMissing(std::string_view name, const std::string& path, int line,
                    std::string_view note = {}) {
        Add(path.empty() ? course_.MissingPathText(name) : path, line,
            course_.MissingFileMessage(name) + std::string(note));
    }

    // A picture named by the course: there, and decodable as the player decodes it. A
    // picture named in many places is decoded once. Its size, empty when it cannot be shown.
    QSize CheckPicture(std::string_view name, const std::string& path, int line,
                       std::string_view note = {}) {
        const std::optional<std::filesystem::path> found = course_.Locate(name);
        if (!found) {
            AddMissing(name, path, line, note);
            return QSize();
        }
        const std::filesystem::path& located = *found;
        const auto [decoded, first] = decoded_pictures_.try_emplace(located.native());
        if (!first) {
            return decoded->second;
        }
        const QImage picture = DecodeChecked(located);
        decoded->second = picture.size();
        // A double-size companion is drawn in the picture's place only when it is exactly
        // twice the size; the author hears of one that is not.
        const std::filesystem::path doubled_path = DoubleSizePath(located);
        std::error_code error;
        if (picture.isNull() || !std::filesystem::is_regular_file(doubled_path, error)) {
            return picture.size();
        }
        const QImage doubled = DecodeChecked(doubled_path);
        if (!doubled.isNull() && doubled.size() != 2 * picture.size()) {
            const auto size_text = [](const QSize& size) {
                return std::to_string(size.width()) + " x " + std::to_string(size.height());
            };
            Add(PathText(doubled_path), 0,
                "The picture " + PathText(doubled_path) + " is " + size_text(doubled.size()) +
                    " pixels, not twice the " + size_text(picture.size()) + " of " +
                    PathText(located) + ".");
        }
        return picture.size();
    }

    // Read and decoded as the player's LoadPicture does, within the course's size limit; a
    // file that cannot be read is worded as every other file's. Null when reported.
    QImage DecodeChecked(const std::filesystem::path& located) {
        const FileText file = ReadFileBytes(located, course_.FileSizeLimit());
        if (!file.Ok) {
            Add(ReadFailure(file, located));
            return QImage();
        }
        const LoadedPicture picture = DecodePicture(file.Text);
        if (picture.Image.isNull()) {
            // The player's description of the failure goes on the checker's sentence.
            std::string problem = FromQString(picture.Failure);
            if (!problem.empty()) {
                problem.front() =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(problem.front())));
            }
            Add(PathText(located), 0,
                "The picture " + PathText(located) + " cannot be decoded: " + problem + ".");
        }
        return picture.Image;
    }

    // The help file, read as the Help button reads it.
    void CheckHelp() {
        const std::string name = HelpFileName(engine_.Settings.FileStub);
        if (CheckNamed(name, {}, 0)) {
            const std::filesystem::path located = *course_.Locate(name);
            const LoadResult<std::string> help = ReadHelp(located, course_.FileSizeLimit());
            if (help.Error) {
                Add(*help.Error);
                return;
            }
            const FileText file = ReadCourseText(located, course_.FileSizeLimit());
            CheckTextMarkup(help.Value, PathText(located), file.Text, 1);
        }
    }

    // The engine starts as the player's does; the checker names the files it misses itself.
    void CheckSettings() {
        InitialiseLessonEngine(engine_, course_, kTrueColourDisplay);
        dialogs_.Take();
        const CourseFile file = Read(kSettingsFileName, {}, 0);
        if (file.Text) {
            // The section's name ends in a blank; without it the file stub, the course name
            // and the rest quietly take their defaults.
            int number = 0;
            for (const std::string& line : SplitLines(*file.Text)) {
                ++number;
                if (EqualsIgnoringCase(TrimBlanks(line), "[Miscellaneous]")) {
                    Add(file.PathText, number,
                        "The section [Miscellaneous] is not read: the player reads these keys "
                        "from \"[Miscellaneous ]\", with a blank before the closing bracket, "
                        "so here they take their defaults.");
                }
            }
        }
        for (std::string& problem : SettingsValueProblems(file.Text.value_or(""))) {
            Add(file.PathText, 0, std::move(problem));
        }
        for (SettingsKeyFinding& finding : UnknownSettingsKeys(file.Text.value_or(""))) {
            Add(file.PathText, finding.Line, std::move(finding.Message), true);
        }
        // A backdrop is missing at the line that names it; one the settings do not name is
        // the key's default, which the message says, since the author never wrote it. Two
        // sections that name the same picture in the same way are said together.
        struct Backdrop {
            std::string Name;
            int Line = 0;
            bool Named = false;
            std::string Sections;
        };
        std::vector<Backdrop> backdrops;
        const SettingsFile raw(file.Text.value_or(""));
        for (const auto& [style, section] :
             {std::pair{&engine_.Settings.ConceptualStyle, kConceptualSection},
              std::pair{&engine_.Settings.SimulationStyle, kSimulationSection}}) {
            const SettingsEntry* named = raw.Find(section, kBackdropKey);
            const Backdrop backdrop{style->Backdrop, named != nullptr ? named->Line : 0,
                                    named != nullptr, "[" + std::string(section) + "]"};
            const auto same =
                std::find_if(backdrops.begin(), backdrops.end(), [&](const Backdrop& b) {
                    return EqualsIgnoringCase(b.Name, backdrop.Name) && b.Line == backdrop.Line &&
                           b.Named == backdrop.Named;
                });
            if (same != backdrops.end()) {
                same->Sections += " and " + backdrop.Sections;
            } else {
                backdrops.push_back(backdrop);
            }
        }
        for (const Backdrop& backdrop : backdrops) {
            const std::string key = "\"" + std::string(kBackdropKey) + "\" in " + backdrop.Sections;
            const std::string origin =
                backdrop.Named ? key : "the default of " + key + ", which the settings do not set";
            CheckPicture(backdrop.Name, file.PathText, backdrop.Line,
                         backdrop.Named ? std::string() : " It is " + origin + ".");
            CheckPicture(
                SixteenColourName(backdrop.Name), file.PathText, backdrop.Line,
                " It is the 16-colour variant of " + origin + "; 16-colour displays show it.");
        }
    }

    void CheckUnitTitles() { CheckNamed(kUnitTitlesFileName, {}, 0); }

    // Reports what reading one list file gave, as problems of path (the file as problems name
    // it).
    template <typename List>
    void CollectList(const std::string& name, const LoadResult<List>& file, std::string& path) {
        const auto located = course_.Locate(name);
        path = located ? PathText(*located) : course_.MissingPathText(name);
        Collect(path, 0);
        if (file.Error) {
            Add(*file.Error);
        }
        for (const LoadError& warning : file.Warnings) {
            Add(warning);
        }
    }

    void CheckLists() {
        const std::string& stub = engine_.Settings.FileStub;
        LoadResult<UnitList> units = ReadUnitList(course_, stub);
        CollectList(UnitListFileName(stub), units, unit_list_path_);
        unit_names_ = std::move(units.Value.Names);
        if (units.Ok() && unit_names_.empty()) {
            Add(unit_list_path_, 0,
                "The unit list holds no unit: the course map shows none and no unit can be "
                "started.");
        }

        LoadResult<TopicList> topics = ReadTopicList(course_, stub);
        CollectList(TopicListFileName(stub), topics, topic_list_path_);
        topics_read_ = topics.Ok();
        topic_list_ = std::move(topics.Value);
    }

    // The units of the unit list; without one, those of the unit titles.
    int UnitCount() const {
        return static_cast<int>(!unit_names_.empty() ? unit_names_.size()
                                                     : engine_.MenuNames.size());
    }

    void CheckUnit(int unit) {
        const int screen_count = CheckScreens(unit);
        if (static_cast<std::size_t>(unit) <= unit_names_.size()) {
            CheckUnitTopics(unit_names_[static_cast<std::size_t>(unit - 1)], screen_count);
        }
    }

    void CheckUnitTopics(const std::string& name, int screen_count) {
        if (!topics_read_) {
            return;
        }
        const UnitTopics* topics = FindUnitTopics(topic_list_, name);
        if (topics == nullptr) {
            Add(topic_list_path_, 0,
                "The unit " + QuotedExcerpt(name) +
                    " of the unit list is not in the topic list; the course map lays nothing "
                    "out for it.");
            return;
        }
        for (std::string& warning : LayOutUnit(name, topics->Topics).Warnings) {
            Add(topic_list_path_, 0, std::move(warning));
        }
        const std::vector<Topic>& list = topics->Topics;
        if (list.size() < 2) {
            Add(topic_list_path_, 0,
                "The unit " + QuotedExcerpt(name) + " has" +
                    Plural(list.size(), "topic", "topics") +
                    "; its first topic is its aims page and its last its summary page.");
            return;
        }
        // What the list gives the unit, so that the author sees how its counts add up: a
        // unit's count one short leaves its last topic for the next unit's line.
        std::string given =
            " The unit's line gives it" + NumberText(static_cast<int>(list.size())) + " topics:";
        constexpr std::size_t kTopicsShown = 8;
        for (std::size_t t = 0; t < list.size() && t < kTopicsShown; ++t) {
            given +=
                (t == 0 ? " " : ", ") + QuotedExcerpt(list[t].Name) + NumberText(list[t].Screens);
        }
        given += (list.size() > kTopicsShown
                      ? " and" + NumberText(static_cast<int>(list.size() - kTopicsShown)) + " more"
                      : std::string()) +
                 "." + GuideSection("The unit and topic lists");
        for (const auto& [topic, page] :
             {std::pair{&list.front(), "aims"}, std::pair{&list.back(), "summary"}}) {
            if (topic->Screens != 1) {
                Add(topic_list_path_, 0,
                    "The topic " + QuotedExcerpt(topic->Name) + " of unit " + QuotedExcerpt(name) +
                        " is its " + page + " page, one screen, but has" +
                        Plural(static_cast<std::size_t>(topic->Screens), "screen", "screens") +
                        "." + given);
            }
        }
        int total = 0;
        for (const Topic& topic : list) {
            total += topic.Screens;
        }
        if (screen_count > 0 && total != screen_count + 2) {
            Add(topic_list_path_, 0,
                "The topics of unit " + QuotedExcerpt(name) + " hold" + NumberText(total) +
                    " screens, but its control file's" + NumberText(screen_count) +
                    " screens with the aims and summary pages make" + NumberText(screen_count + 2) +
                    "." + given);
        }
    }

    // Every screen 1 ... ScreenCount of the unit; returns the screen count, 0 when the
    // control file gives none.
    int CheckScreens(int unit) {
        UnitFiles files;
        files.ControlName = ControlFileName(engine_.Settings.FileStub, unit);
        if (!CheckNamed(files.ControlName, {}, 0)) {
            return 0;
        }
        const std::filesystem::path control_path = course_.PathOf(files.ControlName);
        files.ControlPath = PathText(control_path);

        UnitTexts texts(course_, control_path);
        ScreenModel model;
        if (!LoadCheckedScreen(texts, 1, model, files)) {
            return 0;
        }
        const std::int16_t screen_count = model.Data.ScreenCount;
        if (screen_count < 1) {
            Add(files.ControlPath, model.Data.HeaderLine,
                "The header of screen 1 gives the unit" + NumberText(screen_count) + " screens.");
            return 0;
        }
        for (std::int16_t screen = 1; screen <= screen_count; ++screen) {
            if (screen > 1 && !LoadCheckedScreen(texts, screen, model, files)) {
                continue;
            }
            if (model.Data.ScreenCount != screen_count) {
                Add(files.ControlPath, model.Data.HeaderLine,
                    "The header of screen no." + NumberText(screen) + " gives" +
                        NumberText(model.Data.ScreenCount) + " screens; screen 1 gives" +
                        NumberText(screen_count) + ".");
            }
            CheckScreen(unit, model, texts, files);
        }
        CheckReview(files);
        return screen_count;
    }

    // Loads a screen as playback does, the unit's files read once for all its screens; its problems
    // are the loader's messages. Returns whether the control file's part of the screen is in the
    // model: a failure of the text file (an error that names another file) leaves it there.
    bool LoadCheckedScreen(UnitTexts& texts, std::int16_t screen, ScreenModel& model,
                           UnitFiles& files) {
        const LoadReport loaded = texts.LoadScreen(engine_, screen, model);
        // A line passed over often makes a later one fail, so the lines the load got to come
        // first, whether it failed or not.
        CheckControlLines(model, texts, files);
        for (const LoadError& warning : loaded.Warnings) {
            Add(warning);
        }
        if (loaded.Error) {
            LoadError error = *loaded.Error;
            // The player's message names the control file, where the screen is; the section
            // is missing from the text file.
            if (error.File == texts.TextFilePathText() &&
                error.Message ==
                    "Screen no. " + NumberText(screen) + " not found in " + files.ControlPath) {
                std::size_t sections = 1;
                for (const std::string& line : SplitLines(texts.TextFileText())) {
                    sections += line.starts_with("@@") ? 1 : 0;
                }
                error.Message += ". The text file " + error.File + " has no section for screen" +
                                 NumberText(screen) + ": it holds" +
                                 Plural(sections, "section", "sections") +
                                 ", each screen's ended by a line beginning \"@@\"." +
                                 GuideSection("The text file");
            }
            Add(error);
            return loaded.Error->File != files.ControlPath;
        }
        has_simulation_screen_ =
            has_simulation_screen_ || model.Data.Kind == ScreenKind::Simulation;
        if (model.Data.Kind == ScreenKind::Conceptual) {
            for (std::int16_t box = 1; box <= model.TextBoxes.Count(); ++box) {
                const TextBoxSpec& spec = model.TextBoxes(box);
                // Notes never become the current text box, and an empty text has nothing to
                // find.
                if (!spec.IsNote && !spec.Text.empty()) {
                    files.ReviewBoxes.push_back({screen, box, spec.Text});
                }
            }
        }
        return true;
    }

    void CheckScreen(int unit, const ScreenModel& model, const UnitTexts& texts, UnitFiles& files) {
        const std::size_t first = problems_.size();
        std::vector<QSize> picture_sizes;
        for (std::int16_t k = 1; k <= model.Pictures.Count(); ++k) {
            const std::string& written = model.Pictures(k).File;
            const std::string shown = ScreenPictureName(written);
            picture_sizes.push_back(CheckPicture(
                shown, files.ControlPath, model.EntryLine(EventKind::Picture, k),
                EqualsIgnoringCase(shown, written)
                    ? std::string()
                    : " The picture line names " + QuotedExcerpt(written) +
                          ", and the player shows a screen's pictures as GIF files: it "
                          "looks for " +
                          shown + "." + GuideSection("Pictures")));
        }
        // Playback places pictures on conceptual screens only.
        if (model.Data.Kind == ScreenKind::Conceptual) {
            for (WindowPictureFinding& finding : WindowPictureFindings(model, picture_sizes)) {
                AddWarning(files.ControlPath, finding.Line, std::move(finding.Message));
            }
        }
        if (!model.Data.Backdrop.empty()) {
            CheckPicture(model.Data.Backdrop, files.ControlPath, model.Data.BackdropLine);
        }
        for (std::int16_t k = 1; k <= model.Sounds.Count(); ++k) {
            CheckNamed(model.Sounds(k), files.ControlPath, model.EntryLine(EventKind::Sound, k));
        }
        for (std::int16_t k = 1; k <= model.Footnotes.Count(); ++k) {
            CheckFootnote(unit, model.Footnotes(k), model.EntryLine(EventKind::Footnote, k), files);
        }
        // The problems of the question and task files the screen names.
        std::vector<Problem> file_problems;
        for (std::int16_t k = 1; k <= model.Calls.Count(); ++k) {
            CheckQuestion(model.Calls(k), files.ControlPath, model.EntryLine(EventKind::Call, k),
                          file_problems);
        }
        for (std::int16_t k = 1; k <= model.Tasks.Count(); ++k) {
            CheckTask(unit, model.Tasks(k), model.EntryLine(EventKind::Task, k), files,
                      file_problems);
        }
        if (model.Data.Kind == ScreenKind::Simulation && model.Tasks.Count() > 0) {
            CheckScriptScreen(unit, model, files);
        }
        CheckTextBoxMarkup(model, texts, file_problems);
        CheckTextBoxFit(model, files);
        // The control file's problems of the screen in line order.
        std::stable_sort(problems_.begin() + static_cast<std::ptrdiff_t>(first), problems_.end(),
                         [](const Problem& a, const Problem& b) { return a.Line < b.Line; });
        for (Problem& problem : file_problems) {
            Add(std::move(problem.Path), problem.Line, std::move(problem.Message), problem.Warning);
        }
    }

    // What the player passes over or reads otherwise than written, line by line, and the boxes
    // that reach past the window.
    void CheckControlLines(const ScreenModel& model, const UnitTexts& texts, UnitFiles& files) {
        if (files.ControlLines.empty()) {
            files.ControlLines = SplitLines(texts.ControlFileText());
        }
        for (const PresentationEvent& event : model.Events) {
            if (event.Line >= 1 &&
                static_cast<std::size_t>(event.Line) <= files.ControlLines.size()) {
                for (LineFinding& finding : ControlLineFindings(
                         files.ControlLines[static_cast<std::size_t>(event.Line - 1)])) {
                    Add(files.ControlPath, event.Line, std::move(finding.Message), finding.Warning);
                }
            }
        }
        for (std::int16_t k = 1; k <= model.TextBoxes.Count(); ++k) {
            const TextBoxSpec& box = model.TextBoxes(k);
            const int line = model.EntryLine(EventKind::TextBox, k);
            if (box.Right > kScreenWidth) {
                Add(files.ControlPath, line,
                    "The box's right edge is" + NumberText(box.Right - kScreenWidth) +
                        " pixels past the window's: x counts from 30 pixels right of the window's "
                        "left edge, so a right x of at most" +
                        NumberText(kScreenWidth - kXOrigin) + " keeps the box within it." +
                        GuideSection("The control file"),
                    true);
            }
            if (!box.IsNote && box.Bottom > kScreenHeight) {
                Add(files.ControlPath, line,
                    "The box's bottom edge is" + NumberText(box.Bottom - kScreenHeight) +
                        " pixels below the window's: y counts up from 50 pixels above the "
                        "window's bottom edge, so a bottom y of at least" +
                        " " + std::to_string(kYOrigin - kScreenHeight) +
                        " keeps the box within it." + GuideSection("The control file"),
                    true);
            }
        }
    }

    // The font a screen's text boxes print in, in the screen's style.
    const QtTextBoxFont& TextBoxFontOf(const ScreenModel& model) {
        const TextStyle& style = model.Data.Kind == ScreenKind::Simulation
                                     ? engine_.Settings.SimulationStyle
                                     : engine_.Settings.ConceptualStyle;
        if (!fonts_) {
            application_.emplace();
            fonts_.emplace(course_.Directory());
        }
        return text_box_fonts_.try_emplace({style.FontName, style.FontBold}, *fonts_, style)
            .first->second;
    }

    // A box's words that do not fit it are cut off without a word, a chain's where its
    // growing box adds too little; a chain is reported once, where it first overflows, and
    // once where it first covers a simulation window's buttons.
    void CheckTextBoxFit(const ScreenModel& model, const UnitFiles& files) {
        if (std::ranges::none_of(model.TextBoxes, [](const TextBoxSpec& box) {
                return !box.IsNote && !box.Text.empty();
            })) {
            return;
        }
        const QtTextBoxFont& font = TextBoxFontOf(model);
        const int button_row = SimulationButtonRowTop();
        std::set<std::int16_t> reported;
        std::set<std::int16_t> over_buttons;
        for (const TextBoxFit& fit : FitTextBoxes(model.TextBoxes, engine_.Settings.MarkerChar,
                                                  font.Measure(), font.LineHeight())) {
            const int line = model.EntryLine(EventKind::TextBox, fit.Box);
            const int chain_line = model.EntryLine(EventKind::TextBox, fit.Chain);
            // A box line whose numbers are read otherwise than written is mended first.
            const bool line_reported = std::ranges::any_of(problems_, [&](const Problem& problem) {
                return !problem.Warning && (problem.Line == line || problem.Line == chain_line) &&
                       problem.Path == files.ControlPath;
            });
            if (line_reported) {
                continue;
            }
            if (model.Data.Kind == ScreenKind::Simulation && fit.Bottom >= button_row &&
                over_buttons.insert(fit.Chain).second) {
                AddWarning(files.ControlPath, line,
                           "Text box" + NumberText(fit.Chain) + " of screen" +
                               NumberText(model.Data.Screen) + " reaches down to window y" +
                               NumberText(fit.Bottom) +
                               ", into the row of buttons along the simulation window's foot "
                               "from y" +
                               NumberText(button_row) +
                               ", which it covers: y counts up from 50 pixels above the window's "
                               "bottom edge, so the box, and the words it needs room for, must "
                               "end above a y of" +
                               NumberText(kYOrigin - button_row) + "." +
                               GuideSection("Simulation screens"));
            }
            if (fit.Fits() || !reported.insert(fit.Chain).second) {
                continue;
            }
            // The words of a box with no width to wrap in stand one letter a line; the box's
            // edges are what to mend.
            const int width = TextBoxWidth(model.TextBoxes(fit.Chain));
            if (TextBoxWrapWidth(width) <= 0) {
                AddWarning(files.ControlPath, line,
                           "Text box" + NumberText(fit.Chain) + " of screen" +
                               NumberText(model.Data.Screen) + " is " + std::to_string(width) +
                               " pixels wide, which leaves its words no room: they wrap" +
                               NumberText(width - TextBoxWrapWidth(width)) +
                               " pixels inside the box's left and right x." +
                               GuideSection("Text boxes: TEXTBOX"));
                continue;
            }
            const std::string words = QuotedExcerpt(
                OneLine(ParseAttributes(model.TextBoxes(fit.Box).Text, engine_.Settings.MarkerChar)
                            .Marked.Text));
            const std::string needs =
                " need" + Plural(static_cast<std::size_t>(fit.Lines), "line", "lines") + "," +
                NumberText(fit.Needed) +
                " pixels with the box's margins: the lines that do not fit run over its bottom "
                "border and are cut off, without a word from the player. Give the ";
            const std::string where = " of screen" + NumberText(model.Data.Screen) + ", " + words;
            std::string message;
            if (fit.Box == fit.Chain) {
                message = "Text box" + NumberText(fit.Box) + where + ", is" +
                          NumberText(fit.Height) + " pixels high, but its words" + needs +
                          "box a lower bottom y (y counts up) or shorten its words." +
                          GuideSection("Text boxes: TEXTBOX");
            } else {
                message = "Growing box" + NumberText(fit.Box) + where + ", extends text box" +
                          NumberText(fit.Chain) + " to" + NumberText(fit.Height) +
                          " pixels high, but the words of the box and its growing boxes so far" +
                          needs +
                          "growing box a lower bottom y (y counts up) or shorten the words." +
                          GuideSection("Growing boxes: GROWBOX");
            }
            AddWarning(files.ControlPath, line, std::move(message));
        }
    }

    // The attribute codes of every text box, growing box and note, taken out as playback
    // takes them when the box shows: a bad one ends the player.
    void CheckTextBoxMarkup(const ScreenModel& model, const UnitTexts& texts,
                            std::vector<Problem>& text_problems) const {
        const char marker = engine_.Settings.MarkerChar;
        for (const TextBoxSpec& box : model.TextBoxes) {
            if (ParsedMarkup parsed = ParseAttributes(MarkupText(box), marker); parsed.Error) {
                parsed.Error->File = texts.TextFilePathText();
                parsed.Error->Line = MarkupErrorLine(
                    texts.TextFileText(),
                    texts.LinesBeforeTextSection(model.Data.Screen) + box.BlockLine, marker);
                text_problems.push_back(FileProblem(std::move(*parsed.Error)));
            }
        }
    }

    // The codes of a text the text window shows, from the line of the file where it begins.
    void CheckTextMarkup(std::string_view text, const std::string& path, std::string_view file_text,
                         int first_line) {
        const char marker = engine_.Settings.MarkerChar;
        if (const ParsedMarkup parsed = ParseAttributes(text, marker); parsed.Error) {
            Add(path, MarkupErrorLine(file_text, first_line, marker), parsed.Error->Message);
        }
    }

    // The Review button finds the end of the current text box in the review file.
    void CheckReview(const UnitFiles& files) {
        const CourseFile review = Read(ReviewFileName(files.ControlName), {}, 0);
        if (!review.Text) {
            return;
        }
        const ReviewSearch search(*review.Text);
        // The review shown is the file up to the box's key, its codes taken out: the file's
        // codes are read once, and a review that reaches a bad one is read again.
        const char marker = engine_.Settings.MarkerChar;
        const std::string_view whole = search.Text();
        const ParsedMarkup whole_markup = ParseAttributes(whole, marker);
        for (const UnitFiles::ReviewBox& box : files.ReviewBoxes) {
            const std::optional<std::size_t> length = search.Length(ReviewKey(box.Text));
            if (!length) {
                Add(review.PathText, 0,
                    std::string(kReviewNotFound) + " (screen no." + NumberText(box.Screen) +
                        ", text box" + NumberText(box.Box) + ")");
                continue;
            }
            if ((whole_markup.Error && whole_markup.ErrorAt < *length) ||
                (*length > 0 && whole[*length - 1] == marker)) {
                const std::string_view shown = whole.substr(0, *length);
                if (const ParsedMarkup parsed = ParseAttributes(shown, marker); parsed.Error) {
                    Add(review.PathText,
                        static_cast<int>(CountLines(shown.substr(0, parsed.ErrorAt + 1))),
                        parsed.Error->Message);
                }
            }
        }
    }

    void CheckFootnote(int unit, std::int16_t number, int line, UnitFiles& files) {
        if (number == 0) {
            return;
        }
        if (!files.Footnotes) {
            files.Footnotes =
                Read(FootnoteFileName(engine_.Settings.FileStub, unit), files.ControlPath, line);
        }
        if (!files.Footnotes->Text) {
            return;
        }
        const std::string& text = *files.Footnotes->Text;
        const SectionIndex sections(text);
        if (number < 0 || number > sections.Count()) {
            Add(files.ControlPath, line,
                "Footnote" + NumberText(number) + " is not in " + files.Footnotes->PathText +
                    ", which holds" +
                    Plural(static_cast<std::size_t>(sections.Count()), "footnote", "footnotes") +
                    ".");
            return;
        }
        const auto section_line = static_cast<int>(
            CountLines(std::string_view(text).substr(0, *sections.Start(number))) + 1);
        CheckTextMarkup(FootnoteText(text, number), files.Footnotes->PathText, text, section_line);
    }

    // A lesson question, loaded as the player loads it. What belongs to the call itself (a
    // missing file, a missing question) is a problem of the control file's line; the rest
    // are the question file's, kept until the control file's problems are in order.
    void CheckQuestion(const CallSpec& call, const std::string& control_path, int line,
                       std::vector<Problem>& question_problems) {
        for (LoadError& problem : CheckQuestionCall(call, course_, question_font_)) {
            if (problem.File.empty()) {
                Add(control_path, line, std::move(problem.Message));
            } else {
                question_problems.push_back(FileProblem(std::move(problem)));
            }
        }
    }

    // A simulation task, loaded as the task box loads it, from the unit's task file read once
    // for all its screens. A task that is not found belongs to the control file's line; the
    // other problems of its section are the task file's, kept until the control file's
    // problems are in order.
    void CheckTask(int unit, const TaskSpec& task, int line, UnitFiles& files,
                   std::vector<Problem>& task_problems) {
        if (task.Number < 1) {
            Add(files.ControlPath, line,
                "The task " + QuotedExcerpt(task.Name) + " has the number" +
                    NumberText(task.Number) + "; a task line numbered below 1 is not started.");
            return;
        }
        if (unit > kScriptedUnits && !files.UnscriptedReported) {
            files.UnscriptedReported = true;
            Add(files.ControlPath, line,
                "Unit" + NumberText(unit) + " has simulation tasks, but only units 1 to" +
                    NumberText(kScriptedUnits) +
                    " have a simulation script: no action of the learner's does them, they can "
                    "only be skipped.");
        }
        if (!files.Tasks) {
            files.Tasks =
                Read(TaskFileName(engine_.Settings.FileStub, unit), files.ControlPath, line);
            if (files.Tasks->Text) {
                files.TaskLines = SplitLines(*files.Tasks->Text);
            }
        }
        if (!files.Tasks->Text) {
            return;
        }
        const LoadResult<SimTask> loaded =
            ParseTask(*files.Tasks->Text, task.Name, files.Tasks->PathText);
        if (loaded.Error && loaded.Error->Line == 0) {
            Add(files.ControlPath, line, loaded.Error->Message);
        } else if (loaded.Error) {
            task_problems.push_back(FileProblem(*loaded.Error));
        } else {
            CheckTaskHeading(task.Name, files, task_problems);
            CheckTaskFeedback(unit, task, loaded.Value, line, files);
            CheckTaskMarkup(task.Name, loaded.Value, files, task_problems);
        }
    }

    // The index of the line the task's section begins at, the first that holds "#task " and
    // the name; only for a task that ParseTask found.
    static std::size_t TaskHeading(const std::string& name, const UnitFiles& files) {
        const std::string key = "#task " + name;
        std::size_t found = 0;
        while (files.TaskLines[found].find(key) == std::string::npos) {
            ++found;
        }
        return found;
    }

    // The task box takes the codes out of the task's text, the feedback window out of each
    // feedback text: a bad one ends the player. The text begins below the heading, each
    // feedback text at its "|" line.
    void CheckTaskMarkup(const std::string& name, const SimTask& task, const UnitFiles& files,
                         std::vector<Problem>& task_problems) const {
        const char marker = engine_.Settings.MarkerChar;
        const std::vector<std::string>& lines = files.TaskLines;
        const std::size_t heading = TaskHeading(name, files);
        // Lines from 1: the text's first, below the heading, then each feedback's "|" line.
        std::vector<int> starts = {static_cast<int>(heading) + 2};
        for (std::size_t i = heading + 1;
             i < lines.size() && !lines[i].starts_with("#") &&
             starts.size() <= static_cast<std::size_t>(task.FeedbackCount);
             ++i) {
            if (lines[i].starts_with("|")) {
                starts.push_back(static_cast<int>(i) + 1);
            }
        }
        for (int k = 0; k <= task.FeedbackCount; ++k) {
            const std::string& text = k == 0 ? task.Text : task.FeedbackText(k);
            if (ParsedMarkup parsed = ParseAttributes(text, marker); parsed.Error) {
                const std::size_t start = std::min(static_cast<std::size_t>(k), starts.size() - 1);
                parsed.Error->File = files.Tasks->PathText;
                parsed.Error->Line = MarkupErrorLine(*files.Tasks->Text, starts[start], marker);
                task_problems.push_back(FileProblem(std::move(*parsed.Error)));
            } else if (k == 0) {
                CheckTaskBoxColours(name, parsed.Marked, files, starts[0], task_problems);
            }
        }
    }

    // The task box is blue, light on a display of more than 16 colours and pure blue on one of
    // 16, and its words are white; of the colours the codes give, only white and yellow stand
    // out on both. The others suit the white feedback window.
    void CheckTaskBoxColours(const std::string& name, const MarkedText& text,
                             const UnitFiles& files, int line,
                             std::vector<Problem>& task_problems) const {
        static constexpr std::pair<char, std::string_view> kHardToRead[] = {
            {'H', "red"},  {'R', "red"},       {'G', "green"},
            {'C', "cyan"}, {'B', "dark blue"}, {'Z', "red on more than 16 colours"}};
        std::string found;
        std::set<char> seen;
        for (const Attribute& attribute : text.Attributes) {
            const char letter = AttributeLetters[static_cast<std::size_t>(attribute.Code - 1)];
            const auto hard =
                std::ranges::find(kHardToRead, letter, &std::pair<char, std::string_view>::first);
            if (hard != std::end(kHardToRead) && seen.insert(letter).second) {
                found += std::string(found.empty() ? "" : ", ") + std::string(hard->second) + " (" +
                         engine_.Settings.MarkerChar + letter + ")";
            }
        }
        if (found.empty()) {
            return;
        }
        task_problems.push_back(
            {files.Tasks->PathText, line,
             "The text of the task " + QuotedExcerpt(name) + " marks words in " + found +
                 ", hard to read on the task box's blue; underlined (" +
                 engine_.Settings.MarkerChar + "U), white or yellow words read well there.",
             true});
    }

    const CatalogueScript& ScriptOf(int unit, UnitFiles& files) {
        if (!files.Script) {
            files.Script = std::make_unique<CatalogueScript>(unit);
        }
        return *files.Script;
    }

    // The feedback a script shows for a task comes from the task's section: a number past its
    // feedback texts shows an empty feedback window.
    void CheckTaskFeedback(int unit, const TaskSpec& task, const SimTask& texts, int line,
                           UnitFiles& files) {
        const TaskCatalogue* entry =
            FindCatalogueTask(ScriptOf(unit, files).Catalogue(), task.Number);
        if (entry == nullptr) {
            return;
        }
        std::set<int> past;
        for (const CatalogueAction* action : ActionsOf(*entry)) {
            for (const int k : action->Feedback) {
                if (k > texts.FeedbackCount) {
                    past.insert(k);
                }
            }
        }
        if (past.empty()) {
            return;
        }
        std::string numbers;
        for (const int k : past) {
            numbers +=
                (numbers.empty() ? "" : (k == *past.rbegin() ? " and" : ",")) + NumberText(k);
        }
        Add(files.ControlPath, line,
            "The script of unit" + NumberText(unit) + " shows feedback" + numbers + " for task" +
                NumberText(task.Number) + ", but the task " + QuotedExcerpt(task.Name) + " of " +
                files.Tasks->PathText + " has" +
                Plural(static_cast<std::size_t>(texts.FeedbackCount), "feedback text",
                       "feedback texts") +
                ": the feedback window shows nothing.");
    }

    static std::vector<const CatalogueAction*> ActionsOf(const TaskCatalogue& entry) {
        std::vector<const CatalogueAction*> actions{&entry.Right};
        for (const CatalogueAction& wrong : entry.Wrong) {
            actions.push_back(&wrong);
        }
        return actions;
    }

    // A simulation screen with tasks that the unit's script does not start shows an empty
    // imitation, and no action does its tasks. The screens the script starts are those its
    // catalogue places tasks on.
    void CheckScriptScreen(int unit, const ScreenModel& model, UnitFiles& files) {
        if (unit > kScriptedUnits) {
            return;
        }
        const CatalogueScript& script = ScriptOf(unit, files);
        const std::span<const TaskCatalogue> catalogue = script.Catalogue();
        const int screen = model.Data.Screen;
        if (!script.Exists() ||
            std::ranges::find(catalogue, screen, &TaskCatalogue::Screen) != catalogue.end()) {
            return;
        }
        Add(files.ControlPath, model.Data.HeaderLine,
            "The simulation screen" + NumberText(screen) + " of unit" + NumberText(unit) +
                " has tasks, but the unit's script has no case for the screen: its imitation "
                "stays empty and its tasks can only be skipped.");
    }

    // The task is read from the first line holding "#task " + name anywhere, so task "1"
    // finds "#task 12" when that comes first: the heading found is another task's when the
    // name runs on there into more of a word.
    void CheckTaskHeading(const std::string& name, const UnitFiles& files,
                          std::vector<Problem>& task_problems) {
        const std::string key = "#task " + name;
        // Whether the key stands in the line with the whole name.
        const auto own_heading = [&key](std::string_view text) {
            for (std::size_t at = text.find(key); at != std::string_view::npos;
                 at = text.find(key, at + 1)) {
                const std::size_t end = at + key.size();
                if (end == text.size() || text[end] == ' ' || text[end] == '\t') {
                    return true;
                }
            }
            return false;
        };
        const std::vector<std::string>& lines = files.TaskLines;
        const std::size_t found = TaskHeading(name, files);
        if (own_heading(lines[found])) {
            return;
        }
        // The other task's name runs from the name's start to the next blank.
        const std::size_t at = lines[found].find(key) + key.size() - name.size();
        const std::string other =
            lines[found].substr(at, lines[found].find_first_of(" \t", at) - at);
        std::string message = "The task " + QuotedExcerpt(name) + " gets the section of " +
                              QuotedExcerpt("#task " + other) +
                              ", whose line is the first that holds " + QuotedExcerpt(key) + "; ";
        std::size_t own = found + 1;
        while (own < lines.size() && !own_heading(lines[own])) {
            ++own;
        }
        message += own < lines.size()
                       ? "the task's own line" + NumberText(static_cast<std::int64_t>(own + 1)) +
                             " is never read."
                       : "the task has no line of its own.";
        task_problems.push_back({files.Tasks->PathText, static_cast<int>(found + 1), message});
    }

    // One section per unit, each a heading, a line beginning "|" and a body.
    void CheckNotes(NotesFile which) {
        const CourseFile file = Read(NotesFileName(engine_.Settings.FileStub, which), {}, 0);
        if (!file.Text) {
            return;
        }
        const std::string_view text = *file.Text;
        const SectionIndex sections(text);
        for (int unit = 1; unit <= UnitCount(); ++unit) {
            if (unit > sections.Count()) {
                Add(file.PathText, 0,
                    "Unit" + NumberText(unit) + " has no section: the file holds" +
                        Plural(static_cast<std::size_t>(sections.Count()), "section", "sections") +
                        ", one per unit.");
                return;
            }
            const std::size_t start = *sections.Start(unit);
            const std::size_t lines_before = CountLines(text.substr(0, start));
            const std::string_view section = SectionAt(text, start);
            if (FindLineStartingWith(section, 0, "|") == std::string_view::npos) {
                Add(file.PathText, static_cast<int>(lines_before + 1),
                    "The section of unit" + NumberText(unit) +
                        " has no line beginning \"|\": all of it is the heading and the body is "
                        "empty.");
            }
            CheckNotesCodes(which, file.PathText, section, lines_before);
        }
    }

    // The page prints its heading and body as written, not as a text box prints its text: an
    // attribute code there shows as it stands. The first in a section is said; the lines after
    // the body's end are never shown.
    void CheckNotesCodes(NotesFile which, const std::string& path, std::string_view section,
                         std::size_t lines_before) {
        LineReader lines(section, 0, lines_before);
        int bars = 0;
        while (!lines.AtEnd() && bars < 2) {
            const std::string_view line = lines.Next();
            if (StartsWith(line, "|")) {
                ++bars;
            } else if (const auto code = FirstAttributeCode(line, engine_.Settings.MarkerChar)) {
                AddWarning(path, static_cast<int>(lines.LineNumber()),
                           std::string("The ") + (which == NotesFile::Aims ? "aims" : "summary") +
                               " page prints its text as written, so the attribute code " +
                               QuotedExcerpt(*code) +
                               " shows on it as it stands: remove it (codes mark text only in "
                               "text boxes, task texts and the text window).");
                return;
            }
        }
    }

    void CheckGlossary() {
        const auto located = course_.Locate(kGlossaryFileName);
        if (!located) {
            Add(course_.MissingPathText(kGlossaryFileName), 0, kGlossaryNotFound);
            return;
        }
        const FileText file = ReadCourseText(*located, course_.FileSizeLimit());
        if (!file.Ok) {
            Add(ReadFailure(file, *located));
            return;
        }
        const std::string path_text = PathText(*located);
        std::set<std::string> seen;
        int number = 0;
        for (const std::string& line : SplitLines(file.Text)) {
            ++number;
            if (!IsGlossaryTermLine(line)) {
                continue;
            }
            const std::string term = line.substr(2);
            if (!seen.insert(term).second) {
                Add(path_text, number,
                    "The term " + QuotedExcerpt(term) +
                        " is in the glossary twice; both entries show the first one's definition.");
            } else if (GetDefinition(file.Text, term).empty()) {
                Add(path_text, number, "The term " + QuotedExcerpt(term) + " has no definition.");
            }
        }
    }

    // The tests: the test information file read as the runner reads it, every question it
    // promises loaded from its unit's test question file as the runner loads it, and the test
    // question files and questions that no test can ask.
    void CheckTests() {
        std::optional<std::filesystem::path> info_path = course_.Locate(kTestInformationFileName);
        std::vector<std::vector<TestTopic>> units;
        if (info_path) {
            const LoadResult<TestInfo> info = ReadTestInfo(course_);
            dialogs_.Take();
            if (info.Error) {
                Add(*info.Error);
                return;
            }
            units = info.Value.Units;
        }
        // The questions each unit's tests can ask, by the unit's file name.
        std::map<std::string, std::set<std::string>> promised;
        for (std::size_t u = 1; u <= units.size(); ++u) {
            const int unit = static_cast<int>(u);
            const std::string base = "tques" + UnitCode(unit);
            std::set<std::string>& names = promised[UpperCase(base + ".txt")];
            const int line = 3 + 2 * (unit - 1);
            for (std::size_t t = 1; t <= units[u - 1].size(); ++t) {
                for (int q = 1; q <= units[u - 1][t - 1].Available; ++q) {
                    const std::string name = TestQuestionName(unit, static_cast<int>(t), q);
                    names.insert(name);
                    CheckTestQuestion({base, name}, PathText(*info_path), line);
                }
            }
        }
        CheckUnusedTestQuestions(promised);
    }

    void CheckTestQuestion(const CallSpec& call, const std::string& info_path, int line) {
        for (LoadError& problem : CheckQuestionCall(call, course_, question_font_)) {
            if (problem.File.empty()) {
                Add(info_path, line, std::move(problem.Message));
            } else {
                Add(problem);
            }
        }
        if (const auto located = course_.Locate(call.Routine + ".txt")) {
            const LoadResult<LoadedQuestion> loaded =
                LoadQuestion(course_, call.Routine, call.Argument, question_font_);
            if (loaded.Ok() && QuestionTypeOf(loaded.Value.Question) == QuestionType::FillIn) {
                Add(PathText(*located), loaded.Value.Question.Line,
                    "The test question " + call.Argument +
                        " is a fill-in question, which scores nothing in a test.");
            }
        }
        dialogs_.Take();
    }

    // A test question file of no unit of the test information file, or a question of a unit's
    // file that no topic of the unit has room for, is never asked.
    void CheckUnusedTestQuestions(const std::map<std::string, std::set<std::string>>& promised) {
        std::set<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(course_.Directory(), ec)) {
            const std::string name = UpperCase(PathText(entry.path().filename()));
            if (name.size() > 9 && name.starts_with("TQUES") && name.ends_with(".TXT")) {
                files.insert(entry.path());
            }
        }
        for (const std::filesystem::path& file : files) {
            const std::string path_text = PathText(file);
            const auto found = promised.find(UpperCase(PathText(file.filename())));
            if (found == promised.end()) {
                AddWarning(path_text, 0,
                           "Unused: no test asks the questions of this file: the test information "
                           "file describes no unit of its number.");
                continue;
            }
            const FileText text = ReadCourseText(file, course_.FileSizeLimit());
            if (!text.Ok) {
                continue;
            }
            int number = 0;
            for (const std::string& line : SplitLines(text.Text)) {
                ++number;
                if (!line.starts_with(kQuestionHeader)) {
                    continue;
                }
                const std::string rest = line.substr(std::string_view(kQuestionHeader).size());
                const std::string name = rest.substr(0, rest.find(' '));
                if (!found->second.contains(name)) {
                    AddWarning(
                        path_text, number,
                        "Unused: no test asks the question " + QuotedExcerpt(name) +
                            ": the test information file does not count it among its topic's "
                            "questions.");
                }
            }
        }
    }

    // The pictures the windows name themselves, on every display the player tells apart: the
    // simulation window's only for a course with a simulation screen, the test window's only
    // for one with tests. Each is decoded as the player decodes it.
    void CheckFixedFiles() {
        const bool has_tests = course_.Locate(kTestInformationFileName).has_value();
        for (const FixedFile& file : AllFixedFiles(engine_.Settings.FileStub)) {
            if ((file.Use == FixedFileUse::SimulationScreens && !has_simulation_screen_) ||
                (file.Use == FixedFileUse::Tests && !has_tests)) {
                continue;
            }
            CheckPicture(file.Name, {}, 0);
        }
    }

    // Every record of the records directory, read as the logon reads it: one the logon cannot
    // read refuses its learner with the logon's message, and one whose password no typed text
    // matches lets its learner never in. The record is named; its password never is.
    void CheckLearnerRecords() {
        CourseDirectory records_directory(records_path_, dialogs_);
        records_directory.SetFileSizeLimit(engine_.Settings.FileSizeLimit);
        std::set<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(records_path_, ec)) {
            const std::string name = PathText(entry.path().filename());
            if (name.size() > 4 &&
                EqualsIgnoringCase(name.substr(name.size() - 4), kRecordExtension)) {
                files.insert(entry.path());
            }
        }
        const LearnerRecords records(records_directory, engine_.Settings.RecordKey);
        for (const std::filesystem::path& file : files) {
            const std::string name = PathText(file.filename());
            const std::string number = name.substr(0, name.size() - 4);
            // A name no number leads to, or a folder, which no lookup takes for a record.
            if (!IsValidStudentNumber(number) || !records.RecordExists(number)) {
                Add(PathText(file), 0, InvalidNumberMessage(number));
                continue;
            }
            LearnerRecord record;
            const RecordOutcome loaded = records.LoadLearner(number, record);
            if (!loaded.Ok) {
                if (loaded.Error) {
                    Add(PathText(file), 0, loaded.Error->Message);
                }
            } else if (!PasswordCanMatch(record.Password)) {
                Add(PathText(file), 0,
                    "The password of this learner record can never be typed at logon: the logon "
                    "compares it in upper case, without blanks around it, and takes at most" +
                        NumberText(static_cast<std::int64_t>(kPasswordLimit)) + " characters.");
            }
        }
        dialogs_.Take();
    }

    // A name of the course that is a link to a file outside the course directory: the player
    // follows it (an author may share pictures between courses that way), but whoever moves
    // or copies the course should know.
    void CheckLinksOut() {
        std::error_code ec;
        const std::filesystem::path inside =
            std::filesystem::weakly_canonical(course_.Directory(), ec);
        std::set<std::filesystem::path> links;
        for (const auto& entry : std::filesystem::directory_iterator(course_.Directory(), ec)) {
            std::error_code link_ec;
            if (entry.is_symlink(link_ec)) {
                links.insert(entry.path());
            }
        }
        for (const std::filesystem::path& link : links) {
            // A link that cannot be resolved is shown as it is written.
            std::error_code resolve_ec;
            std::filesystem::path target = std::filesystem::weakly_canonical(link, resolve_ec);
            if (resolve_ec) {
                target = std::filesystem::read_symlink(link, resolve_ec);
            } else if (const std::filesystem::path relative = target.lexically_relative(inside);
                       !relative.empty() && *relative.begin() != "..") {
                continue;
            }
            problems_.push_back({PathText(link), 0,
                                 "This name is a link to " + PathText(target) +
                                     ", outside the course directory; the player follows it.",
                                 true});
        }
    }

    CollectingDialogs dialogs_;
    CourseDirectory course_;
    std::filesystem::path records_path_;
    // The fonts start Qt's application object at their first use, whichever comes first; it
    // ends after every font, whichever started it, since each of these ends after the fonts
    // declared below it.
    std::optional<OffscreenApplication> application_;
    QuestionFontMeasure question_font_;
    std::optional<FontMapper> fonts_;
    // By font name and boldness.
    std::map<std::pair<std::string, bool>, QtTextBoxFont> text_box_fonts_;
    LessonEngine engine_;
    std::vector<std::string> unit_names_;
    std::string unit_list_path_;
    std::string topic_list_path_;
    TopicList topic_list_;
    bool topics_read_ = false;
    bool has_simulation_screen_ = false;
    // By the located path's text, which is quicker to compare than the path's parts.
    std::unordered_map<std::string, QSize> decoded_pictures_;
    std::vector<Problem> problems_;
    std::set<std::tuple<std::string, int, std::string>> reported_;
};

}  // namespace

std::vector<Problem> CheckCourse(const std::filesystem::path& course,
                                 const std::optional<std::filesystem::path>& records) {
    return CourseChecker(course, records.value_or(course)).Run();
}

std::string ProblemLine(const Problem& problem) {
    return VisibleControls(Cp1252ToUtf8(problem.Path) + ":" + std::to_string(problem.Line) + ": " +
                           (problem.Warning ? "warning: " : "") + Cp1252ToUtf8(problem.Message));
}

std::string SummaryLine(std::size_t problems, const std::filesystem::path& course,
                        std::size_t warnings) {
    // A directory given as "." or ".." is named in full, so that the sentence's full stop
    // does not run into it.
    std::filesystem::path shown = course;
    if (course.string().ends_with('.')) {
        std::error_code ec;
        shown = std::filesystem::absolute(course, ec).lexically_normal();
        if (shown.has_relative_path() && !shown.has_filename()) {
            shown = shown.parent_path();
        }
    }
    const std::string directory = VisibleControls(shown.string());
    std::string line = problems == 0
                           ? "No problems found in " + directory
                           : std::to_string(problems) + (problems == 1 ? " problem" : " problems") +
                                 " found in " + directory;
    if (warnings > 0) {
        line += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    }
    return line + ".";
}

int RunCheck(const std::filesystem::path& course, std::ostream& out, std::ostream& err,
             const std::optional<std::filesystem::path>& records) {
    for (const std::string& problem :
         {CourseDirectoryProblem(course), RecordsDirectoryProblem(records.value_or(course))}) {
        if (!problem.empty()) {
            err << "tessaline-check: " << VisibleControls(problem) << "\n";
            return kUnreadableStatus;
        }
    }
    const std::vector<Problem> problems = CheckCourse(course, records);
    std::size_t warnings = 0;
    for (const Problem& problem : problems) {
        out << ProblemLine(problem) << "\n";
        warnings += problem.Warning ? 1 : 0;
    }
    const std::size_t faults = problems.size() - warnings;
    out << SummaryLine(faults, course, warnings) << "\n";
    return faults == 0 ? kCleanStatus : kProblemsStatus;
}

}  // namespace tessaline::check
