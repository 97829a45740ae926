/*
 * Plays a unit's script against an imitation of its own and collects the pictures it puts up, with
 * the elements standing over them. The imitation tells PictureNotes of each changed area; picture
 * names wait there until PlayedPictures settles them after a step, so that elements laid after the
 * picture in the same step are still recorded. A name is kept once, as it stood at the end of the
 * step that first showed it.
 */
#include "script_play.h"

#include <algorithm>
#include <map>

#include "simulation/unit_script.h"

namespace tessaline::sample {

namespace {

// The task in progress, as far as a script asks; carrying out an outcome ends it.
class PlayedTasks : public TaskOps {
  public:
    int TaskInProgress() const override { return task_; }
    void ShowFeedback(int, int, int, int) override {}
    void EndTask() override { task_ = 0; }
    void Start(int task) { task_ = task; }

  private:
    int task_ = 0;
};

// Notes each picture as an area takes it; Settle records the pictures noted so far with the
// imitation as it stands.
class PictureNotes : public ImitationObserver {
  public:
    // The imitation holds this object's address until the destructor clears it, so the notes can't
    // be copied and must go before the model does.
    explicit PictureNotes(Imitation& model) : model_(model) { model_.SetObserver(this); }
    ~PictureNotes() override { model_.SetObserver(nullptr); }
    PictureNotes(const PictureNotes&) = delete;
    PictureNotes& operator=(const PictureNotes&) = delete;

    void AreaChanged(AreaId area) override {
        const std::string& picture = model_.Area(area).Picture;
        if (!picture.empty() && !Known(picture)) {
            waiting_.emplace_back(picture, area);
        }
    }

    void Settle() {
        for (const auto& [name, area] : waiting_) {
            // A name can wait twice within one step; the second is dropped here.
            if (!Known(name)) {
                shown_.push_back(Record(name, area));
            }
        }
        waiting_.clear();
    }

    std::vector<ShownPicture> Shown() const { return shown_; }

  private:
    bool Known(const std::string& name) const {
        return std::ranges::any_of(shown_,
                                   [&](const ShownPicture& shown) { return shown.Name == name; });
    }

    ShownPicture Record(const std::string& name, AreaId area) const {
        ShownPicture shown{name, area, model_.Area(area).Place, {}};
        for (int number = 0; number < kElementArrayCount; ++number) {
            const auto array = static_cast<ElementArray>(number);
            // Dialog arrays go with the dialog area and the other arrays with the other areas;
            // element 0 is left out even when visible.
            if (OnDialogArea(array) != (area == AreaId::Dialog)) {
                continue;
            }
            for (const auto& [index, element] : model_.Elements(array)) {
                if (element.Visible && index > 0) {
                    shown.Elements.push_back({array, index, element});
                }
            }
        }
        return shown;
    }

    Imitation& model_;
    std::vector<std::pair<std::string, AreaId>> waiting_;
    std::vector<ShownPicture> shown_;
};

// Continue presses enough for the longest sequence of a screen.
constexpr int kContinueSteps = 12;

}  // namespace

const ImitationElement* ShownPicture::Find(ElementArray array, int index) const {
    for (const LaidElement& laid : Elements) {
        if (laid.Array == array && laid.Index == index) {
            return &laid.Element;
        }
    }
    return nullptr;
}

std::vector<ShownPicture> PlayedPictures(int unit) {
    Imitation model;
    PlayedTasks tasks;
    PictureNotes notes(model);
    const std::unique_ptr<UnitScript> script = ScriptForUnit(unit, model, tasks);
    if (script == nullptr) {
        return {};
    }
    // The screens come from the task catalogue and play by rising number, their tasks in catalogue
    // order.
    std::map<int, std::vector<int>> screens;
    for (const TaskCatalogue& task : script->Catalogue()) {
        screens[task.Screen].push_back(task.Task);
    }
    for (const auto& [screen, numbers] : screens) {
        model.ClearScreenControls();
        script->ScreenStart(screen);
        notes.Settle();
        for (int step = 0; step < kContinueSteps; ++step) {
            script->Continue();
            notes.Settle();
        }
        for (int task : numbers) {
            // The task is set first, so that TaskInProgress already answers with it when the
            // script starts it.
            tasks.Start(task);
            script->TaskStart(task);
            script->TaskDone(task);
            notes.Settle();
        }
    }
    return notes.Shown();
}

}  // namespace tessaline::sample
