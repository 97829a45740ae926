/*
 * Finds the sections of a text by its closing lines, as offsets and views into the caller's own
 * text, so that text must outlive the views. A start comes from a scan on each call or from an
 * index built once, and the same cutting step turns either start into the section's lines.
 */
#include "course_data/section_file.h"

#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

constexpr std::string_view kSectionEnd = "@@";

}  // namespace

bool ClosesSection(std::string_view line) {
    return StartsWith(line, kSectionEnd);
}

std::optional<std::size_t> FindSectionStart(std::string_view text, int k) {
    if (k <= 1) {
        return 0;
    }
    // Section k starts after the (k - 1)th closing line.
    const std::size_t end =
        FindLineStartingWith(text, 0, kSectionEnd, static_cast<std::size_t>(k - 2));
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return StartOfNextLine(text, end);
}

std::string_view SectionAt(std::string_view text, std::size_t start) {
    const std::size_t end = FindLineStartingWith(text, start, kSectionEnd);
    // The start must not exceed the text's size, or substr throws; the finders keep to this.
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view SectionText(std::string_view text, int k) {
    const std::optional<std::size_t> start = FindSectionStart(text, k);
    return start ? SectionAt(text, *start) : std::string_view();
}

SectionIndex::SectionIndex(std::string_view text) : text_size_(text.size()) {
    // Each search resumes at the start just stored, so no closing line is found twice.
    for (std::size_t end = FindLineStartingWith(text, 0, kSectionEnd);
         end != std::string_view::npos;
         end = FindLineStartingWith(text, starts_.back(), kSectionEnd)) {
        starts_.push_back(StartOfNextLine(text, end));
    }
}

std::optional<std::size_t> SectionIndex::Start(int k) const {
    if (k <= 1) {
        return 0;
    }
    const auto closing_lines_before = static_cast<std::size_t>(k - 1);
    if (closing_lines_before > starts_.size()) {
        return std::nullopt;
    }
    // Section 1 has no entry, so section 2 is starts_[0].
    return starts_[closing_lines_before - 1];
}

int SectionIndex::Count() const {
    const std::size_t last_start = starts_.empty() ? 0 : starts_.back();
    // "a", "@@", "b" on three lines count as 2 sections; without the "b" they count as 1.
    return static_cast<int>(starts_.size()) + (last_start < text_size_ ? 1 : 0);
}

}  // namespace tessaline
