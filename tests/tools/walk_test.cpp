#include "walk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "course_check.h"

namespace tessaline::check {
namespace {

const std::filesystem::path kCourse = std::filesystem::path(TESSALINE_TEST_DATA) / "playback";

struct Walked {
    int Status = -1;
    std::vector<nlohmann::ordered_json> Steps;
    std::string Err;

    // Each step as a short line: its name and the numbers that place it.
    std::vector<std::string> Outline() const {
        std::vector<std::string> lines;
        for (const nlohmann::ordered_json& step : Steps) {
            const std::string name = step.value("step", "error");
            std::string line = name;
            if (name == "screen" || name == "failed") {
                line += " " + std::to_string(step["Screen"].get<int>());
            } else if (name == "main") {
                line += " " + std::to_string(step["Screen"].get<int>()) + "." +
                        std::to_string(step["MainEvent"].get<int>());
            }
            lines.push_back(line);
        }
        return lines;
    }
};

Walked Walk(int unit, int from = 1, const std::string& commands = "",
            const std::filesystem::path& course = kCourse) {
    std::ostringstream out;
    std::ostringstream err;
    WalkRequest request{course, unit, from, ""};
    Walked walked;
    EXPECT_TRUE(ParseWalkCommands(commands, request.Commands)) << commands;
    walked.Status = RunWalk(request, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        walked.Steps.push_back(nlohmann::ordered_json::parse(line));
    }
    walked.Err = err.str();
    return walked;
}

TEST(Walk, PlaysTheUnitToItsSummary) {
    const Walked walked = Walk(1);
    EXPECT_EQ(walked.Status, kCleanStatus);
    EXPECT_EQ(walked.Outline(),
              (std::vector<std::string>{"screen 1", "main 1.1", "main 1.2", "main 1.3", "main 1.4",
                                        "screen 2", "main 2.1", "main 2.2", "main 2.3", "screen 3",
                                        "main 3.1", "main 3.2", "summary"}));
    const nlohmann::ordered_json& first = walked.Steps[0];
    EXPECT_EQ(first["Caption"], "First unit - Screen 1 of 3");
    EXPECT_EQ(first["Kind"], "Conceptual");
    EXPECT_EQ(first["MainEventCount"], 4);
    EXPECT_EQ(walked.Steps[9]["Topic"], 2);
    const nlohmann::ordered_json& main = walked.Steps[1];
    EXPECT_EQ(main["Events"].dump(),
              R"([{"Kind":"Picture","Index":1},{"Kind":"Footnote","Index":1},)"
              R"({"Kind":"TextBox","Index":1}])");
    EXPECT_EQ(main["Buttons"].dump(),
              R"({"Exit":true,"Help":true,"Navigate":true,"Footnote":true,"Review":true,)"
              R"("Continue":true})");
    EXPECT_EQ(walked.Steps.back()["Unit"], 1);
}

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
        outline.resize(std::min(outline.size(), c.first_steps.size()));
        EXPECT_EQ(outline, c.first_steps) << "--from " << c.from << " --commands " << c.commands;
    }
}

TEST(Walk, BrokenCoursesEndWithTheirMessage) {
    const Walked fatal = Walk(2);
    EXPECT_EQ(fatal.Status, kLoadFailedStatus);
    ASSERT_EQ(fatal.Steps.size(), 1u);
    EXPECT_EQ(fatal.Steps[0]["error"], "Too many textblocks in the text file for this screen.");
    EXPECT_EQ(fatal.Steps[0]["fatal"], true);

    const Walked absent = Walk(7);
    EXPECT_EQ(absent.Status, kUnreadableStatus);
    EXPECT_NE(absent.Err.find("Unit 7 is not in the unit list"), std::string::npos) << absent.Err;

    const Walked nowhere = Walk(1, 1, "", kCourse / "nowhere");
    EXPECT_EQ(nowhere.Status, kUnreadableStatus);
}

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

}  // namespace
}  // namespace tessaline::check
