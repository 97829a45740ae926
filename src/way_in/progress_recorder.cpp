/*
 * Turns the lesson's events into updates of the learner's record, passes such events on to several
 * observers, and words the record as lines of text. Each recording call wraps its update in a
 * lambda and hands it to Apply, which decides whether the update may run and whether its failure
 * is said. The two report flags last as long as the recorder, so each kind of message appears at
 * most once. The two line builders share UnitLines, which fixes the units listed and the name
 * column, while a function passed in adds what follows the name.
 */
#include "way_in/progress_recorder.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "shell/helpers.h"

namespace tessaline {

// The clamps bound the width of each field: the longest result is 10 characters and a terminator,
// 11 of the 16 bytes. Year 2024, month 5, day 3 gives 05-03-2024.
std::string SystemDateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", Clamp(date.Month, 0, 99),
                  Clamp(date.Day, 0, 99), Clamp(date.Year, 0, 9999));
    return text;
}

CalendarDate SystemClock::Today() const {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills storage owned by the caller. tm_year counts from 1900 and tm_mon from 0,
    // so 124 and 4 become 2024 and 5.
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

ProgressRecorder::ProgressRecorder(const LearnerRecords& records, Learner& learner,
                                   const Clock& clock)
    : records_(records), learner_(learner), clock_(clock) {}

template <typename Update>
void ProgressRecorder::Apply(Update update) {
    if (learner_.IsGuest()) {
        return;
    }
    // A record that has gone missing is said once; every later update of it is abandoned
    // without a word, as the first one was after its message.
    if (!records_.RecordExists(learner_.Number)) {
        if (!missing_reported_) {
            missing_reported_ = true;
            // Called for the message it gives about the missing file; the path itself is not
            // needed.
            records_.Directory().FilePath(learner_.Number + kRecordExtension);
        }
        return;
    }
    const RecordOutcome outcome = update(learner_.Record);
    // Updates after a reported failure are still tried, but their errors are no longer shown.
    if (outcome.Ok || !outcome.Error || failure_reported_) {
        return;
    }
    failure_reported_ = true;
    LoadError error = *outcome.Error;
    // The reason stays first; the consequence follows after two line breaks.
    error.Message += std::string(kLineBreak) + kLineBreak + "Your progress cannot be saved.";
    Report(records_.Directory().MessageBoxes(), error);
}

void ProgressRecorder::StartingFromMap(int unit) {
    const std::string& number = learner_.Number;
    // Each of the three updates passes Apply's guest and missing-record checks anew, so one that
    // fails does not keep the next from being tried.
    Apply([&](LearnerRecord& record) { return records_.MarkFirstAccess(number, record); });
    const std::string today = SystemDateText(clock_.Today());
    Apply([&](LearnerRecord& record) { return records_.RecordAccessDate(number, today, record); });
    Apply([&](LearnerRecord& record) { return records_.MarkUnitAccessed(number, unit, record); });
}

void ProgressRecorder::ScreenStarted(const ScreenModel& screen) {
    const ScreenData& data = screen.Data;
    Apply([&](LearnerRecord& record) {
        return records_.SaveBookmark(learner_.Number, data.Unit, data.Topic, data.Screen, record);
    });
}

void ProgressRecorder::UnitCompleted(int unit) {
    Apply([&](LearnerRecord& record) {
        return records_.MarkUnitComplete(learner_.Number, unit, record);
    });
}

// The pointers are not owned and are called without a null check: each observer must exist and
// outlive this object.
PlaybackObservers::PlaybackObservers(std::vector<PlaybackObserver*> observers)
    : observers_(std::move(observers)) {}

void PlaybackObservers::ScreenStarted(const ScreenModel& screen) {
    for (PlaybackObserver* observer : observers_) {
        observer->ScreenStarted(screen);
    }
}

void PlaybackObservers::MainEventPlayed(const ScreenModel& screen, int main_event) {
    for (PlaybackObserver* observer : observers_) {
        observer->MainEventPlayed(screen, main_event);
    }
}

void PlaybackObservers::UnitCompleted(int unit) {
    for (PlaybackObserver* observer : observers_) {
        observer->UnitCompleted(unit);
    }
}

void PlaybackObservers::ScreenFailed(int screen, const LoadError& error) {
    for (PlaybackObserver* observer : observers_) {
        observer->ScreenFailed(screen, error);
    }
}

void PlaybackObservers::QuestionCalled(const ScreenModel& screen, const CallSpec& call,
                                       bool loaded) {
    for (PlaybackObserver* observer : observers_) {
        observer->QuestionCalled(screen, call, loaded);
    }
}

namespace {

// A line per unit of the list, 1 to 40, up to the first empty name: the name padded or cut to
// 40 characters, then what the record says of the unit.
template <typename Tail>
std::vector<std::string> UnitLines(const std::vector<std::string>& unit_names, Tail tail) {
    std::vector<std::string> lines;
    // i counts from 0, so it stands for unit i + 1; tail gets the same i to index the record's
    // arrays.
    for (std::size_t i = 0; i < unit_names.size() && i < kRecordUnits; ++i) {
        if (unit_names[i].empty()) {
            break;
        }
        std::string line = unit_names[i];
        line.resize(kProgressNameWidth, ' ');
        lines.push_back(line + tail(i));
    }
    return lines;
}

}  // namespace

std::vector<std::string> ProgressLines(const std::vector<std::string>& unit_names,
                                       const LearnerRecord& record) {
    static constexpr const char* kStatusTexts[] = {"Not accessed", "Incomplete", "Complete"};
    return UnitLines(unit_names, [&record](std::size_t i) {
        const int status = record.UnitStatus[i];
        std::string tail = InRange(status, 0, 2) ? kStatusTexts[status] : "";
        if (const std::optional<std::int16_t> score = record.TestScore[i]) {
            // Padding is added only when a score follows: "Complete" has 8 characters, so 4 blanks
            // fill the column of 12 before the score.
            tail.resize(kProgressStatusWidth, ' ');
            tail += NumberText(*score) + "%";
        }
        return tail;
    });
}

std::vector<std::string> TestProgressLines(const std::vector<std::string>& unit_names,
                                           const LearnerRecord& record) {
    return UnitLines(unit_names, [&record](std::size_t i) {
        const std::optional<std::int16_t> score = record.TestScore[i];
        // A unit without a score still gets its line, which then ends with the name column.
        return score ? NumberText(*score) : std::string();
    });
}

}  // namespace tessaline
