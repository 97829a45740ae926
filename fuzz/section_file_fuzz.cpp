#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "course_data/section_file.h"
#include "shell/text_lines.h"

namespace {

// Where each section starts, read line by line: after every closing line.
std::vector<std::size_t> StartsLineByLine(std::string_view text) {
    std::vector<std::size_t> starts = {0};
    for (tessaline::LineReader lines(text); !lines.AtEnd();) {
        if (tessaline::ClosesSection(lines.Next())) {
            starts.push_back(lines.NextLineStart());
        }
    }
    return starts;
}

}  // namespace

// The search and the index find the sections a line-by-line reading finds; the sections and
// their closing lines make up the text, and no section holds a closing line of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::size_t> starts = StartsLineByLine(text);
    const tessaline::SectionIndex index(text);
    const int found = static_cast<int>(starts.size());
    for (int k = 0; k <= found + 1; ++k) {
        const std::optional<std::size_t> expected =
            k <= found
                ? std::optional<std::size_t>(starts[static_cast<std::size_t>(k < 1 ? 0 : k - 1)])
                : std::nullopt;
        if (tessaline::FindSectionStart(text, k) != expected || index.Start(k) != expected) {
            std::abort();
        }
    }
    const bool lines_after_last = starts.back() < text.size();
    if (index.Count() != found - 1 + (lines_after_last ? 1 : 0)) {
        std::abort();
    }
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const std::string_view section = tessaline::SectionAt(text, starts[s]);
        const std::size_t end = starts[s] + section.size();
        const std::size_t next = s + 1 < starts.size() ? starts[s + 1] : text.size();
        if (end > next || (end < next && !tessaline::ClosesSection(text.substr(end, 2)))) {
            std::abort();
        }
        for (tessaline::LineReader lines(section); !lines.AtEnd();) {
            if (tessaline::ClosesSection(lines.Next())) {
                std::abort();
            }
        }
    }
    return 0;
}
