#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tessaline {

// Files of sections: a footnote file holds one section per footnote, the aims and summary
// files one per unit, a unit's text file one per screen. A line beginning "@@" closes a
// section, whatever follows the "@@" on it; the lines after the last such line make one more.

bool ClosesSection(std::string_view line);

// Where section k (from 1) of a text starts: the text's start for k = 1 and below, else the
// start of the line after the (k - 1)th closing line (the text's size when that line is the
// last); nullopt when the text has fewer closing lines. The text after that line is not
// looked at.
std::optional<std::size_t> FindSectionStart(std::string_view text, int k);

// The lines of the section that starts at `start`, a start found by FindSectionStart or a
// SectionIndex: up to the line that closes it, or to the end of the text.
std::string_view SectionAt(std::string_view text, std::size_t start);

// The lines of section k; empty when the text has no section k.
std::string_view SectionText(std::string_view text, int k);

// Where every section of a text starts, found in one pass, for a reader that looks up many
// sections of one text.
class SectionIndex {
  public:
    explicit SectionIndex(std::string_view text);

    // FindSectionStart, looked up.
    std::optional<std::size_t> Start(int k) const;
    // The sections that hold a line: one per closing line, and one more when lines follow the
    // last (an empty text has none).
    int Count() const;

  private:
    std::size_t text_size_;
    std::vector<std::size_t> starts_;  // after each closing line
};

}  // namespace tessaline
