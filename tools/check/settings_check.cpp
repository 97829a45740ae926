#include "settings_check.h"

#include <cstdint>

#include "course_data/settings.h"
#include "shell/helpers.h"

namespace tessaline::check {

std::vector<std::string> SettingsValueProblems(std::string_view settings_text) {
    constexpr std::int64_t kLargestFontSize = 32767;
    const SettingsFile file(settings_text);
    std::vector<std::string> problems;
    for (const char* section : {kConceptualSection, kSimulationSection}) {
        const std::string value = file.Value(section, "Font Size");
        const std::int64_t size = LeadingNumber(value);
        if (!value.empty() && (size < 1 || size > kLargestFontSize)) {
            problems.push_back("The font size " + QuotedExcerpt(value) + " of [" + section +
                               "] makes no sense: a font size is 1 to 32767 points.");
        }
    }
    const std::string limit = file.Value(kMiscellaneousSection, kFileSizeLimitKey);
    if (!limit.empty() && LeadingNumber(limit) < 1) {
        problems.push_back(std::string("The \"") + kFileSizeLimitKey + "\" " +
                           QuotedExcerpt(limit) +
                           " makes no sense: it is a number of megabytes, 1 or more; the "
                           "default of " +
                           std::to_string(kDefaultFileSizeLimit / kMegabyte) + " MB is used.");
    }
    return problems;
}

}  // namespace tessaline::check
