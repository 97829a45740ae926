#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "course_data/settings.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "simulation/simulation_session.h"
#include "temp_dir.h"

namespace tessaline::testing {

// Unit 1's tasks by number, and a task without a case in its script.
inline const std::vector<std::string> kUnit1Tasks = {"minimise", "restore", "select",
                                                     "caption",  "type",    "run"};
inline constexpr const char* kTaskWithoutCase = "extra";

// The sample course's text files, beside the test data in the source tree.
inline std::filesystem::path SampleCourse() {
    return std::filesystem::path(TESSALINE_TEST_DATA) / ".." / ".." / "course";
}

// The sample course names the tasks of units 2 to 8 by unit and number ("2.01").
inline std::string SampleTaskName(int unit, int task) {
    return std::to_string(unit) + (task < 10 ? ".0" : ".") + std::to_string(task);
}

// Task operations for a script whose catalogue alone is read: no task is ever in progress.
struct NoTasks : TaskOps {
    int TaskInProgress() const override { return 0; }
    void ShowFeedback(int, int, int, int) override {}
    void EndTask() override {}
};

// A task file whose task `name` has the text "Do name." and four feedback texts
// "name feedback 1" ... "name feedback 4".
inline std::string TaskFile(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += "#task " + name + "\r\nDo " + name + ".\r\n";
        for (int k = 1; k <= 4; ++k) {
            text += "|\r\n" + name + " feedback " + std::to_string(k) + "\r\n";
        }
    }
    return text;
}

// The imitation as the learner sees it; a text box's caret is left out, since typing moves it
// and skipping does not.
inline void ExpectSameImitation(const Imitation& a, const Imitation& b, const std::string& what) {
    EXPECT_EQ(a.Area(AreaId::Screen), b.Area(AreaId::Screen)) << what;
    EXPECT_EQ(a.Area(AreaId::Dialog), b.Area(AreaId::Dialog)) << what;
    EXPECT_EQ(a.Toolbar(), b.Toolbar()) << what;
    EXPECT_EQ(a.Menus(), b.Menus()) << what;
    EXPECT_EQ(a.Focus(), b.Focus()) << what;
    EXPECT_EQ(a.ControlMenuItems(), b.ControlMenuItems()) << what;
    EXPECT_EQ(a.Handles(), b.Handles()) << what;
    for (int menu = 0; menu < kMenuCount; ++menu) {
        for (std::size_t item = 1; item <= MenuTree()[static_cast<std::size_t>(menu)].Items.size();
             ++item) {
            EXPECT_EQ(a.MenuItem(menu, static_cast<int>(item)),
                      b.MenuItem(menu, static_cast<int>(item)))
                << what;
        }
    }
    for (int array = 0; array < kElementArrayCount; ++array) {
        auto left = a.Elements(static_cast<ElementArray>(array));
        auto right = b.Elements(static_cast<ElementArray>(array));
        for (auto* elements : {&left, &right}) {
            for (auto& [index, element] : *elements) {
                element.SelStart = 0;
                element.SelLength = 0;
            }
        }
        EXPECT_EQ(left, right) << what << " " << ElementArrayName(static_cast<ElementArray>(array));
    }
}

// A simulation session over a course of its own whose units 1 and 9 have task files (unit 9
// has no script), watched by a recording view.
struct SimulationFixture {
    SimulationFixture() {
        std::vector<std::string> names = kUnit1Tasks;
        names.push_back(kTaskWithoutCase);
        dir.Write("sm01task.txt", TaskFile(names));
        dir.Write("sm09task.txt", TaskFile({kTaskWithoutCase}));
        settings.FileStub = "sm";
    }

    // Plays task `number` of the unit whose screen started last (unit 1's tasks, or the task
    // without a case) with the learner's actions.
    TaskEnd Play(int number, const std::string& name,
                 std::function<void(SimulationSession&)> actions = {}) {
        view.OnTask = std::move(actions);
        return session.PlayTask({static_cast<std::int16_t>(number), name, 20, 30, 300});
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory course{dir.Path(), dialogs};
    Settings settings;
    RecordingView view;
    SimulationSession session{course, settings, view};
};

// Starts the task's screen of the unit and brings the imitation to where the task begins:
// the tasks before it on its screen done the right way.
inline void PrepareTask(SimulationFixture& f, int unit, const TaskCatalogue& entry,
                        const std::function<std::string(int)>& name) {
    f.session.StartScreen(unit, entry.Screen);
    for (const TaskCatalogue& earlier : f.session.Script()->Catalogue()) {
        if (earlier.Screen == entry.Screen && earlier.Task < entry.Task) {
            f.Play(earlier.Task, name(earlier.Task), [&](SimulationSession& session) {
                for (const SimEvent& event : earlier.Right.Events) {
                    session.Act(event);
                }
            });
        }
    }
    f.view.Calls.clear();
}

struct Outcome {
    std::vector<int> Feedback;
    bool Ended = false;
};

// Plays the task with the action; how it went when the action was over.
inline Outcome PlayAction(SimulationFixture& f, const TaskCatalogue& entry, const std::string& name,
                          const CatalogueAction& action) {
    Outcome outcome;
    f.Play(entry.Task, name, [&](SimulationSession& session) {
        for (const SimEvent& event : action.Events) {
            session.Act(event);
        }
        outcome.Feedback = session.FeedbackShown();
        outcome.Ended = session.TaskInProgress() == 0;
    });
    return outcome;
}

}  // namespace tessaline::testing
