/*
 * Runs the course walker on fixture courses and checks what it reports. A test fills a
 * WalkRequest, and the Walk helpers parse its command and task lists, call RunWalk, and turn each
 * output line back into a JSON step. Outline() then shortens the steps to lines that can be
 * compared as a list, while single steps are checked in full by their JSON text. Tests that change
 * course or record files work on a temporary copy, so the shared fixtures stay as they are. The
 * learner tests also read the record files back after the walk, to see what it wrote.
 */
#include "walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "shell/text_lines.h"
#include "simulation/imitation.h"
#include "simulation/unit_script.h"
#include "temp_dir.h"

namespace tessaline::check {
namespace {

// Walked in place by tests that change nothing. A test that removes or rewrites a course file must
// copy this folder first, or the tests after it would see the change.
const std::filesystem::path kCourse = std::filesystem::path(TESSALINE_TEST_DATA) / "playback";

// Holds what one walk left behind: its status, its output as one JSON object per line in the order
// printed, and its error text. The steps are ordered_json because several tests compare dump()
// with a literal, which needs the keys in the order they were written.
struct Walked {
    int Status = -1;
    std::vector<nlohmann::ordered_json> Steps;
    std::string Err;

    // Each step as a short line: its name and the numbers that place it.
    std::vector<std::string> Outline() const {
        // Shortens each step to one line, so that a whole walk can be compared as a list and a
        // mismatch prints readably. Step kinds without a branch below, such as "aims", "exit" and
        // "summary", give just their name.
        std::vector<std::string> lines;
        for (const nlohmann::ordered_json& step : Steps) {
            // An object without a "step" key, such as the one that reports a fatal load error, is
            // outlined as "error".
            const std::string name = step.value("step", "error");
            std::string line = name;
            // The branches read a field only for the step kinds that carry it: operator[] on a
            // const JSON object must not be given a key that is absent. A new step kind with
            // numbers needs a branch of its own.
            if (name == "screen" || name == "failed") {
                line += " " + std::to_string(step["Screen"].get<int>());
            } else if (name == "question") {
                // A loaded question gives "question 3 pbq first"; one that its file lacks gives
                // "question 3 pbq first not loaded", so the two cases cannot pass for each other.
                line += " " + std::to_string(step["Screen"].get<int>()) + " " +
                        step["Base"].get<std::string>() + " " + step["Name"].get<std::string>() +
                        (step["Loaded"].get<bool>() ? "" : " not loaded");
            } else if (name == "main") {
                // Screen and main event are joined by a point: the second main event of screen 1
                // is "main 1.2".
                line += " " + std::to_string(step["Screen"].get<int>()) + "." +
                        std::to_string(step["MainEvent"].get<int>());
            } else if (name == "task") {
                line += " " + std::to_string(step["Task"].get<int>());
            } else if (name == "task-action") {
                // Feedback is a JSON array and is printed as one, so an action without feedback
                // shows "[]". A first wrong action on task 1 that shows feedback 4 and leaves the
                // task open gives "task-action 1 wrong:1 [4] waits".
                line += " " + std::to_string(step["Task"].get<int>()) + " " +
                        step["Action"].get<std::string>() + " " + step["Feedback"].dump() +
                        (step["Ended"].get<bool>() ? " ended" : " waits");
            }
            lines.push_back(line);
        }
        return lines;
    }
};

// Pins the date the walk sees, so that the access date written to a learner's record can be
// compared with a fixed text, "20260307", on whatever day the tests run.
class FixedClock : public Clock {
  public:
    CalendarDate Today() const override { return {2026, 3, 7}; }
};

// The other helpers end here. The request is taken by value because the parsed commands and tasks
// are stored in it before the run. The checks are EXPECT and not ASSERT, since an ASSERT returns
// without a value and cannot be used in a function that returns one.
Walked Walk(WalkRequest request, const std::string& commands = "", const std::string& tasks = "") {
    std::ostringstream out;
    std::ostringstream err;
    Walked walked;
    EXPECT_TRUE(ParseWalkCommands(commands, request.Commands)) << commands;
    EXPECT_TRUE(ParseWalkTasks(tasks, request.Tasks)) << tasks;
    // The clock is a temporary that lives until this statement ends, which covers the whole run.
    walked.Status = RunWalk(request, out, err, FixedClock());
    std::istringstream lines(out.str());
    // Requires the output to be one complete JSON object per line: parse throws on anything else,
    // so stray text or an empty line in the output fails the test.
    for (std::string line; std::getline(lines, line);) {
        walked.Steps.push_back(nlohmann::ordered_json::parse(line));
    }
    walked.Err = err.str();
    return walked;
}

// Walks a unit without a learner or a task list. Starting from 1 skips the aims page, which is
// where a walk from 0 begins.
Walked Walk(int unit, int from = 1, const std::string& commands = "",
            const std::filesystem::path& course = kCourse) {
    WalkRequest request;
    request.Course = course;
    request.Unit = unit;
    request.From = from;
    return Walk(request, commands);
}

TEST(Walk, PlaysTheUnitToItsSummary) {
    // With no commands the walk goes through all main events of each screen by itself until the
    // summary.
    const Walked walked = Walk(1);
    EXPECT_EQ(walked.Status, kCleanStatus);
    EXPECT_EQ(walked.Outline(), (std::vector<std::string>{
                                    "screen 1", "main 1.1", "main 1.2", "main 1.3", "main 1.4",
                                    "screen 2", "main 2.1", "main 2.2", "main 2.3", "screen 3",
                                    "question 3 pbq first", "main 3.1", "main 3.2", "summary"}));
    EXPECT_EQ(walked.Err, "");
    const nlohmann::ordered_json& first = walked.Steps[0];
    EXPECT_EQ(first["Caption"], "First unit - Screen 1 of 3");
    EXPECT_EQ(first["Kind"], "Conceptual");
    EXPECT_EQ(first["MainEventCount"], 4);
    // Step 9 is "screen 3": screen 1 with its four main events and screen 2 with its three take up
    // steps 0 to 8.
    EXPECT_EQ(walked.Steps[9]["Topic"], 2);
    const nlohmann::ordered_json& main = walked.Steps[1];
    // Comparing the dumped text checks the order of the events and of the keys as well as the
    // values.
    EXPECT_EQ(main["Events"].dump(),
              R"([{"Kind":"Picture","Index":1},{"Kind":"Footnote","Index":1},)"
              R"({"Kind":"TextBox","Index":1}])");
    EXPECT_EQ(main["Buttons"].dump(),
              R"({"Exit":true,"Help":true,"Navigate":true,"Footnote":true,"Review":true,)"
              R"("Continue":true})");
    // Only a simulation screen's main events show the imitation.
    EXPECT_FALSE(main.contains("Imitation"));
    EXPECT_EQ(walked.Steps.back()["Unit"], 1);
}

// The player goes on past a missing picture; the walk does too, but says each missing file
// once, as the checker says it, and ends with problems.
TEST(Walk, MissingFilesAreProblemsOfTheWalk) {
    const tessaline::testing::TempDir course;
    course.CopyFixture(kCourse);
    // The names on disk are in lower case, while the messages expected below give them in upper
    // case.
    std::filesystem::remove(course.Path() / "back.bmp");
    std::filesystem::remove(course.Path() / "own.bmp");
    const Walked walked = Walk(1, 1, "", course.Path());
    EXPECT_EQ(walked.Status, kProblemsStatus);
    EXPECT_EQ(walked.Steps.back()["step"], "summary");
    const std::string d = course.Path().string();
    std::vector<std::string> said;
    std::istringstream lines(walked.Err);
    for (std::string line; std::getline(lines, line);) {
        said.push_back(line);
    }
    // Sorting makes the test independent of the order in which the files are missed. A file
    // reported twice would still fail it, as the list would then have a third entry.
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (std::vector<std::string>{
                        d + "/BACK.BMP:0: The file " + d + "/BACK.BMP is missing.",
                        d + "/OWN.BMP:0: The file " + d + "/OWN.BMP is missing.",
                    }));
}

// Checks the beginning of walks that differ in start and commands. With "p,c" from screen 1, p at
// main 1.1 goes back to the aims page and c goes on from there to screen 1 again. With "n,n" each
// n leaves a screen after its first main event. Unit 1 has three screens, so a start at 9 fails
// and is a problem of the walk.
TEST(Walk, CommandsMoveAndExit) {
    struct Case {
        int from;
        std::string commands;
        std::vector<std::string> first_steps;
        int status;
    };
    const std::vector<Case> cases = {
        {0, "", {"aims", "screen 1", "main 1.1"}, kCleanStatus},
        {1, "p,c", {"screen 1", "main 1.1", "aims", "screen 1", "main 1.1"}, kCleanStatus},
        {1, "n,n", {"screen 1", "main 1.1", "screen 2", "main 2.1", "screen 3"}, kCleanStatus},
        {2, "x", {"screen 2", "main 2.1", "exit"}, kCleanStatus},
        {9, "", {"failed 9"}, kProblemsStatus},
    };
    for (const Case& c : cases) {
        const Walked walked = Walk(1, c.from, c.commands);
        EXPECT_EQ(walked.Status, c.status) << c.commands;
        std::vector<std::string> outline = walked.Outline();
        // Cuts the outline to the part the case describes. Taking the smaller size keeps resize
        // from padding a short walk with empty lines; such a walk stays short and fails the
        // comparison.
        outline.resize(std::min(outline.size(), c.first_steps.size()));
        EXPECT_EQ(outline, c.first_steps) << "--from " << c.from << " --commands " << c.commands;
    }
}

// Separates two kinds of failure. Unit 2 is found but cannot be loaded, which gives a fatal JSON
// step and kLoadFailedStatus. A unit outside the list or a folder that does not exist gives
// kUnreadableStatus.
TEST(Walk, BrokenCoursesEndWithTheirMessage) {
    const Walked fatal = Walk(2);
    EXPECT_EQ(fatal.Status, kLoadFailedStatus);
    // Stops the test here if the count is wrong, because the next lines index the first step.
    ASSERT_EQ(fatal.Steps.size(), 1u);
    EXPECT_EQ(fatal.Steps[0]["error"], "Too many textblocks in the text file for this screen.");
    EXPECT_EQ(fatal.Steps[0]["fatal"], true);

    const Walked absent = Walk(7);
    EXPECT_EQ(absent.Status, kUnreadableStatus);
    EXPECT_NE(absent.Err.find("Unit 7 is not in the unit list"), std::string::npos) << absent.Err;

    const Walked nowhere = Walk(1, 1, "", kCourse / "nowhere");
    EXPECT_EQ(nowhere.Status, kUnreadableStatus);
}

// The fixture course with its question file replaced (or removed, for no text).
Walked WalkWithQuestions(const std::optional<std::string>& questions) {
    // The copy is deleted when this function returns. The result can outlive it because Walked
    // holds parsed steps and text, not paths to be opened later.
    testing::TempDir course;
    course.CopyFixture(kCourse);
    std::filesystem::remove(course.Path() / "pbq.txt");
    // No text and an empty text are different cases: std::nullopt leaves the course without the
    // file, while an empty string would write an empty one.
    if (questions) {
        course.Write("pbq.txt", *questions);
    }
    return Walk(1, 1, "", course.Path());
}

// Screen 3 calls question "first" of pbq.txt. The walk loads it as the player does, prints the
// call and answers it with Cancel; a question its file lacks is said and the screen goes on;
// a question file that is not there ends the walk as it ends the player.
TEST(Walk, MeetsQuestionsAsThePlayerDoes) {
    const std::string question =
        "@@QUES first SXYR,100,420,440,330\r\nWhich one?\r\n|\r\nChoose.\r\n|\r\n"
        "this\r\nthat\r\n|\r\n|\r\n1\r\nRight.\r\nNo.\r\n|\r\n|\r\n|\r\n|\r\n"
        "Cancelled.\r\n";
    const Walked asked = WalkWithQuestions(question);
    EXPECT_EQ(asked.Status, kCleanStatus) << asked.Err;
    EXPECT_EQ(asked.Err, "");
    std::vector<std::string> outline = asked.Outline();
    // The slice below reads up to begin() + 12, so a shorter outline has to stop the test first.
    ASSERT_GE(outline.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 9, outline.begin() + 12),
              (std::vector<std::string>{"screen 3", "question 3 pbq first", "main 3.1"}));
    EXPECT_EQ(asked.Steps[10].dump(),
              R"({"step":"question","Screen":3,"Base":"pbq","Name":"first","Loaded":true})");

