#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "lesson/button_layout.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_view.h"
#include "lesson/screen_model.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"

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
// the view. It owns the screen model and the playback state of the run; the course map (or
// the author's preview and walk) chooses where a lesson starts.
class Playback {
  public:
    static constexpr int kScreenWindows = 10;

    Playback(const CourseDirectory& course, LessonEngine& engine, LessonView& view,
             PlaybackObserver& observer);

    // Starts unit `unit` as the course map starts a selection: topic 0 shows the aims page,
    // the screen after the unit's last (`unit_screens` counts the aims and summary pages)
    // the summary page, any other screen plays. The unit's control file is located (and
    // reported when missing) here. False when the screen failed to load: the learner stays
    // on the map, and no lesson is left for the map's Close to return to (Page() is None).
    bool StartUnit(int unit, int topic, int screen, int unit_screens);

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

    // The texts of the text window.
    void ShowFootnote();
    void ShowHelp();
    void ShowReview();

    const ScreenModel& Model() const { return model_; }
    ScreenModel& Model() { return model_; }
    int CurrentMainEvent() const { return current_main_event_; }
    int FootnoteNumber() const { return footnote_number_; }
    int TaskInProgress() const { return task_in_progress_; }
    int CurrentTextBox() const { return current_text_box_; }
    ShownPage Page() const { return page_; }
    // True while a main event plays (its events, notes, questions and tasks).
    bool Playing() const { return playing_; }
    const ButtonState& Button(LessonButton button) const;
    int NextTopicScreen() const { return next_topic_screen_; }
    // The lowest screen window number not in use, 0 when all ten are.
    int NextFreeWindow() const { return FirstFree(window_spec_); }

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
    void AskQuestion(int call);
    bool ChooseScreenNumber();
    void ShowNotes(NotesFile page);
    MarkedText Marked(const std::string& text) const;
    // Picture 1's place: pictures, erasures and screen windows are placed relative to it.
    std::pair<int, int> PictureOrigin() const;
    Dialogs& MessageBoxes() const { return course_.MessageBoxes(); }

    const CourseDirectory& course_;
    LessonEngine& engine_;
    LessonView& view_;
    PlaybackObserver& observer_;

    ScreenModel model_;
    std::filesystem::path control_file_;
    ShownPage page_ = ShownPage::None;
    bool page_continued_ = false;
    int current_main_event_ = 0;
    int footnote_number_ = 0;
    int task_in_progress_ = 0;
    bool question_pending_ = false;
    int current_text_box_ = 0;
    int next_topic_screen_ = 0;
    int text_font_size_ = 0;
    bool playing_ = false;
    // Entry n - 1 is the WindowSpec that opened screen window n, 0 while it is free.
    std::array<std::int16_t, kScreenWindows> window_spec_{};
    std::array<ButtonState, kLessonButtonCount> buttons_{};
};

}  // namespace tessaline
