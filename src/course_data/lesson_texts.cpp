/*
 * Cuts footnote, help and review texts out of course files. Footnotes and help are numbered
 * sections joined into a block. A review is found by content: the end of the text box's text is
 * looked up in the review file, and everything up to the end of the match is returned. The Read
 * functions put the file access in front and pass its failures on as the result's error.
 */
#include "course_data/lesson_texts.h"

#include <algorithm>
#include <functional>

#include "course_data/section_file.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// A section's lines joined as a text block.
std::string SectionBlock(std::string_view section) {
    std::string text;
    for (LineReader lines(section); !lines.AtEnd();) {
        AppendBlockLine(text, lines.Next());
    }
    return text;
}

}  // namespace

std::string FootnoteText(std::string_view file_text, int k) {
    return SectionBlock(SectionText(file_text, k));
}

std::string HelpText(std::string_view file_text) {
    return SectionBlock(SectionText(file_text, 1));
}

std::string ReviewKey(std::string_view text_box_text) {
    const auto length = static_cast<std::size_t>(ReviewKeyLength);
    if (text_box_text.size() <= length) {
        return std::string(text_box_text);
    }
    // A text of 45 characters gives the 30 characters from offset 15 on.
    return std::string(text_box_text.substr(text_box_text.size() - length));
}

std::optional<std::size_t> ReviewLength(std::string_view review_text, std::string_view key) {
    return ReviewSearch::FindKey(UpperCase(review_text), key);
}

// The upper-case copy is made from text_, which is declared first and so is ready by then. Offsets
// found in the copy are used to cut text_, so the two must stay equal in length.
ReviewSearch::ReviewSearch(std::string_view review_file_text)
    : text_(WithCrLfLineEnds(review_file_text)), upper_case_text_(UpperCase(text_)) {}

std::optional<std::size_t> ReviewSearch::Length(std::string_view key) const {
    return FindKey(upper_case_text_, key);
}

std::optional<std::size_t> ReviewSearch::FindKey(std::string_view upper_case_text,
                                                 std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    // The searcher keeps iterators into this string, so the string must outlive it.
    const std::string upper_case_key = UpperCase(key);
    const std::boyer_moore_horspool_searcher searcher(upper_case_key.begin(), upper_case_key.end());
    const auto carried = static_cast<std::size_t>(ReviewKeyLength);
    // Each block is searched with the end of the block before in front of it, which stands
    // just before it in the text.
    for (std::size_t start = 0; start < upper_case_text.size(); start += kReviewBlockSize) {
        // For the block at 4096 the search starts at 4066, so a 30-character key found at offset
        // 10 ends at 4066 + 10 + 30 = 4106. The carry is meant for keys of up to ReviewKeyLength
        // characters, which is what ReviewKey yields. The first block has nothing before it and
        // carries 0.
        const std::size_t tail = std::min(start, carried);
        const std::string_view extended =
            upper_case_text.substr(start - tail, tail + kReviewBlockSize);
        const auto found = std::search(extended.begin(), extended.end(), searcher);
        if (found != extended.end()) {
            return start - tail + static_cast<std::size_t>(found - extended.begin()) + key.size();
        }
    }
    return std::nullopt;
}

LoadResult<std::string> ReviewText(const ReviewSearch& review, std::string_view text_box_text,
                                   const std::string& file_name) {
    const std::optional<std::size_t> length = review.Length(ReviewKey(text_box_text));
    LoadResult<std::string> result;
    if (!length) {
        result.Error = LoadError{kReviewNotFound, kApplicationTitle, false, file_name, 0};
        return result;
    }
    // The length counts from the start of the file, so the review holds all that leads up to the
    // match, in its own letter case.
    result.Value = review.Text().substr(0, *length);
    return result;
}

LoadResult<std::string> ReviewText(std::string_view review_file_text,
                                   std::string_view text_box_text, const std::string& file_name) {
    return ReviewText(ReviewSearch(review_file_text), text_box_text, file_name);
}

LoadResult<std::string> ReadFootnote(const std::filesystem::path& footnote_file, int k,
                                     std::uint64_t size_limit) {
    return ReadLocatedFile<std::string>(
        footnote_file, [k](std::string_view text) { return FootnoteText(text, k); }, size_limit);
}

LoadResult<std::string> ReadHelp(const std::filesystem::path& help_file, std::uint64_t size_limit) {
    return ReadLocatedFile<std::string>(help_file, HelpText, size_limit);
}

LoadResult<std::string> ReadReview(const std::filesystem::path& review_file,
                                   std::string_view text_box_text, std::uint64_t size_limit) {
    const FileText file = ReadCourseText(review_file, size_limit);
    // Tested before Ok, so that a missing file gives the not-found message and not a read failure.
    // This holds for an empty text box too, since ReviewText is not reached.
    if (file.Missing) {
        LoadResult<std::string> result;
        result.Error =
            LoadError{kReviewNotFound, kApplicationTitle, false, PathText(review_file), 0};
        return result;
    }
    if (!file.Ok) {
        LoadResult<std::string> result;
        result.Error = ReadFailure(file, review_file);
        return result;
    }
    return ReviewText(file.Text, text_box_text, PathText(review_file));
}

}  // namespace tessaline
