/*
 * Small helpers shared by the unit scripts, with no state of their own. One group describes a
 * SimEntry: its name, whether it is typing, and which element array it acts on. Another builds
 * SimEvent values for pointer, choice and typing input, and the rest find a catalogue task, name
 * picture files and fill the control menu.
 */
#include "simulation/unit_script.h"

#include <algorithm>
#include <array>

namespace tessaline {
namespace {

// The position of a name is its entry's numeric value, so the order has to match SimEntry exactly.
constexpr std::array<std::string_view, 39> kEntryNames = {
    "TaskKey",
    "MenuBar",
    "MenuFile",
    "MenuEdit",
    "MenuView",
    "MenuRun",
    "MenuWindow",
    "ControlMenu",
    "ToolbarDown",
    "ScreenDblClick",
    "ScreenDrop",
    "ScreenDown",
    "ScreenMove",
    "ScreenUp",
    "ScreenLabelClick",
    "ScreenListClick",
    "ScreenListDblClick",
    "ScreenComboClick",
    "ScreenButtonClick",
    "ScreenPicClick",
    "ScreenPicDblClick",
    "ScreenPicDrop",
    "ScreenPicFocus",
    "ScreenPicBlur",
    "ScreenPicDown",
    "ScreenPicUp",
    "ScreenTextKey",
    "ScreenFieldKey",
    "DialogDblClick",
    "DialogDrop",
    "DialogDown",
    "DialogUp",
    "DialogLabelClick",
    "DialogListClick",
    "DialogComboClick",
    "DialogButtonClick",
    "DialogTextKey",
    "DialogFieldKey",
    "DialogFieldDblClick",
};
// Checks only the count, and only while DialogFieldDblClick is the last entry. Two names in the
// wrong order would still compile.
static_assert(kEntryNames.size() == static_cast<std::size_t>(SimEntry::DialogFieldDblClick) + 1);

}  // namespace

// The entry is used directly as an index, so it must be a declared SimEntry value.
std::string_view SimEntryName(SimEntry entry) {
    return kEntryNames[static_cast<std::size_t>(entry)];
}

bool IsTypingEntry(SimEntry entry) {
    return entry == SimEntry::ScreenTextKey || entry == SimEntry::ScreenFieldKey ||
           entry == SimEntry::DialogTextKey || entry == SimEntry::DialogFieldKey;
}

// The default covers ScreenTextKey, but also every entry that is not typing, so ask IsTypingEntry
// first.
ElementArray TypingArray(SimEntry entry) {
    switch (entry) {
        case SimEntry::ScreenFieldKey:
            return ElementArray::ScrnTxt;
        case SimEntry::DialogTextKey:
            return ElementArray::DlgTxb;
        case SimEntry::DialogFieldKey:
            return ElementArray::DlgTxt;
        default:
            return ElementArray::ScrnTxb;
    }
}

// Gives nothing for entries without a clicked element here, such as the menus, plain positions
// like ScreenDown, typing, and ScreenPicFocus. Callers have to handle the empty result.
std::optional<ElementArray> ClickedArray(SimEntry entry) {
    switch (entry) {
        case SimEntry::ScreenLabelClick:
            return ElementArray::ScrnLbl;
        case SimEntry::ScreenListClick:
        case SimEntry::ScreenListDblClick:
            return ElementArray::ScrnLbx;
        case SimEntry::ScreenComboClick:
            return ElementArray::ScrnClb;
        case SimEntry::ScreenButtonClick:
            return ElementArray::ScrnPbt;
        case SimEntry::ScreenPicClick:
        case SimEntry::ScreenPicDblClick:
        case SimEntry::ScreenPicDrop:
        case SimEntry::ScreenPicDown:
        case SimEntry::ScreenPicUp:
            return ElementArray::ScrnPic;
        case SimEntry::DialogLabelClick:
            return ElementArray::DlgLbl;
        case SimEntry::DialogListClick:
            return ElementArray::DlgLbx;
        case SimEntry::DialogComboClick:
            return ElementArray::DlgClb;
        case SimEntry::DialogButtonClick:
            return ElementArray::DlgPbt;
        case SimEntry::DialogFieldDblClick:
            return ElementArray::DlgTxt;
        default:
            return std::nullopt;
    }
}

// Returns the first match, or null when there is none. The pointer leads into the caller's data
// and is good only as long as that data is.
const TaskCatalogue* FindCatalogueTask(std::span<const TaskCatalogue> catalogue, int task) {
    const auto found = std::ranges::find(catalogue, task, &TaskCatalogue::Task);
    return found == catalogue.end() ? nullptr : &*found;
}

// The unit is padded to two digits but the set is not: unit 7, set 12, frame "c" gives the prefix
// followed by "0712c.dib", and set 4 with "b" gives "074b.dib".
std::string SimPicture(int unit, int set, std::string_view frame) {
    const std::string two_digits = (unit < 10 ? "0" : "") + std::to_string(unit);
    return std::string(kSubjectPrefix) + two_digits + std::to_string(set) + std::string(frame) +
           ".dib";
}

void FillWindowControlMenu(Imitation& imitation) {
    for (std::size_t item = 0; item < kWindowControlMenu.size(); ++item) {
        imitation.SetControlMenuItem(static_cast<int>(item), std::string(kWindowControlMenu[item]));
    }
}

// Only the entry and the position are set; the other fields keep their defaults, as they do in
// Choice.
SimEvent MouseAt(SimEntry entry, int x, int y) {
    SimEvent event;
    event.Entry = entry;
    event.X = x;
    event.Y = y;
    return event;
}

SimEvent Choice(SimEntry entry, int element) {
    SimEvent event;
    event.Entry = entry;
    event.Element = element;
    return event;
}

SimEvent ListChoice(SimEntry entry, int element, int item) {
    SimEvent event = Choice(entry, element);
    event.Item = item;
    return event;
}

// Makes one event per character, in order, and none for an empty text.
std::vector<SimEvent> Typing(SimEntry entry, int element, std::string_view text) {
    std::vector<SimEvent> events;
    for (char c : text) {
        SimEvent event = Choice(entry, element);
        // Going through unsigned char keeps codes above 127 from turning negative where char is
        // signed.
        event.Char = static_cast<unsigned char>(c);
        events.push_back(event);
    }
    return events;
}

}  // namespace tessaline