    std::string other = question;
    // find returns the first match, which is the name in the question's header line. After this
    // the file holds a question, but not the one screen 3 calls.
    other.replace(other.find("first"), 5, "other");
    const Walked missing = WalkWithQuestions(other);
    // A question that is not found is reported in the error text without changing the status,
    // unlike a missing picture, which makes the walk end with problems.
    EXPECT_EQ(missing.Status, kCleanStatus);
    EXPECT_NE(missing.Err.find("The question first was not found in "), std::string::npos)
        << missing.Err;
    outline = missing.Outline();
    EXPECT_NE(std::find(outline.begin(), outline.end(), "question 3 pbq first not loaded"),
              outline.end());
    EXPECT_EQ(outline.back(), "summary");

    const Walked no_file = WalkWithQuestions(std::nullopt);
    EXPECT_EQ(no_file.Status, kLoadFailedStatus);
    ASSERT_FALSE(no_file.Steps.empty());
    const nlohmann::ordered_json& fatal = no_file.Steps.back();
    EXPECT_EQ(fatal["fatal"], true);
    EXPECT_NE(fatal["error"].get<std::string>().find("PBQ.TXT was not found."), std::string::npos)
        << fatal.dump();
    EXPECT_FALSE(fatal["caption"].get<std::string>().empty());
    outline = no_file.Outline();
    // The walk ends before the question step is printed: the fatal object comes last and "screen
    // 3" directly before it.
    EXPECT_EQ(std::find(outline.begin(), outline.end(), "question 3 pbq first"), outline.end());
    EXPECT_EQ(outline[outline.size() - 2], "screen 3");
}

