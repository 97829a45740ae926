#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulation/rule_script.h"
#include "simulation/unit5_script.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::ExpectSameImitation;
using testing::Outcome;
using testing::PlayAction;
using testing::PrepareTask;
using testing::SimulationFixture;
using testing::TaskFile;

constexpr int kMostTasks = 24;

std::string TaskName(int task) {
    return "t" + std::to_string(task);
}

// A simulation fixture whose units 5 to 8 have a task file of tasks t1 ... t24.
struct UnitFixture : SimulationFixture {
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

struct UnitCase {
    int Unit;
    std::vector<int> Screens;
    int Tasks;
};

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
        probe.session.StartScreen(unit.Unit, unit.Screens.front());
        ASSERT_NE(probe.session.Script(), nullptr) << unit.Unit;
        const auto catalogue = probe.session.Script()->Catalogue();
        std::vector<int> tasks;
        std::vector<int> screens;
        for (const TaskCatalogue& entry : catalogue) {
            tasks.push_back(entry.Task);
            if (std::ranges::find(screens, entry.Screen) == screens.end()) {
                screens.push_back(entry.Screen);
            }
        }
        std::vector<int> numbered(static_cast<std::size_t>(unit.Tasks));
        std::ranges::generate(numbered, [n = 0]() mutable { return ++n; });
        EXPECT_EQ(tasks, numbered) << unit.Unit;
        EXPECT_EQ(screens, unit.Screens) << unit.Unit;

        for (const TaskCatalogue& entry : catalogue) {
            const std::string task =
                "unit " + std::to_string(unit.Unit) + " task " + std::to_string(entry.Task);
            UnitFixture right;
            PrepareTask(right, unit.Unit, entry, TaskName);
            const Outcome done = PlayAction(right, entry, TaskName(entry.Task), entry.Right);
            EXPECT_TRUE(done.Feedback.empty()) << task;
            EXPECT_TRUE(done.Ended) << task;

            UnitFixture skipped;
            PrepareTask(skipped, unit.Unit, entry, TaskName);
            skipped.Play(entry.Task, TaskName(entry.Task),
                         [](SimulationSession& session) { session.SkipTask(); });
            ExpectSameImitation(skipped.session.Model(), right.session.Model(), task + " skipped");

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
                    const std::string shown = "Feedback 200,200 210: " + TaskName(entry.Task) +
                                              " feedback " + std::to_string(k);
                    EXPECT_NE(std::ranges::find(f.view.Calls, shown), f.view.Calls.end()) << what;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessaline
