#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "course_data/lesson_texts.h"
#include "shell/helpers.h"

namespace {

// The end of the first occurrence of the key in the whole text, without blocks.
std::optional<std::size_t> PlainSearch(std::string_view text, std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
        if (tessaline::EqualsIgnoringCase(text.substr(i, key.size()), key)) {
            return i + key.size();
        }
    }
    return std::nullopt;
}

}  // namespace

// Footnotes, help and the review search over arbitrary text. The first byte chooses the length
// of the text box's text, taken from the next bytes; the rest is the file. The block search
// must find what a search of the whole text finds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t box_length = data[0] % 64 < input.size() ? data[0] % 64 : input.size();
    const std::string_view box = input.substr(0, box_length);
    const std::string_view file = input.substr(box_length);

    for (int k = 0; k <= 4; ++k) {
        tessaline::FootnoteText(file, k);
    }
    tessaline::HelpText(file);

    const std::string key = tessaline::ReviewKey(box);
    if (tessaline::ReviewLength(file, key) != PlainSearch(file, key)) {
        std::abort();
    }
    const tessaline::LoadResult<std::string> review = tessaline::ReviewText(file, box);
    // A key that is found ends the review text, so the text is empty only when it is not.
    if (!key.empty() && review.Error.has_value() != review.Value.empty()) {
        std::abort();
    }
    return 0;
}
