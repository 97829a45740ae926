#include "session/course_session.h"

#include "course_data/glossary.h"

namespace tessaline {
namespace {

CourseSetup ReadCourseSetup(CourseDirectory& course, int display_colours) {
    return CourseSetup{StartLessonEngine(course, display_colours)};
}

// The records are limited to the course's file size as the course's own files are.
CourseDirectory RecordsDirectory(const std::filesystem::path& records, Dialogs& dialogs,
                                 const CourseDirectory& course) {
    CourseDirectory directory(records, dialogs);
    directory.SetFileSizeLimit(course.FileSizeLimit());
    return directory;
}

std::vector<PlaybackObserver*> Observers(PlaybackObserver& recorder, PlaybackObserver* other) {
    std::vector<PlaybackObserver*> observers{&recorder};
    if (other != nullptr) {
        observers.push_back(other);
    }
    return observers;
}

}  // namespace

CourseSession::CourseSession(const SessionStart& start, Dialogs& dialogs, const Clock& clock,
                             const SessionViewMaker& make_views)
    : course_(start.Course, dialogs),
      setup_(ReadCourseSetup(course_, start.DisplayColours)),
      records_(RecordsDirectory(start.Records, dialogs, course_)),
      learner_records_(records_, setup_.Engine.Settings.RecordKey,
                       start.Writer != nullptr ? *start.Writer : disk_),
      recorder_(learner_records_, learner_, clock),
      views_(make_views(course_, setup_)),
      observers_(Observers(recorder_, views_.Observer)),
      simulation_(course_, setup_.Engine.Settings, views_.Lesson.Waits),
      playback_(course_, setup_.Engine, views_.Lesson, views_.QuestionFont, observers_,
                simulation_),
      commands_(playback_, views_.Lesson, dialogs, setup_.Engine.Settings.CourseName),
      map_(course_, setup_.Engine, playback_, commands_, learner_, views_.Map, recorder_),
      test_(course_, views_.Lesson.Waits, views_.Lesson.Pages, views_.QuestionFont) {}

LoadResult<std::vector<std::string>> CourseSession::GlossaryTerms() const {
    return FillGlossaryList(course_);
}

std::string CourseSession::Definition(const std::string& term) const {
    return ReadDefinition(course_, term);
}

std::vector<std::string> CourseSession::ProgressLines() const {
    return tessaline::ProgressLines(map_.UnitNames(), learner_.Record);
}

LessonStartResult CourseSession::LocateStart(int unit, int screen) const {
    return LocateLessonStart(course_, setup_.Engine, unit, screen);
}

bool CourseSession::StartLesson(const LessonStart& start) {
    // The preview skips the logon; its guest finds on the map what a guest finds there.
    map_.OfferLearnersButtons();
    map_.SelectUnit(start.Unit - 1);
    map_.SelectScreen(start.Screen);
    map_.StartSelected();
    const bool started = playback_.Page() != ShownPage::None;
    if (!started) {
        // The learner stays on the course map, as after a failed start from the map.
        map_.ShowAfterLogon();
    }
    return started;
}

TestEnd CourseSession::RunTest(const std::vector<TestQuestion>& questions) {
    return test_.Run(questions, learner_.Record);
}

}  // namespace tessaline
