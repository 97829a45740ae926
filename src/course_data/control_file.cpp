/*
 * Turns one screen of a unit's control file into events and lists in a ScreenModel. A parse skips
 * the leading comment lines, takes the unit from the first header, finds the header of the
 * requested screen, and reads lines from there until the next upper-case header or the end of the
 * text. The leading keyword of a body line decides whether it adds an event, changes a box, the
 * palette or the backdrop, or closes a main event, so the order of lines in the file matters.
 * Problems are reported in a LoadReport; exceptions raised on the way become its error message.
 * The header search runs over blocks of bytes, or over an index built beforehand when a caller
 * loads many screens of the same text.
 */
#include "course_data/control_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "shell/byte_blocks.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

// The block search relies on both header keywords beginning with "SC" or "SI". A header keyword
// with other first letters would be passed over unless the search learned those letters too.
constexpr std::string_view kScreenKeyword = "SCREEN";
constexpr std::string_view kSimScreenKeyword = "SIMSCRN";

// A new kind needs a value here, an entry in kKeywords and a case in HandleKeyword; that switch
// has no default branch to catch a forgotten one.
enum class Keyword {
    Palette,
    ShowText,
    TextBox,
    GrowBox,
    NoteBox,
    OkBox,
    Effect,
    Picture,
    Call,
    Erase,
    PointerArrow,
    PointerBox,
    RemovePointerArrow,
    RemovePointerBox,
    OpenWindow,
    CloseWindow,
    RemoveText,
    Task,
    Footnote,
    Sound,
    Backdrop,
    Pause,
};

// Text views a string literal, so ControlFileKeywords can hand the views out without tying them to
// the life of some object.
struct KeywordEntry {
    std::string_view Text;
    Keyword Kind;
};

// Tried in this order, after the two header keywords (a header line ends the body); the
// first whose characters begin the line wins, so "WINCLOSE 3" is a WINCLOS line whose first
// argument is "E". Keywords are compared exactly as written: the upper-case ones in upper
// case, the four lower-case ones in lower case.
constexpr std::array<KeywordEntry, 22> kKeywords = {{
    {"PAL", Keyword::Palette},
    {"SHOWTEXT", Keyword::ShowText},
    {"TEXTBOX", Keyword::TextBox},
    {"GROWBOX", Keyword::GrowBox},
    {"NOTEBOX", Keyword::NoteBox},
    {"OKBOX", Keyword::OkBox},
    {"EFF.EXE", Keyword::Effect},
    {"ISAVE", Keyword::Picture},
    {"RCALL", Keyword::Call},
    {"ERASE", Keyword::Erase},
    {"PTARROW", Keyword::PointerArrow},
    {"PTBOX", Keyword::PointerBox},
    {"XPTARROW", Keyword::RemovePointerArrow},
    {"XPTBOX", Keyword::RemovePointerBox},
    {"WINOPEN", Keyword::OpenWindow},
    {"WINCLOS", Keyword::CloseWindow},
    {"WIPEFF.EXE", Keyword::RemoveText},
    {"task", Keyword::Task},
    {"footnote", Keyword::Footnote},
    {"sound", Keyword::Sound},
    {"backdrop", Keyword::Backdrop},
    {"PAUSE", Keyword::Pause},
}};

// The comparison is exact, so a line such as "screen 3 5" inside a body does not end it and is
// kept as an Other event.
bool IsHeader(std::string_view line) {
    return StartsWith(line, kScreenKeyword) || StartsWith(line, kSimScreenKeyword);
}

// The part of the line after the keyword, blanks trimmed and runs of blanks made single, so
// that the arguments can be taken one at a time.
std::string Arguments(std::string_view line, std::size_t keyword_length) {
    // The line is a view into the file's text, so the arguments are copied into a string that the
    // Take functions can use up from the front.
    std::string arguments(line.substr(keyword_length));
    CompressChar(arguments, ' ', true);
    return arguments;
}

