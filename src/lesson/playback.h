#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "course_data/course_lists.h"
#include "course_data/lesson_engine.h"
#include "course_data/screen_model.h"
#include "lesson/button_layout.h"
#include "lesson/lesson_view.h"
#include "lesson/screen_windows.h"
#include "questions/question_view.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"
#include "shell/text_style.h"
#include "shell/text_wrap.h"
#include "simulation/simulation_session.h"

namespace tessaline {

// What the learner has in front of them, as far as playback knows.
enum class ShownPage { None, Screen, Aims, Summary };

// A button's state as playback leaves it: whether it accepts clicks, and its picture.
struct ButtonState {
    bool Enabled = false;
    ButtonLook Look = ButtonLook::Normal;

    bool operator==(const ButtonState&) const = default;
};

// Plays a unit screen by screen and each screen main event by main event, drawing through
// the views. It owns the screen model and the playback state of the run (the text style of
// the screen on display, and the colours of PAL lines, kept from screen to screen); the course map
// (or the author's preview and walk) chooses where a lesson starts. Questions are loaded here,
// their blanks measured in the question window's font.
class Playback {
  public:
    static constexpr int kScreenWindows = ScreenWindows::kCount;

    Playback(const CourseDirectory& course, const LessonEngine& engine, LessonViews views,
             const TextMeasure& question_font, PlaybackObserver& observer,
             SimulationSession& simulation);

    // Starts unit `unit` as the course map starts a selection: topic 0 shows the aims page,
    // the screen after the unit's last (`unit_screens` counts the aims and summary pages)
    // the summary page, any other screen plays. `first_screens` is the unit's row of the
    // map's TopicFirstScreen, by which the lesson counts its topics. The unit's control file
    // is located (and reported when missing) here. False when the screen failed to load: the
    // learner stays on the map, and no lesson is left for the map's Close to return to (Page()
    // is None).
    bool StartUnit(int unit, int topic, int screen, int unit_screens,
                   const TopicFirstScreenRow& first_screens);

    // Plays screen Screen of the position from its start; asks for a screen number when none
    // is chosen. False when the screen failed to load.
    bool ShowScreen();
    void PlayNextMainEvent();
    void NextScreen();
    void PreviousScreen();
    void ResetScreen();
    // After the last main event of the unit's last screen: the unit is complete, the summary
    // page shows and the position lies one past the end of the unit.
    void EndUnit();
    // The aims page's Continue: screen 1 of the unit.
    void ContinueFromAims();
    // A page takes one Continue: true the first time after the page showed.
    bool TakePageContinue();

    // The question the call names (Routine: the file's base name, Argument: the question),
    // loaded from the course and asked through the waits with the lesson's totals, which no
    // test counts. A missing file ends the program; a question the file does not hold is
    // reported and the lesson goes on without it (Cancelled).
    QuestionOutcome AskQuestion(const CallSpec& call);

    // The texts of the text window.
    void ShowFootnote();
    void ShowHelp();
    void ShowReview();

    const ScreenModel& Model() const { return model_; }
    ScreenModel& Model() { return model_; }
    int CurrentMainEvent() const { return current_main_event_; }
    int FootnoteNumber() const { return footnote_number_; }
    int TaskInProgress() const { return simulation_.TaskInProgress(); }
    // The simulation screens' tasks and imitation.
    SimulationSession& Simulation() { return simulation_; }
    const SimulationSession& Simulation() const { return simulation_; }
    // Whether a simulation screen is on display.
    bool OnSimulationScreen() const {
        return page_ == ShownPage::Screen && model_.Data.Kind == ScreenKind::Simulation;
    }
    int CurrentTextBox() const { return current_text_box_; }
    ShownPage Page() const { return page_; }
    // True while a main event plays (its events, notes, questions and tasks).
    bool Playing() const { return playing_; }
    const ButtonState& Button(LessonButton button) const;
    int NextTopicScreen() const { return next_topic_screen_; }
    // The text style of the screen on display: the conceptual or simulation style of the
    // settings, the default style before the first screen.
    const TextStyle& CurrentStyle() const { return current_style_; }
    // The lowest screen window number not in use, 0 when all ten are.
    int NextFreeWindow() const { return windows_.NextFree(); }

    // The buttons as the window shows them, through the view.
    void EnableButton(LessonButton button);
    void DisableButton(LessonButton button);
    void SetButtonLook(LessonButton button, ButtonLook look);
    void SetButtonAccepts(LessonButton button, bool enabled);

  private:
    bool StartScreen();
    void PrepareScreenWindow();
    void PlayEvent(const PresentationEvent& event, bool& task_ran);
    void ShowTextBox(int box);
    // The text box texture's file, looked up at the screen's first text box and kept for the
    // screen; a missing one is looked up (and reported) at each text box.
    std::filesystem::path TextBoxTexture();
    void GrowTextBox(int box);
    void ShowNote(int box);
    // A text box shown or grown on a conceptual screen becomes the review's place.
    void MakeCurrentTextBox(int box);
    void ShowPicture(int picture);
    void EraseArea(int erase);
    void RemoveTextBox(int removal);
    void OpenScreenWindow(int window);
    void CloseScreenWindow(int closing);
    void CloseAllScreenWindows();
    void RunTask(int task);
    bool ChooseScreenNumber();
    void ShowNotes(NotesFile page);
    MarkedText Marked(const std::string& text) const;
    // Picture 1's place: pictures, erasures and screen windows are placed relative to it.
    std::pair<int, int> PictureOrigin() const;
    Dialogs& MessageBoxes() const { return course_.MessageBoxes(); }

    // The first screen of topic `topic` of the unit playing.
    int TopicStart(int topic) const;

    const CourseDirectory& course_;
    const LessonEngine& engine_;
    LessonScreen& screen_;
    LessonWaits& waits_;
    LessonPages& pages_;
    const TextMeasure& question_font_;
    PlaybackObserver& observer_;
    SimulationSession& simulation_;

    ScreenModel model_;
    TextStyle current_style_;
    Palette palette_;
    TopicFirstScreenRow first_screens_{};
    std::filesystem::path control_file_;
    std::filesystem::path text_box_texture_;
    ShownPage page_ = ShownPage::None;
    bool page_continued_ = false;
    int current_main_event_ = 0;
    int footnote_number_ = 0;
    bool question_pending_ = false;
    int current_text_box_ = 0;
    int next_topic_screen_ = 0;
    int text_font_size_ = 0;
    bool playing_ = false;
    ScreenWindows windows_;
    std::array<ButtonState, kLessonButtonCount> buttons_{};
};

}  // namespace tessaline
