/*
 * Keeps learners' records and test scores as scrambled, quoted items in files of the records
 * directory. ParseRecordFile and RecordFileText turn bytes into a LearnerRecord and back by way of
 * Unscramble and Scramble, and the test scores have a similar pair. LearnerRecords adds the file
 * access: a change takes the record's lock, reads the file again, alters what it read, writes a
 * temporary file and renames it over the old one. The changes that go through Update also bring
 * the caller's copy in line with the disk.
 */
#include "course_data/learner_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "course_data/settings.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "shell/item_list.h"
#include "shell/text_lines.h"

namespace tessaline {
namespace {

constexpr std::size_t kFieldCount = 13;
// Added to a mark so that it fits one character: mark 0 is stored as code 100, -99 as 1 and 155 as
// 255.
constexpr int kMarkOffset = 100;

// A character that the quoted items cannot carry is written as the marker followed by its
// code shifted into the printable range. The marker is a control character itself, so a
// marker that the key combination produces is escaped like the others. Code 0 is escaped
// too: writing it as 255 would make it indistinguishable from a combination that gives 255,
// and the character whose code is the complement of the key's would not come back.
constexpr unsigned char kEscapeMarker = 31;
// Moves an escaped code out of the range that needs escaping: 0 becomes 64, 31 becomes 95 and the
// quote, 34, becomes 98. The character after a marker therefore needs no escape itself.
constexpr unsigned char kEscapeShift = 64;

// Codes 0 to 31 and the quote, which delimits the items in the file. Scramble and Unscramble share
// this test: if a code were taken out of it, Unscramble would refuse the files that already hold
// that code escaped.
bool NeedsEscape(unsigned char code) {
    return code <= kEscapeMarker || code == '"';
}

// Goes through unsigned char because a plain char may be signed, and code 200 would then come out
// as -56.
unsigned char CodeAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// The first character never moves, so the unscrambler can count the passes from it too.
int RegroupPasses(std::string_view text) {
    // Gives 1 to 5 passes: "A", code 65, leads to 1 + 0 = 1 and "C", code 67, to 1 + 2 = 3. An
    // empty text has no first character to ask and gets none.
    return text.empty() ? 0 : 1 + CodeAt(text, 0) % 5;
}

// Characters at odd positions (counting from 1), then those at even positions.
std::string Regroup(std::string_view text) {
    // For "abcde" the first loop takes "ace" and the second "bd", which gives "acebd".
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += 2) {
        out += text[i];
    }
    for (std::size_t i = 1; i < text.size(); i += 2) {
        out += text[i];
    }
    return out;
}

// Undoes Regroup: characters 1, 1 + h, 2, 2 + h ... with h half the length rounded up.
std::string Interleave(std::string_view text) {
    // Rounded up because Regroup puts the extra character of an odd length into the first part.
    // "acebd" has a half of 3 and gives a, b, c, d and then e, which has no partner.
    const std::size_t half = (text.size() + 1) / 2;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < half; ++i) {
        out += text[i];
        if (i + half < text.size()) {
            out += text[i + half];
        }
    }
    return out;
}

// XOR with the key, starting at key position (length mod key length), or 1 when that is 0,
// and advancing by one per character. Its own inverse.
std::string CombineWithKey(std::string_view text, std::string_view key) {
    // The key must not be empty, since the remainder is taken by its length. For a text of 6
    // characters and a key of 4 the remainder is 2, so the key's second character comes first and
    // the indexes run 1, 2, 3, 0, 1, 2. The start depends on the text's length alone, which the
    // combination keeps, so a second call with the same key undoes the first.
    std::size_t position = text.size() % key.size();
    position = position == 0 ? 0 : position - 1;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += static_cast<char>(CodeAt(text, i) ^ CodeAt(key, position));
        position = (position + 1) % key.size();
    }
    return out;
}

// Prefers the given key, then the default passed with it, then kDefaultRecordKey. The record
// functions pass an empty key and the record key as default, so an empty record key ends at the
// constant. The view returned points into an argument or the constant and lasts no longer than
// that.
std::string_view EffectiveKey(std::string_view key, std::string_view default_key) {
    if (!key.empty()) {
        return key;
    }
    return default_key.empty() ? std::string_view(kDefaultRecordKey) : default_key;
}

std::string RecordName(std::string_view number) {
    return std::string(number) + kRecordExtension;
}

std::string TestScoresName(std::string_view number) {
    return std::string(number) + kTestScoresExtension;
}

// A whole number of digits with an optional minus sign, within -32768 to 32767.
std::optional<std::int16_t> ScoreNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    // Five digits cover the whole range and keep the value at 99999 or less, far inside an int.
    // The sign is applied before the range test, so "-32768" passes and "32768" does not. A plus
    // sign or a blank fails the digit test.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    if (!InRange(value, -32768, 32767)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

