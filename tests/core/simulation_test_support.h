#pragma once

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

    // Plays task `number` of unit 1 (or the task without a case) with the learner's actions.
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

}  // namespace tessaline::testing