// A list is either empty or single command letters with exactly one comma between them. The
// refused lists cover an unknown letter, an empty item in the middle, a missing comma, and a comma
// at the end or the start.
TEST(Walk, CommandListsAreLettersSeparatedByCommas) {
    const std::vector<std::pair<std::string, std::string>> valid = {
        {"", ""}, {"c", "c"}, {"c,n,p,x", "cnpx"}};
    for (const auto& [list, commands] : valid) {
        std::string parsed;
        EXPECT_TRUE(ParseWalkCommands(list, parsed)) << list;
        EXPECT_EQ(parsed, commands);
    }
    for (const std::string list : {"q", "c,,n", "cn", "c,", ",c"}) {
        std::string parsed;
        EXPECT_FALSE(ParseWalkCommands(list, parsed)) << list;
    }
}

// A number belongs to wrong alone and counts from 1; right and skip are stored with 0. The item
// "wrong:10" shows that more than one digit is read. Refused are a wrong without a usable number,
// a name in another case, and empty items at either end or in the middle.
TEST(Walk, TaskListsAreItemsSeparatedByCommas) {
    using enum WalkTaskItem::Kind;
    const std::vector<std::pair<std::string, std::vector<WalkTaskItem>>> valid = {
        {"", {}},
        {"right", {{Right, 0}}},
        {"right,wrong:2,skip,wrong:10", {{Right, 0}, {Wrong, 2}, {Skip, 0}, {Wrong, 10}}}};
    for (const auto& [list, items] : valid) {
        std::vector<WalkTaskItem> parsed;
        EXPECT_TRUE(ParseWalkTasks(list, parsed)) << list;
        EXPECT_EQ(parsed, items) << list;
    }
    for (const std::string list :
         {"wrong", "wrong:", "wrong:0", "wrong:x", "Right", "right,", ",skip", "right,,skip"}) {
        std::vector<WalkTaskItem> parsed;
        EXPECT_FALSE(ParseWalkTasks(list, parsed)) << list;
    }
}

