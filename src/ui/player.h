#pragma once

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_view.h"
#include "lesson/playback.h"
#include "navigation/course_map_state.h"
#include "navigation/learner_record.h"
#include "navigation/lesson_commands.h"
#include "navigation/lesson_start.h"
#include "navigation/logon.h"
#include "navigation/progress_recorder.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/qt_lesson_view.h"
#include "ui/windows/course_map_window.h"
#include "ui/windows/front_window.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/notes_page.h"

namespace tessaline {

// The player and the conductor of one run: it holds the run's state (the course, the
// records, the lesson engine, the learner, playback, the lesson commands and the course
// map's state), creates the windows and moves the learner from one to the next, so that no
// window starts another window's work.
class Player {
  public:
    Player(const std::filesystem::path& course, const std::filesystem::path& records,
           const CommandLine& options, Dialogs& dialogs);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the front screen; the program then runs on the learner's input. Its OK opens the
    // logon, and the course map after it.
    void Start();

    // The author's preview: the lesson engine starts without the front screen, then the
    // start position is looked up (nothing shows yet) and the lesson opens there through the
    // course map's start. The preview has no learner and writes no record.
    void StartEngine();
    LessonStartResult LocateStart(int unit, int screen);
    // False when the screen failed to load (its message has been shown); the learner is then
    // on the course map.
    bool StartLesson(const LessonStart& start);

    const CommandLine& Options() const { return options_; }
    const CourseDirectory& Course() const { return course_; }
    const CourseDirectory& Records() const { return records_; }
    LessonEngine& Engine() { return engine_; }
    FrontWindow& Front() { return *front_; }
    LessonWindow& Lesson() { return *lesson_; }
    NotesPage& Notes() { return *notes_; }
    CourseMapWindow& CourseMap() { return *course_map_; }
    CourseMapState& Map() { return *map_; }
    QtLessonView& View() { return *view_; }
    Playback& Play() { return *playback_; }
    LessonCommands& Commands() { return *commands_; }
    const Learner& CurrentLearner() const { return learner_; }

  private:
    void StartUp(int display_colours);
    // Loads the course map, hidden, with its pictures for the display.
    void LoadCourseMap();
    void FrontScreenOk();
    void ConnectLessonWindows();
    void ConnectCourseMap();
    // The map's Glossary and Progress: modal windows centred on the map.
    void ShowGlossary();
    void ShowProgress();
    void CentreOnMap(QWidget& window) const;

    CommandLine options_;
    Dialogs& dialogs_;
    CourseDirectory course_;
    CourseDirectory records_;
    FontMapper fonts_;
    LessonEngine engine_;
    SystemClock clock_;
    // Empty, the guest, until the logon grants access to a learner.
    Learner learner_;
    std::unique_ptr<FrontWindow> front_;
    std::unique_ptr<LessonWindow> lesson_;
    std::unique_ptr<NotesPage> notes_;
    std::unique_ptr<CourseMapWindow> course_map_;
    std::unique_ptr<QtLessonView> view_;
    // Made once the settings name the course and the record key.
    std::unique_ptr<LearnerRecords> learner_records_;
    std::unique_ptr<ProgressRecorder> recorder_;
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<LessonCommands> commands_;
    std::unique_ptr<CourseMapState> map_;
};

}  // namespace tessaline
