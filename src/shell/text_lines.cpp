#include "shell/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "shell/byte_blocks.h"
#include "shell/encoding.h"
#include "shell/helpers.h"

namespace tessaline {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (LineReader reader(text); !reader.AtEnd();) {
        lines.emplace_back(reader.Next());
    }
    return lines;
}

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The end of the line that starts at `start`: its CR or LF, or the text's end.
std::size_t EndOfLine(std::string_view text, std::size_t start) {
    while (start < text.size() && !IsLineEnd(text[start])) {
        ++start;
    }
    return start;
}

// The place of the first such byte at or after `from`; the text's size when there is none.
std::size_t FindByte(std::string_view text, std::size_t from, char byte) {
    const std::size_t at = text.find(byte, from);
    return at == std::string_view::npos ? text.size() : at;
}

// Past the line end at `end` (CR LF counts as one).
std::size_t PastLineEnd(std::string_view text, std::size_t end) {
    if (end >= text.size()) {
        return text.size();
    }
    const bool cr_lf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return end + (cr_lf ? 2 : 1);
}

// The blocks CountLines counts in one run of byte-wide counts.
constexpr std::size_t kRunBlocks = 255;

}  // namespace

std::string_view LineReader::Next() {
    if (AtEnd()) {
        return {};
    }
    // The next CR and the next LF are each found with memchr and kept until the reader has
    // passed them, so a text of long lines, or of lines of one kind of end, is looked at once.
    if (!ends_found_ || next_cr_ < next_) {
        next_cr_ = FindByte(text_, next_, '\r');
    }
    if (!ends_found_ || next_lf_ < next_) {
        next_lf_ = FindByte(text_, next_, '\n');
    }
    ends_found_ = true;
    const std::size_t stop = std::min(next_cr_, next_lf_);
    const std::string_view line = text_.substr(next_, stop - next_);
    next_ = PastLineEnd(text_, stop);
    ++line_number_;
    return line;
}

namespace {

// The line ends of the text's first blocks, each looked at with the byte after it (which the
// text must have), and where the blocks end.
struct BlockLineEnds {
    std::size_t End = 0;
    std::size_t Count = 0;
};

// Each byte of `counts` counts the line ends at its place in a run of blocks short enough that
// no count passes 255.
BlockLineEnds CountBlockLineEnds(std::string_view text) {
    BlockLineEnds ends;
    while (ends.End + kByteBlockSize < text.size()) {
        ByteBlock counts{};
        for (std::size_t block = 0; block < kRunBlocks && ends.End + kByteBlockSize < text.size();
             ++block, ends.End += kByteBlockSize) {
            const ByteBlock here = LoadByteBlock(text.data() + ends.End);
            const ByteBlock next = LoadByteBlock(text.data() + ends.End + 1);
            counts -= BytesEqual(here, '\n') | (BytesEqual(here, '\r') & ~BytesEqual(next, '\n'));
        }
        for (std::size_t lane = 0; lane < kByteBlockSize; ++lane) {
            ends.Count += counts[lane];
        }
    }
    return ends;
}

#if defined(__x86_64__)
// A processor with 64-byte compares gives the line ends of 64 bytes as the bits of one word.
__attribute__((target("avx512bw,popcnt"))) BlockLineEnds CountBlockLineEndsAvx512(
    std::string_view text) {
    constexpr std::size_t kBlock = 64;
    const __m512i carriage_return = _mm512_set1_epi8('\r');
    const __m512i line_feed = _mm512_set1_epi8('\n');
    BlockLineEnds ends;
    for (; ends.End + kBlock < text.size(); ends.End += kBlock) {
        const char* const bytes = text.data() + ends.End;
        const __m512i here = _mm512_loadu_si512(bytes);
        const __mmask64 line_ends =
            _mm512_cmpeq_epi8_mask(here, line_feed) |
            (_mm512_cmpeq_epi8_mask(here, carriage_return) &
             ~_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + 1), line_feed));
        ends.Count += static_cast<std::size_t>(std::popcount(line_ends));
    }
    return ends;
}
#endif

}  // namespace

