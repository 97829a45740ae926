#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "simulation/task_file.h"
#include "simulation/unit2_script.h"
#include "simulation/unit3_script.h"
#include "simulation/unit4_script.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;

struct FeedbackShown {
    int Number = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
};

class RecordingTasks : public TaskOps {
  public:
    int TaskInProgress() const override { return task_; }
    void ShowFeedback(int k, int x, int y, int width) override {
        shown_.push_back({k, x, y, width});
    }
    void EndTask() override { task_ = 0; }

    void Start(int task) {
        task_ = task;
        shown_.clear();
    }
    std::vector<int> Feedback() const {
        std::vector<int> numbers;
        for (const FeedbackShown& shown : shown_) {
            numbers.push_back(shown.Number);
        }
        return numbers;
    }
    const std::vector<FeedbackShown>& Shown() const { return shown_; }

  private:
    int task_ = 0;
    std::vector<FeedbackShown> shown_;
};

// Everything of the imitation that a window shows.
struct Snapshot {
    std::vector<ImitationArea> Areas;
    std::vector<std::map<int, ImitationElement>> Elements;
    std::string Toolbar;
    std::vector<MenuItemState> MenuItems;
    std::vector<std::string> ControlMenu;
    SizingHandles Handles;
    std::optional<ElementRef> Focus;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Imitation& model) {
    Snapshot snapshot;
    snapshot.Areas = {model.Area(AreaId::Screen), model.Area(AreaId::Dialog)};
    for (int array = 0; array < kElementArrayCount; ++array) {
        snapshot.Elements.push_back(model.Elements(static_cast<ElementArray>(array)));
    }
    snapshot.Toolbar = model.Toolbar();
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const int items = static_cast<int>(MenuTree()[static_cast<std::size_t>(menu)].Items.size());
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

// A unit's script over its own imitation, played as the simulation window plays it: a
// screen starts after the clean-up of the last one's controls, a task line starts the task
// before its box shows, and a typed character the script does not swallow goes into its box.
struct ScriptRun {
    explicit ScriptRun(int unit) : script(ScriptForUnit(unit, model, tasks)) {}

    void StartScreen(int screen) {
        model.ClearScreenControls();
        script->ScreenStart(screen);
    }

    void StartTask(int task) {
        tasks.Start(task);
        script->TaskStart(task);
    }

    void Play(const std::vector<SimEvent>& events) {
        for (SimEvent event : events) {
            script->Handle(event);
            if (IsTypingEntry(event.Entry) && event.Char != 0) {
                model.TypeCharacter(TypingArray(event.Entry), event.Element, event.Char);
            }
        }
    }

    const TaskCatalogue& Task(int task) const {
        for (const TaskCatalogue& entry : script->Catalogue()) {
            if (entry.Task == task) {
                return entry;
            }
        }
        throw std::out_of_range("no such task");
    }

    // The task's screen started and the tasks before it on that screen carried out.
    void ReachTask(int task) {
        const int screen = Task(task).Screen;
        StartScreen(screen);
        for (const TaskCatalogue& earlier : script->Catalogue()) {
            if (earlier.Screen == screen && earlier.Task < task) {
                StartTask(earlier.Task);
                script->TaskDone(earlier.Task);
            }
        }
        StartTask(task);
    }

    bool InProgress() const { return tasks.TaskInProgress() != 0; }

    Imitation model;
    RecordingTasks tasks;
    std::unique_ptr<UnitScript> script;
};

struct UnitTasks {
    int Unit = 0;
    std::vector<int> Screens;  // of tasks 1, 2, ... in order
};

const std::vector<UnitTasks> kUnits = {
    {2, {4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 9, 9, 9}},
    {3, {2, 2, 2, 3, 3, 3, 5, 5, 5, 6, 6, 6, 6, 10, 10, 10, 18, 18, 18}},
    {4, {2, 2, 4, 4}},
};

void PrintTo(const UnitTasks& unit, std::ostream* out) {
    *out << "unit " << unit.Unit;
}

class StudioScripts : public ::testing::TestWithParam<UnitTasks> {};

std::string TaskName(int unit, int task) {
    return std::to_string(unit) + (task < 10 ? ".0" : ".") + std::to_string(task);
}

// The sample course's task files, beside the test data in the source tree.
std::filesystem::path SampleCourse() {
    return std::filesystem::path(TESSALINE_TEST_DATA) / ".." / ".." / "course";
}

TEST_P(StudioScripts, KnowEveryTaskOfTheUnitOnItsScreenAndNoOther) {
    const UnitTasks& unit = GetParam();
    ScriptRun run(unit.Unit);
    ASSERT_NE(run.script, nullptr);
    std::vector<int> screens;
    for (const TaskCatalogue& task : run.script->Catalogue()) {
        EXPECT_EQ(task.Task, static_cast<int>(screens.size()) + 1);
        screens.push_back(task.Screen);
    }
    EXPECT_EQ(screens, unit.Screens);
    const int past = static_cast<int>(unit.Screens.size()) + 1;
    run.StartTask(past);
    EXPECT_FALSE(run.script->TaskDone(past));
    EXPECT_TRUE(run.InProgress());
}

TEST_P(StudioScripts, ShowTheirScreensAndLeaveAScreenWithoutACaseEmpty) {
    ScriptRun run(GetParam().Unit);
    for (const TaskCatalogue& task : run.script->Catalogue()) {
        run.StartScreen(task.Screen);
        EXPECT_TRUE(run.model.Area(AreaId::Screen).Visible) << "screen " << task.Screen;
        EXPECT_EQ(run.model.Area(AreaId::Screen).Picture.rfind("ts0", 0), 0u);
    }
    run.StartScreen(1);
    EXPECT_FALSE(run.model.Area(AreaId::Screen).Visible);
    EXPECT_FALSE(run.model.Area(AreaId::Dialog).Visible);
    for (int array = 0; array < kElementArrayCount; ++array) {
        EXPECT_EQ(run.model.Elements(static_cast<ElementArray>(array)).size(), 1u);
    }
}

TEST_P(StudioScripts, RightActionEndsEachTaskWithoutFeedback) {
    ScriptRun probe(GetParam().Unit);
    for (const TaskCatalogue& task : probe.script->Catalogue()) {
        ScriptRun run(GetParam().Unit);
        run.ReachTask(task.Task);
        run.Play(task.Right.Events);
        EXPECT_TRUE(run.tasks.Feedback().empty()) << "task " << task.Task;
        EXPECT_FALSE(run.InProgress()) << "task " << task.Task;
    }
}

TEST_P(StudioScripts, EachWrongActionShowsItsFeedbackAndEndsOrStays) {
    ScriptRun probe(GetParam().Unit);
    for (const TaskCatalogue& task : probe.script->Catalogue()) {
        for (std::size_t n = 0; n < task.Wrong.size(); ++n) {
            const CatalogueAction& wrong = task.Wrong[n];
            ScriptRun run(GetParam().Unit);
            run.ReachTask(task.Task);
            run.Play(wrong.Events);
            EXPECT_FALSE(wrong.Feedback.empty());
            EXPECT_EQ(run.tasks.Feedback(), wrong.Feedback)
                << "task " << task.Task << " wrong " << n;
            EXPECT_EQ(run.InProgress(), !wrong.Ends) << "task " << task.Task << " wrong " << n;
            for (const FeedbackShown& shown : run.tasks.Shown()) {
                EXPECT_EQ(shown.X, 200);
                EXPECT_EQ(shown.Y, 200);
                EXPECT_EQ(shown.Width, 200);
            }
        }
    }
}

TEST_P(StudioScripts, SkipLeavesTheImitationAsTheRightActionDoes) {
    ScriptRun probe(GetParam().Unit);
    for (const TaskCatalogue& task : probe.script->Catalogue()) {
        ScriptRun right(GetParam().Unit);
        right.ReachTask(task.Task);
        right.Play(task.Right.Events);
        ScriptRun skipped(GetParam().Unit);
        skipped.ReachTask(task.Task);
        EXPECT_TRUE(skipped.script->TaskDone(task.Task));
        EXPECT_FALSE(skipped.InProgress());
        EXPECT_TRUE(Take(skipped.model) == Take(right.model)) << "task " << task.Task;
        EXPECT_TRUE(skipped.tasks.Feedback().empty());
    }
}

TEST_P(StudioScripts, ActionsWithoutATaskChangeNothing) {
    ScriptRun probe(GetParam().Unit);
    for (const TaskCatalogue& task : probe.script->Catalogue()) {
        ScriptRun run(GetParam().Unit);
        run.ReachTask(task.Task);
        run.tasks.Start(0);
        const Snapshot before = Take(run.model);
        std::vector<SimEvent> actions;
        for (const SimEvent& event : task.Right.Events) {
            if (!IsTypingEntry(event.Entry)) {
                actions.push_back(event);
            }
        }
        run.Play(actions);
        EXPECT_TRUE(Take(run.model) == before) << "task " << task.Task;
        EXPECT_TRUE(run.tasks.Feedback().empty());
    }
}

TEST_P(StudioScripts, FeedbackNumbersAreInTheSampleTaskFile) {
    const int unit = GetParam().Unit;
    ScriptedDialogs dialogs;
    const CourseDirectory course(SampleCourse(), dialogs);
    ScriptRun run(unit);
    for (const TaskCatalogue& task : run.script->Catalogue()) {
        const LoadResult<SimTask> loaded = LoadTask(course, "ts", unit, TaskName(unit, task.Task));
        ASSERT_TRUE(loaded.Ok()) << TaskName(unit, task.Task);
        EXPECT_FALSE(loaded.Value.Text.empty());
        for (const CatalogueAction& wrong : task.Wrong) {
            for (int k : wrong.Feedback) {
                EXPECT_GE(k, 1);
                EXPECT_LE(k, kMaxFeedback);
                EXPECT_LE(k, loaded.Value.FeedbackCount) << TaskName(unit, task.Task);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Units, StudioScripts, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return "Unit" + std::to_string(info.param.Unit); });

SimEvent Key(int code) {
    SimEvent key = Choice(SimEntry::TaskKey, 0);
    key.Char = code;
    return key;
}

SimEvent Enter(SimEntry entry, int element) {
    SimEvent enter = Choice(entry, element);
    enter.Char = 13;
    return enter;
}

TEST(Unit2Script, TakesTheFormNameInAnyCaseBetweenBlanks) {
    struct Case {
        std::string typed;
        std::vector<int> feedback;
    };
    const std::vector<Case> cases = {
        {"frmHello", {}}, {"  FRMHELLO  ", {}}, {"frm Hello", {2}}, {"frmHello2", {2}}, {"", {2}},
    };
    for (const Case& c : cases) {
        ScriptRun run(2);
        run.ReachTask(3);
        ASSERT_EQ(run.model.Text(ElementArray::ScrnTxb, 1), "Form1");
        std::vector<SimEvent> typing = Typing(SimEntry::ScreenTextKey, 1, c.typed);
        if (c.typed.empty()) {
            typing.push_back(Choice(SimEntry::ScreenTextKey, 1));
            typing.back().Char = 8;
        }
        typing.push_back(Enter(SimEntry::ScreenTextKey, 1));
        run.Play(typing);
        EXPECT_EQ(run.tasks.Feedback(), c.feedback) << c.typed;
        EXPECT_FALSE(run.InProgress());
        EXPECT_EQ(run.model.Text(ElementArray::ScrnTxb, 1), "frmHello");
    }
}

TEST(Unit2Script, TheEnterThatEndsTheNameDoesNotReachTheBox) {
    ScriptRun run(2);
    run.ReachTask(3);
    SimEvent enter = Enter(SimEntry::ScreenTextKey, 1);
    run.script->Handle(enter);
    EXPECT_EQ(enter.Char, 0);
}

TEST(Unit2Script, TheDropsOnTheDesktopNeedTheirWindowAndMark) {
    ScriptRun run(2);
    run.ReachTask(9);
    SimEvent drop = MouseAt(SimEntry::ScreenDrop, 50, 50);
    drop.Source = "scrn_pic(1)";
    run.Play({drop});
    EXPECT_EQ(run.tasks.Feedback(), (std::vector<int>{2}));
    EXPECT_TRUE(run.InProgress());
    EXPECT_TRUE(run.model.Element(ElementArray::ScrnPic, 1)->Visible);
}

TEST(Unit2Script, ContinueMarksThePlacesOnTheDesktopOnce) {
    ScriptRun run(2);
    run.StartScreen(6);
    EXPECT_EQ(run.model.Area(AreaId::Dialog).Picture, "ts026d.dib");
    EXPECT_TRUE(run.model.Area(AreaId::Dialog).Visible);
    run.script->Continue();
    EXPECT_EQ(run.model.Area(AreaId::Dialog).Picture, "ts026e.dib");
    run.script->Continue();
    EXPECT_EQ(run.model.Area(AreaId::Dialog).Picture, "ts026e.dib");
    run.StartScreen(9);
    EXPECT_FALSE(run.model.Area(AreaId::Dialog).Visible);
    run.script->Continue();
    EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, "ts029a.dib");
}

TEST(Unit2Script, RunningAndEndingSwitchTheMenusAndToolbar) {
    ScriptRun run(2);
    run.ReachTask(12);
    run.Play({Choice(SimEntry::MenuRun, kRunStart)});
    EXPECT_EQ(run.model.Menus(), MenuMode::Running);
    EXPECT_EQ(run.model.Toolbar(), "smartb.dib");
    run.StartTask(14);
    run.Play({Choice(SimEntry::MenuRun, kRunEnd)});
    EXPECT_EQ(run.model.Menus(), MenuMode::Design);
    EXPECT_EQ(run.model.Toolbar(), "smarta.dib");
}

TEST(Unit3Script, TaskStartPreparesTasksThreeAndEight) {
    ScriptRun run(3);
    run.ReachTask(3);
    EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, "ts03204.dib");
    EXPECT_TRUE(run.model.Element(ElementArray::ScrnPic, unit3::kLabelTool)->Visible);
    EXPECT_TRUE(run.model.Element(ElementArray::ScrnPic, unit3::kButtonTool)->Visible);
    EXPECT_FALSE(run.model.Element(ElementArray::ScrnPic, unit3::kTextBoxTool)->Visible);
    EXPECT_FALSE(run.model.Element(ElementArray::ScrnPic, unit3::kCheckBoxTool)->Visible);

    ScriptRun caption(3);
    caption.StartScreen(5);
    caption.StartTask(7);
    caption.script->TaskDone(7);
    const ImitationElement* box = caption.model.Element(ElementArray::ScrnTxb, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Enabled);
    EXPECT_EQ(box->Tag, "Zap");
    caption.StartTask(8);
    EXPECT_TRUE(box->Enabled);
    EXPECT_EQ(box->SelStart, 0);
    EXPECT_EQ(box->SelLength, 8);
    EXPECT_GT(box->ZOrder, 0);
    EXPECT_EQ(caption.model.Focus(), (ElementRef{ElementArray::ScrnTxb, 1}));
}

TEST(Unit3Script, AttemptsAreCountedAgainForEachTask) {
    ScriptRun run(3);
    run.ReachTask(1);
    run.Play({Choice(SimEntry::ScreenPicClick, unit3::kLabelTool)});
    EXPECT_EQ(run.tasks.Feedback(), (std::vector<int>{2}));
    run.Play({Choice(SimEntry::ScreenPicClick, unit3::kButtonTool)});
    EXPECT_FALSE(run.InProgress());
    run.StartTask(2);
    run.script->TaskDone(2);
    run.StartTask(3);
    run.Play({Choice(SimEntry::ScreenPicDblClick, unit3::kButtonTool)});
    EXPECT_EQ(run.tasks.Feedback(), (std::vector<int>{2}));
    EXPECT_TRUE(run.InProgress());
}

TEST(Unit3Script, ModifierKeysAloneAreNoAttempt) {
    ScriptRun run(3);
    run.ReachTask(10);
    run.Play({Key(16), Key(17), Key(18), Key(17)});
    EXPECT_TRUE(run.tasks.Feedback().empty());
    EXPECT_TRUE(run.InProgress());
}

TEST(Unit3Script, TheDeleteKeyAlsoDeletesThePastedLabel) {
    ScriptRun run(3);
    run.ReachTask(13);
    run.Play({Key(unit3::kDeleteKey)});
    EXPECT_FALSE(run.InProgress());
    EXPECT_FALSE(run.model.Handles().HandlesVisible);
}

TEST(Unit3Script, FrameLinesFollowTheMouseWhileTheButtonIsDrawn) {
    ScriptRun run(3);
    run.ReachTask(2);
    run.Play({MouseAt(SimEntry::ScreenDown, 400, 200), MouseAt(SimEntry::ScreenMove, 460, 220)});
    EXPECT_TRUE(run.model.Handles().FrameVisible);
    EXPECT_EQ(run.model.Handles().FrameLines[0], (PixelRect{400, 200, 61, 1}));
    EXPECT_EQ(run.model.Handles().FrameLines[2], (PixelRect{400, 220, 61, 1}));
    run.Play({MouseAt(SimEntry::ScreenMove, 380, 190)});
    EXPECT_EQ(run.model.Handles().FrameLines[0], (PixelRect{380, 190, 21, 1}));
    run.Play({MouseAt(SimEntry::ScreenUp, 519, 239)});
    EXPECT_FALSE(run.model.Handles().FrameVisible);
    EXPECT_TRUE(run.model.Handles().HandlesVisible);
    EXPECT_FALSE(run.InProgress());
}

TEST(Unit3Script, TheMovedAndResizedButtonStaysWhereTheTasksLeaveIt) {
    ScriptRun run(3);
    run.ReachTask(6);
    EXPECT_EQ(run.model.Element(ElementArray::ScrnPic, unit3::kButtonPic)->Place,
              unit3::kMovedButtonPlace);
    run.script->TaskDone(6);
    EXPECT_EQ(run.model.Element(ElementArray::ScrnPic, unit3::kButtonPic)->Place,
              unit3::kResizedButtonPlace);
    EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, "ts03304.dib");
}