// Control files count y upwards from the origin; the model holds window pixels.
std::int16_t TakeX(std::string& arguments) {
    // Each call uses up one argument. Callers therefore take coordinates in separate statements,
    // in the file's order; as arguments of a single call their order of evaluation would not be
    // fixed.
    return ToInt16(OriginRight(TakeIntField(arguments)));
}
std::int16_t TakeY(std::string& arguments) {
    return ToInt16(OriginUp(TakeIntField(arguments)));
}

// The format is judged by the last four characters, whatever their case: "pic.gif" gives ".GIF". A
// name of four characters or fewer is used whole, since size() - 4 would wrap round below zero.
// "a.jpeg" gives "JPEG" and so Other.
PictureFormat FormatOf(std::string_view file) {
    const std::string extension = UpperCase(file.size() > 4 ? file.substr(file.size() - 4) : file);
    if (extension == ".GIF") {
        return PictureFormat::Gif;
    }
    if (extension == ".PCX") {
        return PictureFormat::Pcx;
    }
    if (extension == ".BMP") {
        return PictureFormat::Bmp;
    }
    return PictureFormat::Other;
}

// A run of 64 bytes of a control file and the places in it (one bit each, the first byte's the
// lowest) where the two letters a screen header begins with, "SC" or "SI" in any case, stand.
struct KeywordPairs {
    // When Places is zero this is where the search byte by byte has to take over.
    std::size_t Start = 0;
    // Bit k stands for the byte at Start + k: a pair at offset 130 found in the run starting at
    // 128 sets bit 2. Zero tells the caller that no further full run holds a pair.
    std::uint64_t Places = 0;
};
// The run length equals the number of bits in Places. The test of four blocks in NextKeywordPairs
// covers a whole run only while four times kByteBlockSize is 64.
constexpr std::size_t kPairRun = 64;

// Setting the bit of 32 puts the two letters of a keyword in lower case, and makes no other
// byte one of them.
constexpr unsigned char kLowerCaseBit = 0x20;

// The first run from `at` on that holds such a pair, each run looked at with the byte after it
// (which the text must have); without one, a run without places that starts where too few
// bytes are left.
KeywordPairs NextKeywordPairs(std::string_view text, std::size_t at) {
    // Loading the same bytes again one place further on lines up each byte with its successor, so
    // one comparison per block marks an "s" followed by "c" or "i". The second load reads one byte
    // beyond the block.
    const auto pairs = [](const char* bytes) {
        const ByteBlock here = LoadByteBlock(bytes) | kLowerCaseBit;
        const ByteBlock next = LoadByteBlock(bytes + 1) | kLowerCaseBit;
        return BytesEqual(here, 's') & (BytesEqual(next, 'c') | BytesEqual(next, 'i'));
    };
    // The comparison is strict because the byte at at + 64 is read as well. In a text of 200 bytes
    // searched from 0, runs start at 0, 64 and 128; the 8 bytes from 192 on are left to the
    // caller.
    for (; at + kPairRun < text.size(); at += kPairRun) {
        const char* const run = text.data() + at;
        // The four results are joined first, so a run without a pair costs a single branch and no
        // mask is built for it.
        if (!AnyHighBit(pairs(run) | pairs(run + kByteBlockSize) | pairs(run + 2 * kByteBlockSize) |
                        pairs(run + 3 * kByteBlockSize))) {
            continue;
        }
        KeywordPairs found{at, 0};
        for (std::size_t block = 0; block < kPairRun; block += kByteBlockSize) {
            // The mask is widened to 64 bits before the shift; the last block is moved up by 48
            // places, which a narrower type could not hold.
            found.Places |= std::uint64_t{HighBitMask(pairs(run + block))} << block;
        }
        return found;
    }
    return {at, 0};
}

