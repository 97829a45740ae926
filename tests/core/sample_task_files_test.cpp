#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course_data/control_file.h"
#include "course_data/lesson_engine.h"
#include "course_data/screen_loader.h"
#include "course_data/unit_files.h"
#include "shell/course_directory.h"
#include "simulation/imitation.h"
#include "simulation/task_file.h"
#include "simulation/unit_script.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

// The name of the task line numbered `task` on the screen of the unit's control file, if the
// screen has one.
std::optional<std::string> TaskLineName(const std::filesystem::path& control,
                                        const LessonEngine& engine, int screen, int task) {
    if (!std::filesystem::exists(control)) {
        return std::nullopt;
    }
    ScreenModel model;
    Palette palette;
    if (!LoadControlFile(control, static_cast<std::int16_t>(screen), engine.MenuNames, model,
                         palette)
             .Ok()) {
        return std::nullopt;
    }
    for (const TaskSpec& spec : model.Tasks) {
        if (spec.Number == task) {
            return spec.Name;
        }
    }
    return std::nullopt;
}

// Every task a unit's script knows is played by a task line of the sample course's unit, on
// the script's screen, and every feedback the script shows for it lies within 1 to 10 and is
// a text of that task in the unit's task file. Each of the eight units has its task file.
TEST(SampleTaskFiles, HoldEveryFeedbackTheScriptsShow) {
    testing::ScriptedDialogs dialogs;
    CourseDirectory course(testing::SampleCourse(), dialogs);
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, 1 << 24);
    ASSERT_FALSE(engine.Settings.FileStub.empty());

    for (int unit = 1; unit <= 8; ++unit) {
        ASSERT_TRUE(
            std::filesystem::exists(course.PathOf(TaskFileName(engine.Settings.FileStub, unit))))
            << unit;
        Imitation imitation;
        testing::NoTasks tasks;
        const std::unique_ptr<UnitScript> script = ScriptForUnit(unit, imitation, tasks);
        ASSERT_NE(script, nullptr) << unit;
        ASSERT_FALSE(script->Catalogue().empty()) << unit;
        const std::filesystem::path control = ControlFilePath(course, engine, unit);
        for (const TaskCatalogue& entry : script->Catalogue()) {
            const std::optional<std::string> line =
                TaskLineName(control, engine, entry.Screen, entry.Task);
            const std::string what =
                "unit " + std::to_string(unit) + " task " + std::to_string(entry.Task);
            ASSERT_TRUE(line.has_value()) << what << " has no task line on screen " << entry.Screen;
            const std::string& name = *line;
            const LoadResult<SimTask> loaded =
                LoadTask(course, engine.Settings.FileStub, unit, name);
            ASSERT_TRUE(loaded.Ok()) << what << " (" << name << "): " << loaded.Error->Message;
            EXPECT_FALSE(loaded.Value.Text.empty()) << what;
            std::vector<const CatalogueAction*> actions = {&entry.Right};
            for (const CatalogueAction& wrong : entry.Wrong) {
                actions.push_back(&wrong);
            }
            for (const CatalogueAction* action : actions) {
                for (int k : action->Feedback) {
                    EXPECT_GE(k, 1) << what;
                    EXPECT_LE(k, kMaxFeedback) << what;
                    EXPECT_LE(k, loaded.Value.FeedbackCount) << what << ", feedback " << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessaline
