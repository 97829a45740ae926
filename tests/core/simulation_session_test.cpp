/*
 * Checks the life of a single simulation task: its box is shown, the session waits while the
 * learner acts, and the box is hidden again. StartScreen chooses the unit and its script and comes
 * before PlayTask, which returns only when the task is over. The learner's part runs as a callback
 * during the wait, so values captured there show the state in mid-task and those read afterwards
 * show the result. Further tests cover skipping, tasks without a script, bad task numbers, narrow
 * boxes and missing task text.
 */
#include "simulation/simulation_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_data/markup.h"
#include "shell/key_codes.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::SimulationFixture;

constexpr int kCtrlShift = kCtrlBit | kShiftBit;

TEST(SimulationSession, ATaskShowsItsBoxWaitsAndEndsWhenTheScriptEndsIt) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    // No task has this number, so a callback that did not run would show up as -1.
    int during = -1;
    const TaskEnd end = f.Play(3, "select", [&](SimulationSession& session) {
        during = session.TaskInProgress();
        session.Act(MouseAt(SimEntry::ScreenUp, 400, 100));
    });
    EXPECT_EQ(end, TaskEnd::Done);
    EXPECT_EQ(during, 3);
    EXPECT_EQ(f.session.TaskInProgress(), 0);
    EXPECT_EQ(f.view.Calls,
              (std::vector<std::string>{"Task select: Do select.", "WaitTask", "HideTask"}));
    // The count comes from the four feedback texts in the task file and can still be read after
    // the task has ended.
    EXPECT_EQ(f.session.Task().FeedbackCount, 4);
}

TEST(SimulationSession, ContinueDuringATaskDoesNothingAndOtherwiseStepsTheScript) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    // Starts as true so that the false expected below can only come from Continue, called during
    // the task.
    bool continued = true;
    f.Play(3, "select", [&](SimulationSession& session) { continued = session.Continue(); });
    EXPECT_FALSE(continued);
    // Nothing in the callback ended the task, so it was closed as skipped, and that brings up the
    // picture of the selected form. With the task gone, the next Continue does step the script.
    EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts012g.dib");

    EXPECT_TRUE(f.session.Continue());
    EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts012b.dib");
}

TEST(SimulationSession, SkipWithoutATaskDoesNothing) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    f.session.SkipTask();
    // Not even HideTask is called, as there is no box to take down.
    EXPECT_TRUE(f.view.Calls.empty());
    EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts012a.dib");
    EXPECT_EQ(f.session.TaskInProgress(), 0);
}

TEST(SimulationSession, ATaskNothingEndsIsEndedBySkipOrWhenTheWaitGivesUp) {
    struct Case {
        const char* name;
        int unit;
        bool skip;  // the learner presses Skip Task; else the wait returns with the task on
    };
    // Crosses two reasons why no script can end the task with two ways for it to stop. Each
    // combination has to leave no task in progress and the box hidden, or the lesson would stay
    // stuck in the task.
    const Case cases[] = {
        {"a task the script has no case for", 1, true},
        {"a unit without a script", 9, true},
        {"a wait that gives up", 1, false},
        {"a wait that gives up without a script", 9, false},
    };
    for (const Case& c : cases) {
        SimulationFixture f;
        f.session.StartScreen(c.unit, 13);
        // Unit 9's file holds this one task, yet it is played as number 7: the text is found by
        // name, not by its place in the file.
        const TaskEnd end = f.Play(7, testing::kTaskWithoutCase, [&](SimulationSession& session) {
            if (c.skip) {
                session.SkipTask();
            }
        });
        EXPECT_EQ(end, TaskEnd::Skipped) << c.name;
        EXPECT_EQ(f.session.TaskInProgress(), 0) << c.name;
        EXPECT_EQ(f.view.Calls.back(), "HideTask") << c.name;
    }
}

TEST(SimulationSession, KeysDuringATaskGoToTheTaskAndCtrlShiftSSkipsIt) {
    struct Case {
        int key;
        int shift;
        bool skips;
    };
    const Case cases[] = {
        {'S', kCtrlShift, true}, {'S', 0, false},          {'S', kCtrlBit, false},
        {keys::Enter, 0, false}, {'C', kCtrlShift, false}, {'X', kAltBit, false},
    };
    for (const Case& c : cases) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        int after = -1;
        const TaskEnd end = f.Play(3, "select", [&](SimulationSession& session) {
            session.TaskKey(c.key, c.shift);
            // Read inside the callback because the result cannot tell the cases apart: a key that
            // does not skip leaves the task on, and it then ends as skipped when the wait gives
            // up.
            after = session.TaskInProgress();
        });
        EXPECT_EQ(after, c.skips ? 0 : 3) << c.key << " " << c.shift;
        EXPECT_EQ(end, TaskEnd::Skipped);
        // Skipping task 3 shows the selected form as the right click does.
        EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts012g.dib");
    }
}

