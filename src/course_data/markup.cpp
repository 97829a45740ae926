/*
 * Separates attribute codes from a text and turns them into runs of one look. ParseAttributes
 * strips the codes and notes where each stood in the stripped text. LinePrinter then walks those
 * codes with a cursor and a current look that both carry over from one line to the next, so lines
 * have to be handed to it in text order. MarkLines feeds it wrapped lines, while MarkRuns passes
 * the whole text as one line and merges equal neighbours.
 */
#include "course_data/markup.h"

#include <algorithm>

namespace tessaline {
namespace {

// The positions of U and u in AttributeLetters, counted from 1; they have to follow any change to
// that table.
constexpr int kUnderlineOn = 17;
constexpr int kUnderlineOff = 18;

// The colour an odd code switches to.
RgbColour CodeColour(int code, int display_colours) {
    switch (code) {
        case 5:
            return Rgb(0, 128, 0);
        case 7:
            return Rgb(0, 128, 128);
        case 9:
            return Rgb(255, 255, 255);
        case 11:
            return Rgb(0, 0, 128);
        case 13:
            return Rgb(255, 255, 0);
        case 15:
            return display_colours <= 16 ? Rgb(255, 255, 0) : Rgb(255, 0, 0);
        // Of the odd codes that reach this switch, 1 and 3 (H and R) end here.
        default:
            return Rgb(255, 0, 0);
    }
}

// Prints the lines in the order the codes fall, keeping the surface's look between them.
class LinePrinter {
  public:
    LinePrinter(const MarkedText& text, int display_colours)
        : text_(text), display_colours_(display_colours), next_(text.Attributes.empty() ? 0 : 1) {}

    // Positions count from 1 in here. With marker ^, "ab^Rcd^re" is stripped to "abcde" with code
    // 3 at 3 and code 4 at 5. Line(0, 5) prints 1-2 in the surface's colour, 3-4 in red and, the
    // last code being used up, 5 in the surface's colour again.
    std::vector<TextRun> Line(std::size_t start0, std::size_t length) {
        runs_.clear();
        const std::size_t start = start0 + 1;
        const std::size_t end = start + length - 1;
        // No code falls within this line, so all of it keeps the look left by the line before.
        if (next_ == 0 || Position(next_) > end) {
            Print(start, end);
            return runs_;
        }
        std::size_t p = Position(next_);
        if (p > start) {
            Print(start, p - 1);
        } else {
            p = start;
        }
        while (p <= end) {
            if (!ApplyAndAdvance()) {
                Print(p, end);
                return runs_;
            }
            const std::size_t q = Position(next_);
            if (q > end + 1) {
                Print(p, end);
                p = end + 1;
            } else if (q == end + 1) {
                Print(p, end);
                p = end + 1;
                // The code stands just past the line's end: it changes the look for the next line
                // and prints nothing here.
                ApplyAndAdvance();
            } else {
                // Codes that sat in the line break before this line apply at its start; they
                // never reach back to print the break itself.
                Print(p, q - 1);
                p = std::max(q, start);
            }
        }
        return runs_;
    }

  private:
    std::size_t Position(std::size_t attribute) const {
        return text_.Attributes[attribute - 1].Position;
    }

    // Applies the next code; false when it was the last.
    bool ApplyAndAdvance() {
        const int code = text_.Attributes[next_ - 1].Code;
        if (code == kUnderlineOn) {
            underline_ = true;
        } else if (code == kUnderlineOff) {
            underline_ = false;
        } else if (code % 2 == 1) {
            colour_ = CodeColour(code, display_colours_);
        } else {
            // An even code clears the colour whichever letter set it; colours do not nest, so an
            // earlier one does not come back.
            colour_.reset();
        }
        if (next_ < text_.Attributes.size()) {
            ++next_;
            return true;
        }
        next_ = 0;
        return false;
    }

    // Characters first ... last (from 1) in the present look; nothing when last < first.
    void Print(std::size_t first, std::size_t last) {
        // Adding 1 to last avoids subtracting from an unsigned value. Two codes at one place call
        // this with last = first - 1, which gives no run.
        if (last + 1 > first) {
            runs_.push_back({first - 1, last + 1 - first, colour_, underline_});
        }
    }

    const MarkedText& text_;
    int display_colours_;
    // The attribute to apply next, counted from 1; 0 when none is left.
    std::size_t next_;
    std::optional<RgbColour> colour_;
    bool underline_ = false;
    std::vector<TextRun> runs_;
};

}  // namespace

ParsedMarkup ParseAttributes(std::string_view text, char marker) {
    ParsedMarkup parsed;
    std::string& stripped = parsed.Marked.Text;
    stripped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != marker ||
            parsed.Marked.Attributes.size() >= static_cast<std::size_t>(kMaxAttributes)) {
            stripped += text[i++];
            continue;
        }
        // A marker that ends the text has no letter after it and takes the same error path as an
        // unknown letter.
        const std::size_t code =
            i + 1 < text.size() ? AttributeLetters.find(text[i + 1]) : std::string_view::npos;
        if (code == std::string_view::npos) {
            LoadError error;
            error.Message = "Invalid attribute: " + std::string(text.substr(i, 2)) +
                            " in task text:   " + std::string(text.substr(0, 12)) + " ...";
            error.Caption = kFatalCaption;
            error.Fatal = true;
            parsed.Error = std::move(error);
            parsed.ErrorAt = i;
            return parsed;
        }
        // The position is the one the next kept character will get, so a code that ends the text
        // lies one past its last character.
        parsed.Marked.Attributes.push_back({static_cast<int>(code) + 1, stripped.size() + 1});
        i += 2;
    }
    return parsed;
}

std::vector<std::vector<TextRun>> MarkLines(const MarkedText& text,
                                            const std::vector<WrappedLine>& lines,
                                            int display_colours) {
    LinePrinter printer(text, display_colours);
    std::vector<std::vector<TextRun>> marked;
    marked.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A blank line leaves the printer untouched; codes that fall on it wait and are applied in
        // turn at the next line that has text.
        if (lines[i].Length == 0 && i > 0) {
            marked.emplace_back();
        } else {
            marked.push_back(printer.Line(lines[i].Start, lines[i].Length));
        }
    }
    return marked;
}

std::vector<TextRun> MarkRuns(const MarkedText& text, int display_colours) {
    std::vector<TextRun> runs;
    // Line returns its runs by value, so they outlast the temporary printer.
    for (const TextRun& run : LinePrinter(text, display_colours).Line(0, text.Text.size())) {
        // Codes that change nothing, or change the look back before any text, leave two runs
        // of one look side by side.
        if (!runs.empty() && runs.back().Colour == run.Colour &&
            runs.back().Underline == run.Underline) {
            runs.back().Length += run.Length;
        } else {
            runs.push_back(run);
        }
    }
    return runs;
}

}  // namespace tessaline