LoadError RecordError(const std::filesystem::path& path, const std::string& message) {
    LoadError error;
    error.Message = message;
    error.Caption = kApplicationTitle;
    error.File = PathText(path);
    return error;
}

RecordOutcome Failure(const std::filesystem::path& path, const std::string& message) {
    return {false, RecordError(path, message)};
}

// Records and their lock files are for their owner and the records folder's group only: a
// record's password can be recovered by anyone who can read it.
constexpr mode_t kRecordMode = 0660;

// Reads a located file of the records directory and hands its bytes to parse, which says
// what is wrong with them (nothing when they are good). A file that cannot be read gives the
// system's description and the path; one that parse refuses names the file as `what`.
template <typename Parse>
RecordOutcome ParseLocatedFile(const std::filesystem::path& path, std::uint64_t size_limit,
                               Parse parse, std::string_view what, std::string_view left) {
    // The text from parse alone decides: an empty one means success, so parse has to give a reason
    // with each refusal. What was read leaves through the variables that parse captures, not
    // through the outcome.
    const FileText bytes = ReadFileBytes(path, size_limit);
    if (!bytes.Ok) {
        return Failure(path, bytes.Error + PathText(path));
    }
    const std::string problem = parse(bytes.Text);
    if (!problem.empty()) {
        return Failure(path, std::string(what) + " " + PathText(path) +
                                 " cannot be read: " + problem + ". " + std::string(left));
    }
    return RecordOutcome::Success();
}

// The exclusive advisory lock on a record's lock file, released (and the file removed) when
// it goes. A waiter may hold the descriptor of a lock file that its holder has just removed,
// so a lock counts only when the name still leads to the file that was locked. In a records
// folder shared between users, a link or anything but a plain file planted at the lock's
// name is another's: it is never followed nor created through, and the record counts as in
// use.
class RecordLock {
  public:
    // Only stores the path; nothing is opened or created before Acquire.
    explicit RecordLock(std::filesystem::path path) : path_(std::move(path)) {}
    // A copy would remove the lock file and close the descriptor a second time.
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    ~RecordLock() {
        // The descriptor is open here only after Held, so a refused attempt leaves the other
        // holder's file in place. The file is removed while the lock is still held: after the
        // close another program could have locked this very file, and the removal would take its
        // name away.
        if (fd_ >= 0) {
            ::unlink(path_.c_str());
            ::close(fd_);
        }
    }

    // Only with Held may the caller go on to write. InUse covers a holder that outlasts the wait
    // and a name that leads to something other than a plain file; Failed is any other error of the
    // system.
    enum class Result { Held, InUse, Failed };

    // On Failed, Error() holds the system's description.
    Result Acquire(std::chrono::milliseconds wait) {
        // The steady clock keeps a change of the system time from stretching or cutting the wait.
        // The deadline is set once, so opening the file again after its removal does not start a
        // new wait. It is looked at only after a refused lock, so a wait of 0 still makes one
        // attempt.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // O_NOFOLLOW makes a link at this name an error, and O_NOCTTY keeps a terminal there
            // from becoming the controlling one. O_CLOEXEC matters for the lock itself: a program
            // started with exec would otherwise inherit the descriptor and keep the lock held
            // after this object has gone.
            fd_ = ::open(path_.c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                         kRecordMode);
            if (fd_ < 0) {
                // Copied at once, before a later call can change errno. A link gives ELOOP, a
                // directory EISDIR and a socket ENXIO; these mean that something else has the
                // lock's name, hence InUse.
                const int cause = errno;
                error_ = std::strerror(cause);
                return cause == ELOOP || cause == EISDIR || cause == ENXIO ? Result::InUse
                                                                           : Result::Failed;
            }
            // A pipe or a device can still be opened, so the type is checked too. It is asked of
            // the descriptor and not of the name, which might lead elsewhere by then.
            if (struct stat opened{}; ::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
                // Not ours to remove.
                ::close(fd_);
                // Without this the destructor would remove the name and close the same number
                // again.
                fd_ = -1;
                return Result::InUse;
            }
            // LOCK_NB makes each attempt return at once, which lets the loop keep to the deadline;
            // it tries again about every 5 milliseconds.
            while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
                const int cause = errno;
                // An interrupted call says nothing about the lock, so it is repeated without a
                // look at the clock.
                if (cause == EINTR) {
                    continue;
                }
                if (cause != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                    error_ = std::strerror(cause);
                    ::close(fd_);
                    fd_ = -1;
                    return cause == EWOULDBLOCK ? Result::InUse : Result::Failed;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Device and inode number together identify a file. If the holder removed its file
            // while this call was waiting, the second stat fails or finds another inode; the lock
            // just gained is then given up and the name opened again.
            struct stat held {};
            struct stat named {};
            if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                return Result::Held;
            }
            ::close(fd_);
            fd_ = -1;
        }
    }

    const std::string& Error() const { return error_; }

  private:
    std::filesystem::path path_;
    // -1 whenever nothing is open; the destructor goes by this value alone.
    int fd_ = -1;
    std::string error_;
};