#if defined(__x86_64__)
// A processor with 64-byte compares gives the places of a run as one word.
__attribute__((target("avx512bw"))) KeywordPairs NextKeywordPairsAvx512(std::string_view text,
                                                                        std::size_t at) {
    // Keeps the same contract as NextKeywordPairs, so the two can be exchanged. The target
    // attribute permits these instructions in this function whatever the rest is built for, which
    // is why it may be called only after the processor check in FindScreenHeader.
    const __m512i lower_case_bit = _mm512_set1_epi8(kLowerCaseBit);
    const __m512i s = _mm512_set1_epi8('s');
    const __m512i c = _mm512_set1_epi8('c');
    const __m512i i = _mm512_set1_epi8('i');
    for (; at + kPairRun < text.size(); at += kPairRun) {
        const char* const run = text.data() + at;
        const __m512i here = _mm512_or_si512(_mm512_loadu_si512(run), lower_case_bit);
        const __m512i next = _mm512_or_si512(_mm512_loadu_si512(run + 1), lower_case_bit);
        // The mask has one bit per byte with the first byte's lowest, which is already the form of
        // Places, so nothing needs shifting.
        if (const __mmask64 places =
                _mm512_cmpeq_epi8_mask(here, s) &
                (_mm512_cmpeq_epi8_mask(next, c) | _mm512_cmpeq_epi8_mask(next, i));
            places != 0) {
            return {at, places};
        }
    }
    return {at, 0};
}
#endif

// The first line at or after the first header that begins with either header, compared
// without regard to case. Both keywords begin with "SC" or "SI" in any case, so runs of bytes
// without such a pair are passed over many at a time; only the places in the others are
// compared, the numbers (exactly) before the keyword.
std::optional<LinePlace> FindScreenHeader(std::string_view text, const LinePlace& first_header,
                                          std::string_view numbers) {
    // The length is tested first because substr throws when its start lies past the end; a keyword
    // cut off by the end of the text is then simply no match.
    const auto begins = [&](std::string_view from, std::string_view keyword) {
        return from.size() >= keyword.size() + numbers.size() &&
               from.substr(keyword.size(), numbers.size()) == numbers &&
               StartsWithIgnoringCase(from, keyword);
    };
    // A pair in the middle of a line is not a header, so the byte before must end a line. The
    // first header's own start is accepted without that look back, which also avoids reading
    // before the text when it starts at 0.
    const auto is_header = [&](std::size_t at) {
        const bool line_start =
            at == first_header.Start || text[at - 1] == '\r' || text[at - 1] == '\n';
        const std::string_view from = text.substr(at);
        return line_start && (begins(from, kScreenKeyword) || begins(from, kSimScreenKeyword));
    };
    const auto place = [&](std::size_t at) {
        return LinePlace{at,
                         first_header.Number +
                             CountLines(text.substr(first_header.Start, at - first_header.Start))};
    };
#if defined(__x86_64__)
    // Both functions have the same signature, so the choice is made once here and the loop below
    // does not depend on the processor.
    const auto next_pairs =
        __builtin_cpu_supports("avx512bw") ? NextKeywordPairsAvx512 : NextKeywordPairs;
#else
    const auto next_pairs = NextKeywordPairs;
#endif
    std::size_t at = first_header.Start;
    for (;;) {
        const KeywordPairs run = next_pairs(text, at);
        if (run.Places == 0) {
            at = run.Start;
            break;
        }
        // Clearing the lowest set bit each time visits the places in ascending order, so the first
        // match returned is the earliest in the text. For binary 10100 the places tried are 2 and
        // then 4.
        for (std::uint64_t places = run.Places; places != 0; places &= places - 1) {
            if (const std::size_t k = run.Start + std::countr_zero(places); is_header(k)) {
                return place(k);
            }
        }
        // A pair whose second letter is the first byte of the next run was already seen in this
        // one, so moving on by a full run loses nothing.
        at = run.Start + kPairRun;
    }
    // At most 64 bytes are left here, too few for a run and the byte after it, so each place is
    // tried by itself.
    for (; at < text.size(); ++at) {
        if (is_header(at)) {
            return place(at);
        }
    }
    return std::nullopt;
}

// Reads one screen for one call. It holds views of and references to the caller's objects, so
// these must outlive it. Parse moves the result out and the pending text number is not reset at
// its start, so a second parse needs a new object.
class ControlFileParser {
  public:
    ControlFileParser(std::string_view text, const ControlFileHeaders* headers,
                      const std::string& path_text, const std::vector<std::string>& menu_names,
                      ScreenModel& model, Palette& palette)
        : text_(text),
          headers_(headers),
          path_text_(path_text),
          menu_names_(menu_names),
          model_(model),
          palette_(palette) {}

