/*
 * Plays a unit of the course without a display and prints each step as one JSON line. RunWalk
 * builds a session around a WalkView, logs a learner on if asked, starts at a chosen screen or the
 * bookmark, runs the requested commands and then presses Continue until the summary page has been
 * shown. The engine calls the view back during those commands; the view prints the step and, when
 * a task waits, works through the request's task items. A walk can also be cut short by an
 * exception, WalkEnded from the view or ProgramEndRequested, which RunWalk turns into a status.
 */
#include "walk.h"

#include <optional>
#include <set>
#include <string_view>

#include "app/course_options.h"
#include "collecting_dialogs.h"
#include "course_check.h"
#include "log_on.h"
#include "question_font.h"
#include "session/course_session.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "simulation/unit_script.h"
#include "tool_json.h"
#include "way_in/logon.h"
#include "way_in/map_start.h"

namespace tessaline::check {
namespace {

// Bounds the Continue presses that follow the requested commands, so the walk comes to an end even
// if no summary page appears.
constexpr int kMaxPresses = 10000;

// The walk's ending, thrown out of the engine's calls once the walk has seen enough, with
// what it says after the player's messages.
struct WalkEnded {
    int Status;
    // Empty when the printed step has already told what went wrong; RunWalk then adds nothing on
    // err.
    std::string Problem;
};

// The screen area, the toolbar and the menus of the imitation.
Json ImitationJson(const Imitation& imitation) {
    const ImitationArea& screen = imitation.Area(AreaId::Screen);
    // An empty picture name is printed as null, which keeps "no picture" apart from a name.
    return Json{{"Picture", screen.Picture.empty() ? Json(nullptr) : Json(screen.Picture)},
                {"Left", screen.Place.Left},
                {"Top", screen.Place.Top},
                {"Width", screen.Place.Width},
                {"Height", screen.Place.Height},
                {"Visible", screen.Visible},
                {"Toolbar", imitation.Toolbar()},
                {"Menus", imitation.Menus() == MenuMode::Design ? "Design" : "Run"}};
}

// Prints the steps the learner would see; it draws nothing, and every wait ends at once (a
// question as Cancel ends it) but a task's, which takes the walk's task items.
class WalkView : public NullLessonView, public PlaybackObserver {
  public:
    // Both arguments are kept as references, so the stream and the request's task list must
    // outlive the view.
    WalkView(std::ostream& out, const std::vector<WalkTaskItem>& tasks)
        : out_(out), tasks_(tasks) {}

    // The session needs the view to be constructed and owns the playback the view reads, so the
    // link is made afterwards. It must be set before the first step: the callbacks below use the
    // pointer without testing it.
    void SetPlayback(const Playback& playback) { playback_ = &playback; }
    bool SummaryShown() const { return summary_shown_; }