TEST(Unit3Script, ContinueShowsTheOverlapOnScreenEighteen) {
    ScriptRun run(3);
    run.StartScreen(18);
    EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, "ts031801.dib");
    const std::vector<std::string> expected = {"ts031802.dib", "ts031801.dib", "ts031801.dib"};
    for (const std::string& picture : expected) {
        run.script->Continue();
        EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, picture);
    }
}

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
        run.Play({MouseAt(SimEntry::ToolbarDown, c.x, c.y)});
        EXPECT_EQ(!run.InProgress(), c.ends) << c.task << " at " << c.x << ", " << c.y;
        EXPECT_EQ(run.tasks.Feedback(), c.feedback) << c.task << " at " << c.x << ", " << c.y;
    }
}

TEST(Unit4Script, TheFileMenuOpensTheDialogsToo) {
    ScriptRun run(4);
    run.ReachTask(1);
    run.Play({Choice(SimEntry::MenuBar, 0), Choice(SimEntry::MenuFile, unit4::kFileSaveProject)});
    EXPECT_FALSE(run.InProgress());
    EXPECT_EQ(run.model.Toolbar(), "smartc.dib");
    EXPECT_EQ(run.model.Text(ElementArray::ScrnTxt, 1), "Project1.tsp");
    EXPECT_EQ(run.model.Focus(), (ElementRef{ElementArray::ScrnTxt, 1}));
    run.StartScreen(4);
    run.StartTask(3);
    run.Play({Choice(SimEntry::MenuFile, unit4::kFileOpenProject)});
    EXPECT_FALSE(run.InProgress());
    EXPECT_EQ(run.model.Element(ElementArray::ScrnLbx, 1)->Items,
              (std::vector<std::string>{"answers.tsp", "hello.tsp", "shapes.tsp"}));
}

