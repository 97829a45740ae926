/*
 * Turns one question of a course text file into a filled-in question record. LoadQuestion locates
 * and reads the file, and ParseQuestion finds the header, takes the type code and box geometry
 * from it, and hands the lines below to a reader picked by that code. Reading is strictly
 * sequential: each section is known only by its place in the body, so the order of the read calls
 * is the file format. When the body runs out, an exception stops the reader, and a finishing step
 * then completes whatever was read. Problems that leave a usable record are collected as faults or
 * warnings, while the rest end up in the result's Error.
 */
#include "questions/question_file.h"

#include <array>
#include <limits>
#include <optional>

#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

constexpr std::string_view kSeparator = "|";
// A header line must be longer than this, so 28 characters is the least that IsQuestionHeader
// accepts.
constexpr std::size_t kShortestHeader = 27;
// The wrong-answer combination counter of a two-step question reaches this before the
// cancel feedback.
constexpr int kCancelCounter = 5;

// Thrown by the body's line source when the body ends (the next header or the end of the
// file), so that each reader can be written as the file lays its sections out.
struct EndOfBody {};

// A number as the question files give it: the leading number, cut down to the whole number
// at or below it (-2.5 gives -3, as 2.5 gives 2).
std::int16_t FileNumber(std::string_view text) {
    // The parsed number is lowered by one only when the text has a minus sign and a fraction with
    // a digit other than 0: "-2.5" is lowered, "-2.0" is not. Only blanks may stand before the
    // sign, and a point must follow the digits directly.
    constexpr std::string_view kDigits = "0123456789";
    std::int64_t value = LeadingNumber(text);
    const std::size_t sign = text.find_first_not_of(' ');
    if (sign != std::string_view::npos && text[sign] == '-') {
        const std::size_t point = text.find_first_not_of(kDigits, sign + 1);
        if (point != std::string_view::npos && text[point] == '.') {
            const std::size_t end = text.find_first_not_of(kDigits, point + 1);
            // When the fraction runs to the end of the text, `end` is npos, and passing npos as
            // the length takes the whole rest.
            const std::string_view fraction =
                text.substr(point + 1, end == std::string_view::npos ? end : end - point - 1);
            if (fraction.find_first_not_of('0') != std::string_view::npos) {
                --value;
            }
        }
    }
    return ToInt16(value);
}

std::int16_t Twips(std::int64_t pixels) {
    // The product is formed in 64 bits and narrowed only afterwards, so the multiplication itself
    // cannot overflow.
    return ToInt16(pixels * kTwipsPerPixel);
}

struct BlankRun {
    std::size_t Start = 0;  // in the statement
    std::size_t Length = 0;
    bool Closed = false;  // a character follows it
};

// Finds the runs of "_" from left to right. "a__b_" gives a run at 1 of length 2 that is closed,
// and a run at 4 of length 1 that is not. Only the last run can be open, since an earlier one has
// a character after it by definition.
std::vector<BlankRun> BlankRuns(std::string_view text) {
    std::vector<BlankRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '_') {
            continue;
        }
        BlankRun run{i, 0, false};
        // The inner loop leaves `i` on the character after the run, and the outer ++i then steps
        // over it. That loses nothing, because this character is not "_" or the text has ended.
        while (i < text.size() && text[i] == '_') {
            ++run.Length;
            ++i;
        }
        run.Closed = i < text.size();
        runs.push_back(run);
    }
    return runs;
}

// The statement with each closed run replaced by what `fill` makes of it and a run at the
// very end dropped; `starts` receives where each replacement begins in the result.
template <typename Fill>
std::string ReplaceRuns(std::string_view text, const std::vector<BlankRun>& runs, Fill fill,
                        std::vector<std::size_t>& starts) {
    std::string result;
    std::size_t from = 0;
    for (const BlankRun& run : runs) {
        result.append(text.substr(from, run.Start - from));
        // Moving `from` past the run even when it is open is what drops a run at the very end: the
        // last append then starts behind it.
        from = run.Start + run.Length;
        if (run.Closed) {
            // Only closed runs add an entry, so `starts` is numbered by closed runs and not by
            // `runs`. With "M"s as filling, "a__b_" becomes "aMMb" and `starts` holds just 1.
            starts.push_back(result.size());
            result += fill(run);
        }
    }
    result.append(text.substr(from));
    return result;
}

// MakeBlanks, telling where the runs were and where their "M"s begin.
std::string FillInBlanks(std::string_view statement, QuestionRecord& question,
                         std::vector<BlankRun>& runs, std::vector<std::size_t>& starts) {
    runs = BlankRuns(statement);
    std::string result = ReplaceRuns(
        statement, runs, [](const BlankRun& run) { return std::string(run.Length, 'M'); }, starts);
    // The length comes from the last run, even when that run is open and so has been dropped from
    // the returned statement. Without runs, the length is 0 and BlankText is empty.
    question.BlankLength =
        runs.empty() ? 0 : ToInt16(static_cast<std::int64_t>(runs.back().Length));
    question.BlankText = std::string(static_cast<std::size_t>(question.BlankLength), 'M');
    return result;
}

