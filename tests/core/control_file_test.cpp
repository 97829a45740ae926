#include "course_data/control_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "course_data/screen_model.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::TempDir;

// Parsing works on text in memory, so this path is never opened; it only has to appear in the
// messages.
const std::string kPath = "/course/BC02.CTL";
// Units count from 1: unit 2, which most tests use, is titled Variables, and units 0 and 3 have no
// title.
const std::vector<std::string> kMenuNames = {"Basics", "Variables"};

// The last line gets a line end too, so a text made here never stops in the middle of a line.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Gathers the report and both output arguments of a parse. The model and palette are new for each
// parse, so nothing is carried from one to the next.
struct Loaded {
    LoadReport Result;
    ScreenModel Model;
    Palette Colours;
};

Loaded Parse(std::string_view text, std::int16_t screen,
             const std::vector<std::string>& menu_names = kMenuNames) {
    Loaded loaded;
    loaded.Result = ParseControlFile(text, kPath, screen, menu_names, loaded.Model, loaded.Colours);
    return loaded;
}

// Parses a one-screen file of unit 2 whose body is the given lines, expecting success.
Loaded ParseBody(std::initializer_list<std::string_view> body) {
    std::string text = Lines({"SCREEN 2 1 3"});
    for (std::string_view line : body) {
        text += line;
        text += "\r\n";
    }
    // The closing PAUSE spares each body from writing its own, as a screen without one is an
    // error. It also means that a loaded body has at least two main events: the one it ends and
    // the one after it.
    text += "PAUSE\r\n";
    Loaded loaded = Parse(text, 1);
    // An ASSERT cannot stand here, since it returns without a value and this function returns one.
    // The message is read only when there is an error.
    EXPECT_TRUE(loaded.Result.Ok()) << (loaded.Result.Error ? loaded.Result.Error->Message : "");
    return loaded;
}

// Keeps the order of the events, so a comparison checks both which lines made events and their
// sequence.
std::vector<EventKind> Kinds(const ScreenModel& model) {
    std::vector<EventKind> kinds;
    for (const PresentationEvent& event : model.Events) {
        kinds.push_back(event.Kind);
    }
    return kinds;
}

