/*
 * Small text and number routines for strings that hold one character per byte: squeezing and
 * trimming, taking blank-separated fields, reading numbers leniently, and comparing without regard
 * to case. Letters and digits are tested by their ASCII ranges, so accented letters have no case
 * here. The Take functions remove what they return from the front of the text, so they must be
 * called in the order of the fields. Numbers are read as 64 bits and narrowed afterwards, with
 * NumberOverflow thrown when they do not fit.
 */
#include "shell/helpers.h"

#include <limits>

#include "shell/byte_blocks.h"

namespace tessaline {

// With a blank as c, "  a  b " becomes "a b" when the ends are trimmed and " a b " when they are
// not.
void CompressChar(std::string& text, char c, bool trim_ends) {
    if (trim_ends) {
        const auto first = text.find_first_not_of(c);
        if (first == std::string::npos) {
            text.clear();
            return;
        }
        text.erase(0, first);
        text.erase(text.find_last_not_of(c) + 1);
    }
    // The kept characters move forward in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Compares with the last character kept, not the last one read. As kept never passes i, no
        // unread character is overwritten.
        if (text[i] == c && kept > 0 && text[kept - 1] == c) {
            continue;
        }
        text[kept++] = text[i];
    }
    text.resize(kept);
}

std::string Excerpt(std::string_view text) {
    return text.size() <= kExcerptLength ? std::string(text)
                                         : std::string(text.substr(0, kExcerptLength)) + "...";
}

std::string QuotedExcerpt(std::string_view text) {
    return "\"" + Excerpt(text) + "\"";
}

// Never fails: "12abc" gives 12, while "" and "- 5" give 0, since no blank may follow the sign.
std::int64_t LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Below this limit another digit still fits. Later digits are skipped, which leaves a value
    // far beyond 32 bits, so ToInt16 and ToInt32 still refuse it.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) {
            value = value * 10 + (text[i] - '0');
        }
    }
    return negative ? -value : value;
}

std::int16_t ToInt16(std::int64_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        throw NumberOverflow();
    }
    return static_cast<std::int16_t>(value);
}

std::int32_t ToInt32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw NumberOverflow();
    }
    return static_cast<std::int32_t>(value);
}

// Exactly one blank goes with the field, so two in a row enclose an empty field: "a  b" gives "a",
// "" and "b".
std::string TakeField(std::string& text) {
    const auto blank = text.find(' ');
    if (blank == std::string::npos) {
        std::string field = std::move(text);
        // A moved-from string has no specified content, so it is emptied explicitly.
        text.clear();
        return field;
    }
    std::string field = text.substr(0, blank);
    text.erase(0, blank + 1);
    return field;
}

namespace {

// The number that TakeField's field starts with, the field taken off without a copy of it.
std::int64_t TakeNumberField(std::string& text) {
    const auto blank = text.find(' ');
    // The field is cut out before it is read, because LeadingNumber skips blanks: " 5" has an
    // empty first field and must give 0, not 5.
    const std::int64_t value = LeadingNumber(std::string_view(text).substr(0, blank));
    // Adding 1 to npos would give 0 and erase nothing, so the last field needs its own case.
    text.erase(0, blank == std::string::npos ? blank : blank + 1);
    return value;
}

}  // namespace

// The field is already gone from the text when ToInt16 throws.
std::int16_t TakeIntField(std::string& text) {
    return ToInt16(TakeNumberField(text));
}

std::int32_t TakeLongField(std::string& text) {
    return ToInt32(TakeNumberField(text));
}

// A blank stands where the minus sign would: 5 gives " 5" and -5 gives "-5". LeadingNumber reads
// both back.
std::string NumberText(std::int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// "a12b" gives 2. A text without digits gives 0, the same as one whose last digit is 0.
int LastDigit(std::string_view text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it >= '0' && *it <= '9') {
            return *it - '0';
        }
    }
    return 0;
}

// Counts from 1, so that 0 can mean that no entry is free: {3, 0, 5} gives 2.
int FirstFree(std::span<const std::int16_t> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(std::string_view character) {
    if (character.empty()) {
        return false;
    }
    const char c = UpperChar(character.front());
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(std::string_view character) {
    return !character.empty() && character.front() >= '0' && character.front() <= '9';
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    // Long texts (a review file) are put in upper case a block of bytes at a time.
    constexpr unsigned char kLowerCaseBit = 'a' - 'A';
    std::size_t i = 0;
    for (; i + kByteBlockSize <= out.size(); i += kByteBlockSize) {
        const ByteBlock block = LoadByteBlock(out.data() + i);
        // Needs the 32 bit set in the bytes from 'a' to 'z' and clear in the others, so that only
        // those lose 32. The result must agree with UpperChar, which handles the bytes left over.
        StoreByteBlock(block - (BytesBetween(block, 'a', 'z') & kLowerCaseBit), out.data() + i);
    }
    for (; i < out.size(); ++i) {
        out[i] = UpperChar(out[i]);
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperChar(a[i]) != UpperChar(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Once some other character is known to exist, the search from the end cannot fail.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A line brings its own break in front, so with one break per empty line, "a", "" and "b" end up
// with two breaks between the letters, which shows as one empty line.
void AppendBlockLine(std::string& text, std::string_view line, int empty_line_breaks) {
    if (line.empty()) {
        for (int i = 0; i < empty_line_breaks; ++i) {
            text += kLineBreak;
        }
    } else if (!text.empty()) {
        text += kLineBreak;
        text += line;
    } else {
        text += line;
    }
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 stays "123".
std::string UnitCode(int unit) {
    std::string digits = std::to_string(unit);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace tessaline
