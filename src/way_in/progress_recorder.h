#pragma once

#include <string>
#include <vector>

#include "course_data/learner_record.h"
#include "lesson/lesson_view.h"
#include "way_in/course_map_state.h"
#include "way_in/logon.h"

namespace tessaline {

struct CalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The system date as the record's access date takes it: mm-dd-yyyy.
std::string SystemDateText(const CalendarDate& date);

// Where today's date comes from; tests fix it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() const = 0;
};

// The local date of the machine.
class SystemClock : public Clock {
  public:
    CalendarDate Today() const override;
};

// Keeps the learner's record as the lesson goes: first access, the access date and the unit
// accessed when the map starts a selection; the bookmark on every screen shown; the unit
// complete at its end. A guest touches no file. A record that has gone missing is reported
// once by its missing-file message and every update of it is abandoned; a record that
// cannot be saved (a read-only records directory) is reported once, and the lesson goes on.
class ProgressRecorder : public PlaybackObserver, public CourseMapObserver {
  public:
    // Messages go through the dialogs of the records directory.
    ProgressRecorder(const LearnerRecords& records, Learner& learner, const Clock& clock);

    void StartingFromMap(int unit) override;
    void ScreenStarted(const ScreenModel& screen) override;
    void UnitCompleted(int unit) override;

    // Whether an update of the learner's record was abandoned or failed (and said so): some
    // of the learner's progress is not in the record.
    bool ProgressLost() const { return missing_reported_ || failure_reported_; }

  private:
    template <typename Update>
    void Apply(Update update);

    const LearnerRecords& records_;
    Learner& learner_;
    const Clock& clock_;
    bool missing_reported_ = false;
    bool failure_reported_ = false;
};

// Tells several observers, in order, of the lesson's progress.
class PlaybackObservers : public PlaybackObserver {
  public:
    explicit PlaybackObservers(std::vector<PlaybackObserver*> observers);

    void ScreenStarted(const ScreenModel& screen) override;
    void MainEventPlayed(const ScreenModel& screen, int main_event) override;
    void UnitCompleted(int unit) override;
    void ScreenFailed(int screen, const LoadError& error) override;
    void QuestionCalled(const ScreenModel& screen, const CallSpec& call, bool loaded) override;

  private:
    std::vector<PlaybackObserver*> observers_;
};

inline constexpr int kProgressNameWidth = 40;
// The longest status, "Not accessed", so that the test scores stand in one column.
inline constexpr int kProgressStatusWidth = 12;

// The lines of the progress window, in a fixed-pitch font: for units 1 to 40 of the unit
// list, up to the first empty name, the name padded or cut to 40 characters and then "Not
// accessed", "Incomplete" or "Complete" (nothing for any other status); for a unit with a
// test score, the status padded to 12 characters and the score's number text and "%".
std::vector<std::string> ProgressLines(const std::vector<std::string>& unit_names,
                                       const LearnerRecord& record);

// The lines of the test progress window, for the same units: the name padded or cut to 40
// characters and then the unit's test score as number text (a blank before it).
std::vector<std::string> TestProgressLines(const std::vector<std::string>& unit_names,
                                           const LearnerRecord& record);

}  // namespace tessaline