TEST(ControlFile, LoadsTheFirstScreenUpToTheNextHeader) {
    const std::string text = Lines({
        "SCREEN 2 1 12",
        "backdrop blue.bmp",
        "SHOWTEXT 1",
        "TEXTBOX 10 300 200 250",
        "ISAVE pic1.gif 0 400 1 2 3 4 5 6",
        "PAUSE",
        "RCALL bc02q q1",
        "PAUSE 1 0 0 0 0 0 0 1",
        "footnote 4",
        "SCREEN 2 2 12",
        "TEXTBOX 1 2 3 4",
        "PAUSE",
    });
    const Loaded loaded = Parse(text, 1);
    ASSERT_TRUE(loaded.Result.Ok());
    EXPECT_TRUE(loaded.Result.Warnings.empty());

    const ScreenData& data = loaded.Model.Data;
    EXPECT_EQ(data.Unit, 2);
    EXPECT_EQ(data.Screen, 1);
    EXPECT_EQ(data.ScreenCount, 12);
    EXPECT_EQ(data.Kind, ScreenKind::Conceptual);
    EXPECT_EQ(data.UnitTitle, "Variables");
    EXPECT_EQ(data.Caption, "Variables - Screen 1 of 12");
    EXPECT_EQ(data.Backdrop, "blue.bmp");
    EXPECT_EQ(data.HeaderLine, 1);
    EXPECT_EQ(data.BackdropLine, 2);

    // Entries know the line that made them; an entry without one answers with the header's.
    EXPECT_EQ(loaded.Model.EntryLine(EventKind::TextBox, 1), 4);
    EXPECT_EQ(loaded.Model.EntryLine(EventKind::Picture, 1), 5);
    EXPECT_EQ(loaded.Model.EntryLine(EventKind::Call, 1), 7);
    EXPECT_EQ(loaded.Model.EntryLine(EventKind::Footnote, 1), 9);
    EXPECT_EQ(loaded.Model.EntryLine(EventKind::Sound, 1), 1);

    EXPECT_EQ(Kinds(loaded.Model), (std::vector<EventKind>{EventKind::TextBox, EventKind::Picture,
                                                           EventKind::Call, EventKind::Footnote}));
    // Index is the entry's number within its own kind, not among the events; here each kind occurs
    // once, so each is 1.
    for (const PresentationEvent& event : loaded.Model.Events) {
        EXPECT_EQ(event.Index, 1);
    }
    EXPECT_EQ(loaded.Model.EventCount(), 4);
    ASSERT_EQ(loaded.Model.MainEventCount(), 3);
    // A main event holds its first event, its last event and the flags of the PAUSE that ends it.
    // The eight flags are read as binary digits with the first as the highest: 1 0 0 0 0 0 0 1
    // gives 128 + 1 = 129. What follows the last PAUSE forms a final main event with flags 0.
    EXPECT_EQ(loaded.Model.MainEvents(1), (MainEvent{1, 2, 0}));
    EXPECT_EQ(loaded.Model.MainEvents(2), (MainEvent{3, 3, 129}));
    EXPECT_EQ(loaded.Model.MainEvents(3), (MainEvent{4, 4, 0}));

    ASSERT_EQ(loaded.Model.TextBoxes.Count(), 1);
    EXPECT_EQ(loaded.Model.TextBoxes(1).TextNumber, 1);
    // The position 0 400 is converted to 30 30: x gains 30, and y is taken from 430.
    EXPECT_EQ(loaded.Model.Pictures(1),
              (PictureSpec{"pic1.gif", PictureFormat::Gif, 30, 30, {1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(loaded.Model.Calls(1), (CallSpec{"bc02q", "q1"}));
    EXPECT_EQ(loaded.Model.Footnotes(1), 4);
}

TEST(ControlFile, FindsTheScreenAmongOthers) {
    const std::string text = Lines({
        "* unit 2",
        "SCREEN 2 10 12",
        "NOTEBOX 0 0 100",
        "PAUSE",
        "SIMSCRN 2 1 12",
        "TEXTBOX 0 0 100 100",
        "TEXTBOX 0 0 100 100",
        "PAUSE",
        "SCREEN 2 11 12",
        "PAUSE",
    });
    // A blank after a one-digit screen number keeps screen 1 from matching screen 10.
    const Loaded first = Parse(text, 1);
    ASSERT_TRUE(first.Result.Ok());
    EXPECT_EQ(first.Model.Data.Screen, 1);
    EXPECT_EQ(first.Model.Data.Kind, ScreenKind::Simulation);
    EXPECT_EQ(first.Model.TextBoxes.Count(), 2);

    EXPECT_EQ(first.Model.Data.HeaderLine, 5);
    EXPECT_EQ(first.Model.EntryLine(EventKind::TextBox, 2), 7);

    const Loaded tenth = Parse(text, 10);
    ASSERT_TRUE(tenth.Result.Ok());
    EXPECT_EQ(tenth.Model.Data.Screen, 10);
    EXPECT_EQ(tenth.Model.Data.HeaderLine, 2);
    EXPECT_EQ(tenth.Model.TextBoxes.Count(), 1);
    // This is the NOTEBOX of screen 10, whose body ends at the SIMSCRN header: either kind of
    // header ends a body.
    EXPECT_TRUE(tenth.Model.TextBoxes(1).IsNote);
}

TEST(ControlFile, AHeaderInLowerCaseIsTheScreensHeader) {
    const std::string text = Lines({
        "SCREEN 2 1 3",
        "PAUSE",
        "simscrn 2 2 3",
        "TEXTBOX 0 0 100 100",
        "PAUSE",
        "SCREEN 2 3 3",
        "NOTEBOX 0 0 100",
        "NOTEBOX 0 0 100",
        "PAUSE",
    });
    const Loaded loaded = Parse(text, 2);
    ASSERT_TRUE(loaded.Result.Ok());
    EXPECT_EQ(loaded.Model.Data.Screen, 2);
    EXPECT_EQ(loaded.Model.Data.ScreenCount, 3);
    EXPECT_EQ(loaded.Model.Data.Kind, ScreenKind::Simulation);
    EXPECT_EQ(loaded.Model.Data.Caption, "Variables - Screen 2 of 3");
    // The upper-case header of screen 3 ends the body, so its two NOTEBOX lines are left out.
    EXPECT_EQ(Kinds(loaded.Model), (std::vector<EventKind>{EventKind::TextBox}));
    EXPECT_EQ(loaded.Model.MainEventCount(), 2);
    EXPECT_TRUE(loaded.Model.OtherLines.Empty());

    // Only a header in upper case ends a body: screen 1 runs on through the lower-case one.
    const Loaded previous = Parse(text, 1);
    ASSERT_TRUE(previous.Result.Ok());
    EXPECT_EQ(previous.Model.OtherLines(1), "simscrn 2 2 3");
    EXPECT_EQ(previous.Model.TextBoxes.Count(), 1);
}

TEST(ControlFile, LinesThatAreNoKeywordLineAreKeptWhole) {
    // Each entry misses a keyword by a little: a leading blank, the wrong case, another word.
    // Keywords have a fixed case, upper for TEXTBOX but lower for task and backdrop, so "Task" and
    // "BACKDROP" are no keywords either.
    const std::vector<std::string> others = {
        " TEXTBOX 0 0 100 100", "textbox 0 0 100 100", "", "* comment", "QCALL x y",
        "Task 1 t 2 3 4",       "BACKDROP x.bmp",
    };
    std::string text = Lines({"SCREEN 2 1 3"});
    for (const std::string& line : others) {
        text += line + "\r\n";
    }
    text += "PAUSE\r\n";
    const Loaded loaded = Parse(text, 1);
    ASSERT_TRUE(loaded.Result.Ok());
    EXPECT_TRUE(loaded.Model.TextBoxes.Empty());
    EXPECT_TRUE(loaded.Model.Tasks.Empty());
    EXPECT_EQ(loaded.Model.Data.Backdrop, "");
    ASSERT_EQ(loaded.Model.OtherLines.Count(), static_cast<int>(others.size()));
    for (std::size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(loaded.Model.OtherLines(static_cast<int>(i) + 1), others[i]);
        // Each event keeps its line: the header is line 1.
        EXPECT_EQ(loaded.Model.Events(static_cast<int>(i) + 1),
                  (PresentationEvent{EventKind::Other, static_cast<std::int16_t>(i + 1),
                                     static_cast<int>(i) + 2}));
    }
}

// File coordinates have y going up, the model's go down: x becomes x + 30 and y becomes 430 - y.
// So 10 300 200 250 gives left 40, top 130, right 230 and bottom 180.
TEST(ControlFile, ConvertsCoordinatesOfTextBoxes) {
    struct Case {
        std::string line;
        TextBoxSpec box;
    };
    auto box = [](int left, int top, int right, int bottom, bool note) {
        TextBoxSpec spec;
        spec.Left = static_cast<std::int16_t>(left);
        spec.Top = static_cast<std::int16_t>(top);
        spec.Right = static_cast<std::int16_t>(right);
        spec.Bottom = static_cast<std::int16_t>(bottom);
        spec.IsNote = note;
        return spec;
    };
    // Extra blanks between and after the numbers do not matter. A missing number reads as 0 and is
    // still converted, so "TEXTBOX 10" gets top 430, right 30 and bottom 430. Note boxes take
    // three numbers: their bottom stays 0, even when OKBOX gives a fourth.
    const std::vector<Case> cases = {
        {"TEXTBOX  10   300 200  250", box(40, 130, 230, 180, false)},
        {"TEXTBOX 10 300 200 250   ", box(40, 130, 230, 180, false)},
        {"GROWBOX -30 430 0 0", box(0, 0, 30, 430, false)},
        {"TEXTBOX 10", box(40, 430, 30, 430, false)},
        {"NOTEBOX 10 300 200", box(40, 130, 230, 0, true)},
        {"OKBOX 10 300 200 250", box(40, 130, 230, 0, true)},
    };
    for (const Case& c : cases) {
        const Loaded loaded = ParseBody({c.line});
        ASSERT_EQ(loaded.Model.TextBoxes.Count(), 1) << c.line;
        EXPECT_EQ(loaded.Model.TextBoxes(1), c.box) << c.line;
    }
}

TEST(ControlFile, ReadsEveryKindOfObject) {
    const Loaded loaded = ParseBody({
        "ERASE 10 300 50 60 15",
        "ERASE 10 300 50 60 16",
        "ERASE 10 300 50 60 4",
        "ERASE 10 300 50 60 123456",
        "PTARROW 10 300 3 look here",
        "PTBOX 10 300 4   two   words  ",
        "XPTARROW 3",
        "XPTBOX 4",
        "WINOPEN 1 2 10 300 200 250",
        "WINCLOS 1",
        "WINCLOSE 1",
        "task 3 opendialog 100 200 300",
        "sound ding.wav",
        "ISAVE PIC.PCX 0 0",
        "ISAVE x.Bmp 0 0",
        "ISAVE x.dib 0 0",
        "ISAVE gif 0 0",
    });
    const ScreenModel& model = loaded.Model;
    ASSERT_EQ(model.Erases.Count(), 4);
    // Only the position is converted; 50 and 60 stay as written. Colours 0 to 15 are looked up
    // among the standard colours, so 15 becomes white and 4 becomes Rgb(128, 0, 0), while 16 and
    // above are taken as the colour value itself.
    EXPECT_EQ(model.Erases(1), (EraseSpec{40, 130, 50, 60, Rgb(255, 255, 255)}));
    EXPECT_EQ(model.Erases(2).Colour, 16u);
    EXPECT_EQ(model.Erases(3).Colour, Rgb(128, 0, 0));
    EXPECT_EQ(model.Erases(4).Colour, 123456u);
    // An arrow keeps one word of its text, a box keeps them all, with each run of blanks reduced
    // to one and the trailing blanks dropped.
    EXPECT_EQ(model.PointerArrows(1), (PointerSpec{40, 130, 3, "look"}));
    EXPECT_EQ(model.PointerBoxes(1), (PointerSpec{40, 130, 4, "two words"}));
    EXPECT_EQ(model.RemovePointerArrows(1), 3);
    EXPECT_EQ(model.RemovePointerBoxes(1), 4);
    EXPECT_EQ(model.OpenWindows(1), (WindowSpec{1, 2, 40, 130, 230, 180}));
    ASSERT_EQ(model.CloseWindows.Count(), 2);
    EXPECT_EQ(model.CloseWindows(1), 1);
    EXPECT_EQ(model.CloseWindows(2), 0) << "WINCLOSE reads its E as the window number";
    EXPECT_EQ(model.Tasks(1), (TaskSpec{3, "opendialog", 100, 200, 300}));
    EXPECT_EQ(model.Sounds(1), "ding.wav");
    ASSERT_EQ(model.Pictures.Count(), 4);
    // The format follows from the file name's ending in any case. An unknown ending gives Other,
    // and so does "gif" as a whole name without a dot.
    EXPECT_EQ(model.Pictures(1).Format, PictureFormat::Pcx);
    EXPECT_EQ(model.Pictures(2).Format, PictureFormat::Bmp);
    EXPECT_EQ(model.Pictures(3).Format, PictureFormat::Other);
    EXPECT_EQ(model.Pictures(4).Format, PictureFormat::Other);

    // For each kind, the events must number its entries 1, 2, 3 and so on in file order, and reach
    // the table's count, so that every entry has exactly one event.
    for (EventKind kind :
         {EventKind::Erase, EventKind::PointerArrow, EventKind::PointerBox,
          EventKind::RemovePointerArrow, EventKind::RemovePointerBox, EventKind::OpenWindow,
          EventKind::CloseWindow, EventKind::Task, EventKind::Sound, EventKind::Picture}) {
        int seen = 0;
        for (const PresentationEvent& event : model.Events) {
            if (event.Kind == kind) {
                EXPECT_EQ(event.Index, ++seen) << static_cast<int>(kind);
            }
        }
        EXPECT_EQ(seen, model.Count(kind)) << static_cast<int>(kind);
    }
    // Each of the 17 body lines makes one event.
    EXPECT_EQ(model.EventCount(), 17);
}

// The effect line changes the box made last, here the note box, and leaves the box before it at 0.
TEST(ControlFile, EffectLineSetsTheNewestBox) {
    const Loaded loaded = ParseBody({
        "TEXTBOX 0 0 1 1",
        "NOTEBOX 0 0 1",
        "EFF.EXE 1 2 3 4",
    });
    EXPECT_EQ(loaded.Model.TextBoxes(1).LineCount, 0);
    const TextBoxSpec& note = loaded.Model.TextBoxes(2);
    EXPECT_EQ(note.Effect1, 1);
    EXPECT_EQ(note.Effect2, 2);
    EXPECT_EQ(note.LineCount, 3);
    EXPECT_EQ(note.LineTotal, 4);
}

// The number waits for the next box that takes one. A second SHOWTEXT replaces a waiting number,
// so box 1 gets 5 and not 3, and the number is used up, so box 2 gets 0. A note box neither takes
// nor clears it: the 4 passes over box 3 to the growing box. SHOWTEXT without a number leaves 0.
TEST(ControlFile, ShowTextNumbersTheNextTextOrGrowingBox) {
    const Loaded loaded = ParseBody({
        "SHOWTEXT 3",
        "SHOWTEXT text5",
        "TEXTBOX 0 0 1 1",
        "TEXTBOX 0 0 1 1",
        "SHOWTEXT 4",
        "NOTEBOX 0 0 1",
        "GROWBOX 0 0 1 1",
        "SHOWTEXT",
        "TEXTBOX 0 0 1 1",
    });
    const std::vector<int> expected = {5, 0, 0, 4, 0};
    ASSERT_EQ(loaded.Model.TextBoxes.Count(), 5);
    for (int i = 1; i <= 5; ++i) {
        // Tables count from 1 and the vector from 0, hence i - 1.
        EXPECT_EQ(loaded.Model.TextBoxes(i).TextNumber, expected[i - 1]) << "box " << i;
    }
}

// Boxes 1 and 3 both have text number 2, and box 2 has 0. A removal looks only at boxes made
// before it, so the first line, with no box yet, finds none and gives 0.
TEST(ControlFile, TextRemovalFindsTheNewestBoxWithItsNumber) {
    const Loaded loaded = ParseBody({
        "WIPEFF.EXE text1 0 0 0",
        "SHOWTEXT 2",
        "TEXTBOX 0 0 1 1",
        "TEXTBOX 0 0 1 1",
        "SHOWTEXT 2",
        "TEXTBOX 0 0 1 1",
        "WIPEFF.EXE text12 7 10 20",
        "WIPEFF.EXE text 0 0 0",
        "WIPEFF.EXE text9",
    });
    const ScreenModel& model = loaded.Model;
    ASSERT_EQ(model.RemoveTexts.Count(), 4);
    EXPECT_EQ(model.RemoveTexts(1).Box, 0);
    // "text12" is read as text 2, whose newest box is 3. The position 10 20 is converted to 40
    // 410.
    EXPECT_EQ(model.RemoveTexts(2), (RemoveTextSpec{2, 7, 40, 410, 3}));
    // "text" without a digit counts as number 0, which matches box 2, the box without a text
    // number.
    EXPECT_EQ(model.RemoveTexts(3).Box, 2);
    EXPECT_EQ(model.RemoveTexts(4).Box, 0);
}

// A growing box looks for the newest earlier box with the same left edge whose range from top to
// bottom holds its own top. RootBox names the first box of the chain, NextBox links forward, and
// PrevLineCount takes the line count of the box directly continued.
TEST(ControlFile, GrowingBoxesContinueTheNewestEnclosingBox) {
    const Loaded loaded = ParseBody({
        "TEXTBOX 10 300 200 250",  // 1: top 130, bottom 180
        "TEXTBOX 10 290 200 200",  // 2: top 140, bottom 230
        "EFF.EXE 0 0 6 0",
        "GROWBOX 10 280 200 100",  // 3: top 150, inside 1 and 2
        "EFF.EXE 0 0 2 0",
        "GROWBOX 10 250 200 90",  // 4: top 180, inside 3
        "GROWBOX 20 250 200 90",  // 5: no box with left edge 50
        "GROWBOX 10 440 200 90",  // 6: top -10, above every box
    });
    const ScreenModel& model = loaded.Model;
    ASSERT_EQ(model.TextBoxes.Count(), 6);
    // Box 3 lies in the range of box 1 too, but the newer box 2 is chosen, so box 1 gets no link.
    EXPECT_EQ(model.TextBoxes(1).NextBox, 0);
    EXPECT_EQ(model.TextBoxes(2).NextBox, 3);
    EXPECT_EQ(model.TextBoxes(3).RootBox, 2);
    EXPECT_EQ(model.TextBoxes(3).PrevLineCount, 6);
    EXPECT_EQ(model.TextBoxes(3).NextBox, 4);
    // Box 4 continues box 3 but takes over its root, 2; the line count of 2 comes from box 3
    // itself.
    EXPECT_EQ(model.TextBoxes(4).RootBox, 2);
    EXPECT_EQ(model.TextBoxes(4).PrevLineCount, 2);
    EXPECT_EQ(model.TextBoxes(5).RootBox, 0);
    EXPECT_EQ(model.TextBoxes(6).RootBox, 0);
}

// A growing box continues a box whose top is at or above its own and whose bottom is at or
// below it: both ends of that range count.
TEST(ControlFile, AGrowingBoxOnAnEarlierBoxsTopOrBottomContinuesIt) {
    struct Case {
        const char* grow_box;
        std::int16_t root;
    };
    // Box 1 has top 130 and bottom 180.
    const std::vector<Case> cases = {
        {"GROWBOX 10 301 200 100", 0},  // top 129: above box 1
        {"GROWBOX 10 300 200 100", 1},  // top 130: box 1's top
        {"GROWBOX 10 250 200 100", 1},  // top 180: box 1's bottom
        {"GROWBOX 10 249 200 100", 0},  // top 181: below box 1
    };
    for (const Case& c : cases) {
        const Loaded loaded = ParseBody({"TEXTBOX 10 300 200 250", c.grow_box});
        ASSERT_EQ(loaded.Model.TextBoxes.Count(), 2) << c.grow_box;
        EXPECT_EQ(loaded.Model.TextBoxes(2).RootBox, c.root) << c.grow_box;
        // The link must agree in both directions: box 1 points to box 2 exactly when box 2 has box
        // 1 as its root.
        EXPECT_EQ(loaded.Model.TextBoxes(1).NextBox, c.root == 0 ? 0 : 2) << c.grow_box;
    }
}

// Colour parts outside 0 to 255 are clamped, so 300 becomes 255 and -5 becomes 0. An index outside
// the table is passed over without an error, and reading such an index gives 0. A PAL line acts
// while the file is read and makes no event.
TEST(ControlFile, PaletteLinesSetColoursInsideTheTable) {
    const Loaded loaded = ParseBody({
        "PAL 2 10 20 30",
        "PAL 3 300 -5 255",
        "PAL 256 1 1 1",
        "PAL -1 1 1 1",
    });
    EXPECT_EQ(loaded.Colours.At(2), Rgb(10, 20, 30));
    EXPECT_EQ(loaded.Colours.At(3), Rgb(255, 0, 255));
    EXPECT_EQ(loaded.Colours.At(256), 0u);
    EXPECT_EQ(loaded.Colours.At(-1), 0u);
    EXPECT_TRUE(loaded.Model.Events.Empty());
}

TEST(ControlFile, PauseAsTheLastLineLeavesAnEmptyMainEvent) {
    const Loaded ends_with_pause = ParseBody({"TEXTBOX 0 0 1 1", "PAUSE 0 0 0 0 0 0 0 1"});
    ASSERT_EQ(ends_with_pause.Model.MainEventCount(), 3);
    // The body's own PAUSE ends main event 1 with flag value 1. The PAUSE that ParseBody adds then
    // ends a main event without events, and the final one has none either. An empty main event is
    // marked by a first event beyond its last, here 2 and 1.
    EXPECT_EQ(ends_with_pause.Model.MainEvents(1), (MainEvent{1, 1, 1}));
    EXPECT_EQ(ends_with_pause.Model.MainEvents(2), (MainEvent{2, 1, 0}));
    EXPECT_EQ(ends_with_pause.Model.MainEvents(3), (MainEvent{2, 1, 0}));
}

struct FailureCase {
    std::string name;
    std::string text;
    std::int16_t screen;
    std::string message;
    std::string caption;
    int line;
};

TEST(ControlFile, ReportsEveryFailure) {
    // The load caption goes with files whose structure is wrong, such as a missing header, screen
    // or PAUSE; the open caption goes with a value that cannot be taken, such as an overflow.
    const std::string open = kControlFileOpenCaption;
    const std::string load = kControlFileLoadCaption;
    // The limits are passed by small amounts. For x, 32767 + 30 is beyond the 16-bit maximum of
    // 32767; for y, 430 + 32500 = 32930 is; and a first PAUSE flag of 300 would count 300 x 128 =
    // 38400. The colour is 2^32, one more than 32 bits hold. A missing PAUSE is reported at the
    // header of the screen asked for. The two blanks in "no.  3" include the one that number text
    // begins with.
    const std::vector<FailureCase> cases = {
        {"empty file", "", 1, "No data in " + kPath, load, 0},
        {"only comments", Lines({"* a", "* b"}), 1, "No data in " + kPath, load, 0},
        {"header is the last line", Lines({"* a", "SCREEN 2 1 3"}), 1, "No data in " + kPath, load,
         0},
        {"no header first", Lines({"* a", "TEXTBOX 1 2 3 4", "SCREEN 2 1 3", "PAUSE"}), 1,
         "The first non-comment line in " + kPath + " must begin with SCREEN or SIMSCREEN ...",
         load, 2},
        {"first header in lower case", Lines({"screen 2 1 3", "PAUSE"}), 1,
         "The first non-comment line in " + kPath + " must begin with SCREEN or SIMSCREEN ...",
         load, 1},
        {"screen missing", Lines({"SCREEN 2 1 3", "PAUSE", "SCREEN 2 10 3", "PAUSE"}), 3,
         "Screen no.  3 not found in " + kPath, load, 0},
        {"two blanks in a header", Lines({"SCREEN 2 1 3", "PAUSE", "SCREEN  2 2 3", "PAUSE"}), 2,
         "Screen no.  2 not found in " + kPath, load, 0},
        {"no pause", Lines({"SCREEN 2 1 3", "TEXTBOX 1 2 3 4", "SCREEN 2 2 3", "PAUSE"}), 1,
         "No main events in " + kPath, load, 1},
        {"header of the screen is the last line", Lines({"SCREEN 2 1 3", "PAUSE", "SCREEN 2 2 3"}),
         2, "No main events in " + kPath, load, 3},
        {"number beyond 16 bits", Lines({"SCREEN 2 1 3", "TEXTBOX 40000 1 1 1", "PAUSE"}), 1,
         "Overflow" + kPath, open, 2},
        {"converted x beyond 16 bits", Lines({"SCREEN 2 1 3", "ERASE 32767 0 1 1 0", "PAUSE"}), 1,
         "Overflow" + kPath, open, 2},
        {"converted y beyond 16 bits", Lines({"SCREEN 2 1 3", "PTBOX 0 -32500 1 x", "PAUSE"}), 1,
         "Overflow" + kPath, open, 2},
        {"flags beyond 16 bits", Lines({"SCREEN 2 1 3", "PAUSE 300 0 0 0 0 0 0 0"}), 1,
         "Overflow" + kPath, open, 2},
        {"colour beyond 32 bits", Lines({"SCREEN 2 1 3", "ERASE 0 0 1 1 4294967296", "PAUSE"}), 1,
         "Overflow" + kPath, open, 2},
        {"unit beyond 16 bits", Lines({"SCREEN 99999 1 3", "PAUSE"}), 1, "Overflow" + kPath, open,
         1},
        {"effect before any text box", Lines({"SCREEN 2 1 3", "EFF.EXE 1 2 3 4", "PAUSE"}), 1,
         "Subscript out of range" + kPath, open, 2},
        {"negative erase colour", Lines({"SCREEN 2 1 3", "ERASE 0 0 1 1 -1", "PAUSE"}), 1,
         "Invalid procedure call" + kPath, open, 2},
    };
    for (const FailureCase& c : cases) {
        const Loaded loaded = Parse(c.text, c.screen);
        // The assertion stops the test at a case that loads, because the next line reads the error
        // without a further check.
        ASSERT_FALSE(loaded.Result.Ok()) << c.name;
        const LoadError& error = *loaded.Result.Error;
        EXPECT_EQ(error.Message, c.message) << c.name;
        EXPECT_EQ(error.Caption, c.caption) << c.name;
        EXPECT_FALSE(error.Fatal) << c.name;
        EXPECT_EQ(error.File, kPath) << c.name;
        EXPECT_EQ(error.Line, c.line) << c.name;
    }
}

TEST(ControlFile, UnitWithoutTitleLoadsWithAWarning) {
    // The menu names hold units 1 and 2, so 3 lies just above them and 0 just below. Both load
    // with one warning, and the caption keeps its dash after the empty title.
    for (const std::string header : {"SCREEN 3 1 4", "SCREEN 0 1 4"}) {
        const Loaded loaded = Parse(Lines({header, "PAUSE"}), 1);
        ASSERT_TRUE(loaded.Result.Ok()) << header;
        ASSERT_EQ(loaded.Result.Warnings.size(), 1u) << header;
        const LoadError& warning = loaded.Result.Warnings[0];
        EXPECT_EQ(warning.Message, "Subscript out of rangeLESSNAME.XQN");
        EXPECT_EQ(warning.Caption, kTopicListCaption);
        EXPECT_FALSE(warning.Fatal);
        EXPECT_EQ(loaded.Model.Data.UnitTitle, "");
        EXPECT_EQ(loaded.Model.Data.Caption, " - Screen 1 of 4");
    }
}

// The events, not the pointer boxes, reach the limit: 32767 XPTBOX lines would just fit their own
// table, but with the TEXTBOX before them the last one is event 32768.
TEST(ControlFile, TablesStopAtTheSixteenBitCount) {
    std::string text = Lines({"SCREEN 2 1 3", "TEXTBOX 0 0 1 1"});
    for (int i = 0; i < 32767; ++i) {
        text += "XPTBOX 1\r\n";
    }
    text += "PAUSE\r\n";
    const Loaded loaded = Parse(text, 1);
    ASSERT_FALSE(loaded.Result.Ok());
    EXPECT_EQ(loaded.Result.Error->Message, "Overflow" + kPath);
    EXPECT_EQ(loaded.Result.Error->Line, 32769);
}

TEST(ControlFile, LongLinesAndJunkAreReadSafely) {
    const std::string long_text(100000, 'x');
    const Loaded loaded =
        ParseBody({long_text, "PTBOX 1 2 3 " + long_text, "TEXTBOX " + long_text});
    EXPECT_EQ(loaded.Model.OtherLines(1), long_text);
    EXPECT_EQ(loaded.Model.PointerBoxes(1).Text, long_text);
    // Text where a number belongs reads as 0, which converts to 30.
    EXPECT_EQ(loaded.Model.TextBoxes(1).Left, 30);

    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string junk = "SCREEN 2 1 3\r\n";
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            junk += static_cast<char>(random() % 256);
        }
        const Loaded result = Parse(junk, 1);
        // Junk may load or fail, but a failure must have a message. The valid header makes sure
        // that there is a first line to start from.
        EXPECT_TRUE(result.Result.Ok() || !result.Result.Error->Message.empty());
    }
}

TEST(ControlFile, LoadsFromDisk) {
    TempDir dir;
    // The three lines end in three different ways, CR LF, LF and CR, and each must end a line.
    const auto path = dir.Write("bc02.ctl", "SCREEN 2 1 3\r\nTEXTBOX 10 300 200 250\nPAUSE\r");
    ScreenModel model;
    Palette palette;
    const LoadReport result = LoadControlFile(path, 1, kMenuNames, model, palette);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(model.TextBoxes(1).Top, 130);
    EXPECT_EQ(model.MainEventCount(), 2);

    const auto missing = dir.Path() / "BC03.CTL";
    const LoadReport absent = LoadControlFile(missing, 1, kMenuNames, model, palette);
    ASSERT_FALSE(absent.Ok());
    EXPECT_EQ(absent.Error->Message, "Can't find the control file " + missing.string());
    EXPECT_EQ(absent.Error->Caption, kControlFileOpenCaption);
    EXPECT_EQ(absent.Error->File, missing.string());

    // A directory exists but cannot be read as a file, so it gets the access message and not the
    // one for a missing file.
    const LoadReport directory = LoadControlFile(dir.Path(), 1, kMenuNames, model, palette);
    ASSERT_FALSE(directory.Ok());
    EXPECT_EQ(directory.Error->Message, "Path/File access error: " + dir.Path().string());
    EXPECT_EQ(directory.Error->Caption, kControlFileOpenCaption);
}

TEST(ScreenModel, ClearEmptiesTablesAndKeepsThePosition) {
    Loaded loaded = ParseBody({"backdrop b.bmp", "TEXTBOX 0 0 1 1", "footnote 2"});
    // Set to a value other than 0, so that the check below can tell keeping it from resetting it.
    loaded.Model.Data.Topic = 2;
    loaded.Model.Clear();
    const ScreenModel& model = loaded.Model;
    EXPECT_EQ(model.EventCount(), 0);
    EXPECT_EQ(model.MainEventCount(), 0);
    EXPECT_EQ(model.TextBoxes.Count(), 0);
    EXPECT_EQ(model.Footnotes.Count(), 0);
    EXPECT_EQ(model.Data.Backdrop, "");
    EXPECT_EQ(model.Data.BackdropLine, 0);
    EXPECT_EQ(model.Data.Unit, 2);
    EXPECT_EQ(model.Data.Topic, 2);
    EXPECT_EQ(model.Data.Screen, 1);
}

// Append returns the number of the new entry, which is also the new count. Access outside 1 to
// that count throws, and Last throws on an empty table.
TEST(ScreenModel, TablesCountFromOne) {
    Table<int> table;
    EXPECT_THROW(table.Last(), SubscriptOutOfRange);
    EXPECT_EQ(table.Append(7), 1);
    EXPECT_EQ(table.Append(8), 2);
    EXPECT_EQ(table(1), 7);
    EXPECT_EQ(table.Last(), 8);
    EXPECT_THROW(table(0), SubscriptOutOfRange);
    EXPECT_THROW(table(3), SubscriptOutOfRange);
}

// Samples the sixteen colours at both ends and in the middle. Note that 7 is the lighter grey and
// 8 the darker. The numbers just outside, 16 and -1, throw.
TEST(ScreenModel, StandardColours) {
    EXPECT_EQ(StandardColour(0), Rgb(0, 0, 0));
    EXPECT_EQ(StandardColour(1), Rgb(0, 0, 128));
    EXPECT_EQ(StandardColour(7), Rgb(192, 192, 192));
    EXPECT_EQ(StandardColour(8), Rgb(128, 128, 128));
    EXPECT_EQ(StandardColour(14), Rgb(255, 255, 0));
    EXPECT_EQ(StandardColour(15), Rgb(255, 255, 255));
    EXPECT_THROW(StandardColour(16), InvalidProcedureCall);
    EXPECT_THROW(StandardColour(-1), InvalidProcedureCall);
}

// What a parse gave, to compare the searched and the indexed ways of finding the header.
std::string Outcome(const Loaded& loaded) {
    std::string outcome;
    for (const LoadError& warning : loaded.Result.Warnings) {
        outcome += "warning " + warning.Message + " @" + std::to_string(warning.Line) + "; ";
    }
    if (loaded.Result.Error) {
        outcome += loaded.Result.Error->Message + " @" + std::to_string(loaded.Result.Error->Line);
    }
    // On failure this describes whatever the model held by then, so two failing parses must also
    // agree in what they had filled in.
    const ScreenData& data = loaded.Model.Data;
    outcome += "; header @" + std::to_string(data.HeaderLine) + " " + data.Caption +
               (data.Kind == ScreenKind::Simulation ? " simulation" : "") + "; events";
    // Only the kind and line of an event are written, not its coordinates; that is enough to show
    // that both ways read the same body.
    for (const PresentationEvent& event : loaded.Model.Events) {
        outcome +=
            " " + std::to_string(static_cast<int>(event.Kind)) + "@" + std::to_string(event.Line);
    }
    for (const std::string& line : loaded.Model.OtherLines) {
        outcome += " [" + line + "]";
    }
    return outcome;
}

Loaded ParseIndexed(std::string_view text, std::int16_t screen) {
    // The index has to be built from the very text that is parsed, and it must live until the
    // parse returns.
    const ControlFileHeaders headers(text);
    Loaded loaded;
    loaded.Result =
        ParseControlFile(text, kPath, screen, kMenuNames, loaded.Model, loaded.Colours, &headers);
    return loaded;
}

// The screen's header is found by searching the text for it, or in the index of header lines;
// either way it is the first line at or after the first header that begins with it in any
// case, and its line number counts every form of line end.
TEST(ControlFile, SearchedAndIndexedHeadersLoadAlike) {
    struct HeaderCase {
        std::string text;
        std::int16_t screen;
        int header_line;
        bool simulation;
    };
    const std::vector<HeaderCase> cases = {
        {Lines({"* notes", "*", "SCREEN 2 1 3", "PAUSE", "screen 2 10 3", "TEXTBOX 1 2 3 4",
                "PAUSE", "SIMSCRN 2 3 3", "sound a.wav", "PAUSE"}),
         10, 5, false},
        {"SCREEN 2 1 3\rPAUSE\r\nSsCREEN 2 2\rSCREEN 2 2 3\rERASE 1 2 3 4 5\rPAUSE\r", 2, 4, false},
        {"SCREEN 2 1 3\nPAUSE\nsImScRn 2 2 3\nPAUSE\nSCREEN 2 2 3\nPAUSE", 2, 3, true},
        {Lines(
             {"SCREEN 2 1 3", "PAUSE", "xSCREEN 2 2 3", " SCREEN 2 2 3", "SCREEN 2 2 3", "PAUSE"}),
         2, 5, false},
        {Lines({"SCREEN 2 1 3", "PAUSE", "SCREEN 2 11 3", "PAUSE", "SCREEN 2 1 3 again", "PAUSE"}),
         1, 1, false},
        {"SCREEN 2 1 3\r\n\r\n\n\r\rSIMSCRN 2 2 3\r\nPAUSE 0 0 0 0 0 0 0 1\r\n", 2, 6, true},
        {"SIMSCRN 3 1 3\nPAUSE\nSCREEN 2 2\nPAUSE\nSCREEN 3 2 3\nPAUSE", 2, 5, false},
    };
    for (const HeaderCase& c : cases) {
        const Loaded searched = Parse(c.text, c.screen);
        // The searched result is held to the known line; the comparison of outcomes below then
        // holds the indexed one to it, as the outcome includes that line.
        EXPECT_EQ(searched.Model.Data.HeaderLine, c.header_line) << c.text;
        EXPECT_EQ(searched.Model.Data.Kind == ScreenKind::Simulation, c.simulation) << c.text;
        EXPECT_EQ(Outcome(ParseIndexed(c.text, c.screen)), Outcome(searched)) << c.text;
    }

    std::mt19937 random(5);
    // Whole headers, headers cut short, near misses and body lines are mixed, so that many texts
    // have no valid start or lack the screen asked for; the errors must then agree too.
    const std::vector<std::string> pieces = {"SCREEN 2 1 3",
                                             "screen 2 2 3",
                                             "SIMSCRN 2 3 3",
                                             "Simscrn 2 1",
                                             "SCREEN 2 10 3",
                                             "SCREEN 1 2 3",
                                             "*",
                                             "* SCREEN 2 2",
                                             "PAUSE 1 0 0 0 0 0 0 0",
                                             "TEXTBOX 1 2 3 4",
                                             "s",
                                             "S",
                                             "",
                                             " SCREEN 2 2 3",
                                             "sound x",
                                             "backdrop b.bmp"};
    const std::vector<std::string> line_ends = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int lines = static_cast<int>(random() % 14);
        // Zero lines is a possible draw and gives an empty text.
        for (int i = 0; i < lines; ++i) {
            text += pieces[random() % pieces.size()];
            // The last line is left without a line end about half the time. An empty piece between
            // a CR and an LF joins them into one line end, which both ways must count alike.
            if (i + 1 < lines || random() % 2 == 0) {
                text += line_ends[random() % line_ends.size()];
            }
        }
        // The range takes in screens that no piece names, such as 0 and 11, and both 1 and 10,
        // which begin alike.
        for (std::int16_t screen = 0; screen <= 11; ++screen) {
            EXPECT_EQ(Outcome(ParseIndexed(text, screen)), Outcome(Parse(text, screen)))
                << text << " screen " << screen;
        }
    }
}

}  // namespace
}  // namespace tessaline