// What one section of a fill-in question holds; a section of none of these is ignored.
struct FillInSection {
    // ReadFillIn tests these fields in the order Text, Number, AnswerSet, Message and acts on the
    // first that is set, so a table entry should set just one. The member pointers let one loop
    // serve both table layouts.
    std::string QuestionRecord::*Text = nullptr;
    std::int16_t QuestionRecord::*Number = nullptr;
    int AnswerSet = 0;
    const char* Message = nullptr;  // each line of the section shows it
};

using Q = QuestionRecord;

// Sections 0 (unused) and 1 (the statement) first, then 2 to 14.
constexpr std::array<FillInSection, 15> kFillInLessonSections = {{
    {},
    {},
    {.Text = &Q::Prompt},
    {.Text = &Q::Hint},
    {.AnswerSet = 1},
    {.Text = &Q::CorrectFeedback},
    {.AnswerSet = 2},
    {.Text = &Q::PartialFeedback},
    {.AnswerSet = 3},
    {.Text = &Q::Set3Feedback},
    {.AnswerSet = 4},
    {.Text = &Q::Set4Feedback},
    {.Text = &Q::IncorrectFeedback},
    {.Text = &Q::SecondWrongFeedback},
    {.Text = &Q::CancelFeedback},
}};

// The index is the section number, which is one more than the count of "|" lines passed, so an
// entry's position carries its meaning. Test mode has no hint and puts a score after each of the
// answer sets 1 and 2. The empty entries at the end keep the table as long as the lesson one,
// since ReadFillIn picks either through one reference type.
constexpr std::array<FillInSection, 15> kFillInTestSections = {{
    {},
    {},
    {.Text = &Q::Prompt},
    {.AnswerSet = 1},
    {.Number = &Q::Score},
    {.Text = &Q::CorrectFeedback},
    {.AnswerSet = 2},
    {.Number = &Q::Set2Score},
    {.Text = &Q::PartialFeedback},
    {.Message = "DONT KNOW HERE"},
    {.Message = "OOPS"},
    {.Message = "oops"},
    {.Text = &Q::IncorrectFeedback},
    {},
    {},
}};

// Looser than IsQuestionHeader on purpose of use: a line with this start ends a body whatever name
// or length it has, so one question's sections cannot run on into the next header.
bool IsHeaderStart(std::string_view line) {
    return StartsWith(line, "@@QUES");
}

// The lines of one question's body, each stripped of its blanks, up to the next header. The
// reader looks one line ahead, to see whether the body has ended.
class BodyLines {
  public:
    // The body after the header that `lines` has just read.
    explicit BodyLines(const LineReader& lines)
        : lines_(lines), line_number_(static_cast<int>(lines.LineNumber())) {
        // `lines_` is a copy, so reading the body does not move the caller's reader. Until a body
        // line is read, LineNumber gives the header's own number.
        LookAhead();
    }

    bool AtEnd() const { return !ahead_; }
    std::string Next() {
        if (AtEnd()) {
            throw EndOfBody{};
        }
        // The line must be copied out before Pass, which replaces `ahead_` with the following
        // line.
        std::string line = TrimBlanks(*ahead_);
        Pass();
        return line;
    }
    // The line after a section that the format leaves as a separator, unread.
    void Skip() {
        if (!AtEnd()) {
            Pass();
        }
    }
    // The number (from 1) of the line last read.
    int LineNumber() const { return line_number_; }

  private:
    void Pass() {
        // The reader is already one line ahead, so its number is that of the line now being
        // passed. Calling LookAhead first would make the messages name the line after.
        line_number_ = static_cast<int>(lines_.LineNumber());
        LookAhead();
    }
    void LookAhead() {
        // An empty `ahead_` means the body has ended. It stays that way, because Next throws and
        // Skip does nothing from then on, so the reader never moves past the next header.
        ahead_.reset();
        if (!lines_.AtEnd()) {
            const std::string_view line = lines_.Next();
            if (!IsHeaderStart(line)) {
                ahead_ = line;
            }
        }
    }

    LineReader lines_;
    // This is a view into the file text, which must therefore outlive the BodyLines object.
    std::optional<std::string_view> ahead_;  // the next line of the body, not yet read
    int line_number_;
};

// Reads one body into one record and is meant for a single call of Read. It keeps only references,
// so the body, the record, the message list, both strings and the font measure must outlive it.
// Several steps append to the statement or count options upwards, so they rely on a freshly
// cleared record.
class QuestionReader {
  public:
    QuestionReader(BodyLines& body, LoadedQuestion& loaded, std::vector<LoadError>& messages,
                   const std::string& path_text, const std::string& name,
                   const TextMeasure& window_font)
        : body_(body),
          question_(loaded.Question),
          faults_(loaded.Faults),
          messages_(messages),
          path_text_(path_text),
          name_(name),
          window_font_(window_font) {}

