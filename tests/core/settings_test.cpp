/*
 * Checks how the text of a course's INI file becomes a Settings value, and what is used where the
 * file is silent or malformed. Most cases run a short text through ParseSettings and compare the
 * whole result with the defaults plus the changes that text should cause. ReadSettings is then
 * tried on an empty directory and on the test data, to cover the search for the file and the
 * message when it is missing. The last tests cover the renaming of backdrop bitmaps for displays
 * with few colours, which is applied to settings that have already been parsed.
 */
#include "course_data/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {

// Readable failures; internal linkage keeps these printers to this file.
static void PrintTo(const TextStyle& style, std::ostream* out) {
    *out << "{" << style.FontName << " " << style.FontSize << (style.FontBold ? " bold" : "")
         << std::hex << " fore " << style.ForeColor << " back " << style.BackColor << " light "
         << style.LightShade << " dark " << style.DarkShade << std::dec << " " << style.Backdrop
         << (style.Kind == ScreenKind::Simulation ? " simulation}" : " conceptual}");
}

// Relies on the style printer above to switch the stream back to decimal after its colours;
// without that the button alignment and positions would appear in hex. gtest finds both printers
// through the namespace of their argument, so they have to stay in tessaline and outside the
// unnamed namespace.
static void PrintTo(const Settings& settings, std::ostream* out) {
    PrintTo(settings.ConceptualStyle, out);
    PrintTo(settings.SimulationStyle, out);
    *out << (settings.ButtonsHorizontal ? " horizontal " : " vertical ") << settings.ButtonAlignment
         << " [";
    for (const auto position : settings.ButtonPositions) {
        *out << " " << position;
    }
    *out << " ] dos " << settings.SaveDosText << " stub '" << settings.FileStub << "' marker '"
         << settings.MarkerChar << "' course '" << settings.CourseName << "' key '"
         << settings.RecordKey << "'";
}

namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// The settings of a course whose file holds nothing.
Settings DefaultSettings() {
    // ParseSettings marks the second style as a simulation style even for an empty text, so the
    // expected value needs the same kind or the comparison of whole settings would fail.
    Settings settings;
    settings.SimulationStyle.Kind = ScreenKind::Simulation;
    return settings;
}

TEST(ParseSettings, EmptyFileGivesTheBuiltInDefaults) {
    // A default-constructed TextStyle carries the built-in values, so passing one shows what a
    // course gets when nothing overrides them.
    const Settings settings = ParseSettings("", TextStyle{});
    for (const TextStyle* style : {&settings.ConceptualStyle, &settings.SimulationStyle}) {
        EXPECT_EQ(style->FontName, "XQNFONT");
        EXPECT_EQ(style->FontSize, 14);
        EXPECT_FALSE(style->FontBold);
        EXPECT_EQ(style->ForeColor, Rgb(0, 0, 0));
        EXPECT_EQ(style->BackColor, Rgb(192, 192, 192));
        EXPECT_EQ(style->LightShade, Rgb(255, 255, 255));
        EXPECT_EQ(style->DarkShade, Rgb(128, 128, 128));
        EXPECT_EQ(style->Backdrop, "backdrop.bmp");
    }
    EXPECT_EQ(settings.ConceptualStyle.Kind, ScreenKind::Conceptual);
    EXPECT_EQ(settings.SimulationStyle.Kind, ScreenKind::Simulation);
    EXPECT_TRUE(settings.ButtonsHorizontal);
    EXPECT_EQ(settings.ButtonAlignment, 300);
    EXPECT_EQ(settings.ButtonPositions, (std::array<std::int16_t, 6>{50, 100, 150, 200, 250, 300}));
    EXPECT_TRUE(settings.SaveDosText);
    EXPECT_EQ(settings.FileStub, "bc");
    EXPECT_EQ(settings.MarkerChar, '@');
    EXPECT_EQ(settings.CourseName, "XQN");
    EXPECT_EQ(settings.RecordKey, "Tessaline learner records 2026");
    EXPECT_EQ(settings.RecordKey.size(), 30u);
}

TEST(ParseSettings, MissingKeysTakeTheDefaultStylesValues) {
    TextStyle default_style;
    default_style.FontName = "Courier New";
    default_style.BackColor = Rgb(1, 2, 3);
    // The fallback works key by key: the conceptual section sets a font size of 9 and still takes
    // its font name from the passed style, while the empty simulation section takes everything
    // from it, including the size of 14.
    const Settings settings =
        ParseSettings("[Conceptual Screens]\nFont Size=9\n[Simulation Screens]\n", default_style);
    EXPECT_EQ(settings.ConceptualStyle.FontName, "Courier New");
    EXPECT_EQ(settings.ConceptualStyle.FontSize, 9);
    EXPECT_EQ(settings.SimulationStyle.BackColor, Rgb(1, 2, 3));
    EXPECT_EQ(settings.SimulationStyle.FontSize, 14);
}

