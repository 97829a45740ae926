/*
 * Plays the simulation screens of units 2, 3 and 4 in a session over the sample course, and checks
 * the feedback, the end of each task and the imitation that is left. ScriptRun holds the session
 * and all it refers to; ReachTask brings up a task's screen, and Play feeds events to the session
 * while it waits in PlayTask. The parameterised tests take right and wrong actions from the
 * script's own catalogue and hold them against kUnits. The tests after them build their events by
 * hand. A screen has to be started before the script is asked for its catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "course_data/settings.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "simulation/simulation_session.h"
#include "simulation/unit2_script.h"
#include "simulation/unit3_script.h"
#include "simulation/unit4_script.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::NoTasks;
using testing::RecordingView;
using testing::SampleCourse;
using testing::SampleTaskName;
using testing::ScriptedDialogs;

// Everything of the imitation that a window shows.
struct Snapshot {
    // Two entries, filled by Take: the screen first, then the dialog.
    std::vector<ImitationArea> Areas;
    // One map for each element array, in the order of the array numbers.
    std::vector<std::map<int, ImitationElement>> Elements;
    std::string Toolbar;
    std::vector<MenuItemState> MenuItems;
    std::vector<std::string> ControlMenu;
    SizingHandles Handles;
    std::optional<ElementRef> Focus;

    // The defaulted comparison covers every member, so a member added here takes part at once; it
    // tells nothing, though, until Take fills it.
    bool operator==(const Snapshot&) const = default;
};

// Copies the state out of the model, so a snapshot keeps its values while the session goes on and
// can be compared with a later one.
Snapshot Take(const Imitation& model) {
    Snapshot snapshot;
    snapshot.Areas = {model.Area(AreaId::Screen), model.Area(AreaId::Dialog)};
    for (int array = 0; array < kElementArrayCount; ++array) {
        snapshot.Elements.push_back(model.Elements(static_cast<ElementArray>(array)));
    }
    snapshot.Toolbar = model.Toolbar();
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const int items = static_cast<int>(MenuTree()[static_cast<std::size_t>(menu)].Items.size());
        // Menus are counted from 0 but their items from 1, so a menu of three items is asked for
        // items 1, 2 and 3.
        for (int item = 1; item <= items; ++item) {
            snapshot.MenuItems.push_back(model.MenuItem(menu, item));
        }
    }
    snapshot.ControlMenu = model.ControlMenuItems();
    // Hidden handles and frame lines show nothing, wherever they were last.
    snapshot.Handles = model.Handles();
    if (!snapshot.Handles.HandlesVisible) {
        snapshot.Handles.Handles = {};
    }
    if (!snapshot.Handles.FrameVisible) {
        snapshot.Handles.FrameLines = {};
    }
    snapshot.Focus = model.Focus();
    return snapshot;
}

// How a task went when the learner's actions were over.
struct Outcome {
    // Copied while the task still waits, after the listed events and before `during` runs.
    std::vector<int> Feedback;
    // True when the listed events alone left no task in progress; a skip or an action made in
    // `during` does not set it.
    bool Ended = false;
};

// A unit's simulation screens played through the simulation session over the sample course's
// task files, watched by a recording view.
struct ScriptRun {
    // The stub begins the course's file names, as in ts026d.dib, so it has to be set before a
    // screen is started.
    explicit ScriptRun(int unit_number) : unit(unit_number) { settings.FileStub = "ts"; }

    // Follows the session's pointer without a check, so a screen must have been started first.
    const UnitScript& Script() const { return *session.Script(); }

    void StartScreen(int screen) { session.StartScreen(unit, screen); }

    // Plays the task's line; the actions run while it waits, and a task they leave in progress
    // is skipped. `during` looks at the session before the wait ends.
    Outcome Play(int task, const std::vector<SimEvent>& events,
                 const std::function<void(SimulationSession&)>& during = {}) {
        Outcome outcome;
        // Set before PlayTask, which calls it during its wait. It refers to this call's locals, so
        // each Play puts its own callback in place of the last one.
        view.OnTask = [&](SimulationSession& s) {
            for (const SimEvent& event : events) {
                s.Act(event);
            }
            // The outcome is taken before `during` is called. A test that goes on acting there
            // must ask the session itself how the task ended.
            outcome.Feedback = s.FeedbackShown();
            outcome.Ended = s.TaskInProgress() == 0;
            if (during) {
                during(s);
            }
        };
        session.PlayTask(
            {static_cast<std::int16_t>(task), SampleTaskName(unit, task), 20, 30, 300});
        return outcome;
    }

    // Plays the task with Skip Task as the learner's only action.
    void Skip(int task) {
        Play(task, {}, [](SimulationSession& s) { s.SkipTask(); });
    }

    // Searches the catalogue by task number and throws for a number it does not hold, so a
    // mistyped task stops the test and no caller gets a reference to nothing.
    const TaskCatalogue& Task(int task) const {
        for (const TaskCatalogue& entry : Script().Catalogue()) {
            if (entry.Task == task) {
                return entry;
            }
        }
        throw std::out_of_range("no such task");
    }

    // The task's screen started and the tasks before it on that screen done the right way.
    void ReachTask(int task) {
        // Screen 0 is started only to have a script whose catalogue can name the task's screen;
        // the real screen follows.
        StartScreen(0);
        const int screen = Task(task).Screen;
        StartScreen(screen);
        // Only earlier tasks of the same screen are played. For task 7 of unit 2, on screen 5,
        // these are tasks 5 and 6; tasks 1 to 4 belong to screen 4 and are left out.
        for (const TaskCatalogue& earlier : Script().Catalogue()) {
            if (earlier.Screen == screen && earlier.Task < task) {
                Play(earlier.Task, earlier.Right.Events);
            }
        }
        // Drops the calls made on the way, so what the view holds afterwards belongs to the task
        // under test.
        view.Calls.clear();
    }

    // The order of these members matters: they are constructed from top to bottom, and the course
    // needs the dialogs, while the session needs the course, the settings and the view.
    int unit;
    ScriptedDialogs dialogs;
    CourseDirectory course{SampleCourse(), dialogs};
    Settings settings;
    RecordingView view;
    SimulationSession session{course, settings, view};
};

// What a unit is expected to hold. The screens are written out here and not taken from the
// catalogue, so a change to the catalogue shows up as a difference.
struct UnitTasks {
    int Unit = 0;
    std::vector<int> Screens;  // of tasks 1, 2, ... in order
    std::span<const ScriptPicture> Pictures;
};

// A task's number is its place in the list plus one: in unit 2 the three nines at the end are
// tasks 12, 13 and 14. A new task needs its screen added here, as the tests loop over the length
// of this list.
const std::vector<UnitTasks> kUnits = {
    {2, {4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 9, 9, 9}, unit2::kPictures},
    {3, {2, 2, 2, 3, 3, 3, 5, 5, 5, 6, 6, 6, 6, 10, 10, 10, 18, 18, 18}, unit3::kPictures},
    {4, {2, 2, 4, 4}, unit4::kPictures},
};

// The pictures the areas take, as they take them.
class PictureLog : public ImitationObserver {
  public:
    // Registers itself with the model and takes itself off again in the destructor, so the model
    // must outlive the log. Declaring the log after its ScriptRun ensures that.
    explicit PictureLog(Imitation& model) : model_(model) { model_.SetObserver(this); }
    ~PictureLog() override { model_.SetObserver(nullptr); }
    // An area without a picture is passed over, and a picture shown several times counts once,
    // because the names go into a set.
    void AreaChanged(AreaId area) override {
        const std::string& picture = model_.Area(area).Picture;
        if (!picture.empty()) {
            Pictures.insert(picture);
        }
    }
    std::set<std::string> Pictures;

  private:
    Imitation& model_;
};

// GoogleTest finds this function by its name and argument type and uses it in failure messages;
// without it a parameter would be printed as raw bytes.
void PrintTo(const UnitTasks& unit, std::ostream* out) {
    *out << "unit " << unit.Unit;
}

// The first number without a task: unit 4 has four tasks, so this gives 5.
int PastLastTask(const UnitTasks& unit) {
    return static_cast<int>(unit.Screens.size()) + 1;
}

// The fixture holds no state; each test builds its own runs from the unit it gets as parameter.
class StudioScripts : public ::testing::TestWithParam<UnitTasks> {};

TEST_P(StudioScripts, KnowEveryTaskOfTheUnitOnItsScreenAndNoOther) {
    const UnitTasks& unit = GetParam();
    ScriptRun run(unit.Unit);
    run.StartScreen(0);
    ASSERT_NE(run.session.Script(), nullptr);
    std::vector<int> screens;
    for (const TaskCatalogue& task : run.Script().Catalogue()) {
        // The list still lacks the current task here, so its size plus one is the number due. A
        // gap, a repeat or a wrong order in the catalogue fails at the first task concerned.
        EXPECT_EQ(task.Task, static_cast<int>(screens.size()) + 1);
        screens.push_back(task.Screen);
    }
    EXPECT_EQ(screens, unit.Screens);
    // A task past the last has no case.
    Imitation imitation;
    // The script is asked directly, without a session. The imitation and the task host are named
    // locals so that they outlive the script made from them.
    NoTasks no_tasks;
    EXPECT_FALSE(ScriptForUnit(unit.Unit, imitation, no_tasks)->TaskDone(PastLastTask(unit)));
}

TEST_P(StudioScripts, ShowTheirScreensAndLeaveAScreenWithoutACaseEmpty) {
    ScriptRun run(GetParam().Unit);
    for (int screen : GetParam().Screens) {
        run.StartScreen(screen);
        EXPECT_TRUE(run.session.Model().Area(AreaId::Screen).Visible) << "screen " << screen;
        // rfind with position 0 looks only at the start of the name, so this tests for the prefix
        // "ts0".
        EXPECT_EQ(run.session.Model().Area(AreaId::Screen).Picture.rfind("ts0", 0), 0u);
    }
    // Screen 1 stands in none of the lists in kUnits. It is started after the others, so it also
    // has to clear away what they showed.
    run.StartScreen(1);
    const Imitation& model = run.session.Model();
    EXPECT_FALSE(model.Area(AreaId::Screen).Visible);
    EXPECT_FALSE(model.Area(AreaId::Dialog).Visible);
    for (int array = 0; array < kElementArrayCount; ++array) {
        // An empty screen still has one element in each array, so the expected size is 1 and not
        // 0.
        EXPECT_EQ(model.Elements(static_cast<ElementArray>(array)).size(), 1u);
    }
}

TEST_P(StudioScripts, RightActionEndsEachTaskWithoutFeedback) {
    for (int task = 1; task <= static_cast<int>(GetParam().Screens.size()); ++task) {
        // Each task gets a run of its own, so one that fails cannot spoil the start of the next.
        ScriptRun run(GetParam().Unit);
        run.ReachTask(task);
        const Outcome outcome = run.Play(task, run.Task(task).Right.Events);
        EXPECT_TRUE(outcome.Feedback.empty()) << "task " << task;
        EXPECT_TRUE(outcome.Ended) << "task " << task;
        EXPECT_TRUE(run.dialogs.Messages.empty()) << "task " << task;
    }
}

TEST_P(StudioScripts, EachWrongActionShowsItsFeedbackAndEndsOrStays) {
    for (int task = 1; task <= static_cast<int>(GetParam().Screens.size()); ++task) {
        // This run serves only to read the list of wrong actions, which is copied. Each action is
        // then tried in a fresh run, because it may change the imitation or end the task.
        ScriptRun probe(GetParam().Unit);
        probe.StartScreen(0);
        const std::vector<CatalogueAction> wrongs = probe.Task(task).Wrong;
        for (std::size_t n = 0; n < wrongs.size(); ++n) {
            const std::string what = "task " + std::to_string(task) + " wrong " + std::to_string(n);
            ScriptRun run(GetParam().Unit);
            run.ReachTask(task);
            const Outcome outcome = run.Play(task, wrongs[n].Events);
            // A wrong action listed without feedback would match an outcome without feedback and
            // prove nothing, so the catalogue entry itself is checked as well.
            EXPECT_FALSE(wrongs[n].Feedback.empty()) << what;
            EXPECT_EQ(outcome.Feedback, wrongs[n].Feedback) << what;
            EXPECT_EQ(outcome.Ended, wrongs[n].Ends) << what;
            for (const std::string& call : run.view.Calls) {
                // The view records other calls too, and these are passed over; each feedback call
                // has to carry the same three numbers.
                if (call.starts_with("Feedback")) {
                    EXPECT_TRUE(call.starts_with("Feedback 200,200 200: ")) << what << ": " << call;
                }
            }
        }
    }
}

// Two runs are brought to the same point, then one does the task and the other skips it. Later
// tasks build on what a task leaves behind, so a skip that left out a change would put them on a
// wrong start.
TEST_P(StudioScripts, SkipLeavesTheImitationAsTheRightActionDoes) {
    for (int task = 1; task <= static_cast<int>(GetParam().Screens.size()); ++task) {
        ScriptRun right(GetParam().Unit);
        right.ReachTask(task);
        right.Play(task, right.Task(task).Right.Events);
        ScriptRun skipped(GetParam().Unit);
        skipped.ReachTask(task);
        skipped.Skip(task);
        EXPECT_EQ(skipped.session.TaskInProgress(), 0);
        EXPECT_TRUE(skipped.session.FeedbackShown().empty());
        // Compared inside EXPECT_TRUE, so a failure names the task; EXPECT_EQ would print the
        // bytes of two whole snapshots.
        EXPECT_TRUE(Take(skipped.session.Model()) == Take(right.session.Model()))
            << "task " << task;
    }
}

TEST_P(StudioScripts, ActionsWithoutATaskChangeNothing) {
    for (int task = 1; task <= static_cast<int>(GetParam().Screens.size()); ++task) {
        ScriptRun run(GetParam().Unit);
        run.ReachTask(task);
        const Snapshot before = Take(run.session.Model());
        for (const SimEvent& event : run.Task(task).Right.Events) {
            // Typing entries are left out of the replay, so this test says nothing about keys
            // typed while no task runs.
            if (!IsTypingEntry(event.Entry)) {
                run.session.Act(event);
            }
        }
        EXPECT_TRUE(Take(run.session.Model()) == before) << "task " << task;
        EXPECT_TRUE(run.view.Calls.empty()) << "task " << task;
    }
}

TEST_P(StudioScripts, ShowEveryPictureOfTheirTableAndNoOther) {
    std::set<std::string> listed;
    for (const ScriptPicture& picture : GetParam().Pictures) {
        EXPECT_FALSE(picture.Shows.empty());
        // insert reports false for a name already in the set, so two rows of the table that lead
        // to the same picture fail here.
        EXPECT_TRUE(listed.insert(SimPicture(GetParam().Unit, picture.Set, picture.Frame)).second);
    }
    std::set<std::string> shown;
    for (int task = 1; task <= static_cast<int>(GetParam().Screens.size()); ++task) {
        ScriptRun run(GetParam().Unit);
        // The log starts before ReachTask, so it also catches the pictures of the screen's start
        // and of the earlier tasks.
        PictureLog log(run.session.Model());
        run.ReachTask(task);
        run.Play(task, run.Task(task).Right.Events);
        // Some pictures appear only on Continue, such as ts031802.dib on screen 18 of unit 3.
        // Further calls are harmless to the result, since the set ignores repeats.
        for (int step = 0; step < 3; ++step) {
            run.session.Continue();
        }
        shown.insert(log.Pictures.begin(), log.Pictures.end());
    }
    // Equality works both ways: a listed picture that is not reached fails, and so does a shown
    // picture that is not listed.
    EXPECT_EQ(shown, listed);
}

// The name function gives the instances the endings Unit2, Unit3 and Unit4, so a single unit can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Units, StudioScripts, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return "Unit" + std::to_string(info.param.Unit); });

SimEvent Key(int code) {
    SimEvent key = Choice(SimEntry::TaskKey, 0);
    key.Char = code;
    return key;
}

// Code 13 is the carriage return that the Enter key sends.
SimEvent Enter(SimEntry entry, int element) {
    SimEvent enter = Choice(entry, element);
    enter.Char = 13;
    return enter;
}

// Case and outer blanks do not count, but a blank inside the name does: "  FRMHELLO  " passes and
// "frm Hello" gets feedback 2. A wrong name ends the task too, and the box holds frmHello in every
// case, so the next task starts from the right name.
TEST(Unit2Script, TakesTheFormNameInAnyCaseBetweenBlanks) {
    struct Case {
        std::string typed;
        std::vector<int> feedback;
    };
    const std::vector<Case> cases = {
        {"frmHello", {}}, {"  FRMHELLO  ", {}}, {"frm Hello", {2}}, {"frmHello2", {2}}, {"\b", {2}},
    };
    for (const Case& c : cases) {
        ScriptRun run(2);
        run.ReachTask(3);
        ASSERT_EQ(run.session.Model().Text(ElementArray::ScrnTxb, 1), "Form1");
        const Outcome outcome = run.Play(3, TypedLine(SimEntry::ScreenTextKey, 1, c.typed));
        EXPECT_EQ(outcome.Feedback, c.feedback) << c.typed;
        EXPECT_TRUE(outcome.Ended);
        EXPECT_EQ(run.session.Model().Text(ElementArray::ScrnTxb, 1), "frmHello");
    }
}

TEST(Unit2Script, TheEnterThatEndsTheNameDoesNotReachTheBox) {
    ScriptRun run(2);
    run.ReachTask(3);
    // Starts at -1, which differs from the expected 0, so the check also fails if the wait was not
    // reached. Route takes the event by reference and sets its Char to 0 to swallow the key.
    int routed = -1;
    run.Play(3, {}, [&](SimulationSession& s) {
        SimEvent enter = Enter(SimEntry::ScreenTextKey, 1);
        s.Route(enter);
        routed = enter.Char;
    });
    EXPECT_EQ(routed, 0);
}

TEST(Unit2Script, TheDropsOnTheDesktopNeedTheirWindowAndMark) {
    ScriptRun run(2);
    run.ReachTask(9);
    SimEvent drop = MouseAt(SimEntry::ScreenDrop, 50, 50);
    drop.Source = "scrn_pic(1)";
    bool still_there = false;
    // The picture is looked at during the wait, because Play skips a task left in progress and the
    // skip changes the imitation as the right action would.
    const Outcome outcome = run.Play(9, {drop}, [&](SimulationSession& s) {
        still_there = s.Model().Element(ElementArray::ScrnPic, 1)->Visible;
    });
    EXPECT_EQ(outcome.Feedback, (std::vector<int>{2}));
    EXPECT_FALSE(outcome.Ended);
    EXPECT_TRUE(still_there);
}

// The first Continue on screen 6 turns ts026d.dib into ts026e.dib and the second leaves it there.
// Both return true, so the return value does not tell whether the picture changed.
TEST(Unit2Script, ContinueMarksThePlacesOnTheDesktopOnce) {
    ScriptRun run(2);
    const Imitation& model = run.session.Model();
    run.StartScreen(6);
    EXPECT_EQ(model.Area(AreaId::Dialog).Picture, "ts026d.dib");
    EXPECT_TRUE(model.Area(AreaId::Dialog).Visible);
    EXPECT_TRUE(run.session.Continue());
    EXPECT_EQ(model.Area(AreaId::Dialog).Picture, "ts026e.dib");
    EXPECT_TRUE(run.session.Continue());
    EXPECT_EQ(model.Area(AreaId::Dialog).Picture, "ts026e.dib");
    run.StartScreen(9);
    EXPECT_FALSE(model.Area(AreaId::Dialog).Visible);
    EXPECT_TRUE(run.session.Continue());
    EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts029a.dib");
}

// Tasks 12 to 14 share one screen and are played in a row without starting it again. Task 13 is
// skipped only to get to task 14, which needs the running state that task 12 left.
TEST(Unit2Script, RunningAndEndingSwitchTheMenusAndToolbar) {
    ScriptRun run(2);
    const Imitation& model = run.session.Model();
    run.ReachTask(12);
    EXPECT_TRUE(run.Play(12, {Choice(SimEntry::MenuRun, kRunStart)}).Ended);
    EXPECT_EQ(model.Menus(), MenuMode::Running);
    EXPECT_EQ(model.Toolbar(), "smartb.dib");
    run.Skip(13);
    EXPECT_TRUE(run.Play(14, {Choice(SimEntry::MenuRun, kRunEnd)}).Ended);
    EXPECT_EQ(model.Menus(), MenuMode::Design);
    EXPECT_EQ(model.Toolbar(), "smarta.dib");
}

TEST(Unit3Script, TaskStartPreparesTasksThreeAndEight) {
    ScriptRun tools(3);
    tools.ReachTask(3);
    // These checks sit inside the wait, since the skip that follows an unfinished task would
    // replace the state that the start of the task prepared.
    tools.Play(3, {}, [](SimulationSession& s) {
        const Imitation& model = s.Model();
        EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts03204.dib");
        EXPECT_TRUE(model.Element(ElementArray::ScrnPic, unit3::kLabelTool)->Visible);
        EXPECT_TRUE(model.Element(ElementArray::ScrnPic, unit3::kButtonTool)->Visible);
        EXPECT_FALSE(model.Element(ElementArray::ScrnPic, unit3::kTextBoxTool)->Visible);
        EXPECT_FALSE(model.Element(ElementArray::ScrnPic, unit3::kCheckBoxTool)->Visible);
    });

    ScriptRun caption(3);
    caption.ReachTask(8);
    // Before the task starts the box is there but disabled. The start of task 8 enables it,
    // selects its first eight characters, raises it and gives it the focus.
    const ImitationElement* box = caption.session.Model().Element(ElementArray::ScrnTxb, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Enabled);
    EXPECT_EQ(box->Tag, "Zap");
    caption.Play(8, {}, [](SimulationSession& s) {
        const ImitationElement* started = s.Model().Element(ElementArray::ScrnTxb, 1);
        EXPECT_TRUE(started->Enabled);
        EXPECT_EQ(started->SelStart, 0);
        EXPECT_EQ(started->SelLength, 8);
        EXPECT_GT(started->ZOrder, 0);
        EXPECT_EQ(s.Model().Focus(), (ElementRef{ElementArray::ScrnTxb, 1}));
    });
}

TEST(Unit3Script, AttemptsAreCountedAgainForEachTask) {
    ScriptRun run(3);
    run.ReachTask(1);
    // The first click gets feedback 2. The second is made after the outcome was taken and adds no
    // feedback. In task 3 a first wrong action gets feedback 2 again and leaves the task open, so
    // the count did not carry over.
    const Outcome first = run.Play(
        1, {Choice(SimEntry::ScreenPicClick, unit3::kLabelTool)},
        [](SimulationSession& s) { s.Act(Choice(SimEntry::ScreenPicClick, unit3::kButtonTool)); });
    EXPECT_EQ(first.Feedback, (std::vector<int>{2}));
    EXPECT_FALSE(first.Ended);
    EXPECT_TRUE(run.session.FeedbackShown() == first.Feedback);
    run.Skip(2);
    const Outcome third = run.Play(3, {Choice(SimEntry::ScreenPicDblClick, unit3::kButtonTool)});
    EXPECT_EQ(third.Feedback, (std::vector<int>{2}));
    EXPECT_FALSE(third.Ended);
}

TEST(Unit3Script, KeysWithoutACodeAreNoAttempt) {
    ScriptRun run(3);
    run.ReachTask(10);
    bool stayed = false;
    run.Play(10, {}, [&](SimulationSession& s) {
        s.TaskKey(0, 1);
        s.TaskKey(0, 2);
        s.TaskKey(0, 4);
        // Noted before the Delete key is sent, as that key ends the task. With no feedback at the
        // end either, the three keys with code 0 cost the learner nothing.
        stayed = s.FeedbackShown().empty() && s.TaskInProgress() == 10;
        s.TaskKey(unit3::kDeleteKey, 0);
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(run.session.FeedbackShown().empty());
    EXPECT_EQ(run.session.Model().Area(AreaId::Screen).Picture, "ts03602.dib");
}

TEST(Unit3Script, TheDeleteKeyAlsoDeletesThePastedLabel) {
    ScriptRun run(3);
    run.ReachTask(13);
    EXPECT_TRUE(run.Play(13, {Key(unit3::kDeleteKey)}).Ended);
    EXPECT_FALSE(run.session.Model().Handles().HandlesVisible);
}

TEST(Unit3Script, FrameLinesFollowTheMouseWhileTheButtonIsDrawn) {
    ScriptRun run(3);
    run.ReachTask(2);
    const Imitation& model = run.session.Model();
    run.Play(2, {MouseAt(SimEntry::ScreenDown, 400, 200), MouseAt(SimEntry::ScreenMove, 460, 220)},
             [&](SimulationSession& s) {
                 EXPECT_TRUE(model.Handles().FrameVisible);
                 EXPECT_EQ(model.Handles().FrameLines[0], (PixelRect{400, 200, 61, 1}));
                 EXPECT_EQ(model.Handles().FrameLines[2], (PixelRect{400, 220, 61, 1}));
                 s.Act(MouseAt(SimEntry::ScreenMove, 380, 190));
                 // The mouse is now above and to the left of the point where it went down. That
                 // point stays fixed, so the line starts at 380 and is 400 - 380 + 1 = 21 pixels
                 // long.
                 EXPECT_EQ(model.Handles().FrameLines[0], (PixelRect{380, 190, 21, 1}));
                 s.Act(MouseAt(SimEntry::ScreenUp, 519, 239));
                 EXPECT_EQ(s.TaskInProgress(), 0);
             });
    EXPECT_FALSE(model.Handles().FrameVisible);
    EXPECT_TRUE(model.Handles().HandlesVisible);
    EXPECT_TRUE(run.session.FeedbackShown().empty());
}

// Tasks 4 and 5 are played on the way to task 6 and leave the button at its moved place. Skipping
// task 6 has to set the resized place itself, since no mouse event does it.
TEST(Unit3Script, TheMovedAndResizedButtonStaysWhereTheTasksLeaveIt) {
    ScriptRun run(3);
    run.ReachTask(6);
    const Imitation& model = run.session.Model();
    EXPECT_EQ(model.Element(ElementArray::ScrnPic, unit3::kButtonPic)->Place,
              unit3::kMovedButtonPlace);
    run.Skip(6);
    EXPECT_EQ(model.Element(ElementArray::ScrnPic, unit3::kButtonPic)->Place,
              unit3::kResizedButtonPlace);
    EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts03304.dib");
}

TEST(Unit3Script, ContinueShowsTheOverlapOnScreenEighteen) {
    ScriptRun run(3);
    run.StartScreen(18);
    EXPECT_EQ(run.session.Model().Area(AreaId::Screen).Picture, "ts031801.dib");
    // The first Continue shows the second picture, the next one goes back, and from then on the
    // picture stays.
    const std::vector<std::string> expected = {"ts031802.dib", "ts031801.dib", "ts031801.dib"};
    for (const std::string& picture : expected) {
        run.session.Continue();
        EXPECT_EQ(run.session.Model().Area(AreaId::Screen).Picture, picture);
    }
}

// Edges belong to the buttons: task 1 ends for x from 1350 to 1650 and y from 45 to 345, task 3
// for x from 990 to 1350. The shared edge at 1350 counts as right in both tasks. A press just over
// on the neighbour's side (1349 or 1351) gets feedback 4, and one outside both buttons gets none.
TEST(Unit4Script, TheToolbarButtonsMeetAtTheirEdges) {
    struct Case {
        int task;
        int x;
        int y;
        bool ends;
        std::vector<int> feedback;
    };
    const std::vector<Case> cases = {
        {1, 1350, 45, true, {}},    {1, 1650, 345, true, {}}, {1, 1651, 200, false, {}},
        {1, 1349, 200, false, {4}}, {1, 1500, 44, false, {}}, {1, 1500, 346, false, {}},
        {3, 990, 45, true, {}},     {3, 1350, 345, true, {}}, {3, 1351, 200, false, {4}},
        {3, 989, 200, false, {}},
    };
    for (const Case& c : cases) {
        ScriptRun run(4);
        run.ReachTask(c.task);
        const Outcome outcome = run.Play(c.task, {MouseAt(SimEntry::ToolbarDown, c.x, c.y)});
        EXPECT_EQ(outcome.Ended, c.ends) << c.task << " at " << c.x << ", " << c.y;
        EXPECT_EQ(outcome.Feedback, c.feedback) << c.task << " at " << c.x << ", " << c.y;
    }
}

TEST(Unit4Script, TheFileMenuOpensTheDialogsToo) {
    ScriptRun run(4);
    const Imitation& model = run.session.Model();
    run.ReachTask(1);
    // Task 1 opens the File menu from the menu bar first, while task 3 below sends the menu choice
    // alone; both ways end the task.
    EXPECT_TRUE(run.Play(1, {Choice(SimEntry::MenuBar, 0),
                             Choice(SimEntry::MenuFile, unit4::kFileSaveProject)})
                    .Ended);
    EXPECT_EQ(model.Toolbar(), "smartc.dib");
    EXPECT_EQ(model.Text(ElementArray::ScrnTxt, 1), "Project1.tsp");
    EXPECT_EQ(model.Focus(), (ElementRef{ElementArray::ScrnTxt, 1}));
    run.StartScreen(4);
    EXPECT_TRUE(run.Play(3, {Choice(SimEntry::MenuFile, unit4::kFileOpenProject)}).Ended);
    EXPECT_EQ(model.Element(ElementArray::ScrnLbx, 1)->Items,
              (std::vector<std::string>{"answers.tsp", "hello.tsp", "shapes.tsp"}));
}

TEST(Unit4Script, EnterInTheFileNameIsOk) {
    ScriptRun run(4);
    run.ReachTask(2);
    // The typed line alone ends the task, with no click on a button. The blank in front and the
    // capitals in the name do not count against the learner.
    const Outcome outcome = run.Play(2, TypedLine(SimEntry::ScreenFieldKey, 1, " Hello.TSP"));
    EXPECT_TRUE(outcome.Feedback.empty());
    EXPECT_TRUE(outcome.Ended);
    EXPECT_FALSE(run.session.Model().Exists(ElementArray::ScrnTxt, 1));
    EXPECT_EQ(run.session.Model().Toolbar(), "smarta.dib");
}

TEST(Unit4Script, AClickedFileThenOkOpensIt) {
    ScriptRun run(4);
    run.ReachTask(4);
    int chosen = -1;
    const Outcome outcome =
        run.Play(4, {ListChoice(SimEntry::ScreenListClick, 1, 0)}, [&](SimulationSession& s) {
            chosen = s.Model().Element(ElementArray::ScrnLbx, 1)->ListIndex;
            s.Act(ListChoice(SimEntry::ScreenListClick, 1, unit4::kProjectFileItem));
            s.Act(Choice(SimEntry::ScreenButtonClick, unit4::kOkButton));
        });
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(outcome.Feedback.empty());
    EXPECT_FALSE(outcome.Ended);
    EXPECT_EQ(run.session.TaskInProgress(), 0);
    EXPECT_TRUE(run.session.FeedbackShown().empty());
    EXPECT_EQ(run.session.Model().Area(AreaId::Screen).Picture, "ts044c.dib");
}

}  // namespace
}  // namespace tessaline