    // Turns whatever the helpers and the model throw into the report's error. The reader is
    // created outside the try block so that the handlers can still ask it which line had been
    // reached. Events appended before the failure stay in the model.
    LoadReport Parse(std::int16_t screen) {
        LineReader reader(text_);
        try {
            ParseLines(reader, screen);
        } catch (const std::bad_alloc&) {
            // This handler has to come before the next one, because bad_alloc is itself derived
            // from std::exception.
            Fail("Out of memory" + path_text_, kControlFileOpenCaption, reader.LineNumber());
        } catch (const std::exception& failure) {
            Fail(failure.what() + path_text_, kControlFileOpenCaption, reader.LineNumber());
        }
        return std::move(result_);
    }

  private:
    void ParseLines(LineReader& reader, std::int16_t screen) {
        // The start must be noted before Next moves the reader past the line; the search below
        // needs the offset of the header itself.
        std::size_t first_header_start = reader.NextLineStart();
        std::string_view line = reader.Next();
        // Lines beginning with "*" are skipped only here, ahead of the first header. Inside a
        // screen's body such a line matches no keyword and becomes an Other event.
        while (StartsWith(line, "*") && !reader.AtEnd()) {
            first_header_start = reader.NextLineStart();
            line = reader.Next();
        }
        // Tested after the line was read, so a header with nothing after it is reported as no data
        // too.
        if (reader.AtEnd()) {
            Fail("No data in " + path_text_, kControlFileLoadCaption, 0);
            return;
        }
        if (!IsHeader(line)) {
            Fail("The first non-comment line in " + path_text_ +
                     " must begin with SCREEN or SIMSCREEN ...",
                 kControlFileLoadCaption, reader.LineNumber());
            return;
        }

        std::string first_header(line);
        TakeField(first_header);
        CompressChar(first_header, ' ', true);
        // The unit comes from the file's first header, not from the caller. If that header reads
        // "SCREEN 3 1 12" and screen 5 is wanted, the search is for unit 3, screen 5.
        const std::int16_t unit = TakeIntField(first_header);
        // A blank after a one-digit screen number keeps screen 1 from matching screen 10.
        const std::string numbers =
            NumberText(unit) + NumberText(screen) + (screen < 10 ? " " : "");
        // The search starts at the first header itself, which may already be the one wanted.
        const LinePlace first_header_place{first_header_start, reader.LineNumber()};
        const std::optional<LinePlace> found =
            headers_ != nullptr ? headers_->Find(first_header_place, numbers)
                                : FindScreenHeader(text_, first_header_place, numbers);
        if (!found) {
            Fail("Screen no. " + NumberText(screen) + " not found in " + path_text_,
                 kControlFileLoadCaption, 0);
            return;
        }
        reader = LineReader(text_, found->Start, found->Number - 1);
        line = reader.Next();
        const std::string sim_header = std::string(kSimScreenKeyword) + numbers;

        // The line the search found is the screen's header in whatever case it is written;
        // only a header in upper case ends the body.
        const std::size_t header_line = reader.LineNumber();
        // The search accepts both keywords, so the line is examined again to learn which one it
        // was; that decides the screen's kind and how many characters precede the arguments.
        const bool simulation = StartsWithIgnoringCase(line, sim_header);
        model_.Data.HeaderLine = static_cast<int>(header_line);
        HandleHeader(Arguments(line, simulation ? kSimScreenKeyword.size() : kScreenKeyword.size()),
                     simulation ? ScreenKind::Simulation : ScreenKind::Conceptual, header_line);
        while (!reader.AtEnd()) {
            line = reader.Next();
            if (IsHeader(line)) {
                break;
            }
            // Set before the line is handled, because AddEvent and the backdrop case record this
            // number.
            line_number_ = static_cast<int>(reader.LineNumber());
            HandleLine(line);
        }

        // Events after the last PAUSE line have nothing to close them, so they form a final main
        // event with flags 0. It is added even when it holds no events.
        CloseMainEvent(0);
        // The closing call above adds one main event in any case, so a count of 1 in a model that
        // was cleared beforehand means the body had no PAUSE line.
        if (model_.MainEventCount() == 1) {
            Fail("No main events in " + path_text_, kControlFileLoadCaption, header_line);
        }
    }

