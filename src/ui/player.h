#pragma once

#include <QFont>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "session/course_session.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/qt_lesson_view.h"
#include "ui/windows/course_map_window.h"
#include "ui/windows/front_window.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/notes_page.h"
#include "ui/windows/simulation_window.h"
#include "ui/windows/test_window.h"
#include "way_in/lesson_start.h"
#include "way_in/progress_recorder.h"

namespace tessaline {

// The player: the course's session with the windows and the views over them. It creates the
// windows, starts the session when the front screen asks for it (or at once for the
// author's preview), and connects the windows to the session, moving the learner from one
// window to the next, so that no window starts another window's work.
class Player {
  public:
    // `colours` is the display the course plays as: 16 or 256, or 0 for the colours the
    // display reports. A records problem (a records directory that cannot be made or written)
    // is said by the logon to every learner but the guest, who still enters. `seed` makes the
    // run's random choices repeat (the clock's without it).
    Player(const std::filesystem::path& course, const std::filesystem::path& records, int colours,
           Dialogs& dialogs, std::string records_problem = {},
           std::optional<std::uint64_t> seed = std::nullopt);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the front screen; the program then runs on the learner's input. Its OK opens the
    // logon, and the course map after it.
    void Start();

    // The author's preview: the session starts without the front screen, then the start
    // position is looked up (nothing shows yet) and the lesson opens there through the
    // course map's start. The preview has no learner and writes no record.
    void StartEngine();
    LessonStartResult LocateStart(int unit, int screen);
    // False when the screen failed to load (its message has been shown); the learner is then
    // on the course map.
    bool StartLesson(const LessonStart& start);

    FrontWindow& Front() { return *front_; }
    // The lesson, simulation, notes and test windows exist once the front screen has shown
    // its OK button (or the preview's session has started); the course map once the front
    // screen has been painted, and is made when it is asked for before.
    LessonWindow& Lesson() { return *windows_.Lesson; }
    SimulationWindow& Simulation() { return *windows_.Simulation; }
    NotesPage& Notes() { return *windows_.Notes; }
    TestWindow& Test() { return *windows_.Test; }
    CourseMapWindow& CourseMap();
    // The window the learner is in when no modal window is in front (the course map over the
    // lesson it was opened from), which the program's message boxes belong to; nullptr
    // before the first window shows.
    QWidget* WindowInFront() const;
    // The views and the session exist once the session has started.
    QtLessonViews& Views() { return *views_; }
    CourseSession& Session() { return *session_; }

  private:
    // The course map as the session's map holds it from its start: each call goes to the
    // course map window, which is made at the first.
    class CourseMapAtNeed : public CourseMapView {
      public:
        explicit CourseMapAtNeed(Player& player) : player_(player) {}

        void ShowUnitPanels(const std::vector<std::string>& names) override;
        void SetUnitLook(int unit_index, PanelLook look) override;
        void HideUnitArea() override;
        void ShowUnitArea(int unit_index, const UnitLayout& layout) override;
        void SetTopicLook(int panel, PanelLook look) override;
        void SetScreenLook(int screen, PanelLook look) override;
        void SetButtonEnabled(MapButton button, bool enabled) override;
        void ShowTestButton(bool shown) override;
        void SetBusyPointer(bool busy) override;
        void ShowMap() override;
        void HideMap() override;
        void ReturnToLesson() override;

      private:
        Player& player_;
    };

    void StartUp(int display_colours);
    SessionViews MakeViews(const CourseDirectory& course, const CourseSetup& setup);
    // The lesson, simulation, notes and test windows, made once and connected to the session.
    void MakeLessonWindows();
    // Loads the course map, hidden, with its pictures for the display, the window made first
    // when it has not been.
    void LoadCourseMap();
    void FrontScreenOk();
    void ConnectLessonWindows();
    void ConnectCourseMap();
    // The map's Glossary and Progress: modal windows centred on the map.
    void ShowGlossary();
    void ShowProgress();
    // The map's Test menu: the test is drawn, and when the test information file reads
    // clean it runs in front of the test window; a finished test shows the test progress,
    // and the learner is back on the map.
    void TakeTest(TestKind kind);

    std::filesystem::path course_directory_;
    std::filesystem::path records_directory_;
    std::string records_problem_;
    std::optional<std::uint64_t> seed_;
    Dialogs& dialogs_;
    FontMapper fonts_;
    QFont question_font_;
    QtTextMeasure question_measure_;
    SystemClock clock_;
    PlayerWindows windows_;
    CourseMapAtNeed map_view_{*this};
    const int colours_;
    std::unique_ptr<FrontWindow> front_;
    std::optional<QtLessonViews> views_;
    std::optional<CourseSession> session_;
};

}  // namespace tessaline
