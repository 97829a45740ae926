/*
 * Carries the behaviour that the Studio screens' scripts share, on top of the Outcome each script
 * supplies. Learner actions come in through helpers such as ChooseRow, PropertyKeyTyped and
 * WrongAttempt, which either show feedback or go on to TaskDone. TaskDone applies the outcome,
 * clears the per-task state and ends the task. The Continue sequence is kept apart from that
 * state, so finishing a task does not move or restart it.
 */
#include "simulation/studio_script.h"

#include <algorithm>
#include <cctype>

#include "shell/key_codes.h"

namespace tessaline {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank exists here, so the second search succeeds; with the first at 2 and the last at
    // 4 the length is 3.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsTypedAnswer(std::string_view typed, std::string_view answer) {
    return std::ranges::equal(
        Trimmed(typed), Trimmed(answer),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::vector<SimEvent> Sequence(std::initializer_list<std::vector<SimEvent>> parts) {
    std::vector<SimEvent> events;
    for (const std::vector<SimEvent>& part : parts) {
        events.insert(events.end(), part.begin(), part.end());
    }
    return events;
}

std::vector<SimEvent> TypedLine(SimEntry entry, int element, std::string_view text) {
    std::vector<SimEvent> events = Typing(entry, element, text);
    SimEvent enter = Choice(entry, element);
    enter.Char = keys::Enter;
    events.push_back(enter);
    return events;
}

SimEvent ReleaseOn(const HotSpot& spot) {
    const PixelPoint centre = spot.Centre();
    return MouseAt(SimEntry::ScreenUp, centre.X, centre.Y);
}

void StudioScript::Feedback(int k) {
    Tasks().ShowFeedback(k, feedback_.X, feedback_.Y, feedback_.Width);
}

void StudioScript::ShowArea(AreaId area, const PixelRect& place, std::string picture) {
    Model().SetAreaPlace(area, place);
    Model().SetAreaPicture(area, std::move(picture));
    Model().SetAreaVisible(area, true);
}

void StudioScript::MakeHotArea(int pic, const PixelRect& place) {
    Model().TagAsTransient(ElementArray::ScrnPic, pic);
    Model().ChangeElement(ElementArray::ScrnPic, pic, [&](ImitationElement& area) {
        area.Place = place;
        area.Visible = true;
    });
}

// Steps added with AddStep have to come after this call, since StartSteps empties the sequence.
void StudioScript::StartScreen(std::span<const ContinuePicture> steps) {
    Model().SimMenusDesign();
    Model().SetAreaVisible(AreaId::Dialog, false);
    Model().HideHandles();
    Model().HideFrame();
    StartSteps(steps);
    StartTask();
}

void StudioScript::StartSteps(std::span<const ContinuePicture> steps) {
    steps_.clear();
    step_ = 0;
    for (const ContinuePicture& step : steps) {
        // The views are copied into strings, so the caller's texts need not outlive the call.
        steps_.push_back({step.Area, std::string(step.Picture), std::string(step.Toolbar)});
    }
}

void StudioScript::AddStep(AreaId area, std::string picture) {
    steps_.push_back({area, std::move(picture), {}});
}

void StudioScript::Continue() {
    if (step_ < steps_.size()) {
        // The step is counted before it is shown; once step_ reaches the end, further calls change
        // nothing.
        const Step& step = steps_[step_++];
        Model().SetAreaPicture(step.Area, step.Picture);
        if (!step.Toolbar.empty()) {
            Model().SetToolbar(step.Toolbar);
        }
    }
}

void StudioScript::StartTask() {
    attempts_ = 0;
    property_open_ = false;
}

void StudioScript::RightOrFeedback(bool right, int task, int feedback) {
    if (right) {
        TaskDone(task);
    } else {
        Feedback(feedback);
    }
}

// A release outside the four tested rows gets no answer, so a click elsewhere on the list costs
// the learner nothing.
void StudioScript::ChooseRow(int task, const HotSpot& row, int wrong_row, int x, int y) {
    if (row.Contains(x, y)) {
        TaskDone(task);
    } else if (std::ranges::any_of(kPropertyRows,
                                   [&](const HotSpot& other) { return other.Contains(x, y); })) {
        Feedback(wrong_row);
    }
}

void StudioScript::PlaceSettingsBox(std::string_view text) {
    Model().TagAsTransient(ElementArray::ScrnTxb, 1);
    Model().ChangeElement(ElementArray::ScrnTxb, 1, [&](ImitationElement& box) {
        box.Place = kSettingsBoxPlace;
        box.FontSize = 9;
        box.Bold = false;
        box.Text = text;
        box.Enabled = true;
        box.Visible = true;
    });
}

void StudioScript::OpenSettingsBox(std::string_view text) {
    PlaceSettingsBox(text);
    Model().Select(ElementArray::ScrnTxb, 1, 0, static_cast<int>(text.size()));
    Model().SetFocus(ElementArray::ScrnTxb, 1);
}

void StudioScript::FillSettingsBox(std::string_view text) {
    OpenSettingsBox(text);
    // Replaces the full selection OpenSettingsBox made: for a text of 5 characters the selection
    // starts at 5 with length 0.
    Model().Select(ElementArray::ScrnTxb, 1, static_cast<int>(text.size()), 0);
}

void StudioScript::PropertyRowReleased(const TypedProperty& property, int x, int y) {
    if (property.Row.Contains(x, y)) {
        // Releasing on the row again puts the Before value back over whatever was typed.
        OpenSettingsBox(property.Before);
        property_open_ = true;
    } else if (std::ranges::any_of(kPropertyRows,
                                   [&](const HotSpot& row) { return row.Contains(x, y); })) {
        Feedback(property.WrongRow);
    }
}

void StudioScript::PropertyKeyTyped(const TypedProperty& property, int& character) {
    // Until the row has been opened, keys pass through unchanged and Enter does not end the task.
    if (property_open_) {
        SettingsBoxKey(property.Task, property.Answer, property.WrongText, character);
    }
}

void StudioScript::SettingsBoxKey(int task, std::string_view answer, int wrong_text,
                                  int& character) {
    if (character != keys::Enter) {
        return;
    }
    // Zero swallows the Enter, so it does not reach the box as a character.
    character = 0;
    if (!IsTypedAnswer(Model().Text(ElementArray::ScrnTxb, 1), answer)) {
        Feedback(wrong_text);
    }
    // Reached for a wrong text too: the learner sees the feedback, then the correct outcome.
    TaskDone(task);
}

void StudioScript::WrongAttempt(int task) {
    ++attempts_;
    if (attempts_ == 1) {
        Feedback(kFirstAttemptFeedback);
        return;
    }
    Feedback(kSecondAttemptFeedback);
    // TaskDone resets the count through StartTask. If Outcome has no case the count stays, and the
    // next wrong attempt shows the second feedback again.
    TaskDone(task);
}

void StudioScript::PlaceElement(ElementArray array, int index, const PixelRect& place,
                                std::string text, std::vector<std::string> items) {
    Imitation& model = Model();
    model.TagAsTransient(array, index);
    model.ChangeElement(array, index, [&](ImitationElement& element) {
        element.Place = place;
        element.Text = std::move(text);
        element.Items = std::move(items);
        // The old choice is dropped because its index belonged to the replaced items.
        element.ListIndex = -1;
        element.Visible = true;
    });
}

void StudioScript::SetTyped(ElementArray array, int index, std::string_view text) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        element.Text = text;
        element.SelStart = static_cast<int>(text.size());
        element.SelLength = 0;
    });
}

void StudioScript::Choose(ElementArray array, int index, int item) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        // With 3 items, 0 to 2 are accepted and 3 leaves the choice as it was; -1 clears it. The
        // cast keeps the comparison signed, otherwise -1 would count as a huge index.
        if (item < static_cast<int>(element.Items.size())) {
            element.ListIndex = item;
        }
    });
}

bool StudioScript::TaskDone(int task) {
    // Without a case for the task nothing is reset or ended here, and the caller learns of it from
    // the false.
    if (!Outcome(task)) {
        return false;
    }
    // The state is cleared before the end is reported, so attempts or an open property cannot
    // carry over into the next task.
    StartTask();
    Tasks().EndTask();
    return true;
}

}  // namespace tessaline
