#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// The items of a list file: items separated by commas or line ends, each either quoted
// (everything up to the closing quote, which nothing inside can escape) or plain (leading
// and trailing blanks removed). Blank lines between items produce no item; two commas in a
// row produce an empty one. The unit list, the topic list, the test information file and the
// learner records are all read this way.
std::vector<std::string> ReadListItems(std::string_view text);

// An item as a list file writes it: in double quotes.
std::string QuotedItem(std::string_view text);

}  // namespace tessaline