    void Read() {
        // A copy is taken because FinishTrueFalse rewrites question_.Type, while the choices below
        // need the code that the file gave.
        const std::string type = question_.Type;
        try {
            if (type == "SXY" || type == "XYF") {
                ReadSingleChoice();
            } else if (type == "T/F" || type == "Y/N") {
                ReadTrueFalse();
            } else if (type == "MXY") {
                ReadMultipleChoice();
            } else if (type == "FIB") {
                ReadFillIn();
            } else if (type == "DTF") {
                ReadTwoStep();
            }
        } catch (const EndOfBody&) {
            // Sections the file leaves out keep their cleared values.
        }
        // Only these types take their options from a list in the file. The others are left out
        // because their two options are set by fixed steps, or they have none.
        if ((type == "SXY" || type == "XYF" || type == "MXY") && question_.OptionCount == 0) {
            Fault("The question " + name_ + " has no options.", question_.Line);
        }
        // The finishing steps also run after a body that ended early, so they must cope with empty
        // texts and with a right answer of 0.
        if (type == "T/F" || type == "Y/N") {
            FinishTrueFalse(type == "T/F");
        } else if (type == "MXY") {
            // The test-mode layout has no cancel section, so there the feedback for no correct
            // choice stands in for it. In lesson mode this happens only when the cancel feedback
            // is absent or empty.
            if (question_.CancelFeedback.empty()) {
                question_.CancelFeedback = question_.NoneCorrectFeedback;
            }
        } else if (type == "FIB") {
            FinishFillIn();
        } else if (type == "DTF") {
            FinishTwoStep();
        } else if (type == "XYF") {
            FinishFillOption();
        } else if (type != "SXY") {
            Fault("The question " + name_ + " has the type code \"" + type +
                      "\", which is none of SXY, XYF, MXY, T/F, Y/N, FIB and DTF; it has no body "
                      "the player can show.",
                  question_.Line);
        }
    }

  private:
    bool Test() const { return question_.Mode == QuestionMode::Test; }

    void Fault(std::string message, int line) {
        faults_.push_back(
            LoadError{std::move(message), kApplicationTitle, false, path_text_, line});
    }

    // The next line that is not "|": outside the statement and the option list, "|" lines
    // have no effect.
    std::string NextSection() {
        // An empty line is returned as a section of its own with empty text. That is how a file
        // leaves a feedback blank without shifting the sections after it. NextFilled, in contrast,
        // passes over empty lines.
        for (;;) {
            std::string line = body_.Next();
            if (line != kSeparator) {
                return line;
            }
        }
    }

    // The next line that is neither empty nor "|".
    std::string NextFilled() {
        for (;;) {
            std::string line = body_.Next();
            if (!line.empty() && line != kSeparator) {
                return line;
            }
        }
    }

    // The body has ended inside a multi-line section, which has swallowed what followed.
    void MissingSeparator(const char* section) {
        Fault("The " + std::string(section) + " of the question " + name_ +
                  " runs to the end of its body: a \"|\" line is missing.",
              body_.LineNumber());
    }

    // Hands each line up to the next "|" to `take`; a body that ends first leaves the
    // section open, which swallows what follows.
    template <typename Take>
    void UpToSeparator(const char* section, Take take) {
        for (;;) {
            // The end is tested here, before Next could throw by itself, so that the open section
            // is reported first. EndOfBody then stops the whole reader, not just this section.
            if (body_.AtEnd()) {
                MissingSeparator(section);
                throw EndOfBody{};
            }
            const std::string line = body_.Next();
            if (line == kSeparator) {
                return;
            }
            take(line);
        }
    }

    // The first line, then every line up to the next "|", joined with line breaks.
    void ReadStatement() {
        // The first line is taken without a test for "|", so even an empty one becomes the start
        // of the statement.
        question_.Statement = body_.Next();
        UpToSeparator("statement", [this](const std::string& line) {
            question_.Statement += kLineBreak + line;
        });
    }

    void SetOption(int option, std::string_view line) {
        const auto i = static_cast<std::size_t>(option);
        // A leading "@" is a mark and not part of the text: "@abc" is stored as "abc" with Literal
        // set, while "abc" is stored unchanged with Literal cleared.
        question_.Literal[i] = StartsWith(line, "@");
        question_.Options[i] = std::string(question_.Literal[i] ? line.substr(1) : line);
    }

    // One option per line up to a "|" line.
    void ReadOptions() {
        UpToSeparator("option list", [this](const std::string& line) {
            // The count is tested before it is raised, so an eleventh line is reported and the
            // count stays at 10. Reading goes on up to the "|", which keeps the sections after the
            // list in step.
            if (question_.OptionCount == kMaxOptions) {
                Fault("The question " + name_ + " has more than 10 options; the option " +
                          QuotedExcerpt(line) + " is ignored.",
                      body_.LineNumber());
                return;
            }
            // The count is raised before storing, so options stand at 1 to 10, matching the
            // numbers that the files use for them.
            ++question_.OptionCount;
            SetOption(question_.OptionCount, line);
        });
    }

    void ReadStatementPromptAndOptions() {
        ReadStatement();
        question_.Prompt = NextSection();
        // One line between the prompt and the options is passed over without looking at it, so
        // whatever it holds never becomes an option.
        body_.Skip();
        ReadOptions();
    }

