#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaline {

// Carriage return followed by line feed: how texts join their lines.
inline constexpr const char* kLineBreak = "\r\n";

// Control files count y upwards from this origin; the loader converts each position once.
inline constexpr int kXOrigin = 30;
inline constexpr int kYOrigin = 430;

// A number in a course file that does not fit the field it is read into. Readers catch it
// and report its text followed by the file's path, as for any other reading failure.
class NumberOverflow : public std::runtime_error {
  public:
    NumberOverflow() : std::runtime_error("Overflow") {}
};

// When trim_ends is set, removes every leading and trailing c; then reduces every run of c
// inside the text to a single one.
void CompressChar(std::string& text, char c, bool trim_ends);

// The longest piece of a course's text that a problem message quotes.
inline constexpr std::size_t kExcerptLength = 60;
// The text, or its first kExcerptLength characters and "..." when it is longer, so that a
// message about a huge line stays short.
std::string Excerpt(std::string_view text);
// The excerpt in double quotes.
std::string QuotedExcerpt(std::string_view text);

// Leading-number parse: blanks skipped, an optional sign, digits up to the first non-digit;
// 0 when there are none. Values beyond the 64-bit range saturate.
std::int64_t LeadingNumber(std::string_view text);

// Splits the first blank-separated field off text. Without a blank the whole text is the
// field and text becomes empty. The numeric forms throw NumberOverflow when the leading
// number does not fit 16 or 32 bits.
std::string TakeField(std::string& text);
std::int16_t TakeIntField(std::string& text);
std::int32_t TakeLongField(std::string& text);

// Checked narrowing of a leading number into 16 or 32 bits.
std::int16_t ToInt16(std::int64_t value);
std::int32_t ToInt32(std::int64_t value);

// The decimal number as messages and captions show it: a leading blank when not negative.
std::string NumberText(std::int64_t value);

// The value of the last decimal digit in the text, 0 when it has none.
int LastDigit(std::string_view text);

// The index (from 1) of the first zero entry of an occupancy table, 0 when all are in use.
int FirstFree(std::span<const std::int16_t> table);

inline int MinOf(int a, int b) {
    return b < a ? b : a;
}
inline int MaxOf(int a, int b) {
    return b > a ? b : a;
}
inline int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}
inline bool InRange(int value, int low, int high) {
    return low <= value && value <= high;
}

// Character tests on the first character of a one-character text; false for an empty text.
bool IsLetter(std::string_view character);
bool IsDigit(std::string_view character);

inline int OriginRight(int x) {
    return x + kXOrigin;
}
inline int OriginUp(int y) {
    return kYOrigin - y;
}

// Upper case of the ASCII letters; other bytes stay as they are.
std::string UpperCase(std::string_view text);
char UpperChar(char c);
bool StartsWith(std::string_view text, std::string_view prefix);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Blanks (spaces only) removed at both ends.
std::string TrimBlanks(std::string_view text);

// Appends one line of a text block to its text: an empty line adds empty_line_breaks line
// breaks; any other line follows a line break when the text already holds something.
void AppendBlockLine(std::string& text, std::string_view line, int empty_line_breaks = 1);

// The two-digit unit code of file names: "01" ... "09", then "10" ...
std::string UnitCode(int unit);

}  // namespace tessaline