#ifdef TESSALINE_SAMPLE_COURSE
// This path and the tests down to the matching #endif are built only when TESSALINE_SAMPLE_COURSE
// is defined as the path of that course.
const std::filesystem::path kSample = TESSALINE_SAMPLE_COURSE;

// Unit 1 of the sample course from its first simulation screen, 12 (tasks 1 and 2), to 13
// (tasks 3 to 6), with the task items given.
Walked WalkTasks(const std::string& tasks, const std::filesystem::path& course = kSample) {
    WalkRequest request;
    request.Course = course;
    request.Unit = 1;
    request.From = 12;
    return Walk(request, "", tasks);
}

// Only the task steps' outline.
std::vector<std::string> TaskOutline(const Walked& walked) {
    std::vector<std::string> lines;
    for (const std::string& line : walked.Outline()) {
        if (line.starts_with("task-action")) {
            // Drops the common prefix, so "task-action 1 right [] ended" becomes "1 right []
            // ended". The "task" steps, which show the task's box, do not match the prefix and are
            // left out.
            lines.push_back(line.substr(std::string("task-action ").size()));
        }
    }
    return lines;
}

// The task's last step of that name.
const nlohmann::ordered_json* FindStep(const Walked& walked, const std::string& name, int task) {
    // The result points into walked.Steps, so the Walked must be a named object that outlives it;
    // a temporary would leave the pointer dangling. Later matches replace earlier ones: for a task
    // done as wrong:1 and then skip, the skip step is returned. Null means there was no match.
    const nlohmann::ordered_json* found = nullptr;
    for (const nlohmann::ordered_json& step : walked.Steps) {
        // Steps without a task number count as task 0, so they never match a real task, whose
        // numbers start at 1.
        if (step["step"] == name && step.value("Task", 0) == task) {
            found = &step;
        }
    }
    return found;
}

