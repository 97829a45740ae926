#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shell/helpers.h"
#include "shell/text_style.h"

namespace tessaline {

// An index that names no entry of a table: the text readers show before the file's path.
class SubscriptOutOfRange : public std::out_of_range {
  public:
    SubscriptOutOfRange() : std::out_of_range("Subscript out of range") {}
};

// A value outside what an operation accepts, such as a colour number below 0.
class InvalidProcedureCall : public std::invalid_argument {
  public:
    InvalidProcedureCall() : std::invalid_argument("Invalid procedure call") {}
};

// A table of the screen model. Entries are numbered from 1, as the course files and playback
// count them: entry i is stored at position i - 1. Counts are 16-bit, so a table holds at most
// 32767 entries; one more is a number too large (NumberOverflow).
template <typename T>
class Table {
  public:
    std::int16_t Count() const { return static_cast<std::int16_t>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(int index) const { return index >= 1 && index <= Count(); }

    // Entry `index` (from 1); SubscriptOutOfRange when there is none.
    T& operator()(int index) { return entries_[Position(index)]; }
    const T& operator()(int index) const { return entries_[Position(index)]; }
    T& Last() { return (*this)(Count()); }
    const T& Last() const { return (*this)(Count()); }

    // Appends the entry and returns its number.
    std::int16_t Append(T entry) {
        if (entries_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            throw NumberOverflow();
        }
        entries_.push_back(std::move(entry));
        return Count();
    }

    void Clear() { entries_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::size_t Position(int index) const {
        if (!Contains(index)) {
            throw SubscriptOutOfRange();
        }
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<T> entries_;
};

enum class EventKind {
    TextBox,
    Picture,
    OpenWindow,
    CloseWindow,
    RemoveText,
    Call,
    Task,
    Footnote,
    Sound,
    Erase,
    PointerArrow,
    PointerBox,
    RemovePointerArrow,
    RemovePointerBox,
    Other,
};

// The kind's name as the author's tools print it ("TextBox", "OpenWindow", ...).
const char* EventKindName(EventKind kind);
// "Conceptual" or "Simulation".
const char* ScreenKindName(ScreenKind kind);

// One presentation step of a screen, in file order; Index names the entry of the object table
// of its kind that the step's line created, Line that line of the control file.
struct PresentationEvent {
    EventKind Kind = EventKind::Other;
    std::int16_t Index = 0;
    int Line = 0;

    bool operator==(const PresentationEvent&) const = default;
};

// The events First ... Last that playback shows before waiting for the learner; First > Last
// is an empty main event. Flags are the eight PAUSE values packed as bits (128 first).
struct MainEvent {
    std::int16_t First = 0;
    std::int16_t Last = 0;
    std::int16_t Flags = 0;

    bool operator==(const MainEvent&) const = default;
};

// A text box, growing box or note. Positions are window pixels.
struct TextBoxSpec {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    std::int16_t ChainBottom = 0;  // set by playback
    std::int16_t Effect1 = 0;
    std::int16_t Effect2 = 0;
    std::int16_t RootBox = 0;  // a growing box: the first box of its chain, else 0
    std::int16_t NextBox = 0;  // the growing box that continues this one, else 0
    std::int16_t TextNumber = 0;
    std::int16_t LineTotal = 0;  // lines of the screen's text blocks up to this box's
    std::string Text;
    std::int16_t LineCount = 0;
    std::int16_t PrevLineCount = 0;  // a growing box: LineCount of the box it continues
    std::int16_t TextLength = 0;
    // The line of the text file where the block begins, counted from the line before the
    // screen's section (1 is the section's first line), so that loading a screen counts no
    // lines before it; a message about the text adds the lines before the section.
    int BlockLine = 0;
    bool Shown = false;  // set by playback
    bool IsNote = false;

    bool operator==(const TextBoxSpec&) const = default;
};

// The text whose attribute codes playback takes out when the box shows: a growing box's text
// follows a line break in its chain.
std::string MarkupText(const TextBoxSpec& box);

// From the file name's last four characters; playback always loads the GIF form.
enum class PictureFormat : std::int16_t { Other = 0, Gif = 1, Pcx = 2, Bmp = 3 };

struct PictureSpec {
    std::string File;
    PictureFormat Format = PictureFormat::Other;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::array<std::int16_t, 6> Extra = {};  // written by the authoring tool, unused here

    bool operator==(const PictureSpec&) const = default;
};

// A screen window: the area it saves and restores. Value1 and Value2 are unused here.
struct WindowSpec {
    std::int16_t Value1 = 0;
    std::int16_t Value2 = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;

    bool operator==(const WindowSpec&) const = default;
};

// Removes the text box Box (0: none). Value, X and Y are unused here.
struct RemoveTextSpec {
    std::int16_t TextNumber = 0;
    std::int16_t Value = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Box = 0;

    bool operator==(const RemoveTextSpec&) const = default;
};

// A lesson question: Routine is the question file's base name, Argument the question's name.
struct CallSpec {
    std::string Routine;
    std::string Argument;

    bool operator==(const CallSpec&) const = default;
};

// A simulation task; the task box's position and width are simulation-window pixels as
// written (no origin conversion).
struct TaskSpec {
    std::int16_t Number = 0;
    std::string Name;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Width = 0;

    bool operator==(const TaskSpec&) const = default;
};

struct EraseSpec {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    RgbColour Colour = 0;

    bool operator==(const EraseSpec&) const = default;
};

// A pointer arrow (Text is one word) or pointer box (Text is the rest of its line).
struct PointerSpec {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Number = 0;
    std::string Text;

    bool operator==(const PointerSpec&) const = default;
};

// The position and header values of the screen being loaded or shown.
struct ScreenData {
    // Kept across screens: the lesson position, which the course map and playback set.
    std::int16_t Unit = 0;
    std::int16_t Topic = 0;
    std::int16_t Screen = 0;
    std::string UnitCode;

    std::int16_t ScreenCount = 0;
    ScreenKind Kind = ScreenKind::Conceptual;
    std::string UnitTitle;
    std::string Caption;  // UnitTitle - Screen n of m
    std::string Backdrop;
    // The control file lines of the screen's header and of its (last) backdrop line; 0 when
    // the screen has none.
    int HeaderLine = 0;
    int BackdropLine = 0;

    bool operator==(const ScreenData&) const = default;
};

// The colours of numbers 0-15: the sixteen colours every display has. InvalidProcedureCall
// for any other number.
RgbColour StandardColour(int number);

// Colours set by PAL lines, kept from screen to screen until overwritten. A colour number
// outside the table is ignored when set and reads as 0.
class Palette {
  public:
    static constexpr int kSize = 256;

    void Set(int index, RgbColour colour) {
        if (index >= 0 && index < kSize) {
            colours_[static_cast<std::size_t>(index)] = colour;
        }
    }
    RgbColour At(int index) const {
        return index >= 0 && index < kSize ? colours_[static_cast<std::size_t>(index)] : 0;
    }

  private:
    std::array<RgbColour, kSize> colours_ = {};
};

// One screen: its data, its events in file order, its main events and the object tables the
// events index. Every table's count is its Count(); MainEventCount and EventCount are the
// two the rest of the program asks for by name.
struct ScreenModel {
    ScreenData Data;
    Table<PresentationEvent> Events;
    Table<MainEvent> MainEvents;
    Table<TextBoxSpec> TextBoxes;
    Table<PictureSpec> Pictures;
    Table<WindowSpec> OpenWindows;
    Table<std::int16_t> CloseWindows;  // window numbers, in the order playback opens them
    Table<RemoveTextSpec> RemoveTexts;
    Table<CallSpec> Calls;
    Table<TaskSpec> Tasks;
    Table<std::int16_t> Footnotes;  // footnote numbers, 0 = no footnote
    Table<std::string> Sounds;      // file names
    Table<EraseSpec> Erases;
    Table<PointerSpec> PointerArrows;
    Table<PointerSpec> PointerBoxes;
    Table<std::int16_t> RemovePointerArrows;
    Table<std::int16_t> RemovePointerBoxes;
    Table<std::string> OtherLines;  // lines that are no keyword line, whole

    std::int16_t MainEventCount() const { return MainEvents.Count(); }
    std::int16_t EventCount() const { return Events.Count(); }
    // The size of the object table that events of this kind index.
    std::int16_t Count(EventKind kind) const;
    // The control file line of entry `index` of the object table that events of this kind
    // index: the line of the event that made it, else the header's line.
    int EntryLine(EventKind kind, int index) const;

    // Before every screen: every count back to 0, every table emptied, no backdrop. The
    // lesson position and the last header's values stay.
    void Clear();
};

}  // namespace tessaline
