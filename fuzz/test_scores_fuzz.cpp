/*
 * Parses arbitrary bytes as a scores file and, when they are accepted, writes the scores out and
 * parses them again under the same key.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "course_data/learner_record.h"
#include "course_data/settings.h"

// The test scores file: whatever reads is written back to the same scores.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view key = tessaline::kDefaultRecordKey;
    const tessaline::TestScoresFile file = tessaline::ParseTestScoresFile(bytes, key);
    if (!file.Ok) {
        return 0;
    }
    const tessaline::TestScoresFile again =
        tessaline::ParseTestScoresFile(tessaline::TestScoresFileText(file.Scores, key), key);
    // Scores are compared, not bytes, so an accepted input need not match the writer's own form.
    if (!again.Ok || again.Scores != file.Scores) {
        std::abort();
    }
    return 0;
}