    // Takes the unit, the screen and the number of screens, in that order. A unit without a title
    // does not stop the load: the title is left empty and a warning carries the header's line.
    void HandleHeader(std::string arguments, ScreenKind kind, std::size_t line_number) {
        ScreenData& data = model_.Data;
        data.Kind = kind;
        data.Unit = TakeIntField(arguments);
        data.Screen = TakeIntField(arguments);
        data.ScreenCount = TakeIntField(arguments);
        // Units count from 1 and the names from 0, so unit 3 takes entry 2. The lower bound is
        // tested first, so a negative unit is not converted to a huge unsigned value.
        if (data.Unit >= 1 && static_cast<std::size_t>(data.Unit) <= menu_names_.size()) {
            data.UnitTitle = menu_names_[static_cast<std::size_t>(data.Unit - 1)];
        } else {
            data.UnitTitle.clear();
            // The exception is built only for its text and is not thrown, so reading goes on.
            result_.Warnings.push_back(
                LoadError{std::string(SubscriptOutOfRange().what()) + "LESSNAME.XQN",
                          kTopicListCaption, false, path_text_, static_cast<int>(line_number)});
        }
        data.Caption = data.UnitTitle + " - Screen" + NumberText(data.Screen) + " of" +
                       NumberText(data.ScreenCount);
    }

    // Hands the line to the first keyword that begins it. A line without a keyword, even an empty
    // one, is stored whole and still counts as an event in its main event.
    void HandleLine(std::string_view line) {
        for (const KeywordEntry& keyword : kKeywords) {
            if (line.starts_with(keyword.Text)) {
                HandleKeyword(keyword.Kind, line, Arguments(line, keyword.Text.size()));
                return;
            }
        }
        AddEvent(EventKind::Other, model_.OtherLines.Append(std::string(line)));
    }

