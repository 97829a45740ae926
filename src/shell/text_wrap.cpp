#include "shell/text_wrap.h"

namespace tessaline {
namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

std::size_t SkipBlanks(std::string_view text, std::size_t from, std::size_t end) {
    while (from < end && text[from] == ' ') {
        ++from;
    }
    return from;
}

std::size_t SkipWord(std::string_view text, std::size_t from, std::size_t end) {
    while (from < end && text[from] != ' ') {
        ++from;
    }
    return from;
}

// Wraps one paragraph, text[start, end), which holds no line break.
void WrapParagraph(std::string_view text, std::size_t start, std::size_t end, int width,
                   const TextMeasure& measure, std::vector<WrappedLine>& lines) {
    std::size_t line_start = start;
    while (true) {
        // position is where the words that fit so far end; a line always takes at least its
        // leading blanks and one word or one character.
        std::size_t position = line_start;
        bool has_word = false;
        std::size_t line_end = end;
        while (position < end) {
            const std::size_t word_start = SkipBlanks(text, position, end);
            if (word_start == end) {
                position = end;
                break;
            }
            const std::size_t word_end = SkipWord(text, word_start, end);
            if (measure.TextWidth(text.substr(line_start, word_end - line_start)) <= width) {
                position = word_end;
                has_word = true;
                continue;
            }
            if (has_word) {
                line_end = word_start;
            } else {
                // The first word of the line is too wide: break it after the last character
                // that fits, keeping at least one.
                std::size_t cut = word_start + 1;
                while (cut < word_end &&
                       measure.TextWidth(text.substr(line_start, cut + 1 - line_start)) <= width) {
                    ++cut;
                }
                line_end = cut;
            }
            break;
        }
        lines.push_back({line_start, line_end - line_start});
        if (line_end >= end) {
            return;
        }
        line_start = line_end;
    }
}

}  // namespace

std::vector<WrappedLine> WrapText(std::string_view text, int width, const TextMeasure& measure) {
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < text.size() && !IsBreak(text[end])) {
            ++end;
        }
        WrapParagraph(text, start, end, width, measure, lines);
        if (end == text.size()) {
            return lines;
        }
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

}  // namespace tessaline
