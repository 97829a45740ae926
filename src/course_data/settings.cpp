/*
 * Turns the text of a sectioned settings file into a filled Settings structure. The text is first
 * split into entries in file order; a reader then looks up each key and puts a fallback in place
 * of what is missing or empty, so parsing always yields a complete result. Loading adds the file
 * access and keeps a read error beside the defaults. The picture helpers at the end are separate,
 * and change bitmap names for displays with few colours.
 */
#include "course_data/settings.h"

#include <cstddef>
#include <limits>

#include "shell/helpers.h"
#include "shell/load_error.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// Longer values are cut, as the old reader's 81-character buffer cut them.
constexpr std::size_t kMaxValueLength = 80;

constexpr const char* kButtonsSection = "Simulation Buttons";
constexpr const char* kGeneralSection = "General";

// The keys of the two style sections, and of the others, each by its section.
constexpr const char* kFontNameKey = "Font Name";
constexpr const char* kFontSizeKey = "Font Size";
constexpr const char* kFontBoldKey = "Font Bold";
constexpr const char* kForeColorKey = "Textbox Foreground Color";
constexpr const char* kBackColorKey = "Textbox Background Color";
constexpr const char* kLightShadeKey = "Textbox Top/Left Shading";
constexpr const char* kDarkShadeKey = "Textbox Bottom/Right Shading";
constexpr const char* kAlignmentModeKey = "Alignment Mode";
constexpr const char* kAlignmentPositionKey = "Alignment Position";
constexpr const char* kButtonPositionsKey = "Button Positions";
constexpr const char* kSaveDosTextKey = "Save DOS Text";
constexpr const char* kFileStubKey = "File Stub";
constexpr const char* kMarkerKey = "Character Setting";
constexpr const char* kCourseNameKey = "Course Name";
constexpr const char* kRecordKeyKey = "Record Key";

// Takes off one pair of matching quotes. The size test keeps a value that is a lone quote
// character from being treated as its own pair. Blanks inside the quotes survive, because the
// caller trims before it calls this.
std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// A number too large for 16 bits takes the nearest value that fits, so a mistyped setting
// cannot stop the course from starting.
std::int16_t ClampedInt16(std::int64_t value) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int16_t>::max();
    // For example 40000 gives 32767 and -40000 gives -32768.
    return static_cast<std::int16_t>(value < kLow ? kLow : (value > kHigh ? kHigh : value));
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which ends the number in HexColour.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char upper = UpperChar(c);
    if (upper >= 'A' && upper <= 'F') {
        return upper - 'A' + 10;
    }
    return -1;
}

// The value read as a hexadecimal number with "&H" before it: the leading hex digits, 0 when
// there are none or when they do not fit 32 bits.
RgbColour HexColour(std::string_view value) {
    std::uint64_t colour = 0;
    for (char c : TrimBlanks(value)) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        // "FF8000" gives 16744448. "1FG" stops at the G and gives 31.
        colour = colour * 16 + static_cast<std::uint64_t>(digit);
        // Testing after every digit, not once at the end, keeps the 64-bit sum from wrapping on a
        // long run of digits and passing as a small colour.
        if (colour > std::numeric_limits<RgbColour>::max()) {
            return 0;
        }
    }
    return static_cast<RgbColour>(colour);
}

// Pairs each lookup with its fallback. The fallback stands in only for a missing or empty value:
// one that is present but malformed is converted as it is, so a bad number or colour gives 0 and
// not the default.
class SettingsReader {
  public:
    explicit SettingsReader(std::string_view text) : file_(text) {}

    std::string Text(const char* section, const char* key, std::string fallback) const {
        std::string value = file_.Value(section, key);
        return value.empty() ? fallback : value;
    }
    std::int16_t Number(const char* section, const char* key, std::int16_t fallback) const {
        const std::string value = file_.Value(section, key);
        return value.empty() ? fallback : ClampedInt16(LeadingNumber(value));
    }
    RgbColour Colour(const char* section, const char* key, RgbColour fallback) const {
        const std::string value = file_.Value(section, key);
        return value.empty() ? fallback : HexColour(value);
    }
    // A value equal to word (in any case) reads as true, any other value as false.
    bool Word(const char* section, const char* key, const char* word, bool fallback) const {
        const std::string value = file_.Value(section, key);
        return value.empty() ? fallback : EqualsIgnoringCase(value, word);
    }

