/*
 * Finds settings whose values are out of range, and sections and keys that SettingsKeys() does not
 * list. Both functions parse the text afresh through SettingsFile and hand back ready messages.
 * They work in opposite directions: SettingsValueProblems looks up a few known keys and tests
 * their numbers, while UnknownSettingsKeys goes through the entries as written and looks each one
 * up in the known list. Nearest and LikelyMeant supply a suggested spelling where one is close
 * enough.
 */
#include "settings_check.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "course_check.h"
#include "course_data/settings.h"
#include "shell/helpers.h"
#include "spelling.h"

namespace tessaline::check {

std::vector<std::string> SettingsValueProblems(std::string_view settings_text) {
    constexpr std::int64_t kLargestFontSize = 32767;
    const SettingsFile file(settings_text);
    std::vector<std::string> problems;
    for (const char* section : {kConceptualSection, kSimulationSection}) {
        const std::string value = file.Value(section, "Font Size");
        const std::int64_t size = LeadingNumber(value);
        // An empty value is passed over rather than reported. Both ends count as good: 1 and 32767
        // pass, 0 and 32768 are reported.
        if (!value.empty() && (size < 1 || size > kLargestFontSize)) {
            problems.push_back("The font size " + QuotedExcerpt(value) + " of [" + section +
                               "] makes no sense: a font size is 1 to 32767 points.");
        }
    }
    const std::string limit = file.Value(kMiscellaneousSection, kFileSizeLimitKey);
    // A limit of 0 is reported, an empty one is not.
    if (!limit.empty() && LeadingNumber(limit) < 1) {
        problems.push_back(std::string("The \"") + kFileSizeLimitKey + "\" " +
                           QuotedExcerpt(limit) +
                           " makes no sense: it is a number of megabytes, 1 or more; the "
                           "default of " +
                           std::to_string(kDefaultFileSizeLimit / kMegabyte) + " MB is used.");
    }
    return problems;
}

std::vector<SettingsKeyFinding> UnknownSettingsKeys(std::string_view settings_text) {
    const std::vector<SettingsKey> known = SettingsKeys();
    std::vector<std::string_view> sections;
    for (const SettingsKey& key : known) {
        if (std::find(sections.begin(), sections.end(), key.Section) == sections.end()) {
            sections.emplace_back(key.Section);
        }
    }
    std::vector<SettingsKeyFinding> findings;
    std::set<std::string> sections_said;
    const SettingsFile file(settings_text);
    for (const SettingsEntry& entry : file.Entries()) {
        const auto read = std::find_if(sections.begin(), sections.end(), [&](std::string_view s) {
            return EqualsIgnoringCase(s, entry.Section);
        });
        if (read == sections.end()) {
            // Either test ends the entry without a finding: a section that differs from the
            // miscellaneous one in outer blanks alone, or one already reported. Sections are
            // remembered in upper case, so three keys under [Colours] and one under [COLOURS] give
            // one finding, at the first key's line.
            if (EqualsIgnoringCase(TrimBlanks(entry.Section), TrimBlanks(kMiscellaneousSection)) ||
                !sections_said.insert(UpperCase(entry.Section)).second) {
                continue;
            }
            const NearestName nearest = Nearest(entry.Section, sections);
            findings.push_back(
                {entry.Line,
                 "The player reads no section [" + entry.Section + "], and passes over its keys" +
                     (LikelyMeant(nearest, entry.Section)
                          ? "; the nearest section is [" + std::string(nearest.Name) + "]."
                          : ".") +
                     GuideSection("The settings file")});
            continue;
        }
        std::vector<std::string_view> keys;
        for (const SettingsKey& key : known) {
            // An exact comparison is enough, because read points at the known spelling and not at
            // the file's; differences in case were settled when the section was found.
            if (key.Section == *read) {
                keys.emplace_back(key.Key);
            }
        }
        if (std::none_of(keys.begin(), keys.end(),
                         [&](std::string_view k) { return EqualsIgnoringCase(k, entry.Key); })) {
            const NearestName nearest = Nearest(entry.Key, keys);
            findings.push_back(
                {entry.Line,
                 "\"" + entry.Key + "\" is no key of [" + std::string(*read) +
                     "]: the player passes over it" +
                     (LikelyMeant(nearest, entry.Key)
                          ? ". The nearest key is \"" + std::string(nearest.Name) + "\"."
                          : ".") +
                     GuideSection("The settings file")});
        }
    }
    return findings;
}

}  // namespace tessaline::check
