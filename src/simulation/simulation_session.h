#pragma once

#include <memory>
#include <string>
#include <vector>

#include "course_data/markup.h"
#include "course_data/screen_model.h"
#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "simulation/imitation.h"
#include "simulation/task_end.h"
#include "simulation/task_file.h"
#include "simulation/unit_script.h"

namespace tessaline {

// The task box as it shows: the task's line and its text with the codes taken out. Every
// task starts printing in white with underlining off, whatever the last one left on.
struct TaskBoxContent {
    TaskSpec Task;
    MarkedText Text;
    RgbColour StartColour = Rgb(255, 255, 255);
    bool Underline = false;
};

class SimulationSession;

// What the simulation window shows of a task and how it waits. The player implements it with
// the window's task box and feedback window; the tools and tests with views of their own.
class SimulationView {
  public:
    virtual ~SimulationView() = default;

    virtual void ShowTaskBox(const TaskBoxContent& box) = 0;
    virtual void HideTaskBox() = 0;
    // The modal feedback window at (x, y) of the simulation window, width pixels wide, with
    // the text's codes taken out; returns when the learner has closed it.
    virtual void ShowFeedback(const MarkedText& text, int x, int y, int width) = 0;
    // Lets the learner act on the imitation (through the session) until the session's task
    // has ended. A wait that returns with the task still in progress skips it.
    virtual void WaitForTask(SimulationSession& session) = 0;
};

// A simulation screen's tasks and the learner's actions on the imitation: it owns the task in
// progress, the task's texts, the imitation and the playing unit's script, and routes every
// action to the script, which decides.
class SimulationSession : public TaskOps {
  public:
    SimulationSession(const CourseDirectory& course, const Settings& settings,
                      SimulationView& view);
    SimulationSession(const SimulationSession&) = delete;
    SimulationSession& operator=(const SimulationSession&) = delete;

    Imitation& Model() { return imitation_; }
    const Imitation& Model() const { return imitation_; }
    // The texts of the task in progress (of the last task once it has ended).
    const SimTask& Task() const { return task_; }
    int TaskInProgress() const override { return task_in_progress_; }
    // The unit whose script plays, and its script (nullptr for a unit without one).
    int Unit() const { return unit_; }
    const UnitScript* Script() const { return script_.get(); }
    // The feedback numbers shown since the task in progress (or the last task) started.
    const std::vector<int>& FeedbackShown() const { return feedback_shown_; }

    // A simulation screen of the unit has been shown: the controls made for the last screen
    // go, and the unit's script starts the screen (a unit's script lives from the unit's
    // first simulation screen to the next unit's).
    void StartScreen(int unit, int screen);
    // Plays a task line: the task is in progress, the script prepares it, the task box shows
    // and the learner acts until the task ends. A task numbered below 1 is reported and not
    // started; a task file that fails is reported and the task ends at once.
    TaskEnd PlayTask(const TaskSpec& task);
    // Continue with no task in progress runs the script's continue and answers true, so that
    // the lesson's Continue follows; during a task nothing happens.
    bool Continue();
    // Skip Task: the script carries out the outcome of the task in progress; when the script
    // has no case for it (or the unit has no script) the task ends all the same.
    void SkipTask();
    // A key down while a task is in progress: Ctrl+Shift+S skips the task, any other key
    // goes to the script.
    void TaskKey(int key, int shift);
    // An action on the imitation, as the window reports it; the script may swallow a typed
    // character by setting it to 0.
    void Route(SimEvent& event);
    // An action as a learner takes it without a window (the tools, the tests): routed, then a
    // typed character the script left goes into its text box.
    void Act(SimEvent event);

    // The task operations the script calls.
    void ShowFeedback(int k, int x, int y, int width) override;
    void EndTask() override;

  private:
    bool ShowTask(const TaskSpec& task);
    MarkedText Marked(const std::string& text) const;

    const CourseDirectory& course_;
    const Settings& settings_;
    SimulationView& view_;
    Imitation imitation_;
    std::unique_ptr<UnitScript> script_;
    int unit_ = 0;
    SimTask task_;
    int task_in_progress_ = 0;
    bool skipped_ = false;
    std::vector<int> feedback_shown_;
};

}  // namespace tessaline