    // Takes the arguments in the order the file gives them, so the order of statements within a
    // case is the file format. Lines that show or remove something append to their own list and
    // add an event pointing there; palette, text number, effect and backdrop lines change state
    // without an event.
    void HandleKeyword(Keyword keyword, std::string_view line, std::string arguments) {
        switch (keyword) {
            case Keyword::Palette: {
                const std::int16_t index = TakeIntField(arguments);
                const int red = TakeIntField(arguments);
                const int green = TakeIntField(arguments);
                const int blue = TakeIntField(arguments);
                // Components outside 0 to 255 are brought to the nearer end: 300 becomes 255 and
                // -5 becomes 0. The colour is set during loading, not by an event, and stays set
                // if a later line makes the load fail.
                palette_.Set(index,
                             Rgb(Clamp(red, 0, 255), Clamp(green, 0, 255), Clamp(blue, 0, 255)));
                return;
            }
            case Keyword::ShowText:
                // The number waits for the next TEXTBOX or GROWBOX line; a second SHOWTEXT before
                // that replaces it. NOTEBOX and OKBOX neither use it nor clear it.
                pending_text_number_ = static_cast<std::int16_t>(LastDigit(line));
                return;
            case Keyword::TextBox:
            case Keyword::GrowBox: {
                TextBoxSpec box;
                box.Left = TakeX(arguments);
                box.Top = TakeY(arguments);
                box.Right = TakeX(arguments);
                box.Bottom = TakeY(arguments);
                box.TextNumber = pending_text_number_;
                // Cleared once used, so a following box without its own SHOWTEXT line gets 0 and
                // not this box's number.
                pending_text_number_ = 0;
                const std::int16_t index = model_.TextBoxes.Append(std::move(box));
                if (keyword == Keyword::GrowBox) {
                    // Linking works on positions in the model's list, so the box has to be
                    // appended first.
                    LinkGrowingBox(index);
                }
                AddEvent(EventKind::TextBox, index);
                return;
            }
            case Keyword::NoteBox:
            case Keyword::OkBox: {
                TextBoxSpec box;
                // These lines give no bottom edge, so Bottom keeps its default.
                box.Left = TakeX(arguments);
                box.Top = TakeY(arguments);
                box.Right = TakeX(arguments);
                box.IsNote = true;
                AddEvent(EventKind::TextBox, model_.TextBoxes.Append(std::move(box)));
                return;
            }
            case Keyword::Effect: {
                // SubscriptOutOfRange when the screen has no text box yet.
                TextBoxSpec& box = model_.TextBoxes.Last();
                // The values go to the box appended last, of whichever of the four box keywords.
                // The line has to stand before a GROWBOX that continues this box, because
                // LinkGrowingBox copies LineCount at that moment.
                box.Effect1 = TakeIntField(arguments);
                box.Effect2 = TakeIntField(arguments);
                box.LineCount = TakeIntField(arguments);
                box.LineTotal = TakeIntField(arguments);
                return;
            }
            case Keyword::Picture: {
                PictureSpec picture;
                picture.File = TakeField(arguments);
                picture.Format = FormatOf(picture.File);
                picture.Left = TakeX(arguments);
                picture.Top = TakeY(arguments);
                for (std::int16_t& value : picture.Extra) {
                    value = TakeIntField(arguments);
                }
                AddEvent(EventKind::Picture, model_.Pictures.Append(std::move(picture)));
                return;
            }
            case Keyword::Call: {
                CallSpec call;
                call.Routine = TakeField(arguments);
                call.Argument = TakeField(arguments);
                AddEvent(EventKind::Call, model_.Calls.Append(std::move(call)));
                return;
            }
            case Keyword::Erase: {
                EraseSpec erase;
                erase.Left = TakeX(arguments);
                erase.Top = TakeY(arguments);
                erase.Width = TakeIntField(arguments);
                erase.Height = TakeIntField(arguments);
                // Numbers above 15 are RGB values; 0-15 name the standard colours, and a
                // negative number is no colour (InvalidProcedureCall).
                const std::int32_t colour = TakeLongField(arguments);
                erase.Colour =
                    colour > 15 ? static_cast<RgbColour>(colour) : StandardColour(colour);
                AddEvent(EventKind::Erase, model_.Erases.Append(erase));
                return;
            }
            case Keyword::PointerArrow:
            case Keyword::PointerBox: {
                PointerSpec pointer;
                pointer.X = TakeX(arguments);
                pointer.Y = TakeY(arguments);
                pointer.Number = TakeIntField(arguments);
                if (keyword == Keyword::PointerArrow) {
                    // An arrow's text is a single field, while a pointer box below takes
                    // everything left on the line, in which runs of blanks are already single.
                    pointer.Text = TakeField(arguments);
                    AddEvent(EventKind::PointerArrow,
                             model_.PointerArrows.Append(std::move(pointer)));
                } else {
                    pointer.Text = TrimBlanks(arguments);
                    AddEvent(EventKind::PointerBox, model_.PointerBoxes.Append(std::move(pointer)));
                }
                return;
            }
            case Keyword::RemovePointerArrow:
                AddEvent(EventKind::RemovePointerArrow,
                         model_.RemovePointerArrows.Append(TakeIntField(arguments)));
                return;
            case Keyword::RemovePointerBox:
                AddEvent(EventKind::RemovePointerBox,
                         model_.RemovePointerBoxes.Append(TakeIntField(arguments)));
                return;
            case Keyword::OpenWindow: {
                WindowSpec window;
                window.Value1 = TakeIntField(arguments);
                window.Value2 = TakeIntField(arguments);
                window.Left = TakeX(arguments);
                window.Top = TakeY(arguments);
                window.Right = TakeX(arguments);
                window.Bottom = TakeY(arguments);
                AddEvent(EventKind::OpenWindow, model_.OpenWindows.Append(window));
                return;
            }
            case Keyword::CloseWindow:
                AddEvent(EventKind::CloseWindow,
                         model_.CloseWindows.Append(TakeIntField(arguments)));
                return;
            case Keyword::RemoveText: {
                RemoveTextSpec removal;
                removal.TextNumber = static_cast<std::int16_t>(LastDigit(TakeField(arguments)));
                removal.Value = TakeIntField(arguments);
                removal.X = TakeX(arguments);
                removal.Y = TakeY(arguments);
                // Searched from the newest box down, because a text number may be used again on
                // the same screen; the removal then means the latest box with it so far. Without a
                // match Box keeps its default.
                for (std::int16_t j = model_.TextBoxes.Count(); j >= 1; --j) {
                    if (model_.TextBoxes(j).TextNumber == removal.TextNumber) {
                        removal.Box = j;
                        break;
                    }
                }
                AddEvent(EventKind::RemoveText, model_.RemoveTexts.Append(removal));
                return;
            }
            case Keyword::Task: {
                TaskSpec task;
                task.Number = TakeIntField(arguments);
                task.Name = TakeField(arguments);
                // Position and width are kept as the file gives them, without the change of origin
                // that TakeX and TakeY make.
                task.Left = TakeIntField(arguments);
                task.Top = TakeIntField(arguments);
                task.Width = TakeIntField(arguments);
                AddEvent(EventKind::Task, model_.Tasks.Append(std::move(task)));
                return;
            }
            case Keyword::Footnote:
                AddEvent(EventKind::Footnote, model_.Footnotes.Append(TakeIntField(arguments)));
                return;
            case Keyword::Sound:
                AddEvent(EventKind::Sound, model_.Sounds.Append(TakeField(arguments)));
                return;
            case Keyword::Backdrop:
                model_.Data.Backdrop = TakeField(arguments);
                // A backdrop adds no event that would carry its line, so the line is stored beside
                // the name. A later backdrop line replaces both.
                model_.Data.BackdropLine = line_number_;
                return;
            case Keyword::Pause: {
                // The eight arguments are bits with the highest first: "0 0 0 0 0 1 0 1" gives 4 +
                // 1 = 5. The arguments are not limited to 0 and 1, so the sum is formed in 64 bits
                // and narrowed afterwards.
                std::int64_t flags = 0;
                for (int bit = 7; bit >= 0; --bit) {
                    flags += static_cast<std::int64_t>(TakeIntField(arguments)) *
                             (std::int64_t{1} << bit);
                }
                CloseMainEvent(ToInt16(flags));
                return;
            }
        }
    }

