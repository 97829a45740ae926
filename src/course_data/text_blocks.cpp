/*
 * Reads one screen's section of a text file and puts its blocks, divided by lines beginning "|",
 * into the text boxes of a screen model, the first block into box 1 and so on. The model must
 * already have its boxes, because their number is checked against the blocks. Failures come back
 * as errors with the file and line, not as exceptions. Loading from a path reads the file first
 * and then goes through the same parser.
 */
#include "course_data/text_blocks.h"

#include <new>
#include <utility>

#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

bool IsBlockSeparator(std::string_view line) {
    return StartsWith(line, "|");
}

// Serves one Parse call and holds only views and references, so the text, both path strings and
// the model must outlive it. Boxes are filled as their blocks are read, so an error part way
// leaves the earlier boxes changed.
class TextFileParser {
  public:
    TextFileParser(std::string_view text, const SectionIndex* sections,
                   const std::string& control_path_text, const std::string& text_path_text,
                   ScreenModel& model)
        : text_(text),
          sections_(sections),
          reader_(text),
          control_path_text_(control_path_text),
          text_path_text_(text_path_text),
          model_(model) {}

    std::optional<LoadError> Parse(std::int16_t screen) {
        try {
            return ParseSection(screen);
        } catch (const std::bad_alloc&) {
            return ReadingFailure("Out of memory");
        } catch (const std::exception& failure) {
            return ReadingFailure(failure.what());
        }
    }

  private:
    std::optional<LoadError> ParseSection(std::int16_t screen) {
        // Sections stand in screen order. The blocks are read on from the section's start in
        // the whole text, so that a section that is only its closing line holds one empty
        // block, and a message counts the lines of the text.
        const std::optional<std::size_t> start =
            sections_ != nullptr ? sections_->Start(screen) : FindSectionStart(text_, screen);
        // Set before the first possible error, because LineNumber uses it. For a screen that is
        // not found it is the end of the text, so the message gives the line count of the whole
        // text.
        section_start_ = start.value_or(text_.size());
        reader_ = LineReader(text_, section_start_, 0);
        if (!start) {
            return Fatal("Screen no. " + NumberText(screen) + " not found in " +
                         control_path_text_);
        }

        const std::string no_data =
            "No data for screen no. " + NumberText(screen) + " in " + control_path_text_;
        if (reader_.AtEnd()) {
            return Fatal(no_data);
        }
        std::string_view line = reader_.Next();
        // Separators ahead of the first block are skipped and make no empty blocks. Between later
        // blocks two separators in a row do make one.
        while (IsBlockSeparator(line)) {
            if (reader_.AtEnd()) {
                return Fatal(no_data);
            }
            line = reader_.Next();
        }

        // Every line, the file's last included, belongs to the block it stands in.
        int block = 0;
        // Not reset between blocks, so each box's LineTotal is a running total: blocks of three
        // and two lines give 3 and 5.
        int line_total = 0;
        bool file_ended = false;
        for (;;) {
            ++block;
            if (block > model_.TextBoxes.Count()) {
                return Fatal("Too many textblocks in the text file for this screen.");
            }
            std::string text;
            // The block's first line has already been read, so this is its number, counted from
            // the section's start. For an empty block it is the number of the line that ends it.
            const auto block_line = static_cast<int>(reader_.LineNumber());
            while (!IsBlockSeparator(line) && !ClosesSection(line)) {
                AppendBlockLine(text, line);
                ++line_total;
                if (reader_.AtEnd()) {
                    // The flag is needed because line still holds the block's last text line,
                    // which looks like neither a separator nor a closing line.
                    file_ended = true;
                    break;
                }
                line = reader_.Next();
            }
            TextBoxSpec& box = model_.TextBoxes(block);
            box.TextLength = ToInt16(static_cast<std::int64_t>(text.size()));
            box.LineTotal = ToInt16(line_total);
            box.BlockLine = block_line;
            box.Text = std::move(text);
            // The last test covers a separator that is the final line of the text: it ends its
            // block and no empty one follows.
            if (file_ended || ClosesSection(line) || reader_.AtEnd()) {
                break;
            }
            line = reader_.Next();
        }

        // Only too few blocks can get this far, since one too many has already returned from the
        // loop.
        if (block != model_.TextBoxes.Count()) {
            return Fatal(
                "The number of text blocks in the text file doesn't match the number of text "
                "boxes in the control file.");
        }
        return std::nullopt;
    }

    LoadError Fatal(std::string message) const {
        return LoadError{std::move(message), kFatalCaption, true, text_path_text_, LineNumber()};
    }

    LoadError ReadingFailure(const std::string& description) const {
        return LoadError{description + text_path_text_, kTextFileCaption, false, text_path_text_,
                         LineNumber()};
    }

    // Only a message needs the line number, so the lines before the section are counted then.
    int LineNumber() const {
        // With ten lines before the section and three read from it, this gives 13, the line last
        // read.
        return static_cast<int>(CountLines(text_.substr(0, section_start_)) + reader_.LineNumber());
    }

    std::string_view text_;
    const SectionIndex* sections_;
    std::size_t section_start_ = 0;
    LineReader reader_;
    const std::string& control_path_text_;
    const std::string& text_path_text_;
    ScreenModel& model_;
};

}  // namespace

LoadReport ParseTextFile(std::string_view text, const std::string& text_path_text,
                         std::int16_t screen, const std::string& control_path_text,
                         ScreenModel& model, const SectionIndex* sections) {
    LoadReport report;
    // When an index is passed it must have been built from this same text, as its offsets are used
    // in it unchecked.
    report.Error =
        TextFileParser(text, sections, control_path_text, text_path_text, model).Parse(screen);
    return report;
}

LoadResult<std::string> ReadTextFile(const std::filesystem::path& text_path,
                                     std::uint64_t size_limit) {
    LoadResult<std::string> result;
    FileText file = ReadCourseText(text_path, size_limit);
    // Tested before Ok so that a missing file gets its own message; other failures go through
    // ReadFailure.
    if (file.Missing) {
        const std::string path_text = PathText(text_path);
        result.Error = LoadError{"Can't find the text file " + path_text, kTextFileCaption, false,
                                 path_text, 0};
        return result;
    }
    if (!file.Ok) {
        result.Error = ReadFailure(file, text_path, kTextFileCaption);
        return result;
    }
    result.Value = std::move(file.Text);
    return result;
}

LoadReport LoadTextFile(const std::filesystem::path& text_path, std::int16_t screen,
                        const std::string& control_path_text, ScreenModel& model,
                        std::uint64_t size_limit) {
    const LoadResult<std::string> file = ReadTextFile(text_path, size_limit);
    // A file that cannot be read returns here, before the model has been touched.
    if (file.Error) {
        LoadReport report;
        report.Error = file.Error;
        return report;
    }
    return ParseTextFile(file.Value, PathText(text_path), screen, control_path_text, model);
}

}  // namespace tessaline
