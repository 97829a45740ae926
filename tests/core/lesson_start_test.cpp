/*
 * Checks how a unit number and a screen number are turned into a place to start a lesson.
 * LocateLessonStart goes through the course's unit list, topic list and control files and returns
 * either a LessonStart or a sentence naming the problem. Problems come back in the result only, so
 * the tests also check that no dialog appeared.
 */
#include "way_in/lesson_start.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// Unit 1 has topics starting at screens 1, 3 and 4 (six lesson screens); unit 2 is in the
// unit list and has a control file but no record in the topic list; unit 3 is in both lists
// and has no control file.
class LessonStartTest : public ::testing::Test {
  protected:
    // The files are written before the engine is initialised, because the engine takes the stub
    // "ls" from the settings and the list and control file names are built on it. In the topic
    // list, the number after a unit's title counts the entries that follow it, and the number
    // after an entry counts its screens.
    LessonStartTest() {
        dir_.Write("XQNSETUP.INI", "[Miscellaneous ]\r\nFile Stub=ls\r\n");
        dir_.Write("menuname.txt", "Unit One\r\nUnit Two\r\nUnit Three\r\n");
        dir_.Write("ls01.ctl", "");
        dir_.Write("ls02.ctl", "");
        dir_.Write("ls_unit.txt", "Unit One\r\nUnit Two\r\nUnit Three\r\n");
        dir_.Write("ls_topic.txt",
                   "\"Unit One\", 5\r\n\"Aims\", 1\r\n\"First\", 2\r\n\"Second\", 1\r\n"
                   "\"Third\", 3\r\n\"Summary\", 1\r\n"
                   "\"Unit Three\", 3\r\n\"Aims\", 1\r\n\"Only\", 1\r\n\"Summary\", 1\r\n");
        InitialiseLessonEngine(engine_, course_, 1 << 24);
    }

    TempDir dir_;
    ScriptedDialogs dialogs_;
    // Built while the directory is still empty, so files have to be looked up when asked for, not
    // when this object is made.
    CourseDirectory course_{dir_.Path(), dialogs_};
    LessonEngine engine_;
};

TEST_F(LessonStartTest, TheTopicIsTheOneWhoseScreensHoldTheScreen) {
    struct Case {
        int screen;
        int topic;
    };
    // The unit's topics start at screens 1, 3 and 4; the summary's entry stays 0.
    TopicFirstScreenRow first_screens{};
    first_screens[1] = 1;
    first_screens[2] = 3;
    first_screens[3] = 4;
    // Screen 0 is the aims page and belongs to topic 0. Screen 2 is still in topic 1, which has
    // two screens; screen 6 is the last of topic 3, which covers 4 to 6.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{6, 3}}) {
        const LessonStartResult result = LocateLessonStart(course_, engine_, 1, c.screen);
        ASSERT_TRUE(result.Start) << c.screen << ": " << result.Problem;
        // The 8 is the unit's whole screen count: aims 1, topics 2 + 1 + 3, summary 1.
        EXPECT_EQ(*result.Start, (LessonStart{1, c.topic, c.screen, 8, first_screens})) << c.screen;
        EXPECT_EQ(result.Start->FirstScreens[4], 0);
    }
    EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(LessonStartTest, AUnitOrScreenThatIsNotThereIsNamedWithoutADialog) {
    struct Case {
        int unit;
        int screen;
        std::string problem;
    };
    const std::string dir = PathText(dir_.Path());
    // Each case passes the checks before the one it fails: unit 3 is in both lists and lacks only
    // its control file, while unit 1 lacks nothing and fails on the screen number alone.
    for (const Case& c : {
             Case{0, 1, "Unit 0 is not in the unit list " + dir + "/ls_unit.txt."},
             Case{4, 1, "Unit 4 is not in the unit list " + dir + "/ls_unit.txt."},
             Case{2, 1, "The unit \"Unit Two\" is not in the topic list " + dir + "/ls_topic.txt."},
             Case{3, 1, "Unit 3 has no control file ls03.ctl in " + dir + "."},
             Case{1, 7, "Screen 7 is outside unit 1 (screens 0 to 6, 0 being the aims page)."},
         }) {
        const LessonStartResult result = LocateLessonStart(course_, engine_, c.unit, c.screen);
        EXPECT_FALSE(result.Start) << c.problem;
        EXPECT_EQ(result.Problem, c.problem);
    }
    // The files are removed one after the other, so on the second pass both are gone. The unit
    // list is the one then named, which shows that it is checked first.
    for (const std::string list : {"ls_topic.txt", "ls_unit.txt"}) {
        std::filesystem::remove(dir_.Path() / list);
        EXPECT_EQ(LocateLessonStart(course_, engine_, 1, 1).Problem,
                  std::string("The course has no ") +
                      (list == "ls_unit.txt" ? "unit list " : "topic list ") + list + " in " + dir +
                      ".");
    }
    EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace
}  // namespace tessaline
