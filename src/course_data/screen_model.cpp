/*
 * Holds the parts of the screen model that depend on the kind of an event or on the model as a
 * whole. An event names its object by kind and index; Count maps the kind to its table, and
 * EntryLine goes back from an object to the control file line that made it. Clear readies the
 * model for the next screen.
 */
#include "course_data/screen_model.h"

namespace tessaline {

RgbColour StandardColour(int number) {
    static constexpr std::array<RgbColour, 16> kColours = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    // Checked while the number is still signed, before the cast to an index. Number 4 gives
    // Rgb(128, 0, 0), while 16 and -1 throw.
    if (number < 0 || number >= static_cast<int>(kColours.size())) {
        throw InvalidProcedureCall();
    }
    return kColours[static_cast<std::size_t>(number)];
}

std::string MarkupText(const TextBoxSpec& box) {
    // Code positions taken from the result count the line break too, so they fit the chain's
    // joined text and not box.Text alone.
    return box.IsNote || box.RootBox == 0 ? box.Text : kLineBreak + box.Text;
}

const char* EventKindName(EventKind kind) {
    // Without a default case, a compiler that checks enum switches can point out a kind added
    // later.
    switch (kind) {
        case EventKind::TextBox:
            return "TextBox";
        case EventKind::Picture:
            return "Picture";
        case EventKind::OpenWindow:
            return "OpenWindow";
        case EventKind::CloseWindow:
            return "CloseWindow";
        case EventKind::RemoveText:
            return "RemoveText";
        case EventKind::Call:
            return "Call";
        case EventKind::Task:
            return "Task";
        case EventKind::Footnote:
            return "Footnote";
        case EventKind::Sound:
            return "Sound";
        case EventKind::Erase:
            return "Erase";
        case EventKind::PointerArrow:
            return "PointerArrow";
        case EventKind::PointerBox:
            return "PointerBox";
        case EventKind::RemovePointerArrow:
            return "RemovePointerArrow";
        case EventKind::RemovePointerBox:
            return "RemovePointerBox";
        case EventKind::Other:
            break;
    }
    return "Other";
}

const char* ScreenKindName(ScreenKind kind) {
    return kind == ScreenKind::Conceptual ? "Conceptual" : "Simulation";
}

// The pairing of kind and table has to match the one used when events are made, since an event's
// Index is valid from 1 to this count.
std::int16_t ScreenModel::Count(EventKind kind) const {
    switch (kind) {
        case EventKind::TextBox:
            return TextBoxes.Count();
        case EventKind::Picture:
            return Pictures.Count();
        case EventKind::OpenWindow:
            return OpenWindows.Count();
        case EventKind::CloseWindow:
            return CloseWindows.Count();
        case EventKind::RemoveText:
            return RemoveTexts.Count();
        case EventKind::Call:
            return Calls.Count();
        case EventKind::Task:
            return Tasks.Count();
        case EventKind::Footnote:
            return Footnotes.Count();
        case EventKind::Sound:
            return Sounds.Count();
        case EventKind::Erase:
            return Erases.Count();
        case EventKind::PointerArrow:
            return PointerArrows.Count();
        case EventKind::PointerBox:
            return PointerBoxes.Count();
        case EventKind::RemovePointerArrow:
            return RemovePointerArrows.Count();
        case EventKind::RemovePointerBox:
            return RemovePointerBoxes.Count();
        case EventKind::Other:
            return OtherLines.Count();
    }
    return 0;
}

int ScreenModel::EntryLine(EventKind kind, int index) const {
    // A linear search in file order, where the first event that matches decides. If none does, the
    // header's line is given, which is 0 when the screen has no header.
    for (const PresentationEvent& event : Events) {
        if (event.Kind == kind && event.Index == index) {
            return event.Line;
        }
    }
    return Data.HeaderLine;
}

void ScreenModel::Clear() {
    // Set aside first because the assignment below replaces the whole model, which also empties
    // tables added to the struct later. Of the data put back, just the backdrop and its line are
    // reset, so HeaderLine and the titles keep the previous screen's values until a new header is
    // read.
    ScreenData kept = std::move(Data);
    *this = ScreenModel();
    Data = std::move(kept);
    Data.Backdrop.clear();
    Data.BackdropLine = 0;
}

}  // namespace tessaline