// A record's temporary files are its file name, ".tmp." and a name of their own, so that two
// saves never share one.
std::string TemporaryPrefix(const std::filesystem::path& path) {
    return path.filename().string() + ".tmp";
}

std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    // The name takes the process number and 8 random hexadecimal digits, so for process 4711 it
    // may end in ".tmp.4711-03fa9c1e". Should the name exist all the same, WriteNewFile fails and
    // does not overwrite it.
    std::random_device random;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string unique = std::to_string(::getpid()) + "-";
    for (int i = 0; i < 8; ++i) {
        unique += "0123456789abcdef"[digit(random)];
    }
    // Placed beside the record because a rename cannot cross from one file system to another.
    return path.parent_path() / (TemporaryPrefix(path) + "." + unique);
}

// Temporary files that a save killed half-way left behind; the caller holds the lock, so no
// save of this record is writing one now.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    // The names are gathered first and removed afterwards, so that the directory does not change
    // under the iterator.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The dot keeps out a name that merely goes on after the prefix, such as one ending in
        // ".tmpx".
        if (name == prefix || name.starts_with(prefix + ".")) {
            stale.push_back(it->path());
        }
    }
    for (const auto& file : stale) {
        // An error is dropped: a leftover that cannot be removed does not stop the save, which
        // uses a name of its own.
        std::filesystem::remove(file, ec);
    }
}

// The thirteen fields of line 2, in file order, from the unscrambled items.
bool FillRecord(const std::vector<std::string>& fields, LearnerRecord& record,
                std::string& problem) {
    // A number too large for its field arrives as an exception and becomes the problem text. On
    // false the record may be partly filled; ParseRecordFile then returns before it sets Ok.
    try {
        record.FirstAccessDone = ToInt16(LeadingNumber(fields[0]));
        record.Extra8 = ToInt16(LeadingNumber(fields[7]));
        record.BookmarkUnit = ToInt16(LeadingNumber(fields[10]));
        record.BookmarkTopic = ToInt16(LeadingNumber(fields[11]));
        record.BookmarkScreen = ToInt16(LeadingNumber(fields[12]));
    } catch (const NumberOverflow& overflow) {
        problem = std::string(overflow.what()) + ": a number does not fit 16 bits";
        return false;
    }
    record.Extra2 = fields[1];
    record.StudentNumber = fields[2];
    record.Extra4 = fields[3];
    record.LastAccessDate = fields[4];
    record.Extra6 = fields[5];
    record.Password = fields[6];
    const std::string& statuses = fields[8];
    const std::string& marks = fields[9];
    for (std::size_t i = 0; i < kRecordUnits; ++i) {
        // A text shorter than kRecordUnits leaves the remaining units at the values the record
        // began with, and characters beyond that count are ignored. The same holds for the marks.
        if (i < statuses.size()) {
            if (!IsDigit(statuses.substr(i, 1))) {
                problem = "the status of unit " + std::to_string(i + 1) + " is not a digit";
                return false;
            }
            record.UnitStatus[i] = static_cast<std::int16_t>(statuses[i] - '0');
        }
        if (i < marks.size()) {
            // Unscramble gives no code 0, so codes 1 to 255 lead to marks from -99 to 155; code
            // 175 is a mark of 75.
            record.UnitMark[i] = static_cast<std::int16_t>(CodeAt(marks, i) - kMarkOffset);
        }
    }
    return true;
}

}  // namespace

// Regroups the text, combines it with the key and escapes the result, in that order. With the key
// "K", code 75, the text "A", code 65, is unchanged by its one pass; 65 XOR 75 gives 10, which is
// written as the marker followed by 10 + 64 = 74, "J".
std::string Scramble(std::string_view text, std::string_view key, std::string_view default_key) {
    std::string regrouped(text);
    for (int pass = RegroupPasses(text); pass > 0; --pass) {
        regrouped = Regroup(regrouped);
    }
    // Code 255 counts as 0.
    for (char& c : regrouped) {
        c = static_cast<unsigned char>(c) == 255 ? '\0' : c;
    }
    const std::string combined = CombineWithKey(regrouped, EffectiveKey(key, default_key));
    std::string out;
    out.reserve(combined.size());
    for (char c : combined) {
        const auto code = static_cast<unsigned char>(c);
        if (NeedsEscape(code)) {
            out += static_cast<char>(kEscapeMarker);
            out += static_cast<char>(code + kEscapeShift);
        } else {
            out += c;
        }
    }
    return out;
}

