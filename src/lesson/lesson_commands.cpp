/*
 * Turns keys and clicks into lesson commands and carries them out through playback and the views.
 * A key going down is remembered with its shift state and shows its button pressed; its release
 * looks the binding up again with that remembered state and hands the command to Run. Clicks on
 * enabled buttons lead to Run as well, except SkipTask, which goes straight to the simulation. Run
 * lets one command through at a time by holding busy_ until the command returns, so whatever
 * arrives from a nested event loop finds the flag set and is dropped.
 */
#include "lesson/lesson_commands.h"

#include <algorithm>

#include "lesson/busy_frame.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

constexpr int kCtrlShift = kCtrlBit | kShiftBit;
constexpr int kCtrlAlt = kCtrlBit | kAltBit;

// ShowText dereferences this result without a check, so Help, Footnote and Review must keep a
// button here.
std::optional<LessonButton> ButtonOf(LessonCommand command) {
    switch (command) {
        case LessonCommand::Continue:
            return LessonButton::Continue;
        case LessonCommand::Exit:
            return LessonButton::Exit;
        case LessonCommand::Help:
            return LessonButton::Help;
        case LessonCommand::Footnote:
            return LessonButton::Footnote;
        case LessonCommand::Review:
            return LessonButton::Review;
        case LessonCommand::Navigate:
            return LessonButton::Navigate;
        case LessonCommand::None:
        case LessonCommand::NextScreen:
        case LessonCommand::PreviousScreen:
            break;
    }
    return std::nullopt;
}

KeyBinding Pressing(LessonCommand command) {
    return {command, ButtonOf(command), false};
}

}  // namespace

// A step past the end stops there: from 95 with a page of 10 and a maximum of 100, Page Down gives
// 100. An empty result lets the caller tell a key that does not scroll from one that leaves the
// value where it was.
std::optional<int> ScrolledValue(int key, int value, int minimum, int maximum, int page) {
    switch (key) {
        case keys::Up:
            return std::max(value - 1, 0);
        case keys::Down:
            return std::min(value + 1, maximum);
        case keys::PageUp:
            return std::max(value - page, 0);
        case keys::PageDown:
            return std::min(value + page, maximum);
        case keys::Home:
            return minimum;
        case keys::End:
            return maximum;
        default:
            return std::nullopt;
    }
}

