#pragma once

#include <map>
#include <optional>
#include <string>

#include "lesson/button_layout.h"
#include "lesson/playback.h"
#include "shell/dialogs.h"
#include "shell/key_codes.h"

namespace tessaline {

enum class LessonCommand {
    None,
    Continue,
    Exit,
    Help,
    Footnote,
    Review,
    Navigate,
    NextScreen,
    PreviousScreen,
};

// What a key stands for in the lesson window and on the aims and summary page: the command
// its release runs and the button it presses and releases. A key that runs its command even
// while the button ignores clicks (Enter, Ctrl+Shift+C) says so.
struct KeyBinding {
    LessonCommand Command = LessonCommand::None;
    std::optional<LessonButton> Button;
    bool EvenWhenDisabled = false;

    bool operator==(const KeyBinding&) const = default;
};

KeyBinding LessonKey(int key, int shift);
// The same for the simulation window, where Alt belongs to the imitated environment's menus:
// Ctrl+Shift takes Alt's place for Continue, Exit, Help, Footnote and Navigate, and there is
// no Review.
KeyBinding SimulationKey(int key, int shift);

// The scroll value a text viewer's scrolling key gives, in lines from the top: Up and Down
// one line, Page Up and Page Down a page, Home and End the ends; nothing for any other key.
std::optional<int> ScrolledValue(int key, int value, int minimum, int maximum, int page);

struct CommandOptions {
    // "This is the end of screen n" before a screen's last main event; off unless asked for.
    bool EndOfScreenNotice = false;
};

// The commands a learner gives while a lesson, or its aims or summary page, is on screen.
// A command that arrives while another runs (or while a main event plays) is dropped.
class LessonCommands {
  public:
    // The course name is the one of the settings; Exit's question names it.
    LessonCommands(Playback& playback, LessonViews views, Dialogs& dialogs,
                   const std::string& course_name, CommandOptions options = {});

    // Runs the command within the busy frame. Exit ends the program when the learner
    // answers OK.
    void Run(LessonCommand command);
    // A click on a button that accepts clicks.
    void Click(LessonButton button);
    // The window's keys: a key down shows its enabled button pressed, its release shows it
    // released and runs the command. A release acts only when its key went down here, and
    // with the shift state it went down with (Alt let go a moment before the letter still
    // counts); the release of a key that went down in another window does nothing. While a
    // simulation task is in progress a key goes to the task (Ctrl+Shift+S skips it) and not
    // to the commands, so its release does nothing either.
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    // The window no longer has the keyboard (another window came in front, or it went): the
    // keys down in it will come up elsewhere, so they are forgotten and their buttons show
    // released.
    void ForgetKeys();
    // The learner closed a window that ends the program: Exit's question, as Exit asks it.
    // While a command runs or a main event waits (a note, a question), nothing can wait for
    // an answer, and the program ends at once.
    void CloseByLearner();

    bool Busy() const { return busy_; }

  private:
    void Continue();
    void ContinuePage();
    void Exit();
    void ShowText(LessonCommand command);
    void OpenCourseMap();
    void MoveScreen(LessonCommand command);
    void ShowReleased(const KeyBinding& binding);
    // The key table of the window on display.
    KeyBinding KeyOf(int key, int shift) const;

    Playback& playback_;
    LessonViews views_;
    Dialogs& dialogs_;
    std::string course_name_;
    CommandOptions options_;
    bool busy_ = false;
    // The keys down in the window, each with the shift state it went down with.
    std::map<int, int> keys_down_;
};

}  // namespace tessaline
