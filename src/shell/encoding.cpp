#include "shell/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "shell/byte_blocks.h"

namespace tessaline {
namespace {

// Code points of the bytes 0x80-0x9F; the five bytes that Windows-1252 leaves undefined keep
// their C1 code point so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when it is malformed.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = DecodeOne(bytes, i, cp);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = DecodeOne(utf8, i, cp);
        if (length == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(ByteOf(cp));
        i += length;
    }
    return out;
}

namespace {

constexpr char kEndOfFile = '\x1A';

// The bytes that hold the text (without a leading byte-order mark, up to a Ctrl+Z) and where
// the first byte of 0x80 or above stands in them (npos when they are ASCII).
struct TextBytes {
    std::string_view Text;
    std::size_t FirstNonAscii = std::string_view::npos;
};

using Block32 = unsigned char __attribute__((vector_size(32)));
using Block64 = unsigned char __attribute__((vector_size(64)));

// Where the first run of bytes that holds a byte of 0x80 or above or a Ctrl+Z starts; the end
// of the last whole run when none does. Course files are mostly ASCII without a Ctrl+Z, so the
// runs are passed over a block of bytes at a time, two blocks side by side so that the tests do
// not wait on each other. Inlined where it is called, so that each caller's instruction set
// decides how wide a block the processor tests at once.
template <typename Block>
__attribute__((always_inline)) inline std::size_t PlainRunsEndIn(std::string_view bytes) {
    constexpr std::size_t kWidth = sizeof(Block);
    constexpr std::size_t kRun = 1024;
    // The runs are taken from the last to the first: the reader has just written the file's
    // end, which is still at hand, and the file's start is at hand afterwards for the loaders
    // that go on from there.
    const std::size_t whole_runs_end = bytes.size() / kRun * kRun;
    std::size_t first_found = whole_runs_end;
    for (std::size_t i = whole_runs_end; i > 0;) {
        i -= kRun;
        Block first{};
        Block second{};
        for (const char* at = bytes.data() + i; at < bytes.data() + i + kRun; at += 2 * kWidth) {
            Block one;
            Block two;
            std::memcpy(&one, at, kWidth);
            std::memcpy(&two, at + kWidth, kWidth);
            first |= one | static_cast<Block>(one == kEndOfFile);
            second |= two | static_cast<Block>(two == kEndOfFile);
        }
        const Block seen = first | second;
        std::array<std::uint64_t, kWidth / sizeof(std::uint64_t)> words{};
        std::memcpy(words.data(), &seen, kWidth);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words) {
            any |= word;
        }
        if ((any & 0x8080808080808080U) != 0) {
            first_found = i;
        }
    }
    return first_found;
}

#if defined(__x86_64__)
// Every byte of every file read passes the test, so processors with wider vector instructions
// test 32 or 64 bytes at once.
__attribute__((target("avx2"))) std::size_t PlainRunsEndAvx2(std::string_view bytes) {
    return PlainRunsEndIn<Block32>(bytes);
}
__attribute__((target("avx512bw"))) std::size_t PlainRunsEndAvx512(std::string_view bytes) {
    return PlainRunsEndIn<Block64>(bytes);
}
#endif

std::size_t PlainRunsEnd(std::string_view bytes) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) {
        return PlainRunsEndAvx512(bytes);
    }
    if (__builtin_cpu_supports("avx2")) {
        return PlainRunsEndAvx2(bytes);
    }
#endif
    return PlainRunsEndIn<ByteBlock>(bytes);
}

TextBytes FindTextBytes(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::size_t i = PlainRunsEnd(bytes);
    for (; i < bytes.size(); ++i) {
        if (bytes[i] == kEndOfFile) {
            return {bytes.substr(0, i)};
        }
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            const std::size_t end = bytes.find(kEndOfFile, i);
            return {bytes.substr(0, end), i};
        }
    }
    return {bytes};
}

// Whether the text is UTF-8 to convert: non-ASCII, and valid. The ASCII part before the first
// other byte is valid as it stands.
bool IsUtf8ToConvert(const TextBytes& bytes) {
    return bytes.FirstNonAscii != std::string_view::npos &&
           IsValidUtf8(bytes.Text.substr(bytes.FirstNonAscii));
}

}  // namespace

std::string DecodeCourseText(std::string_view bytes) {
    const TextBytes text = FindTextBytes(bytes);
    return IsUtf8ToConvert(text) ? Utf8ToCp1252(text.Text) : std::string(text.Text);
}

void DecodeCourseTextInPlace(std::string& bytes) {
    const TextBytes found = FindTextBytes(bytes);
    if (IsUtf8ToConvert(found)) {
        bytes = Utf8ToCp1252(found.Text);
        return;
    }
    const std::string_view text = found.Text;
    const auto start = static_cast<std::size_t>(text.data() - bytes.data());
    bytes.resize(start + text.size());
    bytes.erase(0, start);
}

std::string VisibleControls(std::string_view utf8) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string visible;
    visible.reserve(utf8.size());
    const auto escape = [&visible](unsigned code) {
        visible += "\\x";
        visible += kDigits[code >> 4];
        visible += kDigits[code & 15];
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(next);
            ++i;
        } else {
            visible += utf8[i];
        }
    }
    return visible;
}

}  // namespace tessaline