// Takes Scramble's steps in reverse and gives nullopt for text that breaks the escape rules. A
// wrong key is not noticed: it gives other characters. The regrouping has to be undone last,
// because the number of passes is read from the first character after the key has been removed.
std::optional<std::string> Unscramble(std::string_view text, std::string_view key,
                                      std::string_view default_key) {
    std::string unescaped;
    unescaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char code = CodeAt(text, i);
        if (code == kEscapeMarker) {
            // A marker at the end has nothing to escape, and a code below 64 would wrap round in
            // the subtraction that follows.
            if (i + 1 >= text.size() || CodeAt(text, i + 1) < kEscapeShift) {
                return std::nullopt;
            }
            const auto escaped = static_cast<unsigned char>(CodeAt(text, ++i) - kEscapeShift);
            // Only a code that Scramble would have escaped is accepted: marker and "b" give 98 -
            // 64 = 34, the quote, while marker and "a" give 33 and are refused.
            if (!NeedsEscape(escaped)) {
                return std::nullopt;
            }
            unescaped += static_cast<char>(escaped);
        } else if (code == 0 || NeedsEscape(code)) {
            return std::nullopt;
        } else {
            unescaped += static_cast<char>(code);
        }
    }
    std::string out = CombineWithKey(unescaped, EffectiveKey(key, default_key));
    for (char& c : out) {
        // A code 0 in the original text therefore comes back as 255. The number of passes still
        // agrees when it is the first character, since 0 and 255 are both multiples of 5 and give
        // one pass.
        c = c == '\0' ? static_cast<char>(255) : c;
    }
    // Counted once, before the loop starts to change the text; Interleave, like Regroup, leaves
    // the first character where it is.
    for (int pass = RegroupPasses(out); pass > 0; --pass) {
        out = Interleave(out);
    }
    return out;
}

// Clears the progress in memory only; the caller has to save the record. The header, student
// number, password and Extra fields stay, and the marks are set through NoMarks() and not to 0.
void ResetProgress(LearnerRecord& record) {
    record.FirstAccessDone = 0;
    record.LastAccessDate.clear();
    record.UnitStatus.fill(0);
    record.UnitMark = NoMarks();
    record.TestScore = {};
    record.BookmarkUnit = 0;
    record.BookmarkTopic = 0;
    record.BookmarkScreen = 0;
}

RecordFile ParseRecordFile(std::string_view bytes, std::string_view record_key) {
    RecordFile file;
    // No scrambled item holds a quote, so an odd count means the file was cut inside one.
    std::size_t quotes = 0;
    for (char c : bytes) {
        quotes += c == '"' ? 1 : 0;
    }
    if (quotes % 2 != 0) {
        file.Problem = "the file ends inside an item";
        return file;
    }
    const std::vector<std::string> items = ReadListItems(bytes);
    if (items.size() < 1 + kFieldCount) {
        file.Problem = "it holds " + std::to_string(items.size()) + " items instead of " +
                       std::to_string(1 + kFieldCount);
        return file;
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i <= kFieldCount; ++i) {
        auto text = Unscramble(items[i], "", record_key);
        if (!text) {
            file.Problem = "item " + std::to_string(i + 1) + " is not a scrambled text";
            return file;
        }
        texts.push_back(std::move(*text));
    }
    file.ScrambledHeader = items[0];
    file.Record.Header = texts[0];
    // The header is texts[0], so the fields passed on start one later: fields[0] in FillRecord is
    // item 2 of the file.
    if (!FillRecord(std::vector<std::string>(texts.begin() + 1, texts.end()), file.Record,
                    file.Problem)) {
        return file;
    }
    file.Ok = true;
    return file;
}

