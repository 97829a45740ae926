/*
 * Runs the tasks of a simulated screen, standing between the view, the unit's script and the
 * imitation program. StartScreen must come first, since it sets the unit and script that PlayTask
 * uses. PlayTask then shows the task box and waits in the view, while actions arrive through Act
 * or TaskKey and reach the script by Route. task_in_progress_ ties these together: zero means no
 * task, and EndTask sets it back to zero. A unit may have no script, so calls to it are guarded.
 */
#include "simulation/simulation_session.h"

#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/key_codes.h"
#include "simulation/task_layout.h"

namespace tessaline {
namespace {

// Compared for equality in TaskKey, so a further shift bit makes it a different key.
constexpr int kCtrlShift = kCtrlBit | kShiftBit;

}  // namespace

SimulationSession::SimulationSession(const CourseDirectory& course, const Settings& settings,
                                     SimulationView& view)
    : course_(course), settings_(settings), view_(view) {}

// The old controls go before the script places new ones. The script is kept between screens of the
// same unit, along with its state, and is made anew when the unit changes.
void SimulationSession::StartScreen(int unit, int screen) {
    imitation_.ClearScreenControls();
    if (unit != unit_ || !script_) {
        unit_ = unit;
        script_ = ScriptForUnit(unit, imitation_, *this);
    }
    if (script_) {
        script_->ScreenStart(screen);
    }
}

// Returns once the task is over. If the view stops waiting while the task is still running, the
// task is skipped, so a number left in task_in_progress_ cannot block Continue.
TaskEnd SimulationSession::PlayTask(const TaskSpec& task) {
    if (task.Number < 1) {
        // Nothing could end or skip such a task: the line is left out.
        ShowMessage(course_.MessageBoxes(),
                    "The task " + task.Name + " has the number" + NumberText(task.Number) +
                        ", but tasks are numbered from 1: it is not started.");
        return TaskEnd::Skipped;
    }
    feedback_shown_.clear();
    skipped_ = false;
    task_in_progress_ = task.Number;
    if (script_) {
        script_->TaskStart(task.Number);
    }
    // No box was shown, so the number is cleared directly without EndTask, which would hide one.
    if (!ShowTask(task)) {
        task_in_progress_ = 0;
        return TaskEnd::Skipped;
    }
    view_.WaitForTask(*this);
    if (task_in_progress_ != 0) {
        SkipTask();
    }
    return skipped_ ? TaskEnd::Skipped : TaskEnd::Done;
}

// Keeps the loaded task in task_, where ShowFeedback later finds its texts. A failed load returns
// false, but a box that is too narrow gives just a message.
bool SimulationSession::ShowTask(const TaskSpec& task) {
    LoadResult<SimTask> loaded = LoadTask(course_, settings_.FileStub, unit_, task.Name);
    Report(course_.MessageBoxes(), loaded);
    if (!loaded.Ok()) {
        return false;
    }
    task_ = std::move(loaded.Value);
    if (task.Width <= kTaskTextWidthLeft) {
        // The box still shows, its words one to a line.
        ShowMessage(course_.MessageBoxes(), "The task box of " + task.Name + " is" +
                                                NumberText(task.Width) +
                                                " pixels wide: it needs more than" +
                                                NumberText(kTaskTextWidthLeft) + " for its text.");
    }
    TaskBoxContent box;
    box.Task = task;
    box.Text = Marked(task_.Text);
    view_.ShowTaskBox(box);
    return true;
}

// A markup error is reported, and whatever text was parsed is still returned for display.
MarkedText SimulationSession::Marked(const std::string& text) const {
    ParsedMarkup parsed = ParseAttributes(text, settings_.MarkerChar);
    if (parsed.Error) {
        Report(course_.MessageBoxes(), *parsed.Error);
    }
    return std::move(parsed.Marked);
}

// Refused with false while a task runs. Otherwise true, even if there is no script to advance.
bool SimulationSession::Continue() {
    if (task_in_progress_ != 0) {
        return false;
    }
    if (script_) {
        script_->Continue();
    }
    return true;
}

void SimulationSession::SkipTask() {
    if (task_in_progress_ <= 0) {
        return;
    }
    // TaskDone also serves finished tasks, so this flag is what makes PlayTask return Skipped.
    skipped_ = true;
    if (script_) {
        script_->TaskDone(task_in_progress_);
    }
    // A task the script has no case for, or whose case left it running, ends here, so that
    // the learner is never left with a task nothing can end.
    EndTask();
}

void SimulationSession::TaskKey(int key, int shift) {
    if (task_in_progress_ == 0) {
        return;
    }
    // The skip key is used up here and does not reach the script as a wrong key.
    if (key == 'S' && shift == kCtrlShift) {
        SkipTask();
        return;
    }
    SimEvent event;
    event.Entry = SimEntry::TaskKey;
    event.Char = key;
    event.Shift = shift;
    Route(event);
}

void SimulationSession::Route(SimEvent& event) {
    // Closed before the script runs, so that a menu popped up in reply is not closed with it.
    if (event.Entry == SimEntry::ControlMenu) {
        imitation_.ClosePopup();
    }
    if (script_) {
        script_->Handle(event);
    }
}

// The script sees a key before it is typed and may set Char to 0 to withhold it, as TypedKey does
// with Enter. The event is a copy, so the caller's stays unchanged.
void SimulationSession::Act(SimEvent event) {
    Route(event);
    if (IsTypingEntry(event.Entry) && event.Char != 0) {
        imitation_.TypeCharacter(TypingArray(event.Entry), event.Element, event.Char);
    }
}

void SimulationSession::ShowFeedback(int k, int x, int y, int width) {
    feedback_shown_.push_back(k);
    view_.ShowFeedback(Marked(task_.FeedbackText(k)), x, y, width);
}

// Can be called twice: after the first call the number is 0, so the box is not hidden again.
// SkipTask relies on this when TaskDone has already ended the task.
void SimulationSession::EndTask() {
    if (task_in_progress_ > 0) {
        view_.HideTaskBox();
    }
    task_in_progress_ = 0;
}

}  // namespace tessaline