// Each case changes the defaults only where the file says so; everything else must stay.
struct SettingsCase {
    const char* name;
    std::string text;
    // Receives the default settings and applies the changes the text should cause; an empty body
    // means that the text must change nothing.
    std::function<void(Settings&)> expect;
};

TEST(ParseSettings, KeysAndConversions) {
    const std::vector<SettingsCase> cases = {
        {"font size in one section only",
         "[Conceptual Screens]\nFont Name=Arial\n[Simulation Screens]\nFont Size=10\n",
         [](Settings& s) {
             s.ConceptualStyle.FontName = "Arial";
             s.SimulationStyle.FontSize = 10;
         }},
        {"every style key",
         "[Simulation Screens]\nBackdrop Bitmap=sim.dib\nFont Name=Arial\nFont Size=12\n"
         "Font Bold=YES\nTextbox Foreground Color=102030\nTextbox Background Color=405060\n"
         "Textbox Top/Left Shading=708090\nTextbox Bottom/Right Shading=A0B0C0\n",
         [](Settings& s) {
             s.SimulationStyle.Backdrop = "sim.dib";
             s.SimulationStyle.FontName = "Arial";
             s.SimulationStyle.FontSize = 12;
             s.SimulationStyle.FontBold = true;
             // Colours are written with blue first and red last: 102030 is blue 0x10, green 0x20,
             // red 0x30. Rgb takes red first, so the bytes appear here in reverse.
             s.SimulationStyle.ForeColor = Rgb(0x30, 0x20, 0x10);
             s.SimulationStyle.BackColor = Rgb(0x60, 0x50, 0x40);
             s.SimulationStyle.LightShade = Rgb(0x90, 0x80, 0x70);
             s.SimulationStyle.DarkShade = Rgb(0xC0, 0xB0, 0xA0);
         }},
        {"bold yes in lower case", "[Conceptual Screens]\nFont Bold=yes\n",
         [](Settings& s) { s.ConceptualStyle.FontBold = true; }},
        {"bold 1 is not bold", "[Conceptual Screens]\nFont Bold=1\n", [](Settings&) {}},
        {"blue comes first", "[Conceptual Screens]\nTextbox Background Color=FF0000\n",
         [](Settings& s) { s.ConceptualStyle.BackColor = Rgb(0, 0, 255); }},
        {"red comes last, blanks trimmed",
         "[Conceptual Screens]\nTextbox Foreground Color=  0000ff  \n",
         [](Settings& s) { s.ConceptualStyle.ForeColor = Rgb(255, 0, 0); }},
        {"missing background keeps light grey",
         "[Conceptual Screens]\nTextbox Foreground Color=FFFFFF\n",
         [](Settings& s) { s.ConceptualStyle.ForeColor = Rgb(255, 255, 255); }},
        {"malformed colour is black", "[Conceptual Screens]\nTextbox Background Color=GG\n",
         [](Settings& s) { s.ConceptualStyle.BackColor = 0; }},
        {"colour reads its leading hex digits",
         "[Conceptual Screens]\nTextbox Background Color=12zz\n",
         [](Settings& s) { s.ConceptualStyle.BackColor = 0x12; }},
        {"colour beyond 32 bits is black",
         "[Conceptual Screens]\nTextbox Background Color=123456789\n",
         [](Settings& s) { s.ConceptualStyle.BackColor = 0; }},
        {"malformed font size is 0", "[Conceptual Screens]\nFont Size=big\n",
         [](Settings& s) { s.ConceptualStyle.FontSize = 0; }},
        {"oversized numbers are clamped",
         "[Conceptual Screens]\nFont Size=99999999999999999999\n"
         "[Simulation Buttons]\nAlignment Position=-70000\n",
         [](Settings& s) {
             // Numbers are held to the signed 16-bit range instead of wrapping: the twenty nines
             // become 32767 and -70000 becomes -32768. A value that is no number at all, such as
             // "big", gives 0 and not the default size. Colours differ, as one that does not fit
             // 32 bits becomes black and is not clamped.
             s.ConceptualStyle.FontSize = 32767;
             s.ButtonAlignment = -32768;
         }},
        {"vertical in mixed case",
         "[Simulation Buttons]\nAlignment Mode=Vertical\nAlignment Position=120\n",
         [](Settings& s) {
             // The mode is compared as a whole word without regard to case. "Verticals" in the
             // next case therefore does not match and leaves the buttons horizontal.
             s.ButtonsHorizontal = false;
             s.ButtonAlignment = 120;
         }},
        {"anything else is horizontal", "[Simulation Buttons]\nAlignment Mode=Verticals\n",
         [](Settings&) {}},
        {"irregular button positions", "[Simulation Buttons]\nButton Positions=  10   20 30 \n",
         [](Settings& s) { s.ButtonPositions = {10, 20, 30, 0, 0, 0}; }},
        {"extra button positions are ignored, overflow clamped",
         "[Simulation Buttons]\nButton Positions=1 2 70000 x 5 6 7\n",
         [](Settings& s) { s.ButtonPositions = {1, 2, 32767, 0, 5, 6}; }},
        {"no button positions, stub still read",
         "[Simulation Buttons]\nAlignment Mode=vertical\n[Miscellaneous ]\nFile Stub=tq\n",
         [](Settings& s) {
             // Without the positions key the six default positions stay. Once the key is there the
             // list replaces them all: "10 20 30" gives 10, 20, 30, 0, 0, 0, and "1 2 70000 x 5 6
             // 7" gives 1, 2, 32767, 0, 5, 6, where the unreadable x still takes up its place and
             // the seventh number is dropped.
             s.ButtonsHorizontal = false;
             s.FileStub = "tq";
         }},
        {"miscellaneous keys",
         "[Miscellaneous ]\nFile Stub=tq\nCharacter Setting=#x\nCourse Name=Tessaline\n"
         "Record Key=another key\n[General]\nSave DOS Text=no\n",
         [](Settings& s) {
             // The section name ends in a blank that is part of the name: the cases below show
             // that neither no blank nor two blanks match. The marker is the first character of
             // its value, so "#x" gives '#'.
             s.FileStub = "tq";
             s.MarkerChar = '#';
             s.CourseName = "Tessaline";
             s.RecordKey = "another key";
             s.SaveDosText = false;
         }},
        {"miscellaneous without its trailing blank", "[Miscellaneous]\nFile Stub=tq\n",
         [](Settings&) {}},
        {"miscellaneous with two blanks", "[Miscellaneous  ]\nFile Stub=tq\n", [](Settings&) {}},
        {"names match in any case",
         "[CONCEPTUAL screens]\nfont NAME=Arial\n[miscellaneous ]\nFILE STUB=tq\n",
         [](Settings& s) {
             // Ignoring case does not loosen the rule about the trailing blank, which is still
             // present in the lower-case section name.
             s.ConceptualStyle.FontName = "Arial";
             s.FileStub = "tq";
         }},
        {"first occurrence wins",
         "[Miscellaneous ]\nFile Stub=aa\nFile Stub=bb\n[Miscellaneous ]\nFile Stub=cc\n"
         "Course Name=Later\n",
         [](Settings& s) {
             // Sections of the same name are searched as one. The first File Stub, aa, wins over
             // bb and cc, while Course Name is found although it stands only in the second
             // section. The search also stops at a first occurrence that is empty, so in the next
             // case the default stub stays and tq is not used.
             s.FileStub = "aa";
             s.CourseName = "Later";
         }},
        {"an empty first value is missing, not overridden",
         "[Miscellaneous ]\nFile Stub=\nFile Stub=tq\n", [](Settings&) {}},
        {"one pair of quotes removed",
         "[Miscellaneous ]\nFile Stub=\"tq\"\nCourse Name='\"Tessaline\"'\nRecord Key=\"key'\n",
         [](Settings& s) {
             // Quotes go only as a matching outer pair, and only once: the single quotes around
             // "Tessaline" are removed and the double ones inside are kept. A value that opens
             // with one kind and ends with the other is left whole. If nothing remains between the
             // quotes, the key counts as missing and the default applies.
             s.FileStub = "tq";
             s.CourseName = "\"Tessaline\"";
             s.RecordKey = "\"key'";
         }},
        {"quotes around nothing are missing", "[Miscellaneous ]\nFile Stub=\"\"\n",
         [](Settings&) {}},
        {"values cut at 80 characters",
         "[Miscellaneous ]\nCourse Name=" + std::string(79, 'a') + "bc\n",
         [](Settings& s) { s.CourseName = std::string(79, 'a') + "b"; }},
        {"blanks around names and values, CR LF lines",
         "  [Miscellaneous ]\r\n   File Stub   =   tq  \r\nCourse Name = Tessa line\r\n",
         [](Settings& s) {
             // Blanks are trimmed at both ends of a line, a name and a value, but the one inside
             // "Tessa line" stays, as does the one inside the section's brackets. The CR must not
             // end up in a value either.
             s.FileStub = "tq";
             s.CourseName = "Tessa line";
         }},
        {"comments, stray lines and keys outside a section",
         "File Stub=zz\n[Miscellaneous ]\n;File Stub=yy\n  ; Course Name=yy\njunk\n=x\n"
         "File Stub=tq\n",
         [](Settings& s) { s.FileStub = "tq"; }},
        {"a section left unclosed", "[Miscellaneous \nFile Stub=tq\n",
         [](Settings& s) { s.FileStub = "tq"; }},
    };
    for (const auto& c : cases) {
        // Starting each case from fresh defaults and comparing the whole value also catches a key
        // that changes a setting it should leave alone.
        Settings expected = DefaultSettings();
        c.expect(expected);
        EXPECT_EQ(ParseSettings(c.text, TextStyle{}), expected) << c.name;
    }
}

