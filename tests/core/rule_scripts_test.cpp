/*
 * Plays the rule scripts of units 5 to 8 through a SimulationSession and checks what the learner
 * would see. A test builds a UnitFixture, brings it to a screen or task with StartScreen, StartAt
 * or PrepareTask, then sends events through PlayEvents, PlayAction or Play. Results are read from
 * the Outcome (feedback numbers and whether the task ended) and from the session's imitation
 * model. The script's own Catalogue drives the broad tests, while the later ones send hand-written
 * events. State carries over from task to task within a fixture, so a fixture is shared only where
 * that carry-over is wanted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/key_codes.h"
#include "simulation/rule_script.h"
#include "simulation/studio_scene.h"
#include "simulation/unit8_script.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::ExpectSameImitation;
using testing::Outcome;
using testing::PlayAction;
using testing::PrepareTask;
using testing::SimulationFixture;
using testing::TaskFile;

// Must be at least the largest Tasks value in Units(), which is unit 8's 24. A task beyond it
// would have no entry in the files that UnitFixture writes.
constexpr int kMostTasks = 24;

// The files written by UnitFixture and the tasks played by the tests must agree on these names, so
// both take them from here: task 7 is "t7" in either place.
std::string TaskName(int task) {
    return "t" + std::to_string(task);
}

// A simulation fixture whose units 5 to 8 have a task file of tasks t1 ... t24.
struct UnitFixture : SimulationFixture {
    // Writes the same 24 names for each of the four units, so unit 5's file also holds tasks past
    // its 17. The "sm0" prefix carries the zero of the unit number, giving "sm05task.txt" for unit
    // 5, and so suits one-digit units only.
    UnitFixture() {
        std::vector<std::string> names;
        for (int task = 1; task <= kMostTasks; ++task) {
            names.push_back(TaskName(task));
        }
        for (int unit = 5; unit <= 8; ++unit) {
            dir.Write("sm0" + std::to_string(unit) + "task.txt", TaskFile(names));
        }
    }
};

// What a unit's catalogue must amount to. Screens stand in the order the catalogue first names
// them, since the front is used as the unit's first screen and the back as its last. Tasks is both
// the number of tasks and the number of the last one, because they count from 1 without gaps.
struct UnitCase {
    int Unit;
    std::vector<int> Screens;
    int Tasks;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<UnitCase>& Units() {
    static const std::vector<UnitCase> units = {
        {5, {3, 7, 8, 11, 13}, 17},
        {6, {6, 8, 9}, 21},
        {7, {4, 7, 9, 10, 12}, 21},
        {8, {5, 10, 16, 17}, 24},
    };
    return units;
}

TEST(RuleScripts, EveryTaskEndsRightWithoutFeedbackAndEachWrongActionShowsItsFeedback) {
    for (const UnitCase& unit : Units()) {
        UnitFixture probe;
        // The script belongs to the session's current unit, so a screen has to be started before
        // the catalogue can be read. The assertion below guards the dereference after it.
        probe.session.StartScreen(unit.Unit, unit.Screens.front());
        ASSERT_NE(probe.session.Script(), nullptr) << unit.Unit;
        const auto catalogue = probe.session.Script()->Catalogue();
        std::vector<int> tasks;
        std::vector<int> screens;
        for (const TaskCatalogue& entry : catalogue) {
            tasks.push_back(entry.Task);
            // Keeps a screen only at its first appearance. Several tasks on one screen therefore
            // give one entry, and the result can be compared with the ordered Screens list.
            if (std::ranges::find(screens, entry.Screen) == screens.end()) {
                screens.push_back(entry.Screen);
            }
        }
        std::vector<int> numbered(static_cast<std::size_t>(unit.Tasks));
        // Fills in 1, 2, 3 up to the unit's task count. Comparing whole vectors makes a missing,
        // repeated or misplaced task fail, not just a wrong total.
        std::ranges::generate(numbered, [n = 0]() mutable { return ++n; });
        EXPECT_EQ(tasks, numbered) << unit.Unit;
        EXPECT_EQ(screens, unit.Screens) << unit.Unit;

        for (const TaskCatalogue& entry : catalogue) {
            const std::string task =
                "unit " + std::to_string(unit.Unit) + " task " + std::to_string(entry.Task);
            // The right action, the skip and each wrong action get a fixture of their own, so that
            // what one leaves behind cannot change the outcome of the next.
            UnitFixture right;
            PrepareTask(right, unit.Unit, entry, TaskName);
            const Outcome done = PlayAction(right, entry, TaskName(entry.Task), entry.Right);
            EXPECT_TRUE(done.Feedback.empty()) << task;
            EXPECT_TRUE(done.Ended) << task;

            // Skipping a task must leave the imitation just as the right answer does, because the
            // following task on the screen builds on that state whichever way this one was
            // finished.
            UnitFixture skipped;
            PrepareTask(skipped, unit.Unit, entry, TaskName);
            skipped.Play(entry.Task, TaskName(entry.Task),
                         [](SimulationSession& session) { session.SkipTask(); });
            ExpectSameImitation(skipped.session.Model(), right.session.Model(), task + " skipped");

            // Without this check a task that lists no wrong actions would pass unnoticed, as the
            // loop below would have nothing to run.
            EXPECT_FALSE(entry.Wrong.empty()) << task;
            for (std::size_t n = 0; n < entry.Wrong.size(); ++n) {
                const CatalogueAction& wrong = entry.Wrong[n];
                const std::string what = task + " wrong " + std::to_string(n + 1);
                UnitFixture f;
                PrepareTask(f, unit.Unit, entry, TaskName);
                const Outcome outcome = PlayAction(f, entry, TaskName(entry.Task), wrong);
                EXPECT_EQ(outcome.Feedback, wrong.Feedback) << what;
                EXPECT_EQ(outcome.Ended, wrong.Ends) << what;
                ASSERT_FALSE(wrong.Feedback.empty()) << what;
                for (int k : wrong.Feedback) {
                    EXPECT_GE(k, 1) << what;
                    EXPECT_LE(k, 10) << what;
                    // Looks for the text among the calls the view recorded, which shows that the
                    // feedback was displayed and not merely counted. For task 3 and number 2 the
                    // call must end in "t3 feedback 2".
                    const std::string shown = "Feedback 200,200 210: " + TaskName(entry.Task) +
                                              " feedback " + std::to_string(k);
                    EXPECT_NE(std::ranges::find(f.view.Calls, shown), f.view.Calls.end()) << what;
                }
            }
        }
    }
}

// Plays the task of the unit's screen with the events, from where the tasks before it on the
// screen, done right, leave the imitation.
Outcome PlayEvents(UnitFixture& f, int unit, int task, const std::vector<SimEvent>& events) {
    // Searches the catalogue of the script now running, so StartAt must have come first with the
    // same unit; the unit argument serves only the failure message. The empty feedback and the
    // true merely complete the action: callers compare the returned Outcome with their own
    // expectations.
    for (const TaskCatalogue& entry : f.session.Script()->Catalogue()) {
        if (entry.Task == task) {
            return PlayAction(f, entry, TaskName(task), {events, {}, true});
        }
    }
    // A function that returns a value cannot use a fatal GoogleTest assertion, so a missing task
    // is recorded as a failure and an empty Outcome goes back to the caller.
    ADD_FAILURE() << "unit " << unit << " has no task " << task;
    return {};
}

// Screen 0 is started just to get the unit's script and with it the catalogue. PrepareTask then
// takes the fixture to the task found there, ready for PlayEvents. An unknown task number fails
// the test but does not stop it.
void StartAt(UnitFixture& f, int unit, int task) {
    f.session.StartScreen(unit, 0);
    for (const TaskCatalogue& entry : f.session.Script()->Catalogue()) {
        if (entry.Task == task) {
            PrepareTask(f, unit, entry, TaskName);
            return;
        }
    }
    ADD_FAILURE() << "unit " << unit << " has no task " << task;
}

// The tools a task double-clicks are tested where the pictures' toolbox draws them: unit 6's
// hot areas over the list box and text box tools, and unit 8's spots over the three file
// tools.
TEST(RuleScripts, ToolsAreTestedWhereTheToolboxDrawsThem) {
    UnitFixture f;
    f.session.StartScreen(6, 9);
    const Imitation& model = f.session.Model();
    ASSERT_NE(model.Element(ElementArray::ScrnPic, 1), nullptr);
    ASSERT_NE(model.Element(ElementArray::ScrnPic, 2), nullptr);
    EXPECT_EQ(model.Element(ElementArray::ScrnPic, 1)->Place, SceneToolPlace(kListToolIndex));
    EXPECT_EQ(model.Element(ElementArray::ScrnPic, 2)->Place, SceneToolPlace(kTextBoxToolIndex));
    const std::pair<int, int> tools[] = {
        {1, kDriveToolIndex}, {3, kFolderToolIndex}, {5, kFileToolIndex}};
    for (const auto& [task, tool] : tools) {
        // Takes the first rule that answers the task with Reply::Right, as its spot is the place
        // where the double-click has to land.
        const auto rule = std::ranges::find_if(Unit8Tables().Rules, [&](const TaskRule& r) {
            return r.Task == task && r.Answer == Reply::Right;
        });
        ASSERT_NE(rule, Unit8Tables().Rules.end()) << task;
        const PixelRect cell = SceneToolPlace(tool);
        EXPECT_EQ(rule->Spot.Left, cell.Left) << task;
        EXPECT_EQ(rule->Spot.Top, cell.Top) << task;
        // A spot includes its right and bottom edges, while a cell is given by width and height,
        // hence the 1 taken off. A cell at 10 that is 20 wide covers 10 to 29.
        EXPECT_EQ(rule->Spot.Right, cell.Left + cell.Width - 1) << task;
        EXPECT_EQ(rule->Spot.Bottom, cell.Top + cell.Height - 1) << task;
    }
}

TEST(RuleScripts, EachScreenStartsWithItsPictureInTheDesignStateAndNothingOfTheLastScreen) {
    for (const UnitCase& unit : Units()) {
        for (int screen : unit.Screens) {
            UnitFixture f;
            // The last screen left controls of its own (unit 8's its program running).
            StartAt(f, unit.Unit, unit.Tasks);
            f.session.StartScreen(unit.Unit, screen);
            const Imitation& model = f.session.Model();
            const std::string what =
                "unit " + std::to_string(unit.Unit) + " screen " + std::to_string(screen);
            EXPECT_EQ(model.Area(AreaId::Screen),
                      (ImitationArea{{0, 30, 640, 317}, SimPicture(unit.Unit, screen, "a"), true}))
                << what;
            EXPECT_EQ(model.Menus(), MenuMode::Design) << what;
            EXPECT_EQ(model.Toolbar(), "smarta.dib") << what;
            EXPECT_FALSE(model.Handles().HandlesVisible) << what;
            // As if the last screen had been left before its tasks.
            UnitFixture fresh;
            // Here the last screen is entered but none of its tasks is played, whereas the model
            // above comes from a fixture prepared for the unit's last task. If the two agree,
            // starting a screen has cleared whatever those tasks had put in place. The unit's last
            // screen is among those tried, so restarting the same screen is covered too.
            fresh.session.StartScreen(unit.Unit, unit.Screens.back());
            fresh.session.StartScreen(unit.Unit, screen);
            ExpectSameImitation(model, fresh.session.Model(), what);
        }
        UnitFixture f;
        // Screen 1 is in none of the four Screens lists, so this checks that a screen without
        // tasks hides the imitation.
        f.session.StartScreen(unit.Unit, 1);
        EXPECT_FALSE(f.session.Model().Area(AreaId::Screen).Visible) << unit.Unit;
    }

    // Unit 7's last screen shows the code window beside the form with its menu, and the
    // control menu of a window.
    UnitFixture f;
    f.session.StartScreen(7, 12);
    const Imitation& model = f.session.Model();
    EXPECT_EQ(model.Area(AreaId::Dialog),
              (ImitationArea{{100, 60, 440, 330}, "ts0712c.dib", true}));
    EXPECT_EQ(model.ControlMenuItems().size(), kWindowControlMenu.size());
    EXPECT_EQ(model.Text(ElementArray::ScrnLbl, 1), "File");
    // The second label is the item under the File title. It stays hidden until the title is
    // clicked, which the test of unit 7's OK button goes on to do.
    EXPECT_FALSE(model.Element(ElementArray::ScrnLbl, 2)->Visible);
}

TEST(RuleScripts, ContinueStepsThroughAScreensPicturesAndStopsAtTheLast) {
    struct Case {
        int unit;
        int screen;
        std::vector<std::string> pictures;  // after each press
    };
    // A picture name repeated at the end stands for a press made when the last picture is already
    // up. On unit 5's screen 11 the presses give c, then d, then d again, and Continue still
    // returns true on that third press.
    const Case cases[] = {
        {5, 11, {"ts0511c.dib", "ts0511d.dib", "ts0511d.dib"}},
        {6, 6, {"ts066f.dib", "ts066g.dib", "ts066g.dib"}},
        {7, 4, {"ts074c.dib", "ts074d.dib", "ts074d.dib"}},
        {8, 5, {"ts085h.dib", "ts085i.dib", "ts085i.dib"}},
        {5, 3, {"ts053a.dib", "ts053a.dib"}},
        {8, 17, {"ts0817a.dib"}},
    };
    for (const Case& c : cases) {
        UnitFixture f;
        f.session.StartScreen(c.unit, c.screen);
        for (const std::string& picture : c.pictures) {
            EXPECT_TRUE(f.session.Continue());
            EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, picture)
                << c.unit << " " << c.screen;
        }
    }
}

TEST(RuleScripts, UnitSevensAttemptsGiveTheOutcomeAtTheSecondAndStartAgainWithEachTask) {
    const SimEvent visible = Choice(SimEntry::DialogLabelClick, 3);
    const SimEvent checked = Choice(SimEntry::DialogLabelClick, 1);
    struct Case {
        const char* name;
        std::vector<SimEvent> events;
        std::vector<int> feedback;
        bool ended;
    };
    // The first wrong choice shows feedback 2 and leaves the task open; the second shows 3 and
    // ends it. In the last case the right choice comes after that end and so adds nothing.
    const Case cases[] = {
        {"once wrong", {visible}, {2}, false},
        {"wrong, then right", {visible, checked}, {2}, true},
        {"twice wrong", {visible, visible}, {2, 3}, true},
        {"wrong, wrong, right", {visible, visible, checked}, {2, 3}, true},
    };
    for (const Case& c : cases) {
        UnitFixture f;
        StartAt(f, 7, 12);
        const Outcome outcome = PlayEvents(f, 7, 12, c.events);
        EXPECT_EQ(outcome.Feedback, c.feedback) << c.name;
        EXPECT_EQ(outcome.Ended, c.ended) << c.name;
        // Whether the task ends by a right choice or by the second wrong one, the dialog must show
        // the same picture.
        if (c.ended) {
            EXPECT_EQ(f.session.Model().Area(AreaId::Dialog).Picture, "ts079e.dib") << c.name;
        }
    }

    // A wrong attempt at task 12, then the task skipped: task 13's first wrong attempt is its
    // first.
    UnitFixture f;
    StartAt(f, 7, 12);
    PlayEvents(f, 7, 12, {visible});
    // Runs in the same fixture without a new StartAt. If the attempt at task 12 still counted,
    // this choice would be the second, giving feedback 3 and ending the task.
    const Outcome next = PlayEvents(f, 7, 13, {visible});
    EXPECT_EQ(next.Feedback, std::vector<int>{2});
    EXPECT_FALSE(next.Ended);
}

TEST(RuleScripts, UnitSevensKeysDuringATaskReachTheScript) {
    struct Case {
        std::vector<std::pair<int, int>> keys;  // key, shift
        std::vector<int> feedback;
        bool ended;
    };
    const int ctrl_shift = kCtrlBit | kShiftBit;
    // Key 13 counts as a wrong attempt: pressed once it gives 2, pressed twice it gives 2 and 3
    // and ends the task. 'A' changes nothing, while 9 and Ctrl+Shift+S each end the task without
    // feedback.
    const Case cases[] = {
        {{{9, 0}}, {}, true},
        {{{'A', 0}}, {}, false},
        {{{13, 0}}, {2}, false},
        {{{13, 0}, {13, 0}}, {2, 3}, true},
        {{{'S', ctrl_shift}}, {}, true},
    };
    for (const Case& c : cases) {
        UnitFixture f;
        StartAt(f, 7, 14);
        std::optional<ElementRef> focus;
        // Progress and focus are read inside the callback, straight after the last key, so they
        // show what the keys did and not what Play does once the callback returns.
        f.Play(14, TaskName(14), [&](SimulationSession& session) {
            for (const auto& [key, shift] : c.keys) {
                session.TaskKey(key, shift);
            }
            EXPECT_EQ(session.TaskInProgress() == 0, c.ended) << c.keys.front().first;
            focus = session.Model().Focus();
        });
        EXPECT_EQ(f.session.FeedbackShown(), c.feedback) << c.keys.front().first;
        if (c.ended) {
            EXPECT_EQ(focus, (ElementRef{ElementArray::DlgTxt, 2})) << c.keys.front().first;
        }
    }
}

TEST(RuleScripts, UnitSevensOkClosesTheDialogAndShowsTheMenuOnTheForm) {
    UnitFixture f;
    StartAt(f, 7, 15);
    PlayEvents(f, 7, 15, {Choice(SimEntry::DialogButtonClick, 4)});
    // This reference follows the session's live model, so the checks after tasks 16 and 17 see the
    // new state without fetching it again. The three tasks share one fixture because each starts
    // from what the one before left on screen.
    const Imitation& model = f.session.Model();
    EXPECT_FALSE(model.Area(AreaId::Dialog).Visible);
    EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts0710c.dib");
    for (ElementArray array :
         {ElementArray::DlgTxt, ElementArray::DlgPbt, ElementArray::DlgLbx, ElementArray::DlgLbl}) {
        // Closing the dialog cuts each of its element arrays back to a single entry; it does not
        // empty them.
        EXPECT_EQ(model.Elements(array).size(), 1u) << ElementArrayName(array);
    }
    EXPECT_TRUE(model.Element(ElementArray::ScrnLbl, 1)->Visible);
    EXPECT_FALSE(model.Element(ElementArray::ScrnLbl, 2)->Visible);

    // Its File title drops its item down; the item opens the code window with an empty line.
    PlayEvents(f, 7, 16, {Choice(SimEntry::ScreenLabelClick, 1)});
    EXPECT_TRUE(model.Element(ElementArray::ScrnLbl, 2)->Visible);
    PlayEvents(f, 7, 17, {Choice(SimEntry::ScreenLabelClick, 2)});
    EXPECT_EQ(model.Area(AreaId::Dialog),
              (ImitationArea{{100, 60, 440, 330}, "ts0710e.dib", true}));
    EXPECT_EQ(model.Text(ElementArray::DlgTxt, 1), "");
    EXPECT_EQ(model.Focus(), (ElementRef{ElementArray::DlgTxt, 1}));
}

TEST(RuleScripts, UnitEightsPicksJoinTheTextBoxAndADoubleClickCountsWhereTheMouseWasLastReleased) {
    UnitFixture f;
    StartAt(f, 8, 14);
    const auto pick = [](int item) { return ListChoice(SimEntry::ScreenListDblClick, 1, item); };
    std::vector<std::string> picked;
    // Pairs of task and list item, with items counted from 0 and -1 standing for a click on the
    // button instead. Item 0 gives "Red", item 2 then joins on as "Red Blue", the button clears
    // the box, and item 1 gives "Green". Playing all four in one fixture is what lets the text
    // build up.
    for (const auto& [task, item] :
         std::vector<std::pair<int, int>>{{14, 0}, {15, 2}, {16, -1}, {17, 1}}) {
        PlayEvents(f, 8, task, {item < 0 ? Choice(SimEntry::ScreenButtonClick, 1) : pick(item)});
        picked.push_back(f.session.Model().Text(ElementArray::ScrnTxb, 1));
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"Red", "Red Blue", "", "Green"}));

    struct Case {
        std::vector<SimEvent> events;
        std::vector<int> feedback;
        bool ended;
    };
    const SimEvent dbl = Choice(SimEntry::ScreenDblClick, 0);
    // The double-click event carries no position here, so the script goes by the latest ScreenUp.
    // A release at 8, 152 makes it right, but a later one at 36, 150 replaces that and gives
    // feedback 2. With no release at all the answer is also feedback 2.
    const Case cases[] = {
        {{MouseAt(SimEntry::ScreenUp, 8, 152), dbl}, {}, true},
        {{MouseAt(SimEntry::ScreenUp, 8, 152), MouseAt(SimEntry::ScreenUp, 36, 150), dbl},
         {2},
         false},
        {{MouseAt(SimEntry::ScreenUp, 63, 179), dbl}, {3}, false},
        {{dbl}, {2}, false},
    };
    for (const Case& c : cases) {
        UnitFixture g;
        StartAt(g, 8, 1);
        const Outcome outcome = PlayEvents(g, 8, 1, c.events);
        EXPECT_EQ(outcome.Feedback, c.feedback) << c.events.size();
        EXPECT_EQ(outcome.Ended, c.ended) << c.events.size();
    }
}

TEST(RuleScripts, ATypedLineIsComparedOnEnterWithoutCaseOrOuterBlanks) {
    struct Case {
        const char* typed;
        bool right;
    };
    // Letter case and blanks at the ends are ignored, but blanks inside the line count: the third
    // line lacks those around the equals sign and is wrong. An empty line is a wrong answer too.
    const Case cases[] = {
        {"lblMessage.Caption = \"Hello!\"", true},
        {"  LBLMESSAGE.caption = \"hello!\" ", true},
        {"lblMessage.Caption=\"Hello!\"", false},
        {"", false},
    };
    for (const Case& c : cases) {
        UnitFixture f;
        StartAt(f, 5, 9);
        std::string before_enter;
        f.Play(9, TaskName(9), [&](SimulationSession& session) {
            for (const SimEvent& event : Typing(SimEntry::ScreenTextKey, 1, c.typed)) {
                session.Act(event);
            }
            before_enter = session.Model().Text(ElementArray::ScrnTxb, 1);
            // Enter goes through Route as a separate event so that its Char can be read back
            // afterwards. The 0 shows that the script used up the key.
            SimEvent enter = Choice(SimEntry::ScreenTextKey, 1);
            enter.Char = keys::Enter;
            session.Route(enter);
            EXPECT_EQ(enter.Char, 0) << c.typed;
        });
        // The box takes every key but Enter.
        EXPECT_EQ(before_enter, c.typed);
        EXPECT_EQ(f.session.FeedbackShown(), c.right ? std::vector<int>{} : std::vector<int>{2})
            << c.typed;
        EXPECT_EQ(f.session.TaskInProgress(), 0) << c.typed;
    }
    // The whole trimmed line has to match, so a leading blank does no harm but a second dash does.
    EXPECT_TRUE(IsTypedAnswer(" -", "-"));
    EXPECT_FALSE(IsTypedAnswer("--", "-"));
}

}  // namespace
}  // namespace tessaline