    TextStyle Style(const char* section, const TextStyle& default_style) const {
        // Starting from a copy carries over whatever is not read from the file, Kind included,
        // which is why ParseSettings sets Kind after this returns.
        TextStyle style = default_style;
        style.Backdrop = Text(section, kBackdropKey, default_style.Backdrop);
        style.FontName = Text(section, kFontNameKey, default_style.FontName);
        style.FontSize = Number(section, kFontSizeKey, default_style.FontSize);
        style.FontBold = Word(section, kFontBoldKey, "YES", default_style.FontBold);
        style.ForeColor = Colour(section, kForeColorKey, default_style.ForeColor);
        style.BackColor = Colour(section, kBackColorKey, default_style.BackColor);
        style.LightShade = Colour(section, kLightShadeKey, default_style.LightShade);
        style.DarkShade = Colour(section, kDarkShadeKey, default_style.DarkShade);
        return style;
    }

    const SettingsFile& File() const { return file_; }

  private:
    SettingsFile file_;
};

}  // namespace

SettingsFile::SettingsFile(std::string_view text) {
    std::string section;
    // Stays false until the first header, so keys above it are dropped and not filed under an
    // empty section name.
    bool in_section = false;
    int line_number = 0;
    for (const std::string& raw : SplitLines(text)) {
        ++line_number;
        const std::string line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // Only the name's own characters count, so "[Miscellaneous ]" keeps its blank.
            const auto close = raw.find(']');
            const auto open = raw.find('[');
            // The trimmed line begins with "[", so only trimmed characters precede it in the raw
            // line and a "]" that is found must come after it. A header with no "]" takes the rest
            // of the line as its name.
            section = raw.substr(open + 1,
                                 close == std::string::npos ? std::string::npos : close - open - 1);
            in_section = true;
            continue;
        }
        // The first "=" divides the line, so a value may itself contain "=".
        const auto equals = line.find('=');
        if (!in_section || equals == std::string::npos) {
            continue;
        }
        std::string key = TrimBlanks(std::string_view(line).substr(0, equals));
        if (key.empty()) {
            continue;
        }
        // The quotes come off before the cut, so they do not count towards the limit: 80
        // characters inside quotes are kept whole.
        std::string value = Unquoted(TrimBlanks(std::string_view(line).substr(equals + 1)));
        if (value.size() > kMaxValueLength) {
            value.resize(kMaxValueLength);
        }
        // The line number counts blank lines, comments and headers too, so it is the line's place
        // in the file.
        entries_.push_back({section, std::move(key), std::move(value), line_number});
    }
}

std::string SettingsFile::Value(std::string_view section, std::string_view key) const {
    const SettingsEntry* entry = Find(section, key);
    return entry != nullptr ? entry->Value : std::string();
}

const SettingsEntry* SettingsFile::Find(std::string_view section, std::string_view key) const {
    // The search runs in file order, which is what makes the first occurrence win. The pointer
    // returned leads into entries_ and is good only as long as this object and its entries stay in
    // place.
    for (const SettingsEntry& entry : entries_) {
        if (EqualsIgnoringCase(entry.Section, section) && EqualsIgnoringCase(entry.Key, key)) {
            return &entry;
        }
    }
    return nullptr;
}

// Lists the same keys that ParseSettings looks up: eight for each of the two style sections, three
// for the buttons, one general and five miscellaneous, 25 in all. Nothing ties the two functions
// together, so a key added to one must be added to the other by hand.
std::vector<SettingsKey> SettingsKeys() {
    std::vector<SettingsKey> keys;
    for (const char* section : {kConceptualSection, kSimulationSection}) {
        for (const char* key : {kBackdropKey, kFontNameKey, kFontSizeKey, kFontBoldKey,
                                kForeColorKey, kBackColorKey, kLightShadeKey, kDarkShadeKey}) {
            keys.push_back({section, key});
        }
    }
    for (const char* key : {kAlignmentModeKey, kAlignmentPositionKey, kButtonPositionsKey}) {
        keys.push_back({kButtonsSection, key});
    }
    keys.push_back({kGeneralSection, kSaveDosTextKey});
    for (const char* key :
         {kFileStubKey, kMarkerKey, kCourseNameKey, kRecordKeyKey, kFileSizeLimitKey}) {
        keys.push_back({kMiscellaneousSection, key});
    }
    return keys;
}

