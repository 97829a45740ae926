/*
 * Feeds arbitrary bytes to the control file parser and aborts when a result breaks a rule. Each
 * input is parsed twice into separate models, first from the text alone and then with a prebuilt
 * header index. A successful first parse has its model checked for consistent numbering, while a
 * failed one must carry a message. The two outcomes are then compared, whether or not parsing
 * succeeded.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/control_file.h"
#include "shell/encoding.h"

namespace {

// A loaded screen's events, main events and box links all name entries that exist, and its
// events stand on lines after the header, in file order.
void CheckScreen(const tessaline::ScreenModel& model) {
    int previous_line = model.Data.HeaderLine;
    for (const tessaline::PresentationEvent& event : model.Events) {
        // Index counts from 1 within the event's own kind. Lines must strictly increase, so two
        // events on one line abort.
        if (event.Index < 1 || event.Index > model.Count(event.Kind) ||
            event.Line <= previous_line) {
            std::abort();
        }
        previous_line = event.Line;
    }
    int previous_last = 0;
    for (const tessaline::MainEvent& main_event : model.MainEvents) {
        // Main events must cover the events without gaps or overlaps. After one ending at 3, the
        // next must have First 4; Last 3 is then accepted and means it holds no events.
        if (main_event.First != previous_last + 1 || main_event.Last < previous_last ||
            main_event.Last > model.EventCount()) {
            std::abort();
        }
        previous_last = main_event.Last;
    }
    for (const tessaline::TextBoxSpec& box : model.TextBoxes) {
        // Zero passes as well as 1 to Count, so a link may name no box.
        if (box.RootBox < 0 || box.RootBox > model.TextBoxes.Count() || box.NextBox < 0 ||
            box.NextBox > model.TextBoxes.Count()) {
            std::abort();
        }
    }
    for (const tessaline::RemoveTextSpec& removal : model.RemoveTexts) {
        if (removal.Box < 0 || removal.Box > model.TextBoxes.Count()) {
            std::abort();
        }
    }
}

}  // namespace

// The first byte chooses the screen; the rest is the control file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The remainder keeps the sign of the byte, so screens run from -15 to 15: 0x25 gives 5 and
    // 0xFF gives -1.
    const auto screen = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]) % 16);
    const std::string text = tessaline::DecodeCourseText(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::vector<std::string> menu_names = {"Basics", "Variables", "Forms"};
    tessaline::ScreenModel model;
    tessaline::Palette palette;
    const tessaline::LoadReport result =
        tessaline::ParseControlFile(text, "/course/BC01.CTL", screen, menu_names, model, palette);
    if (result.Ok()) {
        CheckScreen(model);
    } else if (result.Error->Message.empty()) {
        std::abort();
    }
    // The index of header lines finds the header the search of the text finds.
    const tessaline::ControlFileHeaders headers(text);
    tessaline::ScreenModel indexed_model;
    tessaline::Palette indexed_palette;
    const tessaline::LoadReport indexed = tessaline::ParseControlFile(
        text, "/course/BC01.CTL", screen, menu_names, indexed_model, indexed_palette, &headers);
    const auto line_of = [](const tessaline::LoadReport& report) {
        return report.Error ? report.Error->Line : -1;
    };
    // Failed loads are compared too, so both parses must leave equal Data and counts behind when
    // they stop at an error.
    if (line_of(indexed) != line_of(result) || !(indexed_model.Data == model.Data) ||
        indexed_model.EventCount() != model.EventCount() ||
        indexed_model.MainEventCount() != model.MainEventCount() ||
        indexed_model.OtherLines.Count() != model.OtherLines.Count()) {
        std::abort();
    }
    return 0;
}
