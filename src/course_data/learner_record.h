#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

inline constexpr int kRecordUnits = 40;
inline constexpr const char* kRecordExtension = ".NAM";
// The learner's test scores are kept beside the record, in a file of their own, so that the
// record file stays as the format has it.
inline constexpr const char* kTestScoresExtension = ".TST";
// How long a save waits for another program's save of the same record to finish.
inline constexpr std::chrono::milliseconds kRecordLockWait{3000};

using UnitTable = std::array<std::int16_t, kRecordUnits>;
// Each unit's percentage of its last test; none for a unit never scored.
using TestScoreTable = std::array<std::optional<std::int16_t>, kRecordUnits>;

// Every unit without a mark.
constexpr UnitTable NoMarks() {
    UnitTable marks{};
    marks.fill(-1);
    return marks;
}

// The header that the tools write into the records they create; the player keeps whatever
// header a record has.
inline constexpr const char* kNewRecordHeader = "Tessaline learner record";

// The logged-on learner's record. The unit tables hold unit 1 first.
struct LearnerRecord {
    std::string Header;  // the decoded first line of the file; kept, not used
    std::int16_t FirstAccessDone = 0;
    std::string Extra2;
    std::string StudentNumber;  // empty when no record is loaded (a guest)
    std::string Extra4;
    std::string LastAccessDate;  // yyyymmdd
    std::string Extra6;
    std::string Password;  // empty: no password
    std::int16_t Extra8 = 0;
    UnitTable UnitStatus{};  // 0 not accessed, 1 incomplete, 2 complete
    UnitTable UnitMark = NoMarks();
    TestScoreTable TestScore{};     // last test percentages; kept in NUMBER.TST, not the record
    std::int16_t BookmarkUnit = 0;  // 0: no bookmark
    std::int16_t BookmarkTopic = 0;
    std::int16_t BookmarkScreen = 0;

    bool operator==(const LearnerRecord&) const = default;
};

// Clears the learner's progress as if the course had never been opened: the first access, the
// access date, every unit's status, mark and test score, and the bookmark. The header, the
// number, the password and the fields the player does not read stay as they are.
void ResetProgress(LearnerRecord& record);

// The reversible scrambling that every item of a record file goes through. An empty key
// stands for default_key, the installation's record key; record files always pass an empty
// key. Unscramble(Scramble(t, k, d), k, d) == t for every text of codes 1 to 255.
std::string Scramble(std::string_view text, std::string_view key, std::string_view default_key);
// Empty when the text is not the scrambled form of anything: an escape marker without a valid
// escaped character after it.
std::optional<std::string> Unscramble(std::string_view text, std::string_view key,
                                      std::string_view default_key);

// A record file's text taken apart: the record (without test scores: the file does not hold
// them) and line 1's item as it stands, which a save writes back unchanged.
struct RecordFile {
    bool Ok = false;
    std::string Problem;  // what is wrong with the text, when not Ok
    std::string ScrambledHeader;
    LearnerRecord Record;
};

// The file is taken as raw bytes, never decoded: scrambled text is no encoding. Items after
// the fourteenth are not read.
RecordFile ParseRecordFile(std::string_view bytes, std::string_view record_key);

// The bytes of a record file: the scrambled header on line 1, the thirteen scrambled fields
// on line 2, each item quoted, each line ended by CR LF. Empty with a problem when the
// record holds a value the format cannot carry (a status that is not one digit, a mark
// outside -99 to 155).
struct RecordText {
    bool Ok = false;
    std::string Problem;
    std::string Text;
};

RecordText RecordFileText(std::string_view scrambled_header, const LearnerRecord& record,
                          std::string_view record_key);

// A test scores file taken apart. The file has a line per unit with a score, unit 1 first,
// each line one quoted item, the scrambled text "UNIT,SCORE"; a file without lines holds no
// score. A unit outside 1 to 40, a unit twice, a score that is not a number from -32768 to
// 32767 or a line that is not one scrambled item are its problems.
struct TestScoresFile {
    bool Ok = false;
    std::string Problem;
    TestScoreTable Scores{};
};

TestScoresFile ParseTestScoresFile(std::string_view bytes, std::string_view record_key);
// The bytes of the test scores file, each line ended by CR LF as the record's are.
std::string TestScoresFileText(const TestScoreTable& scores, std::string_view record_key);

// The step of a save that puts the new record's bytes into a fresh file beside the record.
// Tests replace it to interrupt a save at any point.
class RecordFileWriter {
  public:
    virtual ~RecordFileWriter() = default;
    // Creates the file (which does not exist yet), writes the bytes and flushes them to the
    // disk. Returns the system's description of a failure, empty on success. A failed write
    // may leave a partial file behind; the caller removes it.
    virtual std::string WriteNewFile(const std::filesystem::path& path, std::string_view bytes) = 0;
};

class DiskFileWriter : public RecordFileWriter {
  public:
    std::string WriteNewFile(const std::filesystem::path& path, std::string_view bytes) override;
};

// How a record operation ended. A missing record file has already been reported by FilePath
// and carries no error; every other failure carries the error to report.
struct RecordOutcome {
    bool Ok = false;
    std::optional<LoadError> Error;