Settings ParseSettings(std::string_view text, const TextStyle& default_style) {
    const SettingsReader reader(text);
    Settings settings;
    settings.ConceptualStyle = reader.Style(kConceptualSection, default_style);
    // Must follow the call to Style, which has just copied the default style's Kind.
    settings.ConceptualStyle.Kind = ScreenKind::Conceptual;
    settings.SimulationStyle = reader.Style(kSimulationSection, default_style);
    settings.SimulationStyle.Kind = ScreenKind::Simulation;

    // Anything but "VERTICAL" lays the buttons out horizontally.
    settings.ButtonsHorizontal =
        !reader.Word(kButtonsSection, kAlignmentModeKey, "VERTICAL", false);
    settings.ButtonAlignment = reader.Number(kButtonsSection, kAlignmentPositionKey, 300);
    std::string positions = reader.File().Value(kButtonsSection, kButtonPositionsKey);
    if (!positions.empty()) {
        CompressChar(positions, ' ', true);
        // Each TakeField call takes the next field, so the positions are filled in the order
        // written. Once the key has a value all six are assigned; the defaults 50 to 300 remain
        // only when it is missing or empty.
        for (std::int16_t& position : settings.ButtonPositions) {
            position = ClampedInt16(LeadingNumber(TakeField(positions)));
        }
    }

    settings.SaveDosText = reader.Word(kGeneralSection, kSaveDosTextKey, "YES", true);
    settings.FileStub = reader.Text(kMiscellaneousSection, kFileStubKey, "bc");
    // Only the first character counts. Calling front() is valid because Text replaces an empty
    // value by "@".
    settings.MarkerChar = reader.Text(kMiscellaneousSection, kMarkerKey, "@").front();
    settings.CourseName = reader.Text(kMiscellaneousSection, kCourseNameKey, "XQN");
    settings.RecordKey = reader.Text(kMiscellaneousSection, kRecordKeyKey, kDefaultRecordKey);
    const std::int64_t megabytes =
        LeadingNumber(reader.File().Value(kMiscellaneousSection, kFileSizeLimitKey));
    // The largest whole number of megabytes whose byte count still fits 64 bits. Larger settings
    // are held to it, as the multiplication below would otherwise wrap round to a small limit.
    constexpr auto kLargest =
        static_cast<std::int64_t>(std::numeric_limits<std::uint64_t>::max() / kMegabyte);
    if (megabytes >= 1) {
        settings.FileSizeLimit =
            static_cast<std::uint64_t>(megabytes < kLargest ? megabytes : kLargest) * kMegabyte;
    }
    return settings;
}

LoadResult<Settings> LoadSettings(const CourseDirectory& course, const TextStyle& default_style) {
    LoadResult<Settings> settings = ReadLocatedFile<Settings>(
        course.FilePath(kSettingsFileName),
        [&default_style](std::string_view text) { return ParseSettings(text, default_style); },
        course.FileSizeLimit());
    if (!settings.Ok()) {
        // An empty text has no entries, so every lookup takes its fallback. The error stays in the
        // result for the caller to report.
        settings.Value = ParseSettings({}, default_style);
    }
    return settings;
}

Settings ReadSettings(const CourseDirectory& course, const TextStyle& default_style) {
    LoadResult<Settings> settings = LoadSettings(course, default_style);
    // The result is reported while still whole; its value is moved out afterwards.
    Report(course.MessageBoxes(), settings);
    return std::move(settings.Value);
}

// "clouds.bmp" becomes "clouds16.bmp". A name of fewer than four characters has the "16" put in
// front, so "abc" becomes "16abc".
std::string SixteenColourName(std::string_view name) {
    const std::size_t at = name.size() < 4 ? 0 : name.size() - 4;
    std::string result(name.substr(0, at));
    result += "16";
    result += name.substr(at);
    return result;
}

std::string PictureForDisplay(std::string_view name, int display_colours) {
    return display_colours <= 16 ? SixteenColourName(name) : std::string(name);
}

// Call this once for each Settings: the names are changed in place without a check for an earlier
// change, so a second call would turn "clouds16.bmp" into "clouds1616.bmp".
void ApplyDisplayColours(Settings& settings, int display_colours) {
    if (display_colours <= 16) {
        settings.ConceptualStyle.Backdrop = SixteenColourName(settings.ConceptualStyle.Backdrop);
        settings.SimulationStyle.Backdrop = SixteenColourName(settings.SimulationStyle.Backdrop);
    }
}

}  // namespace tessaline