    // A growing box continues the newest earlier box with the same left edge whose top and
    // bottom enclose the new box's top.
    void LinkGrowingBox(std::int16_t index) {
        // No box is appended while the two references are in use, so both stay valid. If no
        // earlier box fits, the new one stays unlinked and is an ordinary text box.
        TextBoxSpec& box = model_.TextBoxes(index);
        // Positions count from 1, which leaves 0 free to mean no box. Starting one below index
        // keeps the box from being linked to itself.
        for (std::int16_t j = static_cast<std::int16_t>(index - 1); j >= 1; --j) {
            TextBoxSpec& earlier = model_.TextBoxes(j);
            if (earlier.Left == box.Left && earlier.Top <= box.Top && box.Top <= earlier.Bottom) {
                box.PrevLineCount = earlier.LineCount;
                // The root is passed along the chain: if box 2 continues box 1 and box 3 continues
                // box 2, boxes 2 and 3 both have root 1, while the NextBox links run from 1 to 2
                // to 3.
                box.RootBox = earlier.RootBox != 0 ? earlier.RootBox : j;
                earlier.NextBox = index;
                return;
            }
        }
    }

    // The kind tells which of the model's lists the index refers to, so the two must come from the
    // same Append. The line is the one being read.
    void AddEvent(EventKind kind, std::int16_t index) {
        model_.Events.Append(PresentationEvent{kind, index, line_number_});
    }

    // A main event covers the events added since the previous one. PAUSE lines after 3 and then 5
    // events give the ranges 1 to 3 and 4 to 5; another PAUSE directly after gives 6 to 5, an
    // empty range.
    void CloseMainEvent(std::int16_t flags) {
        const int first = model_.MainEvents.Empty() ? 1 : model_.MainEvents.Last().Last + 1;
        model_.MainEvents.Append(MainEvent{ToInt16(first), model_.EventCount(), flags});
    }

