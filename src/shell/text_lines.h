#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// Splits decoded text into lines: CR LF, LF and a lone CR each end a line, and no line keeps
// a CR. A final line end does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// Every line end (CR LF, LF or a lone CR) as CR LF, as texts join their lines.
std::string WithCrLfLineEnds(std::string_view text);

// Where a line starts in a text, and its number (from 1).
struct LinePlace {
    std::size_t Start = 0;
    std::size_t Number = 0;
};

// The number of lines LineReader reads from the text, and so, for a text that ends at the
// start of a line, the number of lines before that place.
std::size_t CountLines(std::string_view text);

// Where the first line that begins with `prefix` (not empty, compared exactly) and starts at
// or after `from`, itself the start of a line, starts, once `passed` such lines have been
// passed; npos when there is none. Only the places of the prefix's first character are looked
// at, so lines are not read one by one, and the lines passed are found in the same pass.
std::size_t FindLineStartingWith(std::string_view text, std::size_t from, std::string_view prefix,
                                 std::size_t passed = 0);

// Where the line after the one that starts at `line_start` starts (the text's size after the
// last line).
std::size_t StartOfNextLine(std::string_view text, std::size_t line_start);

// The result of reading a whole file. On failure `Error` holds the system's description of
// what went wrong, which readers show followed by the file's path.
struct FileText {
    bool Ok = false;
    // Nothing answers to the path (its status could not be had), which readers that say a
    // file "can't be found" tell apart from a file that is there but unreadable.
    bool Missing = false;
    std::string Text;   // decoded course text (Windows-1252)
    std::string Error;  // empty when Ok
};

inline constexpr std::uint64_t kMegabyte = 1024 * 1024;
// The largest course or record file read unless the settings say otherwise.
inline constexpr std::uint64_t kDefaultFileSizeLimit = 64 * kMegabyte;

// Reads the raw bytes of a file. A name that does not lead to a regular file (a FIFO, a
// device, a socket, or a link to one) is unreadable, and so is a file larger than the size
// limit; nothing is ever opened in a way that could wait.
FileText ReadFileBytes(const std::filesystem::path& path,
                       std::uint64_t size_limit = kDefaultFileSizeLimit);
// Reads a course text file and decodes it (DecodeCourseText).
FileText ReadCourseText(const std::filesystem::path& path,
                        std::uint64_t size_limit = kDefaultFileSizeLimit);

// Reads the lines of a text one at a time, as the loaders walk their files, with the line
// ends of SplitLines. A line is cut out only when it is asked for, so a file of millions of
// empty lines costs no more than its bytes. The text must outlive the reader. AtEnd() becomes
// true once the last line has been read, so "the header is the file's last line" can be told
// apart from "there is a line after it".
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // A reader that goes on from the start of a line found in the text (FindLineStartingWith),
    // `lines_before` lines of the text coming before it.
    LineReader(std::string_view text, std::size_t line_start, std::size_t lines_before)
        : text_(text), next_(line_start), line_number_(lines_before) {}

    bool AtEnd() const { return next_ >= text_.size(); }
    // The next line; empty at the end.
    std::string_view Next();
    // The number (from 1) of the line last returned by Next(); 0 before the first.
    std::size_t LineNumber() const { return line_number_; }
    // Where the line that Next() returns next starts.
    std::size_t NextLineStart() const { return next_; }

  private:
    std::string_view text_;
    std::size_t next_ = 0;
    std::size_t line_number_ = 0;
    // The first CR and the first LF at or after next_ once ends_found_ (the text's size when
    // there is none).
    bool ends_found_ = false;
    std::size_t next_cr_ = 0;
    std::size_t next_lf_ = 0;
};

}  // namespace tessaline