    // The two modes differ in one place each: lesson mode has a hint before the right option, and
    // test mode has a score after it. Reading a section in the wrong mode would shift all that
    // follow by one.
    void ReadSingleChoice() {
        ReadStatementPromptAndOptions();
        if (!Test()) {
            question_.Hint = NextSection();
        }
        question_.Correct[1] = FileNumber(NextSection());
        // The check has to come after ReadOptions, which sets OptionCount, and right after the
        // number's own line, so that the fault names that line.
        CheckRightOption(question_.Correct[1]);
        if (Test()) {
            question_.Score = FileNumber(NextSection());
        }
        question_.CorrectFeedback = NextSection();
        question_.IncorrectFeedback = NextSection();
        body_.Skip();
        ReadOptionFeedback();
    }

    void CheckRightOption(int option) {
        if (option < 1 || option > question_.OptionCount) {
            Fault("The right option" + NumberText(option) + " of the question " + name_ +
                      " is not one of its" + NumberText(question_.OptionCount) + " options.",
                  body_.LineNumber());
        }
    }

    // Option numbers, each followed by a line left unread and then its feedback; the first
    // other line ends the body and is, in lesson mode, the cancel feedback.
    void ReadOptionFeedback() {
        // `pending` is the option number still waiting for its text, or 0. The lines "2", one
        // unread line and "Try again" set OptionFeedback[2] to "Try again" and bring `pending`
        // back to 0.
        int pending = 0;
        for (;;) {
            const std::string line = body_.Next();
            const std::int16_t number = FileNumber(line);
            if (number > 0) {
                pending = number;
                // A number above 10 is reported but still kept in `pending`, so that its text is
                // consumed below. Otherwise that text would be taken for the cancel feedback and
                // end the reading.
                if (number > kMaxOptions) {
                    Fault("The question " + name_ + " has feedback for option" +
                              NumberText(number) + "; options go up to 10, so it is ignored.",
                          body_.LineNumber());
                }
                body_.Skip();
            } else if (line == kSeparator) {
                continue;
            } else if (pending > 0) {
                if (pending <= kMaxOptions) {
                    question_.OptionFeedback[static_cast<std::size_t>(pending)] = line;
                }
                // Once this is 0 again, the next line must be a new option number or "|"; another
                // line, even an empty one, takes the last branch and ends the loop.
                pending = 0;
            } else {
                if (!Test()) {
                    question_.CancelFeedback = line;
                }
                return;
            }
        }
    }

    // Counts "|" lines to know the section: 1 is the statement, 2 the right answer, 3 the score in
    // test mode, 4 and 5 the feedback for right and wrong, 6 the cancel feedback in lesson mode.
    // Later sections are ignored. The loop has no exit of its own; it ends when Next throws
    // EndOfBody.
    void ReadTrueFalse() {
        int section = 1;
        bool started = false;  // the multi-line section has its first line
        for (;;) {
            const std::string line = body_.Next();
            if (line == kSeparator) {
                ++section;
                started = false;
                continue;
            }
            if (section == 1 || section == 4 || section == 5) {
                std::string& text = section == 1   ? question_.Statement
                                    : section == 4 ? question_.CorrectFeedback
                                                   : question_.IncorrectFeedback;
                // Empty lines before the first text are dropped, but those after it are kept as
                // line breaks. The lines "", "A", "", "B" give "A", two line breaks and "B".
                if (started) {
                    text += kLineBreak + line;
                } else if (!line.empty()) {
                    text = line;
                    started = true;
                }
                continue;
            }
            // In the single-value sections empty lines are ignored, and if several lines have
            // text, the last one counts.
            if (line.empty()) {
                continue;
            }
            if (section == 2) {
                question_.Correct[1] = FileNumber(line);
            } else if (section == 3 && Test()) {
                question_.Score = FileNumber(line);
            } else if (section == 6 && !Test()) {
                question_.CancelFeedback = line;
            }
        }
    }

    void FinishTrueFalse(bool true_false) {
        // The question is recast as a single choice with two fixed options: 1 is "True" or "Yes",
        // 2 is "False" or "No". Changing the type to SXY completes this.
        question_.OptionCount = 2;
        question_.Options[1] = true_false ? "True" : "Yes";
        question_.Options[2] = true_false ? "False" : "No";
        question_.Prompt = "Choose an option.";
        question_.Type = "SXY";
        if (question_.Correct[1] != 1 && question_.Correct[1] != 2) {
            Fault("The right answer" + NumberText(question_.Correct[1]) + " of the question " +
                      name_ + " is neither 1 (" + Excerpt(question_.Options[1]) + ") nor 2 (" +
                      Excerpt(question_.Options[2]) + ").",
                  question_.Line);
        }
    }

