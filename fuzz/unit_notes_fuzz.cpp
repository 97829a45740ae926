/*
 * Parses arbitrary bytes as both kinds of notes file for units 1 to 3 and drops the results, so a
 * crash is what fails.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course_data/unit_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto file : {tessaline::NotesFile::Aims, tessaline::NotesFile::Summary}) {
        for (int unit = 1; unit <= 3; ++unit) {
            tessaline::ParseUnitNotes(text, file, unit);
        }
    }
    return 0;
}