    static RecordOutcome Success() { return {true, std::nullopt}; }
};

// True for the guest: an empty number, or "0" once blanks are trimmed.
bool IsGuestNumber(std::string_view number);
// A number the logon can take: 1 to 8 letters and digits.
bool IsValidStudentNumber(std::string_view number);

// The learner record files of one records directory, each named number + ".NAM" and found
// without regard to case. Saves are atomic: the new record goes to a temporary file of its
// own beside the old one and replaces it by a rename, so a crash or a full disk during a save
// leaves the old record as it was. Every change holds the record's lock (an advisory lock on
// NUMBER.NAM.lock beside it) from the read to the rename, so two programs that change one
// record at once take turns and neither loses the other's change; one that cannot have the
// lock within the lock wait changes nothing and says that the record is in use. A file that
// cannot be read or parsed is reported and never overwritten.
class LearnerRecords {
  public:
    // The record key is the installation's scrambling key. The writer defaults to the disk.
    LearnerRecords(const CourseDirectory& records, std::string record_key);
    LearnerRecords(const CourseDirectory& records, std::string record_key,
                   RecordFileWriter& writer);

    LearnerRecords(const LearnerRecords&) = delete;
    LearnerRecords& operator=(const LearnerRecords&) = delete;

    const CourseDirectory& Directory() const { return records_; }
    void SetLockWait(std::chrono::milliseconds wait) { lock_wait_ = wait; }

    // Whether number + ".NAM" exists, without the missing-file message.
    bool RecordExists(std::string_view number) const;

    // Reads the learner's file into the record; TestScore stays as it is. On failure the
    // record is left unchanged.
    RecordOutcome LoadLearner(std::string_view number, LearnerRecord& record) const;
    // Rewrites the learner's file from the record, keeping the file's line 1 as it stands.
    // Refuses a file that is missing or cannot be parsed.
    RecordOutcome SaveLearner(std::string_view number, const LearnerRecord& record) const;
    // Writes a new record file with the record's header; refuses a number the logon cannot
    // take and one whose file exists.
    RecordOutcome CreateLearner(std::string_view number, const LearnerRecord& record) const;

    // The update operations. A guest touches no file. Otherwise each loads the record afresh
    // into the given one, changes it and saves it; a failed load writes nothing, and after a
    // failed save the record holds the file's state. A unit outside 1 to 40 has no place in
    // the record and changes nothing.
    RecordOutcome MarkFirstAccess(std::string_view number, LearnerRecord& record) const;
    // date is the system date as mm-dd-yyyy; the record keeps it as yyyymmdd.
    RecordOutcome RecordAccessDate(std::string_view number, std::string_view date,
                                   LearnerRecord& record) const;
    RecordOutcome MarkUnitAccessed(std::string_view number, int unit, LearnerRecord& record) const;
    RecordOutcome MarkUnitComplete(std::string_view number, int unit, LearnerRecord& record) const;
    RecordOutcome SaveBookmark(std::string_view number, std::int16_t unit, std::int16_t topic,
                               std::int16_t screen, LearnerRecord& record) const;
    // Any other change, made the same way as the update operations.
    RecordOutcome ChangeLearner(std::string_view number,
                                const std::function<void(LearnerRecord&)>& change,
                                LearnerRecord& record) const;

    // The learner's test scores, from number + ".TST" beside the record: none when the file
    // is not there. On failure the scores are left unchanged.
    RecordOutcome LoadTestScores(std::string_view number, TestScoreTable& scores) const;
    // Changes the test scores as the update operations change the record: a guest touches no
    // file; otherwise, under the record's lock, the scores file is read afresh into scores,
    // changed and saved atomically. The record must exist; a scores file that cannot be
    // read is reported and left as it is.
    RecordOutcome ChangeTestScores(std::string_view number,
                                   const std::function<void(TestScoreTable&)>& change,
                                   TestScoreTable& scores) const;

  private:
    struct ReadResult {
        RecordOutcome Outcome;
        std::filesystem::path Path;
        RecordFile File;
    };
    ReadResult ReadRecord(std::string_view number) const;
    // Runs save while holding the record's lock; refuses when the lock cannot be had.
    template <typename Save>
    RecordOutcome Locked(std::string_view number, Save save) const;
    // what names the file in the failure's message and unchanged ends it.
    RecordOutcome WriteAtomically(
        const std::filesystem::path& path, std::string_view bytes,
        std::string_view what = "The learner record",
        std::string_view unchanged = "The record is as it was before.") const;
    struct ScoresRead {
        RecordOutcome Outcome;
        std::filesystem::path Path;  // where the file is, or where a new one goes
        TestScoreTable Scores{};
    };
    ScoresRead ReadTestScores(std::string_view number) const;
    // Loads, lets change alter the record and saves when change returns true.
    template <typename Change>
    RecordOutcome Update(std::string_view number, LearnerRecord& record, Change change) const;

    const CourseDirectory& records_;
    std::string record_key_;
    DiskFileWriter disk_writer_;
    RecordFileWriter& writer_;
    std::chrono::milliseconds lock_wait_ = kRecordLockWait;
};

}  // namespace tessaline