RecordText RecordFileText(std::string_view scrambled_header, const LearnerRecord& record,
                          std::string_view record_key) {
    // The statuses and marks are checked before any file text is made, so a value that does not
    // fit one character gives a Problem and leaves Text empty.
    RecordText result;
    std::string statuses;
    std::string marks;
    for (std::size_t i = 0; i < kRecordUnits; ++i) {
        const int status = record.UnitStatus[i];
        const int mark_code = record.UnitMark[i] + kMarkOffset;
        if (!InRange(status, 0, 9)) {
            result.Problem = "the status of unit " + std::to_string(i + 1) + " is not one digit";
            return result;
        }
        // Mark -100 would give code 0, which Scramble and Unscramble turn into 255, the code of
        // mark 155. Mark 156 would give 256, too large for one character.
        if (!InRange(mark_code, 1, 255)) {
            result.Problem = "the mark of unit " + std::to_string(i + 1) + " is outside -99 to 155";
            return result;
        }
        statuses += static_cast<char>('0' + status);
        marks += static_cast<char>(mark_code);
    }
    // This order is the file format: FillRecord picks the fields by position, with the single
    // numbers at 0, 7 and 10 to 12 and the statuses and marks at 8 and 9. A field moved here has
    // to move there too.
    const std::vector<std::string> fields = {
        std::to_string(record.FirstAccessDone),
        TrimBlanks(record.Extra2),
        TrimBlanks(record.StudentNumber),
        TrimBlanks(record.Extra4),
        TrimBlanks(record.LastAccessDate),
        TrimBlanks(record.Extra6),
        TrimBlanks(record.Password),
        std::to_string(record.Extra8),
        statuses,
        marks,
        std::to_string(record.BookmarkUnit),
        std::to_string(record.BookmarkTopic),
        std::to_string(record.BookmarkScreen),
    };
    // The header comes in scrambled already, from the old file or from CreateLearner, and must not
    // be scrambled twice.
    result.Text = QuotedItem(scrambled_header) + kLineBreak;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            result.Text += ',';
        }
        result.Text += QuotedItem(Scramble(fields[i], "", record_key));
    }
    result.Text += kLineBreak;
    result.Ok = true;
    return result;
}

TestScoresFile ParseTestScoresFile(std::string_view bytes, std::string_view record_key) {
    TestScoresFile file;
    int number = 0;
    for (const std::string& line : SplitLines(bytes)) {
        // Counted before empty lines are skipped, so that the number in a message is the line's
        // place in the file.
        ++number;
        if (line.empty()) {
            continue;
        }
        const std::string where = "line " + std::to_string(number);
        // A scrambled item never holds a quote, so the line is the item between two quotes.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"' ||
            line.find('"', 1) != line.size() - 1) {
            file.Problem = where + " is not one quoted item";
            return file;
        }
        const std::optional<std::string> text =
            Unscramble(std::string_view(line).substr(1, line.size() - 2), "", record_key);
        // A line that does not unscramble and one without a comma both end up as npos and share
        // one message.
        const std::size_t comma = text ? text->find(',') : std::string::npos;
        if (comma == std::string::npos) {
            file.Problem = where + " is not a scrambled unit and score";
            return file;
        }
        // For "3,85" the text before the first comma gives unit 3 and the rest gives score 85. A
        // second comma would fall into the score and fail its digit test.
        const std::optional<std::int16_t> unit =
            ScoreNumber(std::string_view(*text).substr(0, comma));
        const std::optional<std::int16_t> score =
            ScoreNumber(std::string_view(*text).substr(comma + 1));
        if (!unit || !InRange(*unit, 1, kRecordUnits)) {
            file.Problem = where + " names no unit from 1 to " + std::to_string(kRecordUnits);
            return file;
        }
        if (!score) {
            file.Problem = where + " holds no score from -32768 to 32767";
            return file;
        }
        // Unit 3 has index 2. An optional tells a score of 0 from no score at all, and that also
        // shows a unit that is named twice.
        std::optional<std::int16_t>& entry = file.Scores[static_cast<std::size_t>(*unit) - 1];
        if (entry) {
            file.Problem = where + " gives unit " + std::to_string(*unit) + " a second score";
            return file;
        }
        entry = *score;
    }
    file.Ok = true;
    return file;
}

// Writes one line for each unit with a score, in rising order of units. A table without scores
// gives an empty text, which ParseTestScoresFile reads back as a table without scores.
std::string TestScoresFileText(const TestScoreTable& scores, std::string_view record_key) {
    std::string text;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (scores[i]) {
            text += QuotedItem(Scramble(std::to_string(i + 1) + "," + std::to_string(*scores[i]),
                                        "", record_key)) +
                    kLineBreak;
        }
    }
    return text;
}

// Returns an empty text on success and the system's description otherwise. O_EXCL makes an
// existing name an error, so no other file is written into. After a later error the partial file
// stays, and WriteAtomically removes it.
std::string DiskFileWriter::WriteNewFile(const std::filesystem::path& path,
                                         std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kRecordMode);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // One write may take fewer bytes than it was given, so the loop goes on from the first byte
    // not yet taken.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A result of 0 sets no errno and is reported as a full disk. The description is taken
            // before close can change errno.
            const std::string error = std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    // The rename that follows must not reach the disk before the bytes do.
    if (::fsync(fd) != 0) {
        const std::string error = std::strerror(errno);
        ::close(fd);
        return error;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) {
        return std::strerror(errno);
    }
    return {};
}

bool IsGuestNumber(std::string_view number) {
    // No number, blanks alone and "0" mean the guest. The comparison is one of text, so "00" is
    // not the guest.
    const std::string trimmed = TrimBlanks(number);
    return trimmed.empty() || trimmed == "0";
}

