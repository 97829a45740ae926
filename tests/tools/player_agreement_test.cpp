// Broken courses run through the checker and through the player's engine: whatever stops the
// player is a checker problem at its file and line, in the player's words.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/course_files.h"
#include "lesson/lesson_view.h"
#include "question_font.h"
#include "session/course_session.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"
#include "temp_dir.h"
#include "way_in/course_map_state.h"

namespace tessaline::check {
namespace {

const std::filesystem::path kPlayback = std::filesystem::path(TESSALINE_TEST_DATA) / "playback";
const std::filesystem::path kClean = std::filesystem::path(TESSALINE_TEST_DATA) / "check_clean";

// What ended the player: the fatal error's message without the words around every fatal one;
// nothing when the unit played to its end.
std::optional<std::string> PlayerStop(const std::filesystem::path& course, int unit = 1) {
    CollectingDialogs dialogs;
    const QuestionFontMeasure font(course);
    NullLessonView view;
    NullCourseMapView map_view;
    SessionStart start;
    start.Course = course;
    start.Records = course;
    start.DisplayColours = kTrueColourDisplay;
    // The session keeps the clock it is given, so the clock outlives it.
    const SystemClock clock;
    CourseSession session(start, dialogs, clock, [&](const CourseDirectory&, const CourseSetup&) {
        return SessionViews{view.Views(), map_view, font, nullptr};
    });
    try {
        session.Map().Load();
        session.Map().SelectUnit(unit - 1);
        session.Map().SelectScreen(1);
        session.Map().StartSelected();
        // At every wait the learner asks for each text the window can show, then goes on.
        for (int press = 0; press < 40; ++press) {
            for (LessonCommand command : {LessonCommand::Footnote, LessonCommand::Help,
                                          LessonCommand::Review, LessonCommand::Continue}) {
                session.Commands().Run(command);
            }
        }
    } catch (const ProgramEndRequested& ended) {
        const std::vector<CollectedMessage> messages = dialogs.Take();
        const std::string prefix = FatalErrorText("");
        if (ended.Status() == 0 || messages.empty() || !messages.back().Text.starts_with(prefix)) {
            return std::nullopt;
        }
        return messages.back().Text.substr(prefix.size());
    }
    return std::nullopt;
}

// The problems of the checker in the file that the player's fatal message would be: the
// player's message as it stands, to which the checker may add what to do.
std::vector<Problem> ProblemsSaying(const std::vector<Problem>& problems, const std::string& path,
                                    const std::string& message) {
    std::vector<Problem> found;
    for (const Problem& problem : problems) {
        if (problem.Path == path && problem.Message.starts_with(message)) {
            found.push_back(problem);
        }
    }
    return found;
}

// Replaces one line of a copy of the fixture's file.
void ReplaceLine(const testing::TempDir& course, const std::string& name, int line,
                 const std::string& text) {
    std::vector<std::string> lines = SplitLines(ReadFileBytes(course.Path() / name).Text);
    ASSERT_LT(line - 1, static_cast<int>(lines.size())) << name;
    lines[static_cast<std::size_t>(line - 1)] = text;
    std::string joined;
    for (const std::string& each : lines) {
        joined += each + "\r\n";
    }
    course.Write(name, joined);
}

TEST(PlayerAgreement, WhatStopsThePlayerIsACheckerProblemAtItsFileAndLine) {
    struct Case {
        const char* What;
        const char* File;
        int Line;           // the line changed
        std::string Text;   // what it becomes
        int ProblemLine;    // where the fault stands
        std::string Error;  // the player's message
    };
    const std::vector<Case> cases = {
        {"a text box", "pb01.txt", 1, "The first box, with @Qred@r words.", 1,
         "Invalid attribute: @Q in task text:   The first bo ..."},
        {"a text box's second line", "pb01.txt", 1, "The first box,\r\nwith @I words.", 2,
         "Invalid attribute: @I in task text:   The first bo ..."},
        {"a growing box", "pb01.txt", 3, "The grown @x part.", 3,
         "Invalid attribute: @x in task text:   \r\nThe grown  ..."},
        {"a note", "pb01.txt", 5, "A note to read.@", 5,
         "Invalid attribute: @ in task text:   A note to re ..."},
        {"a later screen's text box", "pb01.txt", 7, "The second screen's @Q box.", 7,
         "Invalid attribute: @Q in task text:   The second s ..."},
        {"a footnote", "pb01ft.txt", 3, "Footnote @Itwo.", 3,
         "Invalid attribute: @I in task text:   Footnote @It ..."},
        {"the help", "pbhelp.txt", 1, "How to use @Q the player.", 1,
         "Invalid attribute: @Q in task text:   How to use @ ..."},
        {"the review", "pb01.REV", 2, "The gr@Qown part.", 2,
         "Invalid attribute: @Q in task text:   The first bo ..."},
        {"a block too many", "pb01.txt", 7, "The second screen's box.\r\n|\r\nOne more.", 9,
         "Too many textblocks in the text file for this screen."},
        {"a block too few", "pb01.txt", 4, "and more of it.", 6,
         "The number of text blocks in the text file doesn't match the number of text boxes in "
         "the control file."},
        // The course's directory stands in the message for "{D}".
        {"a screen without its section", "pb01.txt", 8, "end of screen 2", 9,
         "Screen no.  3 not found in {D}/pb01.ctl"},
    };
    // The fixture's unit 1 as it is stops neither.
    ASSERT_EQ(PlayerStop(kPlayback), std::nullopt);
    for (const Problem& problem : CheckCourse(kPlayback)) {
        EXPECT_FALSE(problem.Message.starts_with("Invalid attribute")) << ProblemLine(problem);
    }
    for (const Case& c : cases) {
        testing::TempDir course;
        course.CopyFixture(kPlayback);
        ReplaceLine(course, c.File, c.Line, c.Text);
        const std::optional<std::string> stop = PlayerStop(course.Path());
        ASSERT_TRUE(stop.has_value()) << c.What;
        std::string error = c.Error;
        if (const std::size_t at = error.find("{D}"); at != std::string::npos) {
            error.replace(at, 3, course.Path().string());
        }
        EXPECT_EQ(*stop, error) << c.What;
        const std::filesystem::path file = course.Path() / c.File;
        const std::vector<Problem> said =
            ProblemsSaying(CheckCourse(course.Path()), file.string(), *stop);
        ASSERT_EQ(said.size(), 1U) << c.What;
        EXPECT_EQ(said.front().Line, c.ProblemLine) << c.What;
    }
}

// The task box takes the codes out of the task's text as the screen shows it, the feedback
// window out of a feedback text when the unit's script gives it: the checker reads them all.
TEST(PlayerAgreement, TaskTextsWithABadCodeAreCheckerProblemsAtTheirLine) {
    ASSERT_EQ(PlayerStop(kClean, 2), std::nullopt);
    const struct {
        int Line;
        std::string Text;
        std::string Error;
        bool ShownAtOnce;  // the task's own text, which stops the player when the screen shows
    } cases[] = {
        {2, "Open the @Qform.", "Invalid attribute: @Q in task text:   Open the @Qf ...", true},
        {4, "That is @inot the form.", "Invalid attribute: @i in task text:   That is @ino ...",
         false},
        {6, "Use the Window menu@", "Invalid attribute: @ in task text:   Use the Wind ...", false},
    };
    for (const auto& c : cases) {
        testing::TempDir course;
        course.CopyFixture(kClean);
        ReplaceLine(course, "ck02task.txt", c.Line, c.Text);
        if (c.ShownAtOnce) {
            EXPECT_EQ(PlayerStop(course.Path(), 2), c.Error) << c.Text;
        }
        const std::string file = (course.Path() / "ck02task.txt").string();
        EXPECT_EQ(CheckCourse(course.Path()), (std::vector<Problem>{{file, c.Line, c.Error}}))
            << c.Text;
    }
}

// The course map reads its icon, the pictures of its two hidden holders and its background
// by the names the engine holds for the display: each one missing is one checker problem
// that says it as the player does.
TEST(PlayerAgreement, APictureTheCourseMapReadsIsACheckerProblemWhenMissing) {
    for (const int colours : kDisplayDepths) {
        const CourseFiles files = CourseFilesFor("ck", colours);
        for (const std::string& name :
             {files.Icon, files.MapHolder1, files.MapHolder2, files.MapBackground}) {
            testing::TempDir course;
            course.CopyFixture(kClean);
            ASSERT_TRUE(std::filesystem::remove(course.Path() / name)) << name;
            const std::string path = course.Path().string() + "/" + UpperCase(name);
            EXPECT_EQ(CheckCourse(course.Path()),
                      (std::vector<Problem>{{path, 0, "The file " + path + " is missing."}}))
                << name << " on " << colours << " colours";
        }
    }
}

}  // namespace
}  // namespace tessaline::check