    // The line with a comma appended, scanned character by character: digits collect a
    // number, every other character stores it (0 when none was collected).
    void ReadRightOptions(const std::string& line) {
        // The added comma makes the last number be stored like the others. "1,3" gives the entries
        // 1 and 3, but "1, 3" gives 1, 0 and 3, because the comma and the blank each store an
        // entry. An empty line gives one entry of 0.
        const std::string scanned = line + ",";
        int entries = 0;
        std::int64_t collected = 0;
        for (char c : scanned) {
            if (c >= '0' && c <= '9') {
                collected = collected * 10 + (c - '0');
                // Testing after each digit stops at the first value above 32767, long before a row
                // of digits could overflow the 64-bit total. This exception is not EndOfBody, so
                // it leaves Read instead of being taken for a normal end of the body.
                if (collected > std::numeric_limits<std::int16_t>::max()) {
                    throw NumberOverflow();
                }
                continue;
            }
            // The limit counts separators and not numbers: ten numbers with a comma after the
            // tenth already ask for an eleventh entry, which is reported here.
            if (entries == kMaxOptions) {
                Fault("The right-option list " + QuotedExcerpt(line) + " of the question " + name_ +
                          " has more than 10 entries (every separator makes one); the entries "
                          "after the tenth are ignored.",
                      body_.LineNumber());
                return;
            }
            ++entries;
            question_.Correct[static_cast<std::size_t>(entries)] = ToInt16(collected);
            // An option number that is too high is reported but has already been stored. An entry
            // of 0 is not reported, since doubled separators produce it.
            if (collected > question_.OptionCount) {
                Fault("The right-option list " + QuotedExcerpt(line) + " of the question " + name_ +
                          " names option" + NumberText(collected) + ", which it does not have.",
                      body_.LineNumber());
            }
            collected = 0;
        }
    }

    void ReadMultipleChoice() {
        ReadStatementPromptAndOptions();
        // Test mode places the score right after the right options and the score per item between
        // the full and partial feedback. Lesson mode begins with the hint and ends with the cancel
        // feedback.
        if (Test()) {
            ReadRightOptions(NextSection());
            question_.Score = FileNumber(NextSection());
            question_.CorrectFeedback = NextSection();
            question_.ItemScore = FileNumber(NextSection());
            question_.PartialFeedback = NextSection();
            question_.NoneCorrectFeedback = NextSection();
        } else {
            question_.Hint = NextSection();
            ReadRightOptions(NextSection());
            question_.CorrectFeedback = NextSection();
            question_.PartialFeedback = NextSection();
            question_.NoneCorrectFeedback = NextSection();
            question_.CancelFeedback = NextSection();
        }
    }

    // Fields 1 to 10 of the line, empty ones skipped, from entry 1. The fields are walked
    // once, so a line of many commas costs no more than its length.
    void ReadAnswerSet(int set, std::string_view line) {
        OptionArray<std::string>& answers = question_.AnswerSets[static_cast<std::size_t>(set)];
        // The set is cleared first, so a second line in the same section replaces the earlier
        // answers instead of mixing with them.
        answers = {};
        std::size_t entry = 0;
        std::size_t start = 0;
        for (int field = 1;; ++field) {
            const std::size_t comma = line.find(',', start);
            // Without a further comma, `comma` is npos and the length is huge, which substr cuts
            // to the rest of the line. After a trailing comma, `start` equals the line's length,
            // which substr still accepts and answers with an empty text.
            std::string answer = TrimBlanks(line.substr(start, comma - start));
            if (!answer.empty()) {
                // The limit applies to the field's position, not to the number of answers stored.
                // "a,,b" stores "a" in entry 1 and "b" in entry 2, and empty fields after the
                // tenth raise no fault.
                if (field > kMaxAnswers) {
                    Fault("The answer set " + QuotedExcerpt(line) + " of the question " + name_ +
                              " has more than 10 fields; the fields after the tenth are ignored.",
                          body_.LineNumber());
                    return;
                }
                answers[++entry] = std::move(answer);
            }
            if (comma == std::string_view::npos) {
                return;
            }
            start = comma + 1;
        }
    }

    void ReadFillIn() {
        const auto& sections = Test() ? kFillInTestSections : kFillInLessonSections;
        std::size_t section = 1;
        for (;;) {
            const std::string line = body_.Next();
            if (line == kSeparator) {
                ++section;
                continue;
            }
            if (section == 1) {
                // The lines are joined with nothing between them, unlike the statements of the
                // choice questions, which get line breaks.
                question_.Statement += line;
                continue;
            }
            // Sections beyond the table are read and dropped, so extra "|" lines at the end of a
            // body cannot index outside it.
            if (section >= sections.size()) {
                continue;
            }
            const FillInSection& what = sections[section];
            if (what.Text != nullptr) {
                // Each line replaces the one before it, an empty line included, so the last line
                // of a section is the one kept.
                question_.*what.Text = line;
            } else if (what.Number != nullptr) {
                question_.*what.Number = FileNumber(line);
            } else if (what.AnswerSet > 0) {
                ReadAnswerSet(what.AnswerSet, line);
            } else if (what.Message != nullptr) {
                Message(what.Message);
            }
        }
    }

    void Message(const char* text) {
        // These go to the message list, which ParseQuestion returns as warnings, and not to the
        // record's faults.
        messages_.push_back(
            LoadError{text, kApplicationTitle, false, path_text_, body_.LineNumber()});
    }