std::size_t CountLines(std::string_view text) {
    // A line ends at every LF and at every CR that no LF follows.
    const auto ends_line = [text](std::size_t i) {
        const bool lf = text[i] == '\n';
        const bool lone_cr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        return lf || lone_cr;
    };
#if defined(__x86_64__)
    const BlockLineEnds blocks = __builtin_cpu_supports("avx512bw") ? CountBlockLineEndsAvx512(text)
                                                                    : CountBlockLineEnds(text);
#else
    const BlockLineEnds blocks = CountBlockLineEnds(text);
#endif
    std::size_t line_ends = blocks.Count;
    for (std::size_t i = blocks.End; i < text.size(); ++i) {
        line_ends += ends_line(i) ? 1 : 0;
    }
    const bool open_last_line = !text.empty() && !IsLineEnd(text.back());
    return line_ends + (open_last_line ? 1 : 0);
}

namespace {

// Whether the line that starts at `at` (a place of the prefix's first character at or after
// `from`) begins with the prefix.
bool StartsLineWith(std::string_view text, std::size_t from, std::size_t at,
                    std::string_view prefix) {
    return (at == from || IsLineEnd(text[at - 1])) && text.substr(at).starts_with(prefix);
}

#if defined(__x86_64__)
// A character that is common in a text (a markup character) costs memchr a call for each of
// its places. A processor with 64-byte compares tests 64 places at once, so only the places
// that may hold the prefix are compared: for a prefix of two or more characters those of its
// first two characters, which seldom stand together, and for one character those after a
// line end.
template <bool kPair>
__attribute__((target("avx512bw"))) std::size_t FindLineStartingWithAvx512(std::string_view text,
                                                                           std::size_t from,
                                                                           std::string_view prefix,
                                                                           std::size_t passed) {
    // Whether the line at `at` is the one looked for, counting it off when it is one to pass.
    const auto found = [&](std::size_t at) {
        if (!StartsLineWith(text, from, at, prefix)) {
            return false;
        }
        return passed-- == 0;
    };
    if (from < text.size() && found(from)) {
        return from;
    }
    constexpr std::size_t kBlock = 64;
    const __m512i first = _mm512_set1_epi8(prefix.front());
    const __m512i second = _mm512_set1_epi8(kPair ? prefix[1] : '\0');
    const __m512i carriage_return = _mm512_set1_epi8('\r');
    const __m512i line_feed = _mm512_set1_epi8('\n');
    // Each block is looked at with the byte before it or the byte after it. The blocks
    // without a place are passed in a loop of their own, so that its comparands stay in
    // registers.
    std::size_t block = from + 1;
    while (block + kBlock < text.size()) {
        __mmask64 places = 0;
        for (; block + kBlock < text.size(); block += kBlock) {
            const char* const bytes = text.data() + block;
            const __m512i here = _mm512_loadu_si512(bytes);
            if constexpr (kPair) {
                places = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(here, first),
                                                     _mm512_loadu_si512(bytes + 1), second);
            } else {
                const __m512i before = _mm512_loadu_si512(bytes - 1);
                places =
                    _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(before, line_feed) |
                                                    _mm512_cmpeq_epi8_mask(before, carriage_return),
                                                here, first);
            }
            if (places != 0) {
                break;
            }
        }
        for (; places != 0; places &= places - 1) {
            if (const std::size_t at = block + std::countr_zero(places); found(at)) {
                return at;
            }
        }
        if (block + kBlock < text.size()) {
            block += kBlock;
        }
    }
    for (std::size_t at = block; at < text.size(); ++at) {
        if (found(at)) {
            return at;
        }
    }
    return std::string_view::npos;
}
#endif

}  // namespace

std::size_t FindLineStartingWith(std::string_view text, std::size_t from, std::string_view prefix,
                                 std::size_t passed) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) {
        return prefix.size() > 1 ? FindLineStartingWithAvx512<true>(text, from, prefix, passed)
                                 : FindLineStartingWithAvx512<false>(text, from, prefix, passed);
    }
