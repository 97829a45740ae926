#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "course_data/markup.h"
#include "course_data/screen_model.h"
#include "course_data/unit_files.h"
#include "lesson/button_layout.h"
#include "questions/question_record.h"
#include "questions/question_view.h"
#include "shell/pixel_rect.h"
#include "shell/text_style.h"
#include "simulation/simulation_session.h"

namespace tessaline {

// What the screen window is dressed with when a screen starts.
struct ScreenWindowSetup {
    ScreenKind Kind = ScreenKind::Conceptual;
    TextStyle Style;                 // the text boxes' font and colours
    std::filesystem::path Backdrop;  // located (FilePath has reported a missing one)
    std::filesystem::path ButtonStrip;
    ButtonLayout Buttons{};
};

// A text box to draw: its place, its text with the codes taken out, and its look.
struct TextBoxDrawing {
    int Box = 0;  // the text box's number on the screen
    PixelRect Area;
    MarkedText Text;
    TextStyle Style;
    int FontSize = 0;  // points; the style's size until the screen's first box sets 11
    // "textpal.dib" as located, on a display of more than 256 colours; else the plain
    // light-grey background.
    std::optional<std::filesystem::path> Background;
};

// The windows the lesson engine opens with a text of the course in them.
enum class TextWindow { Footnote, Help, Review };

// What playback and the lesson commands draw on the screen window: the lesson window, or the
// simulation window. The player implements it with its windows; the author's walk and the
// tests with recording views. Positions are window pixels of 640 x 480.
class LessonScreen {
  public:
    virtual ~LessonScreen() = default;

    // Shows the screen window of the setup's kind at the course map's place, with its
    // created controls removed, its picture area empty and its buttons laid out in their
    // normal look; closes the aims and summary page and the screen window of the other kind,
    // and hides the course map.
    virtual void PrepareScreenWindow(const ScreenWindowSetup& setup) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The program closes the lesson and simulation windows (end of the unit, back before the
    // first screen).
    virtual void CloseScreenWindows() = 0;

    virtual void ShowTextBox(const TextBoxDrawing& box) = 0;
    // Grows the chain that starts at box `root`: its height becomes `height`, and the text,
    // which begins with a line break, continues below the text already drawn.
    virtual void GrowTextBox(int root, int height, const MarkedText& text) = 0;
    // Hides and removes text box `box` (a chain's first box removes the whole grown box).
    virtual void RemoveTextBox(int box) = 0;

    // The screen's first picture: the picture area is placed at (left, top), 427 x 423, and
    // shows the file. Later pictures are pasted into the area at a place relative to it.
    // Each returns the system's description of a failure to load the picture, or nothing.
    virtual std::optional<std::string> ShowFirstPicture(const std::filesystem::path& file, int left,
                                                        int top) = 0;
    virtual std::optional<std::string> PastePicture(const std::filesystem::path& file, int x,
                                                    int y) = 0;
    // A filled rectangle in the picture area (relative to it).
    virtual void EraseArea(const PixelRect& area, RgbColour colour) = 0;
    // Screen window n (1 .. 10) keeps the picture area's rectangle (relative to the area);
    // restoring pastes it back at (x, y) and forgets it; discarding forgets it.
    virtual void SaveWindowArea(int window, const PixelRect& area) = 0;
    virtual void RestoreWindowArea(int window, int x, int y) = 0;
    virtual void DiscardWindowArea(int window) = 0;

    // A button's click acceptance, and its picture when a look is given.
    virtual void SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) = 0;
    virtual void SetBusyPointer(bool busy) = 0;
};

// The waits of a lesson: each is a call that returns when the wait is over, with how it ended
// where the lesson may act on that. A simulation task waits through the simulation's view.
class LessonWaits : public SimulationView {
  public:
    virtual ~LessonWaits() = default;

