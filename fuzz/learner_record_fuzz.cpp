/*
 * Checks two round trips on arbitrary bytes: scrambling then unscrambling them, and reading them
 * as a record file, writing that and reading it again. Both use the default record key. Bytes that
 * do not parse as a record file end the run after the first check.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "shell/helpers.h"

namespace {

// A save writes text fields with their blanks trimmed; everything else comes back as read.
tessaline::LearnerRecord AsSaved(tessaline::LearnerRecord record) {
    // The record was passed by value, so trimming through these pointers leaves the caller's copy
    // as it was read.
    for (std::string* text : {&record.Extra2, &record.StudentNumber, &record.Extra4,
                              &record.LastAccessDate, &record.Extra6, &record.Password}) {
        *text = tessaline::TrimBlanks(*text);
    }
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view key = tessaline::kDefaultRecordKey;

    // Input holding a zero byte skips this check but still goes on to the record parser.
    if (bytes.find('\0') == std::string_view::npos &&
        tessaline::Unscramble(tessaline::Scramble(bytes, "", key), "", key) != bytes) {
        std::abort();
    }

    const tessaline::RecordFile file = tessaline::ParseRecordFile(bytes, key);
    if (!file.Ok) {
        return 0;
    }
    const tessaline::RecordText text =
        tessaline::RecordFileText(file.ScrambledHeader, file.Record, key);
    if (!text.Ok) {
        std::abort();
    }
    const tessaline::RecordFile again = tessaline::ParseRecordFile(text.Text, key);
    // The header must return unchanged, while the record is compared with its trimmed form, since
    // a field read with outer blanks would otherwise differ.
    if (!again.Ok || again.ScrambledHeader != file.ScrambledHeader ||
        again.Record != AsSaved(file.Record)) {
        std::abort();
    }
    return 0;
}