#endif
    // The places of the prefix's first character are found with memchr, which passes over the
    // bytes between them many at a time; only those at a line's start are compared.
    for (std::size_t at = text.find(prefix.front(), from); at != std::string_view::npos;
         at = text.find(prefix.front(), at + 1)) {
        if (StartsLineWith(text, from, at, prefix) && passed-- == 0) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::size_t StartOfNextLine(std::string_view text, std::size_t line_start) {
    return PastLineEnd(text, EndOfLine(text, line_start));
}

std::string WithCrLfLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (LineReader reader(text); !reader.AtEnd();) {
        result += reader.Next();
        // Every line that a line end closes keeps one, the last line included.
        if (reader.NextLineStart() > 0 && IsLineEnd(text[reader.NextLineStart() - 1])) {
            result += "\r\n";
        }
    }
    return result;
}

namespace {

std::string FileSizeLimitText(std::uint64_t size_limit) {
    return size_limit % kMegabyte == 0 ? std::to_string(size_limit / kMegabyte) + " MB"
                                       : std::to_string(size_limit) + " bytes";
}

// The description readers show before the path, for the errno of a failed call.
std::string SystemError(int cause) {
    return cause == ENOENT ? std::string("File not found: ")
                           : std::string(std::strerror(cause)) + ": ";
}

std::string TooLargeError(std::uint64_t size_limit) {
    return "File larger than the " + FileSizeLimitText(size_limit) +
           " limit (\"Maximum File Size\" in XQNSETUP.INI): ";
}

// Only a regular file is read: a directory, a FIFO or a device counts as a path that cannot
// be opened as a file.
std::string Unreadable(const struct stat& status, std::uint64_t size_limit) {
    if (!S_ISREG(status.st_mode)) {
        return "Path/File access error: ";
    }
    if (static_cast<std::uint64_t>(status.st_size) > size_limit) {
        return TooLargeError(size_limit);
    }
    return {};
}

}  // namespace

FileText ReadFileBytes(const std::filesystem::path& path, std::uint64_t size_limit) {
    FileText result;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        result.Missing = true;
        result.Error = SystemError(errno);
        return result;
    }
    if (result.Error = Unreadable(status, size_limit); !result.Error.empty()) {
        return result;
    }
    // The name may have been replaced since the stat: a FIFO put there now cannot make the
    // open wait, and the descriptor's own status decides.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.Error = SystemError(errno);
        return result;
    }
    if (::fstat(fd, &status) != 0) {
        result.Error = SystemError(errno);
    } else {
        result.Error = Unreadable(status, size_limit);
    }
    if (!result.Error.empty()) {
        ::close(fd);
        return result;
    }
    // The size the status gave is read in place. Whether the file has grown since is asked
    // through a small buffer, so that a file of the expected size is never zero-filled beyond
    // it; a file that grows while it is read is still cut off one byte past the limit.
    result.Text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t length = 0;
    std::array<char, 4096> more{};
    for (;;) {
        const bool in_place = length < result.Text.size();
        char* const target = in_place ? result.Text.data() + length : more.data();
        const std::size_t room = in_place ? result.Text.size() - length : more.size();
        const ssize_t n = ::read(fd, target, room);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.Text.clear();
            result.Error = "Device I/O error: ";
            ::close(fd);
            return result;
        }
        if (n == 0) {
            break;
        }
        if (!in_place) {
            result.Text.append(more.data(), static_cast<std::size_t>(n));
        }
        length += static_cast<std::size_t>(n);
        if (length > size_limit) {
            break;
        }
    }
    ::close(fd);
    if (length > size_limit) {
        result.Text.clear();
        result.Error = TooLargeError(size_limit);
        return result;
    }
    result.Text.resize(length);
    result.Ok = true;
    return result;
}

FileText ReadCourseText(const std::filesystem::path& path, std::uint64_t size_limit) {
    FileText result = ReadFileBytes(path, size_limit);
    if (result.Ok) {
        DecodeCourseTextInPlace(result.Text);
    }
    return result;
}

}  // namespace tessaline
