/*
 * Loads the same screens in two ways, through one UnitTexts kept for the whole unit and through a
 * separate LoadScreen call, and requires the same result. Outcome turns each report and model into
 * a string, so a single comparison covers messages, header, events and text boxes, and a failure
 * prints both sides.
 */
#include "course_data/screen_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// What a load gave: the messages with their files and lines, and the model's header, events
// and text boxes.
std::string Outcome(const LoadReport& report, const ScreenModel& model) {
    // Only what is written here gets compared, so a model field that should match has to be added
    // to the string. Warnings keep their order and come before the error, and positions are
    // written as file@line.
    std::string outcome;
    for (const LoadError& warning : report.Warnings) {
        outcome += "warning " + warning.Message + " " + warning.File + "@" +
                   std::to_string(warning.Line) + "; ";
    }
    if (report.Error) {
        outcome += report.Error->Message + " " + report.Error->File + "@" +
                   std::to_string(report.Error->Line) + (report.Error->Fatal ? " fatal" : "") +
                   "; ";
    }
    outcome += model.Data.Caption + " @" + std::to_string(model.Data.HeaderLine) + ";";
    for (const PresentationEvent& event : model.Events) {
        outcome +=
            " " + std::to_string(static_cast<int>(event.Kind)) + "@" + std::to_string(event.Line);
    }
    for (const TextBoxSpec& box : model.TextBoxes) {
        outcome += " [" + box.Text + "|" + std::to_string(box.LineTotal) + "]";
    }
    return outcome;
}

// The checker loads every screen of a unit through one UnitTexts; each screen loads as
// LoadScreen, which reads the files afresh, loads it, errors and all.
TEST(UnitTexts, LoadsEveryScreenAsLoadScreenDoes) {
    struct UnitCase {
        const char* name;
        std::string control;
        std::string text;  // empty: no text file
    };
    // In the sound unit @@ parts the text into one piece for each of its three screens, and |
    // splits the second piece for that screen's two boxes. The next case gives two pieces, a and
    // b, to a first screen with one box.
    const std::vector<UnitCase> cases = {
        {"sound unit",
         "* unit 1\r\nSCREEN 1 1 3\r\nTEXTBOX 1 2 3 4\r\nPAUSE\r\nscreen 1 2 3\r\nTEXTBOX 1 2 3 "
         "4\r\nTEXTBOX 5 6 7 8\r\nPAUSE\r\nSIMSCRN 1 3 3\r\nTEXTBOX 1 2 3 4\r\nPAUSE\r\n",
         "one\r\n@@\r\ntwo\r\n|\r\nthree\r\n@@\r\nfour\r\nfive"},
        {"text blocks that do not fit",
         "SCREEN 9 1 2\nTEXTBOX 1 2 3 4\nPAUSE\nSCREEN 9 2 2\nTEXTBOX 1 2 3 4\nPAUSE",
         "a\n|\nb\n@@\nc"},
        {"no text file", "SCREEN 1 1 1\r\nTEXTBOX 1 2 3 4\r\nPAUSE\r\n", ""},
        {"no screens", "* only notes\r\n", "a"},
    };
    for (const UnitCase& c : cases) {
        TempDir dir;
        dir.Write("menuname.txt", "First unit\r\n");
        dir.Write("bc01.ctl", c.control);
        if (!c.text.empty()) {
            dir.Write("bc01.txt", c.text);
        }
        ScriptedDialogs dialogs;
        CourseDirectory course(dir.Path(), dialogs);
        LessonEngine engine;
        InitialiseLessonEngine(engine, course, 1 << 24);
        const std::filesystem::path control = course.PathOf("bc01.ctl");
        UnitTexts texts(course, control);
        Palette palette;
        // Runs past both ends of the numbering, as no case has more than three screens, so failed
        // loads are compared as well. The same texts object serves all five numbers, so anything
        // one load left behind in it would show up in a later one.
        for (std::int16_t screen = 0; screen <= 4; ++screen) {
            ScreenModel fresh;
            const LoadReport read_afresh =
                LoadScreen(course, engine, palette, control, screen, fresh);
            ScreenModel reused;
            const LoadReport read_once = texts.LoadScreen(engine, screen, reused);
            EXPECT_EQ(Outcome(read_once, reused), Outcome(read_afresh, fresh))
                << c.name << ", screen " << screen;
        }
    }
}

}  // namespace
}  // namespace tessaline