TEST(SimulationSession, ATaskNumberedBelowOneIsReportedAndNotStarted) {
    // Zero is the nearest number below the valid range and -32768 the lowest that the 16-bit task
    // number can hold.
    for (int number : {0, -1, -32768}) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        bool waited = false;
        const TaskEnd end = f.Play(number, "select", [&](SimulationSession&) { waited = true; });
        EXPECT_EQ(end, TaskEnd::Skipped) << number;
        EXPECT_FALSE(waited) << number;
        EXPECT_TRUE(f.view.Calls.empty()) << number;
        EXPECT_EQ(f.session.TaskInProgress(), 0) << number;
        ASSERT_EQ(f.dialogs.Messages.size(), 1u) << number;
        EXPECT_NE(f.dialogs.Messages[0].Text.find("select"), std::string::npos);
        // Still the picture that StartScreen gave, so the script was not told to skip anything.
        EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts012a.dib");
    }
}

TEST(SimulationSession, EachTaskStartsPrintingInWhiteWithUnderlineOff) {
    SimulationFixture f;
    // The first text sets two attributes at its start and does not undo them, so anything carried
    // over from one task to the next would show in the second, which has none.
    f.dir.Write("sm01task.txt",
                "#task first\r\n@U@Ron and on\r\n|\r\na\r\n|\r\nb\r\n"
                "#task second\r\nplain text\r\n|\r\na\r\n|\r\nb\r\n");
    std::vector<TaskBoxContent> boxes;
    struct BoxView : testing::RecordingView {
        std::vector<TaskBoxContent>* Boxes = nullptr;
        void ShowTaskBox(const TaskBoxContent& box) override { Boxes->push_back(box); }
    } view;
    view.Boxes = &boxes;
    // A second session on the same course, because the fixture's own reports to a view that does
    // not keep the boxes.
    SimulationSession session(f.course, f.settings, view);
    session.StartScreen(1, 13);
    session.PlayTask({1, "first", 0, 0, 300});
    session.PlayTask({2, "second", 0, 0, 300});
    ASSERT_EQ(boxes.size(), 2u);
    for (const TaskBoxContent& box : boxes) {
        EXPECT_EQ(box.StartColour, Rgb(255, 255, 255));
        EXPECT_FALSE(box.Underline);
    }
    // One line that spans the whole second text. It must come back as a single run without a
    // colour of its own, which leaves it in the box's white start colour.
    const std::vector<WrappedLine> line = {{0, boxes[1].Text.Text.size()}};
    const auto runs = MarkLines(boxes[1].Text, line, 1 << 24);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 1u);
    EXPECT_FALSE(runs[0][0].Colour.has_value());
    EXPECT_FALSE(runs[0][0].Underline);
    EXPECT_EQ(boxes[0].Text.Attributes.size(), 2u);
}

TEST(SimulationSession, ATaskBoxTooNarrowForItsWordsIsReportedAndStillShown) {
    // For the text "Do select." the limit lies between 48 and 49. A width of 0 is reported in the
    // same way and does not keep the box from being shown.
    for (const auto& [width, reported] : {std::pair{48, true}, {0, true}, {49, false}}) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        f.session.PlayTask({3, "select", 20, 30, static_cast<std::int16_t>(width)});
        EXPECT_EQ(f.dialogs.Messages.size(), reported ? 1u : 0u) << width;
        EXPECT_EQ(f.view.Calls.front(), "Task select: Do select.") << width;
    }
}

TEST(SimulationSession, ATaskItsFileDoesNotHoldEndsTheProgram) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    // The end of the program reaches the test as an exception, so the message given before it can
    // still be checked.
    EXPECT_THROW(f.Play(3, "absent"), testing::ProgramEnded);
    ASSERT_FALSE(f.dialogs.Messages.empty());
    EXPECT_EQ(f.dialogs.Messages.back().Caption, "Task not found");
}

}  // namespace
}  // namespace tessaline