TEST(ReadSettings, MissingFileIsReportedOnceAndGivesDefaults) {
    TempDir dir;
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);
    EXPECT_EQ(ReadSettings(course, TextStyle{}), DefaultSettings());
    // Stops the test here if the count is wrong, since the next lines read the first message.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Missing File");
    EXPECT_EQ(dialogs.Messages[0].Text,
              "The file " + course.MissingPathText("XQNSETUP.INI") + " is missing.");
}

TEST(ReadSettings, FindsTheFileInAnyCase) {
    ScriptedDialogs dialogs;
    const CourseDirectory course(TESSALINE_TEST_DATA "/settings", dialogs);
    const Settings settings = ReadSettings(course, TextStyle{});
    // No message means that the file was found. The values below differ from built-in ones such as
    // XQNFONT and bc, so a silent fall back to the defaults would fail too.
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(settings.ConceptualStyle.Backdrop, "concept.bmp");
    EXPECT_EQ(settings.ConceptualStyle.FontName, "Arial");
    EXPECT_TRUE(settings.ConceptualStyle.FontBold);
    EXPECT_EQ(settings.ConceptualStyle.BackColor, Rgb(255, 255, 255));
    EXPECT_EQ(settings.ConceptualStyle.FontSize, 14);
    EXPECT_EQ(settings.SimulationStyle.FontSize, 10);
    EXPECT_EQ(settings.SimulationStyle.ForeColor, Rgb(255, 0, 0));
    EXPECT_EQ(settings.FileStub, "tq");
    EXPECT_EQ(settings.CourseName, "Tessaline");
}

