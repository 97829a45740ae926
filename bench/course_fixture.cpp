/*
 * Generates a complete course on disk for the benchmarks, with contents that depend only on the
 * shape asked for. WriteCourse writes the settings, pictures and fixed files first, then makes one
 * pass over the units that adds each unit's entries to the course-wide lists and calls
 * WriteUnitFiles for the files of its own. The control, text, review, footnote, task and picture
 * files refer to one another by box order, number and name, so a change to one writer usually
 * needs a matching change in another. The text goes through FileWriter, which ends lines the same
 * way on any platform. DirectoryBytes then measures what was written.
 */
#include "course_fixture.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "course_data/course_files.h"
#include "course_data/unit_files.h"
#include "shell/helpers.h"

namespace tessaline::bench {
namespace {

constexpr const char* kLineEnd = "\r\n";
// Both sides use this count: the control file calls footnotes 1 to 5 and the footnote file holds
// that many.
constexpr int kFootnotes = 5;
// The tasks of the simulation screen, by their numbers in unit 1's script, and how many
// feedback texts each has (the script shows up to the third).
constexpr std::array<std::string_view, 4> kSimulationTasks = {"selectform", "caption",
                                                              "typecaption", "run"};
// Added to an index into kSimulationTasks to give the script's number: selectform is 3 + 0 = 3 and
// run is 3 + 3 = 6. The order of that array therefore matters.
constexpr int kFirstSimulationTask = 3;
constexpr int kFeedbackPerTask = 4;
// The topics that share out a unit's screens; the aims and the summary are listed beside them and
// not counted here.
constexpr int kTopicsPerUnit = 7;

// A 1 x 1 GIF, so that a picture file holds a picture; the null view never opens one.
constexpr std::array<unsigned char, 35> kPixelGif = {
    'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// A 1 x 1 bitmap of 24 bits a pixel, for the backdrops and window pictures.
constexpr std::array<unsigned char, 58> kPixelBitmap = {
    'B',  'M',  0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00};

// ProseLine takes the array's size for its modulo, so entries can be added freely. They are also
// the glossary's headings.
constexpr std::array<std::string_view, 8> kSubjects = {
    "The toolbox",     "A form",     "The property list",  "A command button",
    "The code window", "A text box", "The project window", "A menu"};
constexpr std::array<std::string_view, 8> kClauses = {
    "holds the @Bcontrols@b that the learner places and arranges on the grid",
    "shows its caption in the title bar while the program runs",
    "lists every property of the object that is selected at the moment",
    "answers a click with the event code written for it",
    "keeps one procedure for each event that the form can meet",
    "takes the words that the learner types and keeps them for the code",
    "names every file that belongs to the project, forms and modules alike",
    "offers its commands in the order the designer gave them"};

// Opens one file, replacing what it held, and closes it when the writer is destroyed; sizes are to
// be measured after that, when the buffered bytes have reached the file.
class FileWriter {
  public:
    // Binary mode keeps the picture bytes as they are and stops a platform from turning the \n of
    // kLineEnd into a second \r\n.
    explicit FileWriter(const std::filesystem::path& path) : out_(path, std::ios::binary) {
        if (!out_) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    void Line(std::string_view text) { out_ << text << kLineEnd; }
    void Bytes(const unsigned char* data, std::size_t size) {
        out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

  private:
    std::ofstream out_;
};

// Adds the quotes and escapes nothing, so the text must hold no quote of its own.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The one source of a unit's title, so that the control file, the title, unit and topic lists, the
// aims and the summary agree on it.
std::string UnitTitle(int unit) {
    return "Generated Unit" + NumberText(unit);
}

// A line of prose that names its unit, screen, box and line, so that every line differs.
std::string ProseLine(int unit, int screen, int box, int line) {
    const auto pick = static_cast<std::size_t>(unit * 7 + screen * 3 + box * 5 + line);
    return std::string(kSubjects[pick % kSubjects.size()]) + " of unit" + NumberText(unit) +
           ", screen" + NumberText(screen) + ", box" + NumberText(box) + ", line" +
           NumberText(line) + " " + std::string(kClauses[(pick / 3) % kClauses.size()]) + ".";
}

// The blocks of one screen, in the order of its text boxes: the text box, the box its chain
// grows by, the note and the text box that comes after the first is removed.
std::vector<std::vector<std::string>> ScreenBlocks(int unit, int screen, int lines) {
    std::vector<std::vector<std::string>> blocks(4);
    for (int box = 1; box <= 4; ++box) {
        for (int line = 1; line <= lines; ++line) {
            blocks[static_cast<std::size_t>(box - 1)].push_back(ProseLine(unit, screen, box, line));
        }
    }
    return blocks;
}

// The control file names its pictures through this and WriteUnitFiles creates them through it, so
// the names match.
std::string PictureName(int unit, int screen, std::string_view tail) {
    std::string number = std::to_string(screen);
    // Pads to three digits, 7 becoming 007. The screen must be at most 999, since 3 -
    // number.size() is unsigned and cannot go below 0.
    number.insert(0, 3 - number.size(), '0');
    return std::string(kFixtureStub) + UnitCode(unit) + number + std::string(tail) + ".gif";
}

// The control and text writers both ask this, so they agree on which screen differs. A unit of
// fewer than 13 screens never reaches it, whatever the flag says.
bool IsSimulationScreen(const CourseShape& shape, int unit, int screen) {
    return shape.SimulationScreen && unit == 1 && screen == kSimulationScreen;
}

// A text box that the first main event shows, then the tasks, one main event.
void WriteSimulationScreen(FileWriter& control, int unit, int screens) {
    // The literals put nothing between the numbers, so these lines rely on NumberText to set them
    // apart.
    control.Line("SIMSCRN" + NumberText(unit) + NumberText(kSimulationScreen) +
                 NumberText(screens));
    control.Line("TEXTBOX 20 80 500 10");
    control.Line("PAUSE 0 0 0 0 0 0 0 0");
    for (std::size_t task = 0; task < kSimulationTasks.size(); ++task) {
        control.Line("task" + NumberText(kFirstSimulationTask + static_cast<int>(task)) + " " +
                     std::string(kSimulationTasks[task]) + " 20 85 600");
    }
    control.Line("PAUSE 0 0 0 0 0 0 0 0");
}

// Ten lines a task: the heading, a prose line numbered 0, then the marks |1 to |4, each followed
// by prose of that number. The headings use the same names as the task lines of the control file.
void WriteTaskFile(const std::filesystem::path& directory, int unit) {
    FileWriter tasks(directory / TaskFileName(kFixtureStub, unit));
    for (std::size_t task = 0; task < kSimulationTasks.size(); ++task) {
        tasks.Line("#task " + std::string(kSimulationTasks[task]));
        tasks.Line(ProseLine(unit, kSimulationScreen, static_cast<int>(task), 0));
        for (int k = 1; k <= kFeedbackPerTask; ++k) {
            tasks.Line("|" + std::to_string(k));
            tasks.Line(ProseLine(unit, kSimulationScreen, static_cast<int>(task), k));
        }
    }
}

void WriteControlFile(const std::filesystem::path& directory, const CourseShape& shape, int unit) {
    const int screens = shape.ScreensPerUnit;
    FileWriter control(directory / ControlFileName(kFixtureStub, unit));
    control.Line("* " + UnitTitle(unit) + ":" + NumberText(screens) + " screens");
    for (int screen = 1; screen <= screens; ++screen) {
        if (IsSimulationScreen(shape, unit, screen)) {
            WriteSimulationScreen(control, unit, screens);
            continue;
        }
        const std::string header = "SCREEN" + NumberText(unit) + NumberText(screen);
        control.Line(header + NumberText(screens));
        control.Line("ISAVE " + PictureName(unit, screen, "") + " 61 418 0 0 0 0 0 0");
        control.Line("SHOWTEXT text1");
        // The first of four box commands. TEXTBOX, GROWBOX, NOTEBOX and the last TEXTBOX stand in
        // the order of the blocks from ScreenBlocks; moving, adding or dropping one here means
        // doing the same there.
        control.Line("TEXTBOX 70 194 478 127");
        control.Line("EFF.EXE 1 2 3 4");
        // Goes round the footnotes and stays within 1 to 5: screen 1 calls 2, screen 4 calls 5 and
        // screen 5 calls 1.
        control.Line("footnote" + NumberText(screen % kFootnotes + 1));
        control.Line("PAUSE 1 0 0 0 0 0 0 1");
        control.Line("ISAVE " + PictureName(unit, screen, "b") + " 115 336 0 0 0 0 0 0");
        control.Line("GROWBOX 70 127 478 53");
        control.Line("PAUSE 0 0 0 0 0 0 0 0");
        control.Line("ERASE 10 300 50 40 12");
        control.Line("WINOPEN 1 2 10 300 100 200");
        control.Line("NOTEBOX 120 300 459");
        control.Line("PAUSE 0 0 0 0 0 0 0 0");
        control.Line("WINCLOS 1");
        control.Line("WIPEFF.EXE text1 0 0 0");
        control.Line("TEXTBOX 70 100 478 40");
        control.Line("PAUSE 0 0 0 0 0 0 0 0");
    }
}

// The text file, and the review file, which holds the texts of the boxes that are not notes
// in the order the learner meets them. The simulation screen has one block, its text box's.
void WriteUnitTexts(const std::filesystem::path& directory, const CourseShape& shape, int unit) {
    const std::string control = ControlFileName(kFixtureStub, unit);
    // Both names derive from the control file's name, as the benchmark derives the text file's
    // when it looks for it.
    FileWriter text(directory / TextFileName(control));
    FileWriter review(directory / ReviewFileName(control));
    for (int screen = 1; screen <= shape.ScreensPerUnit; ++screen) {
        auto blocks = ScreenBlocks(unit, screen, shape.LinesPerBlock);
        if (IsSimulationScreen(shape, unit, screen)) {
            blocks.resize(1);
        }
        for (std::size_t block = 0; block < blocks.size(); ++block) {
            // The bar stands between blocks only, so four blocks have three bars and the
            // simulation screen's single block has none.
            if (block > 0) {
                text.Line("|");
            }
            for (const std::string& line : blocks[block]) {
                text.Line(line);
                // Block 2 is the NOTEBOX's text, which the review file leaves out, along with the
                // blank line that closes each other block.
                if (block != 2) {
                    review.Line(line);
                }
            }
            if (block != 2) {
                review.Line("");
            }
        }
        text.Line("@@ end of screen" + NumberText(screen));
    }
}

void WriteUnitFiles(const std::filesystem::path& directory, const CourseShape& shape, int unit) {
    WriteControlFile(directory, shape, unit);
    WriteUnitTexts(directory, shape, unit);
    if (shape.SimulationScreen && unit == 1) {
        WriteTaskFile(directory, unit);
    }
    FileWriter footnotes(directory / FootnoteFileName(kFixtureStub, unit));
    for (int footnote = 1; footnote <= kFootnotes; ++footnote) {
        // Screen 0 is no real screen, so these lines differ from the prose of the screens.
        footnotes.Line(ProseLine(unit, 0, footnote, 1));
        footnotes.Line("@@");
    }
    for (int screen = 1; screen <= shape.ScreensPerUnit; ++screen) {
        for (const char* tail : {"", "b"}) {
            // The temporary writer closes its file at the end of the statement, so the 1000
            // pictures of a 500-screen unit are never open together. The simulation screen gets
            // its two as well, though its events name none.
            FileWriter(directory / PictureName(unit, screen, tail))
                .Bytes(kPixelGif.data(), kPixelGif.size());
        }
    }
}

}  // namespace

void WriteCourse(const std::filesystem::path& directory, const CourseShape& shape) {
    FileWriter settings(directory / "XQNSETUP.INI");
    for (const std::string& line : std::vector<std::string>{
             "; A generated course for the benchmarks.", "[Conceptual Screens]",
             "Backdrop Bitmap=back.bmp", "Font Name=Times New Roman", "Font Size=11",
             "[Simulation Screens]", "Backdrop Bitmap=sim.bmp", "[Miscellaneous ]",
             "File Stub=" + std::string(kFixtureStub), "Character Setting=@",
             "Course Name=Generated Course"}) {
        settings.Line(line);
    }
    for (const char* name : {"back.bmp", "back16.bmp", "sim.bmp", "sim16.bmp"}) {
        FileWriter(directory / name).Bytes(kPixelBitmap.data(), kPixelBitmap.size());
    }
    for (const FixedFile& file : AllFixedFiles(kFixtureStub)) {
        FileWriter(directory / file.Name).Bytes(kPixelBitmap.data(), kPixelBitmap.size());
    }

    // These five stay open through the loop because each unit adds its entry to all of them, in
    // unit order.
    FileWriter titles(directory / "menuname.txt");
    FileWriter units(directory / UnitListFileName(kFixtureStub));
    FileWriter topics(directory / TopicListFileName(kFixtureStub));
    FileWriter aims(directory / AimsFileName(kFixtureStub));
    FileWriter summary(directory / SummaryFileName(kFixtureStub));
    const int topic_screens = shape.ScreensPerUnit / kTopicsPerUnit;
    for (int unit = 1; unit <= shape.Units; ++unit) {
        titles.Line(UnitTitle(unit));
        units.Line(Quoted(UnitTitle(unit)));
        // The count covers the entries that follow: Aims, the seven topics and Summary, 9 in all.
        topics.Line(Quoted(UnitTitle(unit)) + ", " + std::to_string(kTopicsPerUnit + 2));
        topics.Line("\"Aims\", 1");
        for (int topic = 1; topic <= kTopicsPerUnit; ++topic) {
            // The last topic takes what the division leaves, so the topics add up to the unit's
            // screens. With 500 screens, six topics have 71 and the last 500 - 426 = 74; with 49
            // each has 7. Below seven screens the first six have 0 and the last has them all.
            const int screens = topic < kTopicsPerUnit
                                    ? topic_screens
                                    : shape.ScreensPerUnit - topic_screens * (kTopicsPerUnit - 1);
            topics.Line("\"Topic" + NumberText(topic) + "\", " + std::to_string(screens));
        }
        topics.Line("\"Summary\", 1");
        for (FileWriter* notes : {&aims, &summary}) {
            notes->Line(UnitTitle(unit));
            notes->Line("|");
            notes->Line(ProseLine(unit, 0, 0, 1));
            notes->Line("@@");
        }
        WriteUnitFiles(directory, shape, unit);
    }

    FileWriter help(directory / HelpFileName(kFixtureStub));
    help.Line("Press Continue to go on.");
    help.Line("@@");
    FileWriter glossary(directory / "Glossary.Txt");
    glossary.Line("Terms of the generated course.");
    for (std::string_view subject : kSubjects) {
        glossary.Line("@@" + std::string(subject));
        glossary.Line(std::string(subject) + " is part of the environment.");
    }
}

// Counts the directory's own entries without descending, which suits the flat directory
// WriteCourse fills; an empty one gives 0. CheckFixture divides by this figure for a one-unit
// course to choose its number of units.
std::uintmax_t DirectoryBytes(const std::filesystem::path& directory) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        bytes += entry.file_size();
    }
    return bytes;
}

}  // namespace tessaline::bench