    void ScreenStarted(const ScreenModel& screen) override {
        Print(Json{{"step", "screen"},
                   {"Unit", screen.Data.Unit},
                   {"Screen", screen.Data.Screen},
                   {"Topic", screen.Data.Topic},
                   {"Kind", ScreenKindName(screen.Data.Kind)},
                   {"Caption", screen.Data.Caption},
                   {"MainEventCount", screen.MainEventCount()}});
    }
    void MainEventPlayed(const ScreenModel& screen, int main_event) override {
        Json events = Json::array();
        const MainEvent& played = screen.MainEvents(main_event);
        // First and Last are both included, so a main event whose First equals its Last prints one
        // event.
        for (int i = played.First; i <= played.Last; ++i) {
            events.push_back({{"Kind", EventKindName(screen.Events(i).Kind)},
                              {"Index", screen.Events(i).Index}});
        }
        const bool simulation = screen.Data.Kind == ScreenKind::Simulation;
        Json buttons = Json::object();
        // A simulation screen has Skip Task where other screens have Review, so each step lists
        // six buttons. Their state is read from the playback at the moment of the callback.
        for (LessonButton button :
             {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
              LessonButton::Footnote, simulation ? LessonButton::SkipTask : LessonButton::Review,
              LessonButton::Continue}) {
            buttons[ButtonName(button)] = playback_->Button(button).Enabled;
        }
        Json step{{"step", "main"},
                  {"Screen", screen.Data.Screen},
                  {"MainEvent", main_event},
                  {"Events", events},
                  {"Buttons", buttons}};
        // Only a simulation screen gets the imitation; other steps lack the key altogether.
        if (simulation) {
            step["Imitation"] = ImitationJson(playback_->Simulation().Model());
        }
        Print(step);
    }
    void ShowTaskBox(const TaskBoxContent& box) override {
        Print(Json{{"step", "task"},
                   {"Screen", playback_->Model().Data.Screen},
                   {"Task", box.Task.Number},
                   {"Name", box.Task.Name},
                   {"Left", box.Task.Left},
                   {"Top", box.Task.Top},
                   {"Width", box.Task.Width},
                   {"Text", box.Text.Text}});
    }
    // Each item acts through the session as a learner would; a wrong action may leave the
    // task waiting for the next one.
    void WaitForTask(SimulationSession& session) override {
        // One task may use up several items: the loop goes on until the session reports no task in
        // progress, which it does with 0.
        while (session.TaskInProgress() > 0) {
            // The number is taken before acting, because after an action that ends the task the
            // session would give 0 for the lookup and the printed step.
            const int task = session.TaskInProgress();
            // Marks where this item's feedback will begin. With 2 entries before the action and 3
            // after it, only the third is printed.
            const std::size_t shown = session.FeedbackShown().size();
            // The position carries on from one task to the next, so the list covers the whole
            // walk. Once it is used up, a default WalkTaskItem is taken each time.
            const WalkTaskItem item =
                next_task_ < tasks_.size() ? tasks_[next_task_++] : WalkTaskItem{};
            if (item.Action == WalkTaskItem::Kind::Skip) {
                session.SkipTask();
            } else {
                // One item can stand for several events, all sent before the step is printed, so
                // the step shows the imitation as the last of them left it.
                for (const SimEvent& event : CatalogueEvents(session, task, item)) {
                    session.Act(event);
                }
            }
            const std::vector<int>& feedback = session.FeedbackShown();
            Print(Json{
                {"step", "task-action"},
                {"Task", task},
                {"Action", WalkTaskItemName(item)},
                {"Feedback", std::vector<int>(feedback.begin() + static_cast<std::ptrdiff_t>(shown),
                                              feedback.end())},
                {"Ended", session.TaskInProgress() == 0},
                {"Imitation", ImitationJson(session.Model())}});
        }
    }
    void ScreenFailed(int screen, const LoadError& error) override {
        // The step is printed before the throw, and the exception carries no text because this
        // line already holds the error.
        Print(Json{{"step", "failed"},
                   {"Screen", screen},
                   {"error", error.Message},
                   {"caption", error.Caption}});
        // The learner would stay on the course map.
        throw WalkEnded{kProblemsStatus, {}};
    }
    void QuestionCalled(const ScreenModel& screen, const CallSpec& call, bool loaded) override {
        Print(Json{{"step", "question"},
                   {"Screen", screen.Data.Screen},
                   {"Base", call.Routine},
                   {"Name", call.Argument},
                   {"Loaded", loaded}});
    }
    void ShowNotesPage(NotesFile page, const UnitNotes&, const std::string&) override {
        Print(Json{{"step", page == NotesFile::Aims ? "aims" : "summary"},
                   {"Unit", playback_->Model().Data.Unit}});
        // Once set, the flag stays set, whatever page follows; both command loops in RunWalk stop
        // on it.
        summary_shown_ = summary_shown_ || page == NotesFile::Summary;
    }

  private:
    void Print(const Json& step) { out_ << JsonText(step, -1) << "\n"; }

    // The events of the item's action as the unit's script lists them for the task.
    static const std::vector<SimEvent>& CatalogueEvents(const SimulationSession& session, int task,
                                                        const WalkTaskItem& item) {
        // A unit without a script and a script without this task both give null, and so end the
        // walk with the same message.
        const TaskCatalogue* entry = session.Script() == nullptr
                                         ? nullptr
                                         : FindCatalogueTask(session.Script()->Catalogue(), task);
        const std::string where =
            "task" + NumberText(task) + " of unit" + NumberText(session.Unit());
        if (entry == nullptr) {
            throw WalkEnded{kProblemsStatus, "tessaline-check: " + WalkTaskItemName(item) +
                                                 " for " + where +
                                                 ": the unit's script has no case for the task"};
        }
        if (item.Action == WalkTaskItem::Kind::Right) {
            return entry->Right.Events;
        }
        // Wrong actions count from 1. With two in the catalogue, "wrong:2" takes index 1 and
        // "wrong:3" ends the walk here with a problem.
        if (item.Wrong > static_cast<int>(entry->Wrong.size())) {
            throw WalkEnded{kProblemsStatus,
                            "tessaline-check: " + WalkTaskItemName(item) + " for " + where +
                                ": the unit's script knows" +
                                NumberText(static_cast<std::int64_t>(entry->Wrong.size())) +
                                (entry->Wrong.size() == 1 ? " wrong action" : " wrong actions")};
        }
        return entry->Wrong[static_cast<std::size_t>(item.Wrong - 1)].Events;
    }

