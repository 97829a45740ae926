/*
 * Parses one decoded text file twice into equally prepared screen models, once by searching the
 * text for its sections and once through a SectionIndex, and aborts if the errors or the text
 * boxes differ. It also checks the recorded length of each box and, after a parse without error,
 * that line totals never fall from one box to the next.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "course_data/text_blocks.h"
#include "shell/encoding.h"

// The first byte chooses the number of text boxes, the second the screen; the rest is the
// text file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int boxes = data[0] % 6;
    // The byte is read as signed and a remainder keeps its sign, so screens run from -7 to 7: byte
    // 0xFF is -1 and stays -1.
    const auto screen = static_cast<std::int16_t>(static_cast<std::int8_t>(data[1]) % 8);
    const std::string text = tessaline::DecodeCourseText(
        std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    tessaline::ScreenModel model;
    for (int i = 0; i < boxes; ++i) {
        model.TextBoxes.Append(tessaline::TextBoxSpec{});
    }
    const auto error =
        tessaline::ParseTextFile(text, "/course/BC01.txt", screen, "/course/BC01.CTL", model).Error;
    if (model.TextBoxes.Count() != boxes || (error && error->Message.empty())) {
        std::abort();
    }
    // The index of sections finds the section the search of the text finds.
    const tessaline::SectionIndex sections(text);
    tessaline::ScreenModel indexed_model;
    for (int i = 0; i < boxes; ++i) {
        indexed_model.TextBoxes.Append(tessaline::TextBoxSpec{});
    }
    const auto indexed = tessaline::ParseTextFile(text, "/course/BC01.txt", screen,
                                                  "/course/BC01.CTL", indexed_model, &sections)
                             .Error;
    // Presence is compared first, so once error is known to be set, indexed is set too and both
    // can be read.
    if (indexed.has_value() != error.has_value() ||
        (error && (indexed->Message != error->Message || indexed->Line != error->Line))) {
        std::abort();
    }
    for (std::int16_t k = 1; k <= model.TextBoxes.Count(); ++k) {
        if (!(indexed_model.TextBoxes(k) == model.TextBoxes(k))) {
            std::abort();
        }
    }
    int previous_total = 0;
    for (const tessaline::TextBoxSpec& box : model.TextBoxes) {
        if (box.TextLength != static_cast<int>(box.Text.size())) {
            std::abort();
        }
        if (!error) {
            if (box.LineTotal < previous_total) {
                std::abort();
            }
            previous_total = box.LineTotal;
        }
    }
    return 0;
}