TEST(WalkTasks, EveryTaskRightReachesTheSummaryWithoutFeedback) {
    const Walked walked = WalkTasks("right,right,right,right,right,right");
    ASSERT_EQ(walked.Status, kCleanStatus) << walked.Err;
    EXPECT_EQ(walked.Err, "");
    EXPECT_EQ(
        TaskOutline(walked),
        (std::vector<std::string>{"1 right [] ended", "2 right [] ended", "3 right [] ended",
                                  "4 right [] ended", "5 right [] ended", "6 right [] ended"}));
    EXPECT_EQ(walked.Outline().back(), "summary");

    const nlohmann::ordered_json* box = FindStep(walked, "task", 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->dump(),
              R"({"step":"task","Screen":12,"Task":1,"Name":"minimise","Left":440,"Top":40,)"
              R"("Width":190,"Text":"Minimise the window: click its control-menu box at the top )"
              R"(left corner, then choose Minimize."})");
    // The screen area as the screen starts, then minimised, and the program running.
    const nlohmann::ordered_json& first_main = walked.Steps[1];
    // Step 0 is the screen itself and step 1 its first main event, before any task has changed the
    // imitation.
    EXPECT_EQ(first_main["Imitation"].dump(),
              R"({"Picture":"ts011a.dib","Left":85,"Top":36,"Width":450,"Height":296,)"
              R"("Visible":true,"Toolbar":"smarta.dib","Menus":"Design"})");
    EXPECT_EQ(FindStep(walked, "task-action", 1)->at("Imitation").dump(),
              R"({"Picture":"ts011b.dib","Left":100,"Top":250,"Width":40,"Height":50,)"
              R"("Visible":true,"Toolbar":"smarta.dib","Menus":"Design"})");
    EXPECT_EQ(FindStep(walked, "task-action", 6)->at("Imitation").dump(),
              R"({"Picture":"ts012i.dib","Left":0,"Top":30,"Width":640,"Height":317,)"
              R"("Visible":true,"Toolbar":"smartb.dib","Menus":"Run"})");
}

// A wrong action shows its feedback; some leave the task waiting for the next item, others
// end it. Skip Task leaves the imitation as the right action does.
TEST(WalkTasks, WrongActionsShowTheirFeedback) {
    // Nine items serve six tasks, because an item that leaves its task waiting hands the next item
    // to the same task. Tasks 1 and 4 take wrong:1 and then right, tasks 2 and 5 are ended by
    // wrong:1, task 3 takes right, and task 6 takes wrong:1 and then skip.
    const Walked walked =
        WalkTasks("wrong:1,right,wrong:1,right,wrong:1,right,wrong:1,wrong:1,skip");
    ASSERT_EQ(walked.Status, kCleanStatus) << walked.Err;
    EXPECT_EQ(TaskOutline(walked),
              (std::vector<std::string>{
                  "1 wrong:1 [4] waits", "1 right [] ended", "2 wrong:1 [3] ended",
                  "3 right [] ended", "4 wrong:1 [2] waits", "4 right [] ended",
                  "5 wrong:1 [2] ended", "6 wrong:1 [2] waits", "6 skip [] ended"}));
    const Walked right = WalkTasks("right,right,right,right,right,right");
    // The last step of task 6 is the skip in one walk and the right action in the other, so equal
    // imitations show that both leave the same picture, place, toolbar and menus.
    EXPECT_EQ(FindStep(walked, "task-action", 6)->at("Imitation"),
              FindStep(right, "task-action", 6)->at("Imitation"));
    EXPECT_EQ(walked.Outline().back(), "summary");
}

