/*
 * Runs arbitrary bytes through the settings parser and the 16-colour adjustment; no result is
 * checked, so a crash is what fails.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course_data/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaline::Settings settings = tessaline::ParseSettings(text, tessaline::TextStyle{});
    tessaline::ApplyDisplayColours(settings, 16);
    return 0;
}
