#pragma once

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_view.h"
#include "lesson/playback.h"
#include "navigation/lesson_commands.h"
#include "navigation/lesson_start.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/qt_lesson_view.h"
#include "ui/windows/course_map_stand_in.h"
#include "ui/windows/front_window.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/notes_page.h"

namespace tessaline {

// The player and the conductor of one run: it holds the run's state (the course, the
// records, the lesson engine, playback and the lesson commands), creates the windows and
// moves the learner from one to the next, so that no window starts another window's work.
class Player {
  public:
    Player(const std::filesystem::path& course, const std::filesystem::path& records,
           const CommandLine& options, Dialogs& dialogs);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the front screen; the program then runs on the learner's input. Its OK goes on
    // to unit 1, screen 1, until the logon and the course map take over.
    void Start();

    // The author's preview: the lesson engine starts without the front screen, then the
    // start position is looked up (nothing shows yet) and the lesson opens there, as the
    // course map would open it.
    void StartEngine();
    LessonStartResult LocateStart(int unit, int screen);
    // False when the screen failed to load (its message has been shown).
    bool StartLesson(const LessonStart& start);

    const CommandLine& Options() const { return options_; }
    const CourseDirectory& Course() const { return course_; }
    const CourseDirectory& Records() const { return records_; }
    LessonEngine& Engine() { return engine_; }
    FrontWindow& Front() { return *front_; }
    LessonWindow& Lesson() { return *lesson_; }
    NotesPage& Notes() { return *notes_; }
    CourseMapStandIn& CourseMap() { return *course_map_; }
    QtLessonView& View() { return *view_; }
    Playback& Play() { return *playback_; }
    LessonCommands& Commands() { return *commands_; }

  private:
    void StartUp(int display_colours);
    void FrontScreenOk();
    void ConnectLessonWindows();

    CommandLine options_;
    Dialogs& dialogs_;
    CourseDirectory course_;
    CourseDirectory records_;
    FontMapper fonts_;
    LessonEngine engine_;
    // The preview writes no record, and until the logon is built no run has a learner.
    PlaybackObserver no_record_;
    std::unique_ptr<FrontWindow> front_;
    std::unique_ptr<LessonWindow> lesson_;
    std::unique_ptr<NotesPage> notes_;
    std::unique_ptr<CourseMapStandIn> course_map_;
    std::unique_ptr<QtLessonView> view_;
    std::unique_ptr<Playback> playback_;
    // Made once the settings name the course.
    std::unique_ptr<LessonCommands> commands_;
};

}  // namespace tessaline