    void FinishFillIn() {
        std::vector<BlankRun> runs;
        std::vector<std::size_t> starts;
        // The old statement is passed as a view, which stays valid because FillInBlanks changes
        // only BlankLength and BlankText; the new text replaces it after the call.
        question_.Statement = FillInBlanks(question_.Statement, question_, runs, starts);
        // The window puts the typing box at the first "MM" of the statement.
        std::size_t blank = std::string::npos;
        std::size_t kept = 0;
        for (const BlankRun& run : runs) {
            if (!run.Closed) {
                continue;
            }
            if (run.Length >= 2) {
                // `kept` counts closed runs only, so it indexes `starts` correctly. "a_b__c"
                // becomes "aMbMMc" with starts 1 and 3; the first run is too short, so `blank` is
                // 3, which is also where "MM" is first found.
                blank = starts[kept];
                break;
            }
            ++kept;
        }
        const std::size_t found = question_.Statement.find("MM");
        // Text next to a blank can form an earlier "MM". "M__ x" becomes "MMM x", where the blank
        // begins at 1 but "MM" is found at 0, so the box would be misplaced and is reported.
        question_.BlankPlaced = blank != std::string::npos && found == blank;
        if (blank == std::string::npos) {
            Fault("The statement of the question " + name_ +
                      " has no blank of two or more \"_\" with text after it; the question is "
                      "shown without its typing box.",
                  question_.Line);
        } else if (found != blank) {
            Fault("The statement of the question " + name_ +
                      " holds \"MM\" before its blank, where the typing box would go; the "
                      "question is shown without its typing box.",
                  question_.Line);
        }
    }

    void ReadTwoStep() {
        UpToSeparator("statement", [this](const std::string& line) {
            if (!line.empty()) {
                AppendBlockLine(question_.Statement, line);
            }
        });
        question_.Prompt = NextFilled();
        question_.SecondPrompt = NextFilled();
        SetOption(1, NextFilled());
        // The second option is the line directly after the first, taken as it is, while the
        // sections around it pass over empty and "|" lines.
        SetOption(2, body_.Next());
        question_.Correct[1] = FileNumber(NextFilled());
        if (question_.Correct[1] < 1 || question_.Correct[1] > kWrongCombinations) {
            Fault("The right combination" + NumberText(question_.Correct[1]) + " of the question " +
                      name_ + " is not one of 1 to 4.",
                  body_.LineNumber());
        }
        question_.CorrectFeedback = NextFilled();
        if (Test()) {
            question_.Score = FileNumber(NextFilled());
            // The right combination has no feedback and score pair in the file, so its number is
            // passed over. With 2 as the right one, the pairs go to 1, 3 and 4. A right
            // combination outside 1 to 4 makes the loop read four pairs.
            for (int combination = 1; combination <= kWrongCombinations; ++combination) {
                if (combination == question_.Correct[1]) {
                    continue;
                }
                const auto i = static_cast<std::size_t>(combination);
                question_.OptionFeedback[i] = NextFilled();
                question_.ComboScore[i] = FileNumber(NextFilled());
            }
        } else {
            ReadWrongCombinationFeedback();
        }
    }

    // Every "|" moves to the next wrong combination, passing over the right one; after the
    // third, the next text line is the cancel feedback.
    void ReadWrongCombinationFeedback() {
        int counter = 0;
        bool reported = false;
        for (;;) {
            const std::string line = body_.Next();
            if (line.empty()) {
                continue;
            }
            if (line == kSeparator) {
                ++counter;
                // With 2 as the right combination, the "|" lines bring the counter to 1, 3, 4 and
                // then 5, where the next text is the cancel feedback. With 4, they give 1, 2, 3
                // and 5.
                if (counter == question_.Correct[1]) {
                    ++counter;
                }
                continue;
            }
            if (counter == kCancelCounter) {
                question_.CancelFeedback = line;
                return;
            }
            // This bound keeps the index inside the feedback array. A right combination of 5,
            // reported earlier, makes the counter jump from 4 to 6, so it never equals
            // kCancelCounter and goes on rising; the fault is then given once, not per line.
            if (counter <= kMaxOptions) {
                question_.OptionFeedback[static_cast<std::size_t>(counter)] = line;
            } else if (!reported) {
                Fault("The wrong-combination feedback of the question " + name_ +
                          " counts past 10 \"|\" lines without reaching the cancel feedback; "
                          "the lines after the tenth are ignored.",
                      body_.LineNumber());
                reported = true;
            }
        }
    }