TEST(SixteenColourName, InsertsBeforeTheLastFourCharacters) {
    EXPECT_EQ(SixteenColourName("Loadup.dib"), "Loadup16.dib");
    EXPECT_EQ(SixteenColourName("backdrop.bmp"), "backdrop16.bmp");
    // The place is counted from the end and no dot is looked for. With exactly four characters the
    // 16 comes first, and a shorter name such as "ab" also gets it in front.
    EXPECT_EQ(SixteenColourName(".bmp"), "16.bmp");
    EXPECT_EQ(SixteenColourName("ab"), "16ab");
}

TEST(ApplyDisplayColours, SixteenColoursOrFewerRenameBothBackdrops) {
    struct Case {
        int colours;
        const char* conceptual;
        const char* simulation;
    };
    // The limit of 16 is inclusive: 16 colours rename and 17 do not.
    const std::vector<Case> cases = {
        {2, "backdrop16.bmp", "sim16.dib"},   {16, "backdrop16.bmp", "sim16.dib"},
        {17, "backdrop.bmp", "sim.dib"},      {256, "backdrop.bmp", "sim.dib"},
        {1 << 24, "backdrop.bmp", "sim.dib"},
    };
    for (const auto& c : cases) {
        // Parsed again for each case because ApplyDisplayColours changes the settings in place,
        // and a name altered by one case would carry over into the next. The text sets one
        // backdrop only, so the renaming is seen on a default name and on a name from the file.
        Settings settings =
            ParseSettings("[Simulation Screens]\nBackdrop Bitmap=sim.dib\n", TextStyle{});
        ApplyDisplayColours(settings, c.colours);
        EXPECT_EQ(settings.ConceptualStyle.Backdrop, c.conceptual) << c.colours;
        EXPECT_EQ(settings.SimulationStyle.Backdrop, c.simulation) << c.colours;
    }
}

}  // namespace
}  // namespace tessaline