bool IsValidStudentNumber(std::string_view number) {
    // The number becomes the start of a file name, so allowing nothing but letters and digits also
    // keeps dots and slashes out of the path.
    if (number.empty() || number.size() > 8) {
        return false;
    }
    for (std::size_t i = 0; i < number.size(); ++i) {
        const std::string_view character = number.substr(i, 1);
        if (!IsLetter(character) && !IsDigit(character)) {
            return false;
        }
    }
    return true;
}

LearnerRecords::LearnerRecords(const CourseDirectory& records, std::string record_key)
    : records_(records), record_key_(std::move(record_key)), writer_(disk_writer_) {}

// The given writer makes the temporary file only; the lock, the clean-up and the rename act on the
// disk as before.
LearnerRecords::LearnerRecords(const CourseDirectory& records, std::string record_key,
                               RecordFileWriter& writer)
    : records_(records), record_key_(std::move(record_key)), writer_(writer) {}

bool LearnerRecords::RecordExists(std::string_view number) const {
    return records_.Locate(RecordName(number)).has_value();
}

LearnerRecords::ReadResult LearnerRecords::ReadRecord(std::string_view number) const {
    ReadResult result;
    const std::string name = RecordName(number);
    const auto found = records_.Locate(name);
    if (!found) {
        // Called for its report of the missing file; the path it gives is not used.
        records_.FilePath(name);
        return result;
    }
    result.Path = *found;
    result.Outcome = ParseLocatedFile(
        result.Path, records_.FileSizeLimit(),
        [&](std::string_view bytes) {
            // Stored even when the parser refuses the bytes, so callers have to look at Outcome
            // before they use File.
            result.File = ParseRecordFile(bytes, record_key_);
            return result.File.Problem;
        },
        "The learner record", "It has been left as it is.");
    return result;
}

// Puts the bytes into a temporary file and renames it over path, so another program finds either
// the whole old file or the whole new one. The caller must hold the record's lock, because the
// clean-up at the start removes the temporary files of this path, including one that another save
// might be writing.
RecordOutcome LearnerRecords::WriteAtomically(const std::filesystem::path& path,
                                              std::string_view bytes, std::string_view what,
                                              std::string_view unchanged) const {
    const auto failure = [&](const std::string& reason) {
        return Failure(path, std::string(what) + " " + PathText(path) +
                                 " could not be saved: " + reason + ". " + std::string(unchanged));
    };
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryPath(path);
    std::error_code ec;
    const std::string error = writer_.WriteNewFile(temporary, bytes);
    if (!error.empty()) {
        // The writer may have left part of a file. An error of this removal is dropped, as the
        // message is about the failed write.
        std::filesystem::remove(temporary, ec);
        return failure(error);
    }
    const auto old_status = std::filesystem::status(path, ec);
    // The rename puts a new file in the old one's place, so the old permissions are copied to it
    // first. A first save finds no old file and skips this. A failure here does not stop the save:
    // rename sets ec afresh.
    if (!ec && std::filesystem::exists(old_status)) {
        std::filesystem::permissions(temporary, old_status.permissions(), ec);
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The cause is taken before the cleanup can overwrite it.
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        return failure(reason);
    }
    return RecordOutcome::Success();
}

// Runs save while the record's lock is held and returns its outcome; the lock is a local variable
// and goes after save has returned. The test scores use the same lock as the record. A save must
// not call Locked for the same number again: flock works per opened file, so the inner call would
// wait out lock_wait_ and report the record as in use.
template <typename Save>
RecordOutcome LearnerRecords::Locked(std::string_view number, Save save) const {
    // One lock file for the record however its number is written.
    const std::string name = UpperCase(RecordName(number));
    RecordLock lock(records_.Directory() / Cp1252ToUtf8(name + ".lock"));
    const RecordLock::Result locked = lock.Acquire(lock_wait_);
    if (locked == RecordLock::Result::Held) {
        return save();
    }
    // Only a refusal needs the record's own path, for its message.
    const std::filesystem::path record_path =
        records_.Locate(RecordName(number)).value_or(records_.Directory() / Cp1252ToUtf8(name));
    if (locked == RecordLock::Result::InUse) {
        return Failure(record_path, "The learner record " + PathText(record_path) +
                                        " is in use by another program. Nothing has been "
                                        "changed; try again in a moment.");
    }
    return Failure(record_path, "The learner record " + PathText(record_path) +
                                    " could not be locked for saving: " + lock.Error() +
                                    ". The record is as it was before.");
}

RecordOutcome LearnerRecords::LoadLearner(std::string_view number, LearnerRecord& record) const {
    ReadResult read = ReadRecord(number);
    if (read.Outcome.Ok) {
        // The record file does not hold the test score, so the caller's is carried over before the
        // rest is replaced. After a failed read the caller's record stays as it was.
        read.File.Record.TestScore = record.TestScore;
        record = std::move(read.File.Record);
    }
    return read.Outcome;
}