    // The note window "Note" with its OK button, at the box's place on the screen window and
    // as wide as the box; returns when the learner has pressed OK.
    virtual void ShowNote(const TextBoxSpec& box, const MarkedText& text) = 0;
    // The text window with the footnote, help or review text (its codes taken out); returns
    // when it is closed.
    virtual void ShowText(TextWindow window, const std::string& text) = 0;
    // The question the call names, loaded by playback; the totals are the caller's and
    // outlive the question. Returns when the question window has closed.
    virtual QuestionOutcome AskQuestion(const CallSpec& call, const QuestionRecord& question,
                                        TestTotals& totals) = 0;
};

// The pages beyond the screen window.
class LessonPages {
  public:
    virtual ~LessonPages() = default;

    // The aims page (before screen 1) or the summary page (after the last screen), filled
    // with the unit's notes; closes the lesson and simulation windows.
    virtual void ShowNotesPage(NotesFile page, const UnitNotes& notes,
                               const std::string& caption) = 0;
    // The course map, at the lesson window's place; the lesson window is hidden.
    virtual void ShowCourseMap() = 0;
};

// The three views a lesson plays through; one object may be all three.
struct LessonViews {
    LessonScreen& Screen;
    LessonWaits& Waits;
    LessonPages& Pages;
};

// A view that draws nothing and never waits: for the author's tools and the measurements,
// which watch playback through its observer. A question ends at once, as a cancelled one
// does, and a task's wait at once, so that the task is skipped.
class NullLessonView : public LessonScreen, public LessonWaits, public LessonPages {
  public:
    LessonViews Views() { return {*this, *this, *this}; }

    void PrepareScreenWindow(const ScreenWindowSetup&) override {}
    void SetCaption(const std::string&) override {}
    void CloseScreenWindows() override {}
    void ShowTextBox(const TextBoxDrawing&) override {}
    void GrowTextBox(int, int, const MarkedText&) override {}
    void RemoveTextBox(int) override {}
    std::optional<std::string> ShowFirstPicture(const std::filesystem::path&, int, int) override {
        return std::nullopt;
    }
    std::optional<std::string> PastePicture(const std::filesystem::path&, int, int) override {
        return std::nullopt;
    }
    void EraseArea(const PixelRect&, RgbColour) override {}
    void SaveWindowArea(int, const PixelRect&) override {}
    void RestoreWindowArea(int, int, int) override {}
    void DiscardWindowArea(int) override {}
    void SetButton(LessonButton, bool, std::optional<ButtonLook>) override {}
    void SetBusyPointer(bool) override {}
    void ShowNote(const TextBoxSpec&, const MarkedText&) override {}
    void ShowText(TextWindow, const std::string&) override {}
    QuestionOutcome AskQuestion(const CallSpec&, const QuestionRecord&, TestTotals&) override {
        return QuestionOutcome::Cancelled;
    }
    void ShowTaskBox(const TaskBoxContent&) override {}
    void HideTaskBox() override {}
    void ShowFeedback(const MarkedText&, int, int, int) override {}
    void WaitForTask(SimulationSession&) override {}
    void ShowNotesPage(NotesFile, const UnitNotes&, const std::string&) override {}
    void ShowCourseMap() override {}
};

// Told of the lesson's progress: the learner's record keeps the bookmark and the finished
// units, the author's walk prints the steps. Every notice does nothing unless overridden.
class PlaybackObserver {
  public:
    virtual ~PlaybackObserver() = default;
    // A screen has started: its window is dressed and captioned, its first main event is
    // about to play.
    virtual void ScreenStarted(const ScreenModel& /*screen*/) {}
    // Main event k has played and the buttons follow its rules; the next screen (or the end
    // of the unit) has not started yet.
    virtual void MainEventPlayed(const ScreenModel& /*screen*/, int /*main_event*/) {}
    // The last screen of the unit is done; the summary page shows next.
    virtual void UnitCompleted(int /*unit*/) {}
    // A screen failed to load; its message has been shown.
    virtual void ScreenFailed(int /*screen*/, const LoadError& /*error*/) {}
    // The screen calls a question: loaded tells whether its file holds it (a question that is
    // not there has been reported); a loaded question is asked next.
    virtual void QuestionCalled(const ScreenModel& /*screen*/, const CallSpec& /*call*/,
                                bool /*loaded*/) {}
};

}  // namespace tessaline