// Once the list is used up, each task that waits is skipped, and says so; so is every task
// of a walk without a list.
TEST(WalkTasks, TasksPastTheListAreSkipped) {
    const Walked walked = WalkTasks("right");
    ASSERT_EQ(walked.Status, kCleanStatus) << walked.Err;
    EXPECT_EQ(TaskOutline(walked),
              (std::vector<std::string>{"1 right [] ended", "2 skip [] ended", "3 skip [] ended",
                                        "4 skip [] ended", "5 skip [] ended", "6 skip [] ended"}));
    EXPECT_EQ(walked.Outline().back(), "summary");
    EXPECT_EQ(TaskOutline(WalkTasks("")).size(), 6u);
}

// Every unit of the sample course, played from its first screen with each task done the
// right way, reaches its summary without feedback, every task of its script done in turn.
TEST(WalkTasks, EverySampleUnitReachesItsSummaryWithEachTaskRight) {
    // Fills the task interface that a script needs to be created. The script is only asked for its
    // catalogue here and plays nothing, so the methods can do nothing.
    struct NoTasks : TaskOps {
        int TaskInProgress() const override { return 0; }
        void ShowFeedback(int, int, int, int) override {}
        void EndTask() override {}
    };
    for (int unit = 1; unit <= 8; ++unit) {
        Imitation imitation;
        NoTasks tasks;
        // The script returned here lives until the end of this statement. Just the number of its
        // tasks is kept, so nothing refers to the script afterwards.
        const std::size_t count = ScriptForUnit(unit, imitation, tasks)->Catalogue().size();
        std::string list;
        std::vector<std::string> expected;
        // Builds the task list and the expected outline together, numbering tasks from 1. For a
        // unit with two tasks they are "right,right" and the lines "1 right [] ended" and "2 right
        // [] ended".
        for (std::size_t task = 1; task <= count; ++task) {
            list += task == 1 ? "right" : ",right";
            expected.push_back(std::to_string(task) + " right [] ended");
        }
        // From is not set, so the walk starts where the request's own default puts it.
        WalkRequest request;
        request.Course = kSample;
        request.Unit = unit;
        const Walked walked = Walk(request, "", list);
        ASSERT_EQ(walked.Status, kCleanStatus) << "unit " << unit << ": " << walked.Err;
        EXPECT_EQ(TaskOutline(walked), expected) << "unit " << unit;
        EXPECT_EQ(walked.Outline().back(), "summary") << "unit " << unit;
    }
}

TEST(WalkTasks, ActionsTheScriptDoesNotKnowEndTheWalk) {
    // Task 3 has no wrong action, task 1 one.
    for (const auto& [tasks, message] : std::vector<std::pair<std::string, std::string>>{
             {"right,right,wrong:1",
              "wrong:1 for task 3 of unit 1: the unit's script knows 0 wrong actions"},
             {"wrong:2", "wrong:2 for task 1 of unit 1: the unit's script knows 1 wrong action"}}) {
        // In the first case the two right items end tasks 1 and 2, so wrong:1 reaches task 3. In
        // the second, wrong:2 meets task 1 straight away. The messages also differ in "actions"
        // and "action", after the number of wrong actions the script knows.
        const Walked walked = WalkTasks(tasks);
        EXPECT_EQ(walked.Status, kProblemsStatus) << tasks;
        EXPECT_NE(walked.Err.find(message), std::string::npos) << walked.Err;
        EXPECT_NE(walked.Outline().back(), "summary") << tasks;
    }
    // A task number the script has no case for.
    testing::TempDir course;
    course.CopyFixture(kSample);
    std::string control = ReadFileBytes(kSample / "ts01.ctl").Text;
    // The 15 characters replaced are exactly "task 1 minimise", and the new text is as long, so
    // just the task's number changes in the control file. Unit 1's script has six tasks, which
    // makes 7 a number without a case.
    control.replace(control.find("task 1 minimise"), 15, "task 7 minimise");
    course.Write("ts01.ctl", control);
    const Walked unknown = WalkTasks("right", course.Path());
    EXPECT_EQ(unknown.Status, kProblemsStatus);
    EXPECT_NE(unknown.Err.find("right for task 7 of unit 1: the unit's script has no case for the "
                               "task"),
              std::string::npos)
        << unknown.Err;
}
#endif

