/*
 * Plays a small course from files to key presses, to check how the lesson's commands and a
 * simulation task share the keyboard. SimulationLesson writes the course and joins engine,
 * playback, simulation session and commands over a recording view. A task runs inside the call
 * that reaches it: the view's OnTask callback acts as the learner during the wait, and Start or
 * the continuing command returns afterwards. The last test checks the key table of the simulation
 * window by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_data/lesson_engine.h"
#include "lesson/lesson_commands.h"
#include "lesson/playback.h"
#include "question_test_support.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::kUnit1Tasks;

constexpr int kCtrlShift = kCtrlBit | kShiftBit;

// Unit 1's screen 13 as a course plays it: tasks 4 and 5 in its first main event, task 6 in
// its second.
struct SimulationLesson {
    // The members below are already built when this body runs, with the engine still empty. The
    // files have to be written before StartLessonEngine reads them, and the engine has to be
    // filled before Start.
    SimulationLesson() {
        dir.Write("XQNSETUP.INI", "[Miscellaneous ]\r\nFile Stub=sm\r\nCourse Name=Sim\r\n");
        dir.Write("menuname.txt", "Simulated unit\r\n");
        dir.Write("sm01.ctl",
                  "SIMSCRN 1 13 13\r\n"
                  "TEXTBOX 10 300 200 250\r\n"
                  "task 4 caption 20 30 300\r\n"
                  "task 5 type 20 30 300\r\n"
                  "PAUSE 0 0 0 0 0 0 0 0\r\n"
                  "task 6 run 20 30 300\r\n"
                  "PAUSE 0 0 0 0 0 0 0 0\r\n");
        // The text file's sections are the screens in order.
        std::string sections;
        // Twelve sections made of nothing but their closing line put "Do the tasks." into section
        // 13, where screen 13 looks for its text.
        for (int screen = 1; screen <= 12; ++screen) {
            sections += "@@ end of screen " + std::to_string(screen) + "\r\n";
        }
        dir.Write("sm01.txt", sections + "Do the tasks.\r\n");
        dir.Write("sm01task.txt", testing::TaskFile(kUnit1Tasks));
        engine = StartLessonEngine(course, 1 << 24);
    }

    // Plays tasks 4 and 5 before it returns, so a test has to set view.OnTask first.
    bool Start() {
        TopicFirstScreenRow row{};
        row[1] = 1;
        return playback.StartUnit(1, 1, 13, 15, row);
    }

    const Imitation& Model() const { return simulation.Model(); }

    // Members are built in the order they are declared, and each takes earlier ones: the course
    // needs the directory and dialogs, the simulation needs the course and view, and playback
    // needs the simulation. Keep this order when adding a member.
    testing::TempDir dir;
    testing::ScriptedDialogs dialogs;
    CourseDirectory course{dir.Path(), dialogs};
    LessonEngine engine;
    testing::RecordingView view;
    testing::FixedWidthMeasure question_font;
    PlaybackObserver observer;
    SimulationSession simulation{course, engine.Settings, view};
    Playback playback{course, engine, view.Views(), question_font, observer, simulation};
    LessonCommands commands{playback, view.Views(), dialogs, "Sim"};
};

TEST(SimulationLesson, TheEnterThatEndsATaskDoesNotContinueOnItsRelease) {
    SimulationLesson lesson;
    lesson.view.OnTask = [&](SimulationSession& session) {
        // Task 4 stands in the way of task 5, which the test is about, so it is skipped.
        if (session.TaskInProgress() == 4) {
            lesson.commands.Click(LessonButton::SkipTask);
            return;
        }
        for (const SimEvent& event : Typing(SimEntry::ScreenTextKey, 1, "Hello World")) {
            session.Act(event);
        }
        // The key goes down in the window, then into the text box, which ends the task.
        lesson.commands.KeyDown(keys::Enter, 0);
        // The order matters: the window sees the key go down while task 5 is still in progress,
        // and this event then ends the task. The release arrives after Start has returned, with no
        // task left to claim it.
        SimEvent enter = Choice(SimEntry::ScreenTextKey, 1);
        enter.Char = keys::Enter;
        session.Act(enter);
    };
    ASSERT_TRUE(lesson.Start());
    EXPECT_EQ(lesson.simulation.TaskInProgress(), 0);
    EXPECT_TRUE(lesson.simulation.FeedbackShown().empty());
    EXPECT_EQ(lesson.Model().Text(ElementArray::ScrnLbl, 0), "Hello World");

    // Continuing later reaches task 6, and the old callback would type "Hello World" into it.
    lesson.view.OnTask = {};
    // This release belongs to the press made during the task, so the main event and the picture
    // must stay as they are.
    lesson.commands.KeyUp(keys::Enter, 0);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 1);
    EXPECT_EQ(lesson.Model().Area(AreaId::Screen).Picture, "ts012f.dib");

    // A whole press continues: the script's step first, then the next main event.
    lesson.commands.KeyDown(keys::Enter, 0);
    lesson.commands.KeyUp(keys::Enter, 0);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 2);
    EXPECT_EQ(lesson.Model().Menus(), MenuMode::Running);
}

TEST(SimulationLesson, KeysDuringATaskReachOnlyTheTaskAndCtrlShiftSSkipsIt) {
    SimulationLesson lesson;
    std::vector<int> in_progress;
    lesson.view.OnTask = [&](SimulationSession& session) {
        // Tasks 4 and 5 are skipped to get to task 6, the one that receives the keys.
        if (session.TaskInProgress() != 6) {
            session.SkipTask();
            return;
        }
        for (const auto& [key, shift] : std::vector<std::pair<int, int>>{
                 {'X', kCtrlShift}, {'N', kCtrlShift}, {'C', kCtrlShift}, {'S', 0}}) {
            lesson.commands.KeyDown(key, shift);
            lesson.commands.KeyUp(key, shift);
        }
        // Still 6 after the four key presses, then 0 as soon as Ctrl+Shift+S goes down, without
        // waiting for its release.
        in_progress.push_back(session.TaskInProgress());
        lesson.commands.KeyDown('S', kCtrlShift);
        in_progress.push_back(session.TaskInProgress());
    };
    ASSERT_TRUE(lesson.Start());
    // The course has none of the window's pictures; those messages come first.
    const std::size_t messages = lesson.dialogs.Messages.size();
    // Task 6 is played within this click, so both entries of in_progress are there when it
    // returns.
    lesson.commands.Click(LessonButton::Continue);
    EXPECT_EQ(in_progress, (std::vector<int>{6, 0}));
    // Ctrl+Shift+X asked nothing.
    EXPECT_EQ(lesson.dialogs.Messages.size(), messages);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 2);
    EXPECT_EQ(lesson.Model().Area(AreaId::Screen).Picture, "ts012i.dib");
    // Ctrl+Shift+C during the task did not end the unit.
    EXPECT_EQ(lesson.playback.Page(), ShownPage::Screen);
}

TEST(SimulationLesson, TheSimulationWindowsKeysTakeCtrlShiftWhereTheLessonTakesAlt) {
    struct Case {
        int key;
        int shift;
        KeyBinding binding;
    };
    // An empty binding means that the lesson does nothing with the key. Alt with C, X or R is
    // empty here, while Ctrl+Alt with N or P still changes screens and has no button to go with
    // it. Ctrl+Shift+S is empty because skipping is handled as a task key by the session.
    const Case cases[] = {
        {keys::Enter, 0, {LessonCommand::Continue, LessonButton::Continue, true}},
        {'C', kCtrlShift, {LessonCommand::Continue, LessonButton::Continue, true}},
        {'C', kAltBit, {}},
        {'X', kCtrlShift, {LessonCommand::Exit, LessonButton::Exit, false}},
        {'X', kAltBit, {}},
        {'H', kCtrlShift, {LessonCommand::Help, LessonButton::Help, false}},
        {'F', kCtrlShift, {LessonCommand::Footnote, LessonButton::Footnote, false}},
        {'N', kCtrlShift, {LessonCommand::Navigate, LessonButton::Navigate, false}},
        {'N', kCtrlBit | kAltBit, {LessonCommand::NextScreen, std::nullopt, false}},
        {'P', kCtrlBit | kAltBit, {LessonCommand::PreviousScreen, std::nullopt, false}},
        {'R', kCtrlShift, {}},
        {'R', kAltBit, {}},
        {'S', kCtrlShift, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulationKey(c.key, c.shift), c.binding) << c.key << " " << c.shift;
    }
}

}  // namespace
}  // namespace tessaline
