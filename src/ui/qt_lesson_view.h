#pragma once

#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "course_data/lesson_engine.h"
#include "lesson/lesson_view.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "shell/text_style.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/windows/course_map_window.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/notes_page.h"
#include "ui/windows/simulation_window.h"
#include "ui/windows/test_window.h"
#include "ui/windows/text_box.h"

namespace tessaline {

// The player's full-screen windows, made while the front screen shows, before the views
// first reach them.
struct PlayerWindows {
    std::unique_ptr<LessonWindow> Lesson;
    std::unique_ptr<SimulationWindow> Simulation;
    std::unique_ptr<NotesPage> Notes;
    std::unique_ptr<TestWindow> Test;
    std::unique_ptr<CourseMapWindow> CourseMap;
};

// The player's windows as the lesson's three views share them: the course, its setup and
// fonts, the window in front of the learner (which modal windows belong to: the test window
// while a test runs), the one the learner left for the course map, the text style the screen window
// was dressed with and the pictures read once for the whole run.
class QtLessonWindows {
  public:
    QtLessonWindows(const CourseDirectory& course, const LessonEngine& engine,
                    const FontMapper& fonts, const PlayerWindows& windows);

    const CourseDirectory& Course() const { return course_; }
    const LessonEngine& Engine() const { return engine_; }
    const FontMapper& Fonts() const { return fonts_; }
    LessonWindow& Lesson() const { return *windows_.Lesson; }
    SimulationWindow& Simulation() const { return *windows_.Simulation; }
    // The screen window: the simulation window while a simulation screen plays, else the
    // lesson window.
    LessonWindow& Screen() const;
    void SetSimulationScreen(bool simulation) { simulation_screen_ = simulation; }
    NotesPage& Notes() const { return *windows_.Notes; }
    TestWindow& Test() const { return *windows_.Test; }
    CourseMapWindow& CourseMap() const { return *windows_.CourseMap; }

    QWidget& HomeWindow() const;
    // Every full-screen window of the program sits at the top left corner of the screen.
    void ShowAtHome(QWidget& window);
    // A picture read once for the whole run (the text boxes' background, the notes page's
    // close strip).
    QImage Picture(const std::filesystem::path& path);

    // The text style of the screen window as it was last dressed; the default style before.
    void SetScreenStyle(const TextStyle& style) { screen_style_ = style; }
    // The height of one line of 11-point text in the text boxes' font.
    int LineHeight() const;
    // How the task box looks on the display, its pictures read afresh.
    tessaline::TaskBoxLook TaskBoxLook() const;
    // The note and feedback window "frmFeedback" over the window in front, its top left corner
    // at the screen position, `width` wide; returns when the learner has closed it.
    void RunFeedbackWindow(const QString& caption, const MarkedText& text, const QPoint& position,
                           int width);

    // The window the learner left for the course map, nullptr when none is.
    QWidget* LeftForMap() const { return left_for_map_; }
    void SetLeftForMap(QWidget* window) { left_for_map_ = window; }

  private:
    const CourseDirectory& course_;
    const LessonEngine& engine_;
    const FontMapper& fonts_;
    const PlayerWindows& windows_;
    bool simulation_screen_ = false;
    TextStyle screen_style_;
    QWidget* left_for_map_ = nullptr;
    std::map<std::filesystem::path, QImage> pictures_;
};

// The screen window's drawing, on the lesson window.
class QtLessonScreen : public LessonScreen {
  public:
    explicit QtLessonScreen(QtLessonWindows& windows) : windows_(windows) {}

    void PrepareScreenWindow(const ScreenWindowSetup& setup) override;
    void SetCaption(const std::string& caption) override;
    void CloseScreenWindows() override;
    void ShowTextBox(const TextBoxDrawing& box) override;
    void GrowTextBox(int root, int height, const MarkedText& text) override;
    void RemoveTextBox(int box) override;
    std::optional<std::string> ShowFirstPicture(const std::filesystem::path& file, int left,
                                                int top) override;
    std::optional<std::string> PastePicture(const std::filesystem::path& file, int x,
                                            int y) override;
    void EraseArea(const PixelRect& area, RgbColour colour) override;
    void SaveWindowArea(int window, const PixelRect& area) override;
    void RestoreWindowArea(int window, int x, int y) override;
    void DiscardWindowArea(int window) override;
    void SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) override;
    void SetBusyPointer(bool busy) override;

  private:
    QtLessonWindows& windows_;
    std::array<std::optional<QImage>, 10> window_areas_;
};

// The lesson's waits: the modal note, text and question windows, whose waits end when they
// close.
class QtLessonWaits : public LessonWaits {
  public:
    QtLessonWaits(QtLessonWindows& windows, Dialogs& dialogs, const QFont& question_font)
        : windows_(windows), dialogs_(dialogs), question_font_(question_font) {}

    void ShowNote(const TextBoxSpec& box, const MarkedText& text) override;
    void ShowText(TextWindow window, const std::string& text) override;
    QuestionOutcome AskQuestion(const CallSpec& call, const QuestionRecord& question,
                                TestTotals& totals) override;
    void ShowTaskBox(const TaskBoxContent& box) override;
    void HideTaskBox() override;
    void ShowFeedback(const MarkedText& text, int x, int y, int width) override;
    void WaitForTask(SimulationSession& session) override;

  private:
    QtLessonWindows& windows_;
    // The wait of the task in progress, which ends when its box goes.
    QEventLoop* task_wait_ = nullptr;
    Dialogs& dialogs_;
    const QFont& question_font_;
};

// The aims and summary page, the course map in front of the lesson, and the test window.
class QtLessonPages : public LessonPages {
  public:
    // The opener brings the course map up in front of the learner: the map's own state.
    QtLessonPages(QtLessonWindows& windows, std::function<void()> open_course_map)
        : windows_(windows), open_course_map_(std::move(open_course_map)) {}

    void ShowNotesPage(NotesFile page, const UnitNotes& notes, const std::string& caption) override;
    // During a test: the test window closes and the map shows as the learner left it.
    void ShowCourseMap() override;
    // The course map's Close: back to the window the learner left for the map.
    void ReturnFromCourseMap();
    // A test starts: the test window comes in front of the course map.
    void OpenTestWindow();

  private:
    QtLessonWindows& windows_;
    std::function<void()> open_course_map_;
};

// The three views over the player's windows, made together once the course has started.
class QtLessonViews {
  public:
    QtLessonViews(const CourseDirectory& course, const LessonEngine& engine,
                  const FontMapper& fonts, Dialogs& dialogs, const QFont& question_font,
                  const PlayerWindows& windows, std::function<void()> open_course_map);

    LessonViews Views() { return {screen_, waits_, pages_}; }
    QtLessonWindows& Windows() { return windows_; }
    QtLessonPages& Pages() { return pages_; }

  private:
    QtLessonWindows windows_;
    QtLessonScreen screen_;
    QtLessonWaits waits_;
    QtLessonPages pages_;
};

}  // namespace tessaline
