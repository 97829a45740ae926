#include "shell/item_list.h"

namespace tessaline {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::vector<std::string> ReadListItems(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && (IsBlank(text[i]) || IsLineEnd(text[i]))) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        std::string item;
        if (text[i] == '"') {
            const auto close = text.find('"', i + 1);
            const auto end = close == std::string_view::npos ? n : close;
            item = text.substr(i + 1, end - i - 1);
            i = close == std::string_view::npos ? n : close + 1;
            // Whatever stands between the closing quote and the separator is not part of
            // the item.
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) {
                ++i;
            }
        } else {
            const auto start = i;
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) {
                ++i;
            }
            auto raw = text.substr(start, i - start);
            while (!raw.empty() && IsBlank(raw.back())) {
                raw.remove_suffix(1);
            }
            item = raw;
        }
        items.push_back(std::move(item));
        // A comma directly before another one leaves an empty item between them: the next
        // pass finds the second comma where an item should start.
        if (i < n && text[i] == ',') {
            ++i;
        }
    }
    return items;
}

std::string QuotedItem(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace tessaline