RecordOutcome LearnerRecords::SaveLearner(std::string_view number,
                                          const LearnerRecord& record) const {
    return Locked(number, [&] {
        // Read again under the lock for its scrambled header, and so that a file which cannot be
        // read is not overwritten. The fields come from the given record as a whole; Update, by
        // contrast, starts from the fields on the disk.
        const ReadResult read = ReadRecord(number);
        if (!read.Outcome.Ok) {
            return read.Outcome;
        }
        const RecordText text = RecordFileText(read.File.ScrambledHeader, record, record_key_);
        if (!text.Ok) {
            return Failure(read.Path, "The learner record " + PathText(read.Path) +
                                          " could not be saved: " + text.Problem + ".");
        }
        return WriteAtomically(read.Path, text.Text);
    });
}

RecordOutcome LearnerRecords::CreateLearner(std::string_view number,
                                            const LearnerRecord& record) const {
    const std::filesystem::path path = records_.Directory() / Cp1252ToUtf8(RecordName(number));
    if (!IsValidStudentNumber(number)) {
        return Failure(path, "\"" + std::string(number) +
                                 "\" is not a student number: it must be 1 to 8 letters and "
                                 "digits.");
    }
    // With no earlier file to take the scrambled header from, it is made from the record's own.
    // The text is made before the lock is taken, so a record that cannot be written never gets
    // that far.
    const RecordText text =
        RecordFileText(Scramble(record.Header, "", record_key_), record, record_key_);
    if (!text.Ok) {
        return Failure(path, "The learner record " + PathText(path) +
                                 " could not be written: " + text.Problem + ".");
    }
    return Locked(number, [&] {
        // Tested inside the lock, so that two programs creating the same number at the same time
        // cannot both find it free.
        if (const auto existing = records_.Locate(RecordName(number))) {
            return Failure(*existing,
                           "The learner record " + PathText(*existing) + " exists already.");
        }
        return WriteAtomically(path, text.Text);
    });
}

// The common path of the changes to single fields. The change gets a copy of the record as read
// from the disk and says whether it altered anything; false skips the write but still refreshes
// the caller's record. For a guest number this succeeds without touching the record or the disk,
// and a failed read leaves the caller's record alone.
template <typename Change>
RecordOutcome LearnerRecords::Update(std::string_view number, LearnerRecord& record,
                                     Change change) const {
    if (IsGuestNumber(number)) {
        return RecordOutcome::Success();
    }
    return Locked(number, [&] {
        ReadResult read = ReadRecord(number);
        if (!read.Outcome.Ok) {
            return read.Outcome;
        }
        LearnerRecord loaded = std::move(read.File.Record);
        loaded.TestScore = record.TestScore;
        // Both states are kept until the write is over: the caller then gets the changed one after
        // success and the loaded one, which is still on the disk, after a failure.
        LearnerRecord changed = loaded;
        if (!change(changed)) {
            record = std::move(loaded);
            return RecordOutcome::Success();
        }
        const RecordText text = RecordFileText(read.File.ScrambledHeader, changed, record_key_);
        RecordOutcome outcome =
            text.Ok ? WriteAtomically(read.Path, text.Text)
                    : Failure(read.Path, "The learner record " + PathText(read.Path) +
                                             " could not be saved: " + text.Problem + ".");
        record = outcome.Ok ? std::move(changed) : std::move(loaded);
        return outcome;
    });
}

RecordOutcome LearnerRecords::MarkFirstAccess(std::string_view number,
                                              LearnerRecord& record) const {
    return Update(number, record, [](LearnerRecord& r) {
        // Any value but 0 counts as done, so later calls write nothing.
        if (r.FirstAccessDone != 0) {
            return false;
        }
        r.FirstAccessDone = 1;
        return true;
    });
}

RecordOutcome LearnerRecords::RecordAccessDate(std::string_view number, std::string_view date,
                                               LearnerRecord& record) const {
    // A short date gives shorter parts rather than a failure.
    const auto part = [date](std::size_t start, std::size_t length) {
        // The test is needed because substr throws when its start lies beyond the end of the text.
        return start < date.size() ? std::string(date.substr(start, length)) : std::string();
    };
    const std::string year =
        date.size() >= 4 ? std::string(date.substr(date.size() - 4)) : std::string(date);
    // Takes the last four characters, then the first two, then the fourth and fifth: "ab/cd/efgh"
    // becomes "efghabcd".
    const std::string stamp = year + part(0, 2) + part(3, 2);
    return Update(number, record, [&stamp](LearnerRecord& r) {
        r.LastAccessDate = stamp;
        return true;
    });
}