    void FinishTwoStep() {
        question_.OptionCount = 2;
        const int first = window_font_.TextWidth(question_.Options[1]);
        const int second = window_font_.TextWidth(question_.Options[2]);
        // The wider option is used so that either one fits into the blank; at equal width the
        // second is taken.
        question_.BlankText = first > second ? question_.Options[1] : question_.Options[2];
        const std::vector<BlankRun> runs = BlankRuns(question_.Statement);
        std::vector<std::size_t> starts;
        // Each closed run is replaced whatever its length, followed by one blank. "a_b_c" with
        // "yes" becomes "ayes byes c", with starts 1 and 6. The right side is finished before the
        // assignment, so the view of the old statement stays valid while it is read.
        question_.Statement = ReplaceRuns(
            question_.Statement, runs,
            [this](const BlankRun&) { return question_.BlankText + " "; }, starts);
        // The window puts box k at the k-th occurrence of the blank's text.
        const std::string& text = question_.BlankText;
        const std::size_t first_found = question_.Statement.find(text);
        // The second search begins one character after the first hit, so an overlapping occurrence
        // counts too.
        const std::size_t second_found = first_found == std::string::npos
                                             ? std::string::npos
                                             : question_.Statement.find(text, first_found + 1);
        // Both hits must fall on the first two replaced runs. An empty text is ruled out because
        // find would report it at position 0 without a blank being there.
        question_.BlankPlaced = starts.size() >= 2 && !text.empty() && first_found == starts[0] &&
                                second_found == starts[1];
        if (starts.size() < 2) {
            Fault("The statement of the question " + name_ +
                      " has not two blanks of \"_\" with text after each; the question is shown "
                      "without its blank boxes.",
                  question_.Line);
        } else if (!question_.BlankPlaced) {
            Fault("The statement of the question " + name_ + " holds the option " +
                      QuotedExcerpt(text) +
                      " outside its blanks, where the window would put a blank box; the "
                      "question is shown without its blank boxes.",
                  question_.Line);
        }
    }

    // The widest option, blanks made "_", stands in the statement's last run of "_".
    void FinishFillOption() {
        // Starting at -1 lets an option of width 0 be chosen too, and the strict comparison keeps
        // the first of several equally wide ones.
        int widest = -1;
        for (int i = 1; i <= question_.OptionCount; ++i) {
            const std::string& option = question_.Options[static_cast<std::size_t>(i)];
            const int width = window_font_.TextWidth(option);
            if (width > widest) {
                widest = width;
                question_.BlankText = option;
            }
        }
        // Only the copy in BlankText is changed; the options keep their blanks.
        for (char& c : question_.BlankText) {
            if (c == ' ') {
                c = '_';
            }
        }
        const std::vector<BlankRun> runs = BlankRuns(question_.Statement);
        if (runs.empty()) {
            Fault("The statement of the question " + name_ +
                      " has no blank of \"_\"; the question is shown without its blank box.",
                  question_.Line);
            return;
        }
        // Unlike the other types, an open run at the end of the statement counts here, and earlier
        // runs stay as they are.
        const BlankRun& last = runs.back();
        const std::string& statement = question_.Statement;
        // `statement` refers to the very string being assigned. This works because the right side
        // builds a complete new string first.
        question_.Statement = statement.substr(0, last.Start) + question_.BlankText +
                              statement.substr(last.Start + last.Length);
        // In "A cat is a ___." with "cat" as the widest option, the run starts at 11 but "cat" is
        // first found at 2, so the box is not placed and the fault follows.
        question_.BlankPlaced = !question_.BlankText.empty() &&
                                question_.Statement.find(question_.BlankText) == last.Start;
        if (!question_.BlankPlaced) {
            Fault("The statement of the question " + name_ + " holds the option " +
                      QuotedExcerpt(question_.BlankText) +
                      " before its blank, where the window would put the blank box; the "
                      "question is shown without its blank box.",
                  question_.Line);
        }
    }

    BodyLines& body_;
    QuestionRecord& question_;
    std::vector<LoadError>& faults_;
    std::vector<LoadError>& messages_;
    const std::string& path_text_;
    const std::string& name_;
    const TextMeasure& window_font_;
};

// Where the header of the question `name` starts and its line number; nothing when the text
// has none. Only the lines that begin with "@@QUES " and the name are looked at, so the lines
// before the header are not read one by one.
std::optional<LinePlace> FindQuestionHeader(std::string_view text, std::string_view name) {
    const std::string prefix = kQuestionHeader + std::string(name);
    for (std::size_t at = FindLineStartingWith(text, 0, prefix); at != std::string_view::npos;
         at = FindLineStartingWith(text, StartOfNextLine(text, at), prefix)) {
        // The line is cut at the first CR or LF, so the length test in IsQuestionHeader does not
        // count text from later lines. A line with the right start that fails the test is passed
        // over and the search goes on.
        const std::size_t end = text.find_first_of("\r\n", at);
        if (IsQuestionHeader(text.substr(at, end == std::string_view::npos ? end : end - at),
                             name)) {
            return LinePlace{at, CountLines(text.substr(0, at)) + 1};
        }
    }
    return std::nullopt;
}

}  // namespace

// Fields are numbered from 1 and stripped of blanks: field 2 of "a, b,c" is "b". A field past the
// last one, or an `n` below 1, gives an empty string, the same as a field that is there but empty.
std::string GetField(std::string_view text, int n) {
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            return {};
        }
        start = comma + 1;
    }
    if (n < 1) {
        return {};
    }
    const std::size_t end = text.find(',', start);
    return TrimBlanks(text.substr(start, end == std::string_view::npos ? end : end - start));
}