    std::ostream& out_;
    const std::vector<WalkTaskItem>& tasks_;
    // Index of the next unused item in tasks_; it is not reset between tasks.
    std::size_t next_task_ = 0;
    // Null until SetPlayback is called.
    const Playback* playback_ = nullptr;
    bool summary_shown_ = false;
};

// Hands each word of a comma-separated list to `take` in order; false when a word is empty
// or `take` refuses it. An empty list has no words.
template <typename Take>
bool ForEachListWord(const std::string& list, Take take) {
    std::size_t start = 0;
    // The bound is <= so that a trailing comma still yields its empty last word: for "c," the
    // second round starts at 2, the list's size, and hands over "", which both parsers refuse. The
    // second test keeps an empty list from yielding one empty word.
    while (start <= list.size() && !list.empty()) {
        // For the last word find returns npos, which min turns into the end of the list; start
        // then passes the size and the loop ends.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (!take(list.substr(start, comma - start))) {
            return false;
        }
        start = comma + 1;
    }
    return true;
}

// Takes the letters that ParseWalkCommands lets through, so a new command needs its letter in both
// places.
LessonCommand CommandOf(char letter) {
    switch (letter) {
        case 'c':
            return LessonCommand::Continue;
        case 'n':
            return LessonCommand::NextScreen;
        case 'p':
            return LessonCommand::PreviousScreen;
        case 'x':
            return LessonCommand::Exit;
        default:
            return LessonCommand::None;
    }
}

// The messages the walk met, as the checker says them: a missing file is a problem of that
// file ("PATH:0: The file PATH is missing."), said once however often the walk meets it, and
// the walk then ends with problems; the rest go as the other commands pass them.
class WalkMessages {
  public:
    WalkMessages(CollectingDialogs& dialogs, std::ostream& err) : dialogs_(dialogs), err_(err) {}

    void Pass() {
        for (const CollectedMessage& message : dialogs_.Take()) {
            if (const std::optional<std::string> missing = MissingFileOfMessage(message.Text)) {
                // insert reports true in second only for a path not yet in the set, which is what
                // limits each file to one line.
                if (missing_files_.insert(*missing).second) {
                    err_ << ProblemLine({*missing, 0, message.Text}) << "\n";
                }
            } else {
                // The player's messages are in Windows-1252 and are converted to UTF-8 before
                // their control characters are made visible.
                err_ << "tessaline-check: " << VisibleControls(Cp1252ToUtf8(message.Text)) << "\n";
            }
        }
    }
    bool MetMissingFiles() const { return !missing_files_.empty(); }

  private:
    CollectingDialogs& dialogs_;
    std::ostream& err_;
    // Kept for the whole walk, across calls of Pass, because it also decides the final status
    // through MetMissingFiles.
    std::set<std::string> missing_files_;
};

}  // namespace

std::string WalkTaskItemName(const WalkTaskItem& item) {
    // Gives the spelling that ParseWalkTasks reads, such as "wrong:2", for the printed steps and
    // the problem texts.
    switch (item.Action) {
        case WalkTaskItem::Kind::Right:
            return "right";
        case WalkTaskItem::Kind::Wrong:
            return "wrong:" + std::to_string(item.Wrong);
        case WalkTaskItem::Kind::Skip:
            break;
    }
    // Skip leaves the switch and is returned here, so the function also returns a value after the
    // switch.
    return "skip";
}

bool ParseWalkCommands(const std::string& list, std::string& commands) {
    // "c,n,c" becomes "cnc", one letter a command, and an empty list gives no commands and
    // succeeds. After a refused word the letters before it remain, so the result counts only when
    // true is returned.
    commands.clear();
    return ForEachListWord(list, [&commands](const std::string& word) {
        // The size is tested first, so word[0] is read only from a word of exactly one character.
        if (word.size() != 1 || std::string_view("cnpx").find(word[0]) == std::string_view::npos) {
            return false;
        }
        commands += word[0];
        return true;
    });
}

bool ParseWalkTasks(const std::string& list, std::vector<WalkTaskItem>& items) {
    // "right,wrong:2,skip" gives three items in that order. As with the commands, a refused word
    // leaves the earlier items in place.
    items.clear();
    return ForEachListWord(list, [&items](const std::string& word) {
        constexpr std::string_view kWrong = "wrong:";
        if (word == "right") {
            items.push_back({WalkTaskItem::Kind::Right, 0});
        } else if (word == "skip") {
            items.push_back({WalkTaskItem::Kind::Skip, 0});
        } else if (const std::optional<int> n = word.starts_with(kWrong)
                                                    ? CourseNumber(word.substr(kWrong.size()), 1)
                                                    : std::nullopt) {
            // Reached only when the word starts with "wrong:" and CourseNumber accepted what
            // follows, so n holds a value.
            items.push_back({WalkTaskItem::Kind::Wrong, *n});
        } else {
            return false;
        }
        return true;
    });
}

