/*
 * Checks how a lesson engine is filled from a course directory: settings and unit titles are read
 * through a CourseDirectory, and the results land in a default-constructed LessonEngine. A missing
 * file shows up as a message in the scripted dialogs, so the tests compare the message list as
 * well as the engine's fields.
 */
#include "course_data/lesson_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

TEST(InitialiseLessonEngine, ReadsSettingsAndUnitTitles) {
    struct Case {
        int colours;
        const char* conceptual_backdrop;
        const char* simulation_backdrop;
    };
    // One settings file serves both cases; only the colour count differs, and it picks the pair of
    // backdrops: 16 gives the names ending in 16, 256 the plain ones.
    const std::vector<Case> cases = {
        {16, "concept16.bmp", "backdrop16.bmp"},
        {256, "concept.bmp", "backdrop.bmp"},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        CourseDirectory course(TESSALINE_TEST_DATA "/settings", dialogs);
        LessonEngine engine;
        InitialiseLessonEngine(engine, course, c.colours);
        EXPECT_TRUE(dialogs.Messages.empty()) << c.colours;
        EXPECT_EQ(engine.DisplayColours, c.colours);
        EXPECT_EQ(engine.Settings.ConceptualStyle.Backdrop, c.conceptual_backdrop);
        EXPECT_EQ(engine.Settings.SimulationStyle.Backdrop, c.simulation_backdrop);
        EXPECT_EQ(engine.Settings.FileStub, "tq");
        EXPECT_EQ(engine.Settings.ConceptualStyle.FontName, "Arial");
        // The settings change the screens' styles, never the built-in one.
        EXPECT_EQ(engine.DefaultStyle, TextStyle{});
        EXPECT_EQ(engine.MenuNames, (std::vector<std::string>{"Getting started", "First steps"}));
    }
}

TEST(InitialiseLessonEngine, EmptyDirectoryReportsBothFilesAndKeepsDefaults) {
    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory course(dir.Path(), dialogs);
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, 1 << 24);
    // The order is part of the check: the settings file is reported first, and its absence does
    // not stop the search for the titles. The stub and backdrop then keep their built-in values.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + course.MissingPathText("XQNSETUP.INI") + " is missing.");
    EXPECT_EQ(dialogs.Messages[1].Text,
              "The file " + course.MissingPathText("menuname.txt") + " is missing.");
    EXPECT_EQ(engine.Settings.FileStub, "bc");
    EXPECT_EQ(engine.Settings.ConceptualStyle.Backdrop, "backdrop.bmp");
    EXPECT_TRUE(engine.MenuNames.empty());
}

}  // namespace
}  // namespace tessaline