bool IsQuestionHeader(std::string_view line, std::string_view name) {
    // The order of the tests matters: once the line is known to start with kQuestionHeader, the
    // substr below cannot start beyond its end.
    return line.size() > kShortestHeader && StartsWith(line, kQuestionHeader) &&
           line.substr(std::string_view(kQuestionHeader).size(), name.size()) == name;
}

// Returns the new statement without storing it, but does set BlankLength and BlankText in
// `question`.
std::string MakeBlanks(std::string_view statement, QuestionRecord& question) {
    std::vector<BlankRun> runs;
    std::vector<std::size_t> starts;
    return FillInBlanks(statement, question, runs, starts);
}

LoadResult<LoadedQuestion> ParseQuestion(std::string_view file_text, const std::string& path_text,
                                         std::string_view name, const TextMeasure& window_font) {
    LoadResult<LoadedQuestion> result;
    const std::optional<LinePlace> header = FindQuestionHeader(file_text, name);
    if (!header) {
        result.Error =
            LoadError{"The question " + std::string(name) + " was not found in " + path_text + ".",
                      kApplicationTitle,
                      false,
                      {},
                      0};
        return result;
    }
    QuestionRecord& question = result.Value.Question;
    question.Mode = QuestionModeOf(name);
    question.Line = static_cast<int>(header->Number);
    // The reader starts at the header with one line fewer counted, so that reading the header
    // brings its count to the header's true number, and the fault lines that follow are right.
    LineReader lines(file_text, header->Start, header->Number - 1);
    const std::string_view line = lines.Next();
    // One character separates the name from the three-character type code, and the character after
    // that code is the Kind.
    const std::size_t code = std::string_view(kQuestionHeader).size() + name.size() + 1;
    // substr throws when it starts beyond the end, so a short header is tested first and gives an
    // empty Type, which Read then reports as an unknown code.
    question.Type = code < line.size() ? std::string(line.substr(code, 3)) : std::string();
    question.Kind = code + 3 < line.size() ? std::string(line.substr(code + 3, 1)) : std::string();
    // The body is set up outside the try block so that the handler can still ask it for the line
    // reached.
    BodyLines body(lines);
    try {
        question.Left = Twips(FileNumber(GetField(line, 2)));
        // The vertical position is turned round: 479 in the file gives 0, and 0 gives 479 pixels.
        // The subtraction is done in 64 bits because -32768 would give 33247, which no longer fits
        // 16 bits.
        question.Top = Twips(479 - static_cast<std::int64_t>(FileNumber(GetField(line, 3))));
        question.Width = Twips(FileNumber(GetField(line, 4)));
        question.Height = Twips(FileNumber(GetField(line, 5)));
        // The reader keeps a reference to a std::string, so the name needs a named string that
        // lives through Read.
        const std::string name_text(name);
        QuestionReader(body, result.Value, result.Warnings, path_text, name_text, window_font)
            .Read();
    } catch (const std::exception& failure) {
        // The path is joined straight onto the exception's text. The record keeps what was read
        // before the failure, so callers should look at Error before using Value.
        result.Error = LoadError{failure.what() + path_text, kApplicationTitle, false, path_text,
                                 body.LineNumber()};
    }
    return result;
}

LoadResult<LoadedQuestion> LoadQuestion(const CourseDirectory& course, std::string_view base,
                                        std::string_view name, const TextMeasure& window_font) {
    const std::string file_name = std::string(base) + ".txt";
    const std::optional<std::filesystem::path> located = course.Locate(file_name);
    if (!located) {
        LoadResult<LoadedQuestion> result;
        result.Error = LoadError{
            "There's an error - the file " + course.MissingPathText(file_name) + " was not found.",
            kApplicationTitle,
            true,
            {},
            0};
        return result;
    }
    const FileText file = ReadCourseText(*located, course.FileSizeLimit());
    // A file that was located can still fail to be read, and this is reported apart from one that
    // was not found.
    if (!file.Ok) {
        LoadResult<LoadedQuestion> result;
        result.Error = ReadFailure(file, *located);
        return result;
    }
    // `file` is local, so nothing in the result may point into its text; the record's texts are
    // copied into strings of their own.
    return ParseQuestion(file.Text, PathText(*located), name, window_font);
}

std::vector<LoadError> CheckQuestionCall(const CallSpec& call, const CourseDirectory& course,
                                         const TextMeasure& window_font) {
    // The call's routine name serves as the base name of the file and its argument as the
    // question's name.
    LoadResult<LoadedQuestion> loaded =
        LoadQuestion(course, call.Routine, call.Argument, window_font);
    std::vector<LoadError> problems;
    if (loaded.Error) {
        // The load error comes first, then the warnings, then the faults. They are collected even
        // when there is an error, because parsing may have noted some before it failed. An empty
        // list means that loading reported nothing.
        problems.push_back(*loaded.Error);
    }
    problems.insert(problems.end(), loaded.Warnings.begin(), loaded.Warnings.end());
    problems.insert(problems.end(), loaded.Value.Faults.begin(), loaded.Value.Faults.end());
    return problems;
}

}  // namespace tessaline