// The walk as a learner, over a copy of the records fixture: L1 (password "OPEN"), N2 (no
// password) and BAD (no record at all).
class LearnerWalkTest : public ::testing::Test {
  protected:
    // GoogleTest creates a new fixture object for each test, so each test starts from an unchanged
    // copy and what a walk writes never reaches the fixture folder.
    LearnerWalkTest() { records_dir.CopyFixture(kRecordsFixture); }

    // Course and records lie in separate folders: the course is read from the shared fixture, the
    // records from this test's copy. A learner of std::nullopt leaves the request without one.
    Walked WalkAs(const std::optional<std::string>& learner,
                  const std::optional<std::string>& password, int unit = 1, int from = 1,
                  const std::string& commands = "", bool bookmark = false) {
        WalkRequest request;
        request.Course = kCourse;
        request.Unit = unit;
        request.From = from;
        request.Learner = learner;
        request.Password = password;
        request.Bookmark = bookmark;
        request.Records = records_dir.Path();
        return Walk(request, commands);
    }

    // Loads the record again from the files, so the tests see what the walk really saved and not
    // what it held in memory. If loading fails, the test is marked as failed and the record is
    // still returned.
    LearnerRecord Record(const std::string& number) {
        CollectingDialogs dialogs;
        const CourseDirectory directory(records_dir.Path(), dialogs);
        LearnerRecord record;
        EXPECT_TRUE(LearnerRecords(directory, kDefaultRecordKey).LoadLearner(number, record).Ok);
        return record;
    }

    // Every record file's bytes, by name.
    std::map<std::string, std::string> Files() const {
        // Two of these maps are equal only if the folder holds the same names with the same bytes,
        // so a file that was added, removed or changed shows up as a difference.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(records_dir.Path())) {
            files[entry.path().filename().string()] = ReadFileBytes(entry.path()).Text;
        }
        return files;
    }

    const std::filesystem::path kRecordsFixture =
        std::filesystem::path(TESSALINE_TEST_DATA) / "walk_records";
    testing::TempDir records_dir;
};

// Each case gives a learner, a password, and what must follow. No learner and learner 0 both walk
// without touching the records, and a password given with 0 is ignored. N2 has no password, so
// whatever is typed is accepted. For L1, " open " matches "OPEN": surrounding spaces and letter
// case do not count. A refused logon ends with the denial message and leaves the record files as
// they were.
TEST_F(LearnerWalkTest, LogsOnAsTheLogonWindow) {
    struct Case {
        std::optional<std::string> learner;
        std::optional<std::string> password;
        int status;
        std::vector<std::string> messages;  // what err holds, in order
        bool writes;
    };
    const std::string denied = "Access to this course is denied.";
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, kCleanStatus, {}, false},
        {"0", std::nullopt, kCleanStatus, {}, false},
        {"0", "OPEN", kCleanStatus, {}, false},
        {"N2", "anything", kCleanStatus, {}, true},
        {"L1", " open ", kCleanStatus, {}, true},
        {"L1",
         std::nullopt,
         kProblemsStatus,
         {"Incorrect Password. Please try again.", denied},
         false},
        {"L1", "wrong", kProblemsStatus, {"Incorrect Password. Please try again.", denied}, false},
        {"ZZ", std::nullopt, kProblemsStatus, {"ZZ is an invalid student number.", denied}, false},
        {"N-2",
         std::nullopt,
         kProblemsStatus,
         {"N-2 is an invalid student number.", denied},
         false},
        {"BAD", std::nullopt, kProblemsStatus, {"cannot be read", denied}, false},
    };
    for (const Case& c : cases) {
        const std::map<std::string, std::string> before = Files();
        const Walked walked = WalkAs(c.learner, c.password);
        const std::string name = c.learner.value_or("no learner");
        EXPECT_EQ(walked.Status, c.status) << name << " " << walked.Err;
        std::size_t at = 0;
        for (const std::string& message : c.messages) {
            // Each search starts where the previous message was found, so the messages must come
            // in the order listed: the denial counts only after the reason for it.
            at = walked.Err.find(message, at);
            EXPECT_NE(at, std::string::npos) << name << ": " << message << " in " << walked.Err;
        }
        if (c.messages.empty()) {
            EXPECT_EQ(walked.Err, "") << name;
        }
        // Neither the stored password nor the mistyped one may appear in the error text. The
        // expected messages contain neither word, so these two checks can run for all cases.
        EXPECT_EQ(walked.Err.find("OPEN"), std::string::npos) << walked.Err;
        EXPECT_EQ(walked.Err.find("wrong"), std::string::npos) << walked.Err;
        EXPECT_EQ(Files() != before, c.writes) << name;
        // Puts the fixture's records back, since an accepted logon has written to them and the
        // next case must not start from that.
        records_dir.CopyFixture(kRecordsFixture);
    }
}

