#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// The core keeps text as Windows-1252 bytes, one byte one character, so that every length
// and position rule of the course files counts as authors expect. These convert at the
// edges: files written as UTF-8, and the user interface.
std::string Cp1252ToUtf8(std::string_view cp1252);
// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToCp1252(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 text with every control character (C0, DEL and C1) written as a visible escape such
// as "\x1b", for a terminal: a name that holds an escape sequence is shown, never obeyed.
std::string VisibleControls(std::string_view utf8);

// The text of a course file as the core holds it: a leading byte-order mark dropped, a
// Ctrl+Z and everything after it dropped, and UTF-8 with non-ASCII characters converted to
// Windows-1252.
std::string DecodeCourseText(std::string_view bytes);
// The same in place, without a copy when the bytes are the text as they stand.
void DecodeCourseTextInPlace(std::string& bytes);

}  // namespace tessaline
