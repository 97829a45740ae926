#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_view.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/windows/course_map_window.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/notes_page.h"
#include "ui/windows/text_box.h"

namespace tessaline {

// What playback draws and waits for, on the player's windows: the lesson window for screens,
// the notes page for the aims and summary, the course map,
// and the modal note, text and question windows, whose waits end when they close.
class QtLessonView : public LessonView {
  public:
    QtLessonView(const CourseDirectory& course, const LessonEngine& engine, const FontMapper& fonts,
                 Dialogs& dialogs, LessonWindow& lesson, NotesPage& notes,
                 CourseMapWindow& course_map);

    // What brings the course map up in front of the learner: the map's own state.
    void SetCourseMapOpener(std::function<void()> opener);

    void PrepareScreenWindow(const ScreenWindowSetup& setup) override;
    void SetCaption(const std::string& caption) override;
    void CloseScreenWindows() override;
    void ShowTextBox(const TextBoxDrawing& box) override;
    void GrowTextBox(int root, int height, const MarkedText& text) override;
    void RemoveTextBox(int box) override;
    void ShowNote(const TextBoxSpec& box, const MarkedText& text) override;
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
    void ShowNotesPage(NotesFile page, const UnitNotes& notes, const std::string& caption) override;
    void ShowCourseMap() override;
    void ShowText(TextWindow window, const std::string& text) override;
    void AskQuestion(const CallSpec& call) override;
    void RunTask(const TaskSpec& task) override;

    // The course map's Close: back to the window the learner left for the map.
    void ReturnFromCourseMap();

    // The height of one line of 11-point text in the text boxes' font.
    int LineHeight() const;

  private:
    // The window in front of the learner, which modal windows belong to.
    QWidget& HomeWindow() const;
    void ShowAtHome(QWidget& window);
    QImage Picture(const std::filesystem::path& path);

    const CourseDirectory& course_;
    const LessonEngine& engine_;
    const FontMapper& fonts_;
    Dialogs& dialogs_;
    LessonWindow& lesson_;
    NotesPage& notes_;
    CourseMapWindow& course_map_;
    std::function<void()> open_course_map_;
    QWidget* left_for_map_ = nullptr;
    // Pictures read once for the whole run (the text boxes' background, the notes page's close
    // strip).
    std::map<std::filesystem::path, QImage> pictures_;
    std::array<std::optional<QImage>, 10> window_areas_;
};

}  // namespace tessaline