TEST_F(LearnerWalkTest, WritesTheRecordAsThePlayer) {
    const Walked walked = WalkAs("L1", "OPEN");
    ASSERT_EQ(walked.Status, kCleanStatus) << walked.Err;
    EXPECT_EQ(walked.Outline().back(), "summary");
    const LearnerRecord record = Record("L1");
    EXPECT_EQ(record.FirstAccessDone, 1);
    EXPECT_EQ(record.LastAccessDate, "20260307");
    // UnitStatus counts from 0, so unit 1 is at index 0. It holds 2 after a walk to the summary,
    // while unit 2, which was not walked, stays at 0.
    EXPECT_EQ(record.UnitStatus[0], 2);
    EXPECT_EQ(record.UnitStatus[1], 0);
    // The bookmark is left at the last screen played: unit 1, topic 2, screen 3.
    EXPECT_EQ((std::vector<int>{record.BookmarkUnit, record.BookmarkTopic, record.BookmarkScreen}),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.Password, "OPEN");
}

TEST_F(LearnerWalkTest, AWalkWhoseSavesFailedEndsWithProblemsAfterTheRest) {
    // A folder at the record's lock makes every save find the record in use.
    std::filesystem::create_directory(records_dir.Path() / "N2.NAM.lock");
    // Taken after the lock folder is made, so that the folder is in both snapshots and the
    // comparison at the end is about the walk alone.
    const std::map<std::string, std::string> before = Files();
    const Walked walked = WalkAs("N2", std::nullopt);
    EXPECT_EQ(walked.Status, kProblemsStatus);
    // The failed saves do not stop the walk; it plays on to the summary and shows the failure in
    // its status and error text.
    EXPECT_EQ(walked.Outline().back(), "summary");
    EXPECT_NE(walked.Err.find("Your progress cannot be saved."), std::string::npos) << walked.Err;
    EXPECT_EQ(Files(), before);
}

TEST_F(LearnerWalkTest, BookmarkRestartsWhereTheLastRunLeft) {
    // No run of this test has left a bookmark yet, and the request ends with problems. The
    // bookmark run further down succeeds after a run that exits on screen 2.
    EXPECT_EQ(WalkAs("N2", std::nullopt, 1, 1, "x", true).Status, kProblemsStatus);

    // The first run exits on screen 2; the bookmark holds it, the unit is started.
    const Walked first = WalkAs("N2", std::nullopt, 1, 2, "x");
    ASSERT_EQ(first.Status, kCleanStatus) << first.Err;
    EXPECT_EQ(first.Outline().back(), "exit");
    LearnerRecord record = Record("N2");
    // The walk began on screen 2 and left it at once, which gives unit 1, topic 1, screen 2. The
    // unit's status is 1, not the 2 it gets when the summary is reached.
    EXPECT_EQ((std::vector<int>{record.BookmarkUnit, record.BookmarkTopic, record.BookmarkScreen,
                                record.UnitStatus[0]}),
              (std::vector<int>{1, 1, 2, 1}));

    // The next run starts there and plays the unit to its end.
    const Walked again = WalkAs("N2", std::nullopt, 0, 0, "", true);
    ASSERT_EQ(again.Status, kCleanStatus) << again.Err;
    const std::vector<std::string> outline = again.Outline();
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front(), "screen 2");
    EXPECT_EQ(outline.back(), "summary");
    EXPECT_EQ(again.Steps[0]["Topic"], 1);
    record = Record("N2");
    // Playing on to the summary moves the status from 1 to 2 and the bookmark from screen 2 to the
    // last screen, 3.
    EXPECT_EQ(record.UnitStatus[0], 2);
    EXPECT_EQ(record.BookmarkScreen, 3);
}

}  // namespace
}  // namespace tessaline::check