    void Fail(std::string message, const char* caption, std::size_t line_number) {
        result_.Error = LoadError{std::move(message), caption, false, path_text_,
                                  static_cast<int>(line_number)};
    }

    std::string_view text_;
    const ControlFileHeaders* headers_;
    const std::string& path_text_;
    const std::vector<std::string>& menu_names_;
    ScreenModel& model_;
    Palette& palette_;
    // Zero means that no SHOWTEXT line is waiting for its box.
    std::int16_t pending_text_number_ = 0;
    int line_number_ = 0;  // the body line being read
    LoadReport result_;
};

}  // namespace

// Headers are collected in file order, which lets Find stop at its first match. The start is read
// before Next moves past the line. Case is ignored here, unlike in IsHeader, because the search it
// replaces ignores it as well.
ControlFileHeaders::ControlFileHeaders(std::string_view text) : text_(text) {
    for (LineReader reader(text); !reader.AtEnd();) {
        const std::size_t start = reader.NextLineStart();
        const std::string_view line = reader.Next();
        if (StartsWithIgnoringCase(line, kScreenKeyword) ||
            StartsWithIgnoringCase(line, kSimScreenKeyword)) {
            headers_.push_back(LinePlace{start, reader.LineNumber()});
        }
    }
}

// The two texts to look for are built once, ahead of the loop. The views compared run on to the
// end of the text, not of the line, but a match covers just the keyword and the numbers.
std::optional<LinePlace> ControlFileHeaders::Find(const LinePlace& first_header,
                                                  std::string_view numbers) const {
    const std::string screen_header = std::string(kScreenKeyword) + std::string(numbers);
    const std::string sim_header = std::string(kSimScreenKeyword) + std::string(numbers);
    for (const LinePlace& header : headers_) {
        const std::string_view from_header = text_.substr(header.Start);
        if (header.Start >= first_header.Start &&
            (StartsWithIgnoringCase(from_header, screen_header) ||
             StartsWithIgnoringCase(from_header, sim_header))) {
            return header;
        }
    }
    return std::nullopt;
}

// The two header keywords are not in the table and so not in this list.
std::vector<std::string_view> ControlFileKeywords() {
    std::vector<std::string_view> keywords;
    for (const KeywordEntry& keyword : kKeywords) {
        keywords.push_back(keyword.Text);
    }
    return keywords;
}

// The parser is a temporary that lives until Parse has returned, so the references it holds to
// these parameters stay valid throughout.
LoadReport ParseControlFile(std::string_view text, const std::string& path_text,
                            std::int16_t screen, const std::vector<std::string>& menu_names,
                            ScreenModel& model, Palette& palette,
                            const ControlFileHeaders* headers) {
    return ControlFileParser(text, headers, path_text, menu_names, model, palette).Parse(screen);
}

LoadResult<std::string> ReadControlFile(const std::filesystem::path& path,
                                        std::uint64_t size_limit) {
    LoadResult<std::string> result;
    FileText file = ReadCourseText(path, size_limit);
    // Tested before the general failure, so that a missing file gets its own message naming the
    // path.
    if (file.Missing) {
        const std::string path_text = PathText(path);
        result.Error = LoadError{"Can't find the control file " + path_text,
                                 kControlFileOpenCaption, false, path_text, 0};
        return result;
    }
    if (!file.Ok) {
        result.Error = ReadFailure(file, path, kControlFileOpenCaption);
        return result;
    }
    result.Value = std::move(file.Text);
    return result;
}

// The text is held here until the parse has returned, since the parser only views it. A read error
// is passed on before the model or the palette is touched.
LoadReport LoadControlFile(const std::filesystem::path& path, std::int16_t screen,
                           const std::vector<std::string>& menu_names, ScreenModel& model,
                           Palette& palette, std::uint64_t size_limit) {
    const LoadResult<std::string> file = ReadControlFile(path, size_limit);
    if (file.Error) {
        LoadReport result;
        result.Error = file.Error;
        return result;
    }
    return ParseControlFile(file.Value, PathText(path), screen, menu_names, model, palette);
}

}  // namespace tessaline