namespace {

// Both windows' keys. The command modifier is Alt in the lesson window and Ctrl+Shift in the
// simulation window, where Alt belongs to the imitated environment's menus.
KeyBinding WindowKey(int key, int shift, bool simulation) {
    // The simulation window wants exactly Ctrl+Shift. The lesson window compares the state as a
    // number, so Alt together with other modifiers counts too.
    const bool command = simulation ? shift == kCtrlShift : shift >= kAltBit;
    switch (key) {
        case keys::Enter:
            if (shift == 0) {
                return {LessonCommand::Continue, LessonButton::Continue, true};
            }
            break;
        case 'C':
            // In the simulation window Ctrl+Shift+C is the command key itself and is caught here,
            // with its button and even when that is disabled. The second test therefore serves the
            // lesson window alone, where Alt+C obeys the button and Ctrl+Shift+C neither obeys nor
            // shows it.
            if (command) {
                return {LessonCommand::Continue, LessonButton::Continue, simulation};
            }
            if (shift == kCtrlShift) {
                return {LessonCommand::Continue, std::nullopt, true};
            }
            break;
        case 'X':
            return command ? Pressing(LessonCommand::Exit) : KeyBinding{};
        case 'H':
            return command ? Pressing(LessonCommand::Help) : KeyBinding{};
        case 'R':
            return command && !simulation ? Pressing(LessonCommand::Review) : KeyBinding{};
        case 'F':
            return command ? Pressing(LessonCommand::Footnote) : KeyBinding{};
        case 'N':
            // Must come before the test of the command modifier: in the lesson window Ctrl+Alt
            // also counts as Alt, and the key would open the course map instead of moving on a
            // screen.
            if (shift >= kCtrlAlt) {
                return {LessonCommand::NextScreen, std::nullopt, false};
            }
            return command ? Pressing(LessonCommand::Navigate) : KeyBinding{};
        case 'P':
            if (shift >= kCtrlAlt) {
                return {LessonCommand::PreviousScreen, std::nullopt, false};
            }
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

KeyBinding LessonKey(int key, int shift) {
    return WindowKey(key, shift, false);
}

KeyBinding SimulationKey(int key, int shift) {
    return WindowKey(key, shift, true);
}

LessonCommands::LessonCommands(Playback& playback, LessonViews views, Dialogs& dialogs,
                               const std::string& course_name, CommandOptions options)
    : playback_(playback),
      views_(views),
      dialogs_(dialogs),
      course_name_(course_name),
      options_(options) {}

void LessonCommands::Run(LessonCommand command) {
    // A command that arrives while another runs, or while a main event plays (a note, a
    // question or a task is waiting), is dropped.
    if (busy_ || playback_.Playing()) {
        return;
    }
    // Made only after the check above. A frame made by a dropped command would clear busy_ on its
    // way out while the outer command still runs. The destructor clears the flag on every way out
    // of the switch, an exception included.
    BusyFrame frame(busy_);
    switch (command) {
        case LessonCommand::Continue:
            Continue();
            break;
        case LessonCommand::Exit:
            Exit();
            break;
        case LessonCommand::Help:
        case LessonCommand::Footnote:
        case LessonCommand::Review:
            ShowText(command);
            break;
        case LessonCommand::Navigate:
            OpenCourseMap();
            break;
        case LessonCommand::NextScreen:
        case LessonCommand::PreviousScreen:
            MoveScreen(command);
            break;
        case LessonCommand::None:
            break;
    }
}

void LessonCommands::Click(LessonButton button) {
    if (!playback_.Button(button).Enabled) {
        return;
    }
    switch (button) {
        case LessonButton::Exit:
            Run(LessonCommand::Exit);
            break;
        case LessonButton::Help:
            Run(LessonCommand::Help);
            break;
        case LessonButton::Navigate:
            Run(LessonCommand::Navigate);
            break;
        case LessonButton::Footnote:
            Run(LessonCommand::Footnote);
            break;
        case LessonButton::Review:
            Run(LessonCommand::Review);
            break;
        case LessonButton::Continue:
            Run(LessonCommand::Continue);
            break;
        case LessonButton::SkipTask:
            // The task's wait holds a main event open, so skipping cannot wait for it.
            playback_.Simulation().SkipTask();
            break;
    }
}

KeyBinding LessonCommands::KeyOf(int key, int shift) const {
    return playback_.OnSimulationScreen() ? SimulationKey(key, shift) : LessonKey(key, shift);
}

// If Alt is let go while H of Alt+H still repeats, try_emplace finds the entry and leaves it
// alone, so the key goes on meaning Help. The key is recorded even when its button is disabled or
// a command is running; whether the command may run is decided at the release.
void LessonCommands::KeyDown(int key, int shift) {
    if (playback_.OnSimulationScreen() && playback_.TaskInProgress() != 0) {
        playback_.Simulation().TaskKey(key, shift);
        return;
    }
    // An auto-repeated key keeps the shift state it first went down with.
    const int held = keys_down_.try_emplace(key, shift).first->second;
    const KeyBinding binding = KeyOf(key, held);
    if (binding.Button && playback_.Button(*binding.Button).Enabled && !busy_) {
        playback_.SetButtonLook(*binding.Button, ButtonLook::Pressed);
    }
}

void LessonCommands::KeyUp(int key, int /*shift_at_release*/) {
    const auto down = keys_down_.find(key);
    if (down == keys_down_.end()) {
        return;
    }
    // The key is up before its command runs: a window the command opens takes the keys from
    // here on.
    const KeyBinding binding = KeyOf(key, down->second);
    keys_down_.erase(down);
    if (binding.Command == LessonCommand::None) {
        return;
    }
    // The button is put back before the command runs, since the command may itself change the
    // button's state or open a window.
    ShowReleased(binding);
    // A binding without a button, such as Ctrl+Alt+N, has nothing that could disable it and counts
    // as enabled.
    const bool enabled = !binding.Button || playback_.Button(*binding.Button).Enabled;
    if (enabled || binding.EvenWhenDisabled) {
        Run(binding.Command);
    }
}

void LessonCommands::ForgetKeys() {
    for (const auto& [key, shift] : keys_down_) {
        ShowReleased(KeyOf(key, shift));
    }
    keys_down_.clear();
}

// Touches the button only if it is enabled and still shows Pressed, so a look set by something
// else in the meantime is not overwritten.
void LessonCommands::ShowReleased(const KeyBinding& binding) {
    if (binding.Button && playback_.Button(*binding.Button).Enabled &&
        playback_.Button(*binding.Button).Look == ButtonLook::Pressed) {
        playback_.SetButtonLook(*binding.Button, ButtonLook::Normal);
    }
}

// Takes the lesson one step on: off the aims or summary page, to the next main event, to the next
// screen or to the end of the unit. While a task is in progress it does nothing, even for Enter,
// which gets past a disabled button.
void LessonCommands::Continue() {
    if (playback_.TaskInProgress() != 0) {
        return;
    }
    if (playback_.Page() == ShownPage::Aims || playback_.Page() == ShownPage::Summary) {
        ContinuePage();
        return;
    }
    if (playback_.OnSimulationScreen()) {
        playback_.Simulation().Continue();
    }
    views_.Screen.SetBusyPointer(true);
    // Continue stays off while the step plays. The end of the unit returns without turning it on
    // again.
    playback_.SetButtonAccepts(LessonButton::Continue, false);
    const ScreenModel& model = playback_.Model();
    // On a screen of 4 main events, a current event of 2 plays the next one. At 4 the screen is
    // done: screen 5 of 9 leads to screen 6, and screen 9 of 9 ends the unit.
    if (playback_.CurrentMainEvent() == model.MainEventCount()) {
        if (model.Data.Screen == model.Data.ScreenCount) {
            playback_.EndUnit();
            views_.Screen.SetBusyPointer(false);
            return;
        }
        playback_.NextScreen();
    } else {
        playback_.PlayNextMainEvent();
    }
    // Playback has moved on by now, so the model is asked for again instead of using the reference
    // taken before the step. With 4 main events the notice comes when the current one is 3.
    if (options_.EndOfScreenNotice &&
        playback_.CurrentMainEvent() == playback_.Model().MainEventCount() - 1) {
        ShowMessage(dialogs_,
                    "This is the end of screen" + NumberText(playback_.Model().Data.Screen),
                    "End Of Screen");
    }
    views_.Screen.SetBusyPointer(false);
    // The step may have led away from the screen to another page, and then Continue is not turned
    // on from here.
    if (playback_.Page() == ShownPage::Screen &&
        playback_.CurrentMainEvent() <= playback_.Model().MainEventCount()) {
        playback_.SetButtonAccepts(LessonButton::Continue, true);
    }
}

void LessonCommands::ContinuePage() {
    // Asked before anything is changed, so a refusal leaves the page's buttons as they were.
    if (!playback_.TakePageContinue()) {
        return;
    }
    for (LessonButton button :
         {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate, LessonButton::Continue}) {
        playback_.SetButtonAccepts(button, false);
    }
    if (playback_.Page() == ShownPage::Aims) {
        views_.Screen.SetBusyPointer(true);
        playback_.ContinueFromAims();
        views_.Screen.SetBusyPointer(false);
    } else {
        views_.Pages.ShowCourseMap();
    }
}

void LessonCommands::CloseByLearner() {
    // Under these same conditions Run would drop Exit and the question would never appear, hence
    // the direct end.
    if (busy_ || playback_.Playing()) {
        dialogs_.EndProgram(0);
    }
    Run(LessonCommand::Exit);
}

void LessonCommands::Exit() {
    if (dialogs_.AskOkCancel("This will end your " + course_name_ + " session.",
                             "Exit " + course_name_)) {
        // Progress was written as it happened: nothing is left to save.
        dialogs_.EndProgram(0);
    }
}

void LessonCommands::ShowText(LessonCommand command) {
    // Run sends only Help, Footnote and Review here, and each of them has a button.
    const LessonButton button = *ButtonOf(command);
    views_.Screen.SetBusyPointer(true);
    // The button refuses clicks until the text has been shown, then accepts them again whatever
    // its state was before.
    playback_.SetButtonAccepts(button, false);
    if (command == LessonCommand::Help) {
        playback_.ShowHelp();
    } else if (command == LessonCommand::Footnote) {
        playback_.ShowFootnote();
    } else {
        playback_.ShowReview();
    }
    views_.Screen.SetBusyPointer(false);
    playback_.SetButtonAccepts(button, true);
}

void LessonCommands::OpenCourseMap() {
    views_.Pages.ShowCourseMap();
}

// Whatever is not NextScreen goes back a screen, so a caller must pass one of the two moves, as
// Run does.
void LessonCommands::MoveScreen(LessonCommand command) {
    if (command == LessonCommand::NextScreen) {
        playback_.NextScreen();
    } else {
        playback_.PreviousScreen();
    }
}

}  // namespace tessaline