TEST(Unit4Script, EnterInTheFileNameIsOk) {
    ScriptRun run(4);
    run.ReachTask(2);
    std::vector<SimEvent> typing = Typing(SimEntry::ScreenFieldKey, 1, " Hello.TSP");
    typing.push_back(Enter(SimEntry::ScreenFieldKey, 1));
    run.Play(typing);
    EXPECT_TRUE(run.tasks.Feedback().empty());
    EXPECT_FALSE(run.InProgress());
    EXPECT_FALSE(run.model.Exists(ElementArray::ScrnTxt, 1));
    EXPECT_EQ(run.model.Toolbar(), "smarta.dib");
}

TEST(Unit4Script, AClickedFileThenOkOpensIt) {
    ScriptRun run(4);
    run.ReachTask(4);
    run.Play({ListChoice(SimEntry::ScreenListClick, 1, 0)});
    EXPECT_EQ(run.model.Element(ElementArray::ScrnLbx, 1)->ListIndex, 0);
    EXPECT_TRUE(run.tasks.Feedback().empty());
    run.Play({ListChoice(SimEntry::ScreenListClick, 1, unit4::kProjectFileItem),
              Choice(SimEntry::ScreenButtonClick, unit4::kOkButton)});
    EXPECT_TRUE(run.tasks.Feedback().empty());
    EXPECT_FALSE(run.InProgress());
    EXPECT_EQ(run.model.Area(AreaId::Screen).Picture, "ts044c.dib");
}

}  // namespace
}  // namespace tessaline
