#include "course_check.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "course_data/course_files.h"
#include "course_data/glossary.h"
#include "course_data/learner_record.h"
#include "course_data/lesson_engine.h"
#include "course_data/lesson_texts.h"
#include "course_data/screen_loader.h"
#include "course_data/screen_model.h"
#include "course_data/section_file.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "question_font.h"
#include "questions/question_file.h"
#include "settings_check.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"
#include "simulation/task_file.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_conversion.h"
#include "way_in/course_map.h"
#include "way_in/logon.h"

namespace tessaline::check {
namespace {

// The units that have a simulation script; the tasks of a later unit can only be skipped.
constexpr int kScriptedUnits = 8;

std::string Plural(std::size_t count, const char* one, const char* many) {
    return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

// A file that a check reads, or the problem that it cannot be read.
struct CourseFile {
    std::string PathText;
    std::optional<std::string> Text;  // empty when missing or unreadable
};

class CourseChecker {
  public:
    explicit CourseChecker(const std::filesystem::path& directory)
        : course_(directory, dialogs_, DirectoryChanges::Unseen), question_font_(directory) {}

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
        CheckFixedFiles();
        CheckLearnerPasswords();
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
        // The conceptual screens' text boxes, which the Review button looks up.
        struct ReviewBox {
            int Screen = 0;
            int Box = 0;
            std::string Text;
        };
        std::vector<ReviewBox> ReviewBoxes;
    };

    // A problem met twice (a file every screen reads, two styles with one backdrop) is
    // reported once.
    void Add(std::string path, int line, std::string message) {
        if (reported_.emplace(path, line, message).second) {
            problems_.push_back({std::move(path), line, std::move(message)});
        }
    }
    void Add(const LoadError& error) { Add(error.File, error.Line, error.Message); }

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

    // A missing file named at that place; the file itself when path is empty.
    void AddMissing(std::string_view name, const std::string& path, int line) {
        Add(path.empty() ? course_.MissingPathText(name) : path, line,
            course_.MissingFileMessage(name));
    }

    // A picture named by the course: there, and decodable as the player decodes it. A
    // picture named in many places is decoded once.
    void CheckPicture(std::string_view name, const std::string& path, int line) {
        const std::optional<std::filesystem::path> found = course_.Locate(name);
        if (!found) {
            AddMissing(name, path, line);
            return;
        }
        const std::filesystem::path& located = *found;
        if (!decoded_pictures_.insert(located.native()).second) {
            return;
        }
        const QImage picture = DecodeChecked(located);
        // A double-size companion is drawn in the picture's place only when it is exactly
        // twice the size; the author hears of one that is not.
        const std::filesystem::path doubled_path = DoubleSizePath(located);
        std::error_code error;
        if (picture.isNull() || !std::filesystem::is_regular_file(doubled_path, error)) {
            return;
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
            if (const LoadResult<std::string> help =
                    ReadHelp(*course_.Locate(name), course_.FileSizeLimit());
                help.Error) {
                Add(*help.Error);
            }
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
                        "The section [Miscellaneous] is not read: its name ends in a blank, "
                        "\"[Miscellaneous ]\", so its keys take their defaults.");
                }
            }
        }
        for (std::string& problem : SettingsValueProblems(file.Text.value_or(""))) {
            Add(file.PathText, 0, std::move(problem));
        }
        const Settings& settings = engine_.Settings;
        for (const TextStyle* style : {&settings.ConceptualStyle, &settings.SimulationStyle}) {
            CheckPicture(style->Backdrop, file.PathText, 0);
            CheckPicture(SixteenColourName(style->Backdrop), file.PathText, 0);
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
        for (const auto& [topic, page] :
             {std::pair{&list.front(), "aims"}, std::pair{&list.back(), "summary"}}) {
            if (topic->Screens != 1) {
                Add(topic_list_path_, 0,
                    "The topic " + QuotedExcerpt(topic->Name) + " of unit " + QuotedExcerpt(name) +
                        " is its " + page + " page, one screen, but has" +
                        Plural(static_cast<std::size_t>(topic->Screens), "screen", "screens") +
                        ".");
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
                    ".");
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
            CheckScreen(unit, model, files);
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
        for (const LoadError& warning : loaded.Warnings) {
            Add(warning);
        }
        if (loaded.Error) {
            Add(*loaded.Error);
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

    void CheckScreen(int unit, const ScreenModel& model, UnitFiles& files) {
        const std::size_t first = problems_.size();
        for (std::int16_t k = 1; k <= model.Pictures.Count(); ++k) {
            CheckPicture(ScreenPictureName(model.Pictures(k).File), files.ControlPath,
                         model.EntryLine(EventKind::Picture, k));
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
        std::vector<LoadError> file_problems;
        for (std::int16_t k = 1; k <= model.Calls.Count(); ++k) {
            CheckQuestion(model.Calls(k), files.ControlPath, model.EntryLine(EventKind::Call, k),
                          file_problems);
        }
        for (std::int16_t k = 1; k <= model.Tasks.Count(); ++k) {
            CheckTask(unit, model.Tasks(k), model.EntryLine(EventKind::Task, k), files,
                      file_problems);
        }
        // The control file's problems of the screen in line order.
        std::stable_sort(problems_.begin() + static_cast<std::ptrdiff_t>(first), problems_.end(),
                         [](const Problem& a, const Problem& b) { return a.Line < b.Line; });
        for (const LoadError& problem : file_problems) {
            Add(problem);
        }
    }

    // The Review button finds the end of the current text box in the review file.
    void CheckReview(const UnitFiles& files) {
        const CourseFile review = Read(ReviewFileName(files.ControlName), {}, 0);
        if (!review.Text) {
            return;
        }
        const ReviewSearch search(*review.Text);
        for (const UnitFiles::ReviewBox& box : files.ReviewBoxes) {
            if (!search.Length(ReviewKey(box.Text))) {
                Add(review.PathText, 0,
                    std::string(kReviewNotFound) + " (screen no." + NumberText(box.Screen) +
                        ", text box" + NumberText(box.Box) + ")");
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
        const int sections = SectionIndex(*files.Footnotes->Text).Count();
        if (number < 0 || number > sections) {
            Add(files.ControlPath, line,
                "Footnote" + NumberText(number) + " is not in " + files.Footnotes->PathText +
                    ", which holds" +
                    Plural(static_cast<std::size_t>(sections), "footnote", "footnotes") + ".");
        }
    }

    // A lesson question, loaded as the player loads it. What belongs to the call itself (a
    // missing file, a missing question) is a problem of the control file's line; the rest
    // are the question file's, kept until the control file's problems are in order.
    void CheckQuestion(const CallSpec& call, const std::string& control_path, int line,
                       std::vector<LoadError>& question_problems) {
        for (LoadError& problem : CheckQuestionCall(call, course_, question_font_)) {
            if (problem.File.empty()) {
                Add(control_path, line, std::move(problem.Message));
            } else {
                question_problems.push_back(std::move(problem));
            }
        }
    }

    // A simulation task, loaded as the task box loads it, from the unit's task file read once
    // for all its screens. A task that is not found belongs to the control file's line; the
    // other problems of its section are the task file's, kept until the control file's
    // problems are in order.
    void CheckTask(int unit, const TaskSpec& task, int line, UnitFiles& files,
                   std::vector<LoadError>& task_problems) {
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
            task_problems.push_back(*loaded.Error);
        } else {
            CheckTaskHeading(task.Name, files, task_problems);
        }
    }

    // The task is read from the first line holding "#task " + name anywhere, so task "1"
    // finds "#task 12" when that comes first: the heading found is another task's when the
    // name runs on there into more of a word.
    void CheckTaskHeading(const std::string& name, const UnitFiles& files,
                          std::vector<LoadError>& task_problems) {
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
        std::size_t found = 0;
        while (lines[found].find(key) == std::string::npos) {
            ++found;
        }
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
        task_problems.push_back(
            {message, {}, false, files.Tasks->PathText, static_cast<int>(found + 1)});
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
            if (FindLineStartingWith(SectionAt(text, start), 0, "|") == std::string_view::npos) {
                const auto first_line = static_cast<int>(CountLines(text.substr(0, start)) + 1);
                Add(file.PathText, first_line,
                    "The section of unit" + NumberText(unit) +
                        " has no line beginning \"|\": all of it is the heading and the body is "
                        "empty.");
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

    // A learner whose record holds a password that no typed text matches can never log on.
    // The record is named; its password never is.
    void CheckLearnerPasswords() {
        std::set<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(course_.Directory(), ec)) {
            const std::string name = PathText(entry.path().filename());
            if (name.size() > 4 &&
                EqualsIgnoringCase(name.substr(name.size() - 4), kRecordExtension)) {
                files.insert(entry.path());
            }
        }
        const LearnerRecords records(course_, engine_.Settings.RecordKey);
        for (const std::filesystem::path& file : files) {
            const std::string name = PathText(file.filename());
            LearnerRecord record;
            if (records.LoadLearner(name.substr(0, name.size() - 4), record).Ok &&
                !PasswordCanMatch(record.Password)) {
                Add(PathText(file), 0,
                    "The password of this learner record can never be typed at logon: the logon "
                    "compares it in upper case, without blanks around it, and takes at most" +
                        NumberText(static_cast<std::int64_t>(kPasswordLimit)) + " characters.");
            }
        }
        dialogs_.Take();
    }

    CollectingDialogs dialogs_;
    CourseDirectory course_;
    QuestionFontMeasure question_font_;
    LessonEngine engine_;
    std::vector<std::string> unit_names_;
    std::string unit_list_path_;
    std::string topic_list_path_;
    TopicList topic_list_;
    bool topics_read_ = false;
    bool has_simulation_screen_ = false;
    // By the located path's text, which is quicker to compare than the path's parts.
    std::unordered_set<std::string> decoded_pictures_;
    std::vector<Problem> problems_;
    std::set<std::tuple<std::string, int, std::string>> reported_;
};

}  // namespace

std::vector<Problem> CheckCourse(const std::filesystem::path& course) {
    return CourseChecker(course).Run();
}

std::string ProblemLine(const Problem& problem) {
    return Cp1252ToUtf8(problem.Path) + ":" + std::to_string(problem.Line) + ": " +
           Cp1252ToUtf8(problem.Message);
}

std::string SummaryLine(std::size_t problems, const std::filesystem::path& course) {
    const std::string directory = course.string();
    if (problems == 0) {
        return "No problems found in " + directory + ".";
    }
    return std::to_string(problems) + (problems == 1 ? " problem" : " problems") + " found in " +
           directory + ".";
}

int RunCheck(const std::filesystem::path& course, std::ostream& out, std::ostream& err) {
    if (const std::string problem = CourseDirectoryProblem(course); !problem.empty()) {
        err << "tessaline-check: " << problem << "\n";
        return kUnreadableStatus;
    }
    const std::vector<Problem> problems = CheckCourse(course);
    for (const Problem& problem : problems) {
        out << ProblemLine(problem) << "\n";
    }
    out << SummaryLine(problems.size(), course) << "\n";
    return problems.empty() ? kCleanStatus : kProblemsStatus;
}

}  // namespace tessaline::check