RecordOutcome LearnerRecords::MarkUnitAccessed(std::string_view number, int unit,
                                               LearnerRecord& record) const {
    return Update(number, record, [unit](LearnerRecord& r) {
        // Only a status of 0 is raised, so a unit that MarkUnitComplete has set to 2 does not fall
        // back to 1. The range test has to come first, as it guards the index; a unit outside the
        // range writes nothing and still counts as success.
        if (!InRange(unit, 1, kRecordUnits) || r.UnitStatus[unit - 1] != 0) {
            return false;
        }
        r.UnitStatus[unit - 1] = 1;
        return true;
    });
}

RecordOutcome LearnerRecords::MarkUnitComplete(std::string_view number, int unit,
                                               LearnerRecord& record) const {
    return Update(number, record, [unit](LearnerRecord& r) {
        // Each status other than 2 becomes 2, whether or not the unit was marked as accessed
        // before. A repeated call writes nothing.
        if (!InRange(unit, 1, kRecordUnits) || r.UnitStatus[unit - 1] == 2) {
            return false;
        }
        r.UnitStatus[unit - 1] = 2;
        return true;
    });
}

RecordOutcome LearnerRecords::SaveBookmark(std::string_view number, std::int16_t unit,
                                           std::int16_t topic, std::int16_t screen,
                                           LearnerRecord& record) const {
    // The three numbers reach the disk in one write, so a bookmark never mixes old and new parts.
    return Update(number, record, [=](LearnerRecord& r) {
        r.BookmarkUnit = unit;
        r.BookmarkTopic = topic;
        r.BookmarkScreen = screen;
        return true;
    });
}

RecordOutcome LearnerRecords::ChangeLearner(std::string_view number,
                                            const std::function<void(LearnerRecord&)>& change,
                                            LearnerRecord& record) const {
    // The change works on the copy read from the disk, not on the caller's record, and runs while
    // the lock is held, so it must not call a method that locks the same record. It cannot say
    // that nothing was altered, so the file is written each time.
    return Update(number, record, [&change](LearnerRecord& r) {
        change(r);
        return true;
    });
}

LearnerRecords::ScoresRead LearnerRecords::ReadTestScores(std::string_view number) const {
    ScoresRead result;
    const std::string name = TestScoresName(number);
    const auto found = records_.Locate(name);
    // No file means no scores yet, which is a success with an empty table. Path then holds the
    // name under which ChangeTestScores creates the file.
    if (!found) {
        result.Path = records_.Directory() / Cp1252ToUtf8(name);
        result.Outcome = RecordOutcome::Success();
        return result;
    }
    result.Path = *found;
    result.Outcome = ParseLocatedFile(
        result.Path, records_.FileSizeLimit(),
        [&](std::string_view bytes) {
            const TestScoresFile file = ParseTestScoresFile(bytes, record_key_);
            // Taken only from a file that was good to its end, so a bad line does not leave a
            // half-filled table behind.
            if (file.Ok) {
                result.Scores = file.Scores;
            }
            return file.Problem;
        },
        "The test scores", "They have been left as they are.");
    return result;
}

RecordOutcome LearnerRecords::LoadTestScores(std::string_view number,
                                             TestScoreTable& scores) const {
    // For a guest, as after a failed read, the caller's table stays as it was.
    if (IsGuestNumber(number)) {
        return RecordOutcome::Success();
    }
    const ScoresRead read = ReadTestScores(number);
    if (read.Outcome.Ok) {
        scores = read.Scores;
    }
    return read.Outcome;
}

RecordOutcome LearnerRecords::ChangeTestScores(std::string_view number,
                                               const std::function<void(TestScoreTable&)>& change,
                                               TestScoreTable& scores) const {
    if (IsGuestNumber(number)) {
        return RecordOutcome::Success();
    }
    return Locked(number, [&] {
        // Scores belong to a learner: without the record there is no one to keep them for.
        if (!RecordExists(number)) {
            // Called for its report of the missing record, as in ReadRecord.
            records_.FilePath(RecordName(number));
            return RecordOutcome{};
        }
        ScoresRead read = ReadTestScores(number);
        if (!read.Outcome.Ok) {
            return read.Outcome;
        }
        // The change works on a copy, so the scores on the disk remain at hand for the comparison
        // below and for the caller when the write fails.
        TestScoreTable changed = read.Scores;
        change(changed);
        // Nothing changed writes nothing, so a learner never tested gets no file.
        if (changed == read.Scores) {
            scores = std::move(changed);
            return RecordOutcome::Success();
        }
        RecordOutcome outcome = WriteAtomically(read.Path, TestScoresFileText(changed, record_key_),
                                                "The test scores", "They are as they were before.");
        scores = outcome.Ok ? changed : read.Scores;
        return outcome;
    });
}

}  // namespace tessaline
