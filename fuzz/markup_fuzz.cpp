#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "course_data/markup.h"
#include "shell/text_wrap.h"

namespace {

// Every character is 7 pixels wide, as a fixed-pitch font would make it.
class FixedMeasure : public tessaline::TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * 7;
    }
};

}  // namespace

// The first byte chooses the wrapping width; the rest is a marked text. Every run lies inside
// its line, in order, and no code survives in the text unless 200 were taken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int width = 7 + data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const tessaline::ParsedMarkup parsed = tessaline::ParseAttributes(text, '@');
    if (parsed.Error) {
        return 0;
    }
    const std::string& stripped = parsed.Marked.Text;
    if (parsed.Marked.Attributes.size() < 200 && stripped.find('@') != std::string::npos) {
        std::abort();
    }
    const auto lines = tessaline::WrapText(stripped, width, FixedMeasure());
    const auto marked = tessaline::MarkLines(parsed.Marked, lines, 256);
    if (marked.size() != lines.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t at = lines[i].Start;
        for (const tessaline::TextRun& run : marked[i]) {
            if (run.Start < at || run.Start + run.Length > lines[i].Start + lines[i].Length) {
                std::abort();
            }
            at = run.Start + run.Length;
        }
    }
    return 0;
}
