#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/course_directory.h"
#include "shell/load_error.h"
#include "shell/text_style.h"

namespace tessaline {

inline constexpr const char* kSettingsFileName = "XQNSETUP.INI";
// The default scrambling key of the learner records: a setting of the installation
// ("Record Key" in "Miscellaneous "), so that records written with one key are read with it.
inline constexpr const char* kDefaultRecordKey = "Tessaline learner records 2026";

// The presentation settings of a course, read once at start-up.
struct Settings {
    TextStyle ConceptualStyle;
    TextStyle SimulationStyle;
    bool ButtonsHorizontal = true;
    std::int16_t ButtonAlignment = 300;
    std::array<std::int16_t, 6> ButtonPositions = {50, 100, 150, 200, 250, 300};
    bool SaveDosText = true;
    std::string FileStub = "bc";
    char MarkerChar = '@';
    std::string CourseName = "XQN";
    std::string RecordKey = kDefaultRecordKey;
    // "Maximum File Size" in "Miscellaneous ", in megabytes: the largest course or record
    // file that is read. A value below 1 keeps the default.
    std::uint64_t FileSizeLimit = kDefaultFileSizeLimit;

    bool operator==(const Settings&) const = default;
};

// The parsed text of a sectioned settings file. Section and key names match without regard
// to case, but a section name is otherwise compared exactly (a trailing blank counts); the
// first occurrence wins; values are trimmed, lose one pair of enclosing quotes and are cut
// at 80 characters. An empty value counts as missing.
// One key of a settings file as written, with its file line (from 1).
struct SettingsEntry {
    std::string Section;
    std::string Key;
    std::string Value;
    int Line = 0;
};

class SettingsFile {
  public:
    explicit SettingsFile(std::string_view text);
    // The value, or empty when the key is missing or empty.
    std::string Value(std::string_view section, std::string_view key) const;
    // The entry that gives the key its value (the first), or none.
    const SettingsEntry* Find(std::string_view section, std::string_view key) const;
    // Every key in file order, repeated ones too.
    const std::vector<SettingsEntry>& Entries() const { return entries_; }

  private:
    std::vector<SettingsEntry> entries_;
};

// A key the player reads, by its section's name as the player reads it.
struct SettingsKey {
    const char* Section;
    const char* Key;
};
// Every key the player reads, section by section.
std::vector<SettingsKey> SettingsKeys();

// Fills the settings from the file's text; every missing key takes the default style's value
// or its own default. Malformed numbers and colours read as 0; a number too large for its
// 16 bits takes the nearest value that fits.
Settings ParseSettings(std::string_view text, const TextStyle& default_style);

// Reads "XQNSETUP.INI" from the course directory. A missing file is reported once by FilePath
// (MissingReported) and an unreadable one is the result's error; either way every key takes
// its default, as the old settings reader gave them.
LoadResult<Settings> LoadSettings(const CourseDirectory& course, const TextStyle& default_style);

// LoadSettings, with an unreadable file reported through the directory's dialogs.
Settings ReadSettings(const CourseDirectory& course, const TextStyle& default_style);

// The sections and keys by which the checker reads raw values.
inline constexpr const char* kConceptualSection = "Conceptual Screens";
inline constexpr const char* kSimulationSection = "Simulation Screens";
// The trailing blank is part of the name: courses were written with it, and a section
// without it does not count.
inline constexpr const char* kMiscellaneousSection = "Miscellaneous ";
inline constexpr const char* kFileSizeLimitKey = "Maximum File Size";
inline constexpr const char* kBackdropKey = "Backdrop Bitmap";

// The 16-colour variant of a bitmap name: "16" before its last four characters.
std::string SixteenColourName(std::string_view name);

// The picture a display shows: the 16-colour variant on a display of 16 colours or fewer.
std::string PictureForDisplay(std::string_view name, int display_colours);

// On a display of 16 colours or fewer both backdrops take their 16-colour variants.
void ApplyDisplayColours(Settings& settings, int display_colours);

}  // namespace tessaline
