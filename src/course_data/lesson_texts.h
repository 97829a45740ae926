#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/load_error.h"

namespace tessaline {

// The number of characters taken from the end of the current text box to find the place the
// learner has reached in the unit's review file.
inline constexpr int ReviewKeyLength = 30;
// The review file is searched in blocks of this many characters.
inline constexpr std::size_t kReviewBlockSize = 4096;
inline constexpr const char* kReviewNotFound = "Review text not found.";

// Footnote k of a footnote file's text: its section k (section_file.h) joined as a text
// block; k below 1 is footnote 1, and a footnote the file does not hold is empty.
std::string FootnoteText(std::string_view file_text, int k);

// The help text: the help file's first section, joined as a text block.
std::string HelpText(std::string_view file_text);

// The search key of the review: the last ReviewKeyLength characters of the text box's text,
// or the whole text when it is shorter.
std::string ReviewKey(std::string_view text_box_text);

// The number of characters of the review text up to the end of the first occurrence of the
// key, compared without regard to case; nullopt when the key does not occur. The text is
// searched block by block, each block extended in front by the end of the one before, so a
// key that straddles two blocks is found. An empty key gives 0.
std::optional<std::size_t> ReviewLength(std::string_view review_text, std::string_view key);

// A review file's text made ready for many searches (the checker looks up every text box of a
// unit): its line ends made CR LF once, and its letters put in upper case once.
class ReviewSearch {
  public:
    explicit ReviewSearch(std::string_view review_file_text);

    // The text with CR LF line ends.
    const std::string& Text() const { return text_; }
    // ReviewLength over Text().
    std::optional<std::size_t> Length(std::string_view key) const;

    // ReviewLength over a text whose letters are in upper case.
    static std::optional<std::size_t> FindKey(std::string_view upper_case_text,
                                              std::string_view key);

  private:
    std::string text_;
    std::string upper_case_text_;
};

// The texts for the scrolling text window come as a LoadResult: the text, or the error the
// caller reports before opening the window with the (then empty) text.

// The review for a text box: the review file's text (line ends made CR LF, as text boxes join
// their lines) up to the end of the text box's key. Not found gives "Review text not found."
// with the application title and an empty text. An empty text box text (no text box shown
// yet on the screen) gives the empty review without a message.
LoadResult<std::string> ReviewText(std::string_view review_file_text,
                                   std::string_view text_box_text,
                                   const std::string& file_name = {});
// The same over a review file made ready once.
LoadResult<std::string> ReviewText(const ReviewSearch& review, std::string_view text_box_text,
                                   const std::string& file_name = {});

// The file forms take a path located by the caller (FilePath has reported a missing file).
// A missing footnote or help file gives the empty text and MissingReported, without a further
// message; a file that cannot be read (or is larger than `size_limit` bytes) gives the
// system's description followed by its path.
LoadResult<std::string> ReadFootnote(const std::filesystem::path& footnote_file, int k,
                                     std::uint64_t size_limit);
LoadResult<std::string> ReadHelp(const std::filesystem::path& help_file, std::uint64_t size_limit);
// A missing review file holds no review: "Review text not found.".
LoadResult<std::string> ReadReview(const std::filesystem::path& review_file,
                                   std::string_view text_box_text, std::uint64_t size_limit);

}  // namespace tessaline