int RunWalk(const WalkRequest& request, std::ostream& out, std::ostream& err, const Clock& clock) {
    if (const std::string problem = CourseDirectoryProblem(request.Course); !problem.empty()) {
        err << "tessaline-check: " << VisibleControls(problem) << "\n";
        return kUnreadableStatus;
    }
    CollectingDialogs dialogs;
    // Every way out of the walk passes the messages on before its own text or result, so err keeps
    // the order in which things happened. The fatal error is the exception: its message becomes
    // the JSON line instead.
    WalkMessages messages(dialogs, err);
    const QuestionFontMeasure question_font(request.Course);
    WalkView view(out, request.Tasks);
    NullCourseMapView map_view;
    SessionStart start;
    start.Course = request.Course;
    start.Records = request.Records.value_or(request.Course);
    start.DisplayColours = kTrueColourDisplay;
    // The record is written before the walk prints the step, as the player writes it before
    // the learner sees the screen.
    CourseSession session(start, dialogs, clock, [&](const CourseDirectory&, const CourseSetup&) {
        return SessionViews{view.Views(), map_view, question_font, &view};
    });
    // Has to come before the map starts a unit, since the view's callbacks read the playback.
    view.SetPlayback(session.Play());
    const Learner& learner = session.CurrentLearner();
    // Without a learner in the request LogOn is not called at all, and the walk goes on with the
    // learner the session started with.
    if (request.Learner && !LogOn(session.LearnerFiles(), dialogs, *request.Learner,
                                  request.Password, session.CurrentLearner())) {
        messages.Pass();
        return kProblemsStatus;
    }
    int unit_number = request.Unit;
    if (request.Bookmark) {
        // Unit 0 stands for "no bookmark", and a guest is treated the same way whatever the record
        // holds.
        unit_number = learner.IsGuest() ? 0 : learner.Record.BookmarkUnit;
        if (unit_number == 0) {
            messages.Pass();
            err << "tessaline-check: the learner's record holds no bookmark\n";
            return kProblemsStatus;
        }
    }
    // Loaded only to find out whether the unit can be read; the value is not used afterwards, as
    // the map does its own start below.
    const LoadResult<MapUnit> unit = LoadMapUnit(session.Course(), session.Engine(), unit_number);
    if (!unit.Ok()) {
        Report(dialogs, unit);
        messages.Pass();
        return kUnreadableStatus;
    }
    CourseMapState& map = session.Map();
    LessonCommands& commands = session.Commands();
    // Two levels are needed because ProgramEndRequested has two meanings. The inner handler takes
    // status 0 as an ordinary exit and carries on to the final status; any other status is thrown
    // again and reaches the outer handler as a fatal error.
    try {
        try {
            // The lists' and the layout's warnings are the map's to say.
            map.Load();
            if (request.Bookmark) {
                map.StartBookmark();
            } else {
                // The request counts units from 1 and the map from 0, so unit 3 is selected as 2.
                map.SelectUnit(unit_number - 1);
                map.SelectScreen(request.From);
                map.StartSelected();
            }
            // No page shown means that the lesson never opened, and commands would have nothing to
            // act on.
            if (session.Play().Page() == ShownPage::None) {
                messages.Pass();
                err << "tessaline-check: the start stayed on the course map\n";
                return kProblemsStatus;
            }
            // The requested commands come first; if one of them brings up the summary, the rest
            // are dropped and no Continue is pressed.
            for (std::size_t i = 0; i < request.Commands.size() && !view.SummaryShown(); ++i) {
                // Passing before each command brings out what the previous one, or the start, had
                // to say before the next step is played.
                messages.Pass();
                commands.Run(CommandOf(request.Commands[i]));
            }
            for (int press = 0; press < kMaxPresses && !view.SummaryShown(); ++press) {
                messages.Pass();
                commands.Run(LessonCommand::Continue);
            }
        } catch (const ProgramEndRequested& ended) {
            if (ended.Status() != 0) {
                throw;
            }
            out << JsonText(Json{{"step", "exit"}}, -1) << "\n";
        }
    } catch (const WalkEnded& ended) {
        // The player's messages go first and the walk's own problem after them, as the explanation
        // of why it stopped.
        messages.Pass();
        if (!ended.Problem.empty()) {
            err << ended.Problem << "\n";
        }
        return ended.Status;
    } catch (const ProgramEndRequested&) {
        // A fatal course-data error: its message is the last one shown.
        const LoadError fatal = LastMessageAsError(dialogs, true);
        out << JsonText(Json(fatal), -1) << "\n";
        return kLoadFailedStatus;
    }
    // Also picks up the messages of the last command, and must run before the status is worked
    // out: a file found missing only now still counts.
    messages.Pass();
    // The walk goes on past a save that failed, as the lesson does, but the learner's record
    // is not what the walk played; and past a missing file, as the player does, but the course
    // is not whole.
    return session.Progress().ProgressLost() || messages.MetMissingFiles() ? kProblemsStatus
                                                                           : kCleanStatus;
}

}  // namespace tessaline::check
