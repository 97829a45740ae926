#include "simulation/rule_script.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tessaline {
namespace {

constexpr int kEnter = 13;

bool SameWithoutCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Positioned(SimEntry entry) {
    switch (entry) {
        case SimEntry::ToolbarDown:
        case SimEntry::ScreenDrop:
        case SimEntry::ScreenDown:
        case SimEntry::ScreenMove:
        case SimEntry::ScreenUp:
        case SimEntry::ScreenPicDrop:
        case SimEntry::ScreenPicDown:
        case SimEntry::ScreenPicUp:
        case SimEntry::DialogDrop:
        case SimEntry::DialogDown:
        case SimEntry::DialogUp:
            return true;
        default:
            return false;
    }
}

// The action's element: a key's code for a key, else the element or menu item.
int Subject(const SimEvent& event) {
    return event.Entry == SimEntry::TaskKey ? event.Char : event.Element;
}

// The list or combo box a choice is made in.
std::optional<ElementArray> ChoiceList(SimEntry entry) {
    switch (entry) {
        case SimEntry::ScreenListClick:
        case SimEntry::ScreenListDblClick:
            return ElementArray::ScrnLbx;
        case SimEntry::ScreenComboClick:
            return ElementArray::ScrnClb;
        case SimEntry::DialogListClick:
            return ElementArray::DlgLbx;
        case SimEntry::DialogComboClick:
            return ElementArray::DlgClb;
        default:
            return std::nullopt;
    }
}

PixelPoint Sample(const TaskRule& rule) {
    if (rule.At.X >= 0) {
        return rule.At;
    }
    return {(rule.Spot.Left + rule.Spot.Right) / 2, (rule.Spot.Top + rule.Spot.Bottom) / 2};
}

// The events a learner takes for the rule: a double-click after a release (a press on the
// dialog area) at the sample place.
std::vector<SimEvent> RuleEvents(const TaskRule& rule) {
    const PixelPoint at = Sample(rule);
    SimEvent event = MouseAt(rule.Entry, 0, 0);
    if (Positioned(rule.Entry)) {
        event.X = at.X;
        event.Y = at.Y;
    }
    if (rule.Element != kAnyChoice) {
        if (rule.Entry == SimEntry::TaskKey) {
            event.Char = rule.Element;
        } else {
            event.Element = rule.Element;
        }
    }
    if (rule.Item != kAnyChoice) {
        event.Item = rule.Item;
    }
    if (rule.Entry == SimEntry::ScreenDblClick) {
        return {MouseAt(SimEntry::ScreenUp, at.X, at.Y), event};
    }
    if (rule.Entry == SimEntry::DialogDblClick) {
        return {MouseAt(SimEntry::DialogDown, at.X, at.Y), event};
    }
    return {event};
}

std::vector<SimEvent> TypedEvents(const TypedAnswer& typed, std::string_view text) {
    std::vector<SimEvent> events = Typing(typed.Entry, typed.Element, text);
    SimEvent enter = Choice(typed.Entry, typed.Element);
    enter.Char = kEnter;
    events.push_back(enter);
    return events;
}

std::vector<SimEvent> Twice(std::vector<SimEvent> events) {
    const std::vector<SimEvent> once = events;
    events.insert(events.end(), once.begin(), once.end());
    return events;
}

}  // namespace

std::vector<std::string> FormEvents() {
    return {"Click", "DblClick", "Load", "Unload"};
}

std::vector<std::string> ButtonEvents() {
    return {"Click", "GotFocus", "KeyPress", "LostFocus"};
}

std::vector<std::string> LabelEvents() {
    return {"Change", "Click", "DblClick"};
}

bool MatchesAnswer(std::string_view typed, std::string_view answer) {
    return SameWithoutCase(Trimmed(typed), Trimmed(answer));
}

RuleScript::RuleScript(Imitation& imitation, TaskOps& tasks, const ScriptTables& tables)
    : UnitScript(imitation, tasks), tables_(tables) {
    BuildCatalogue();
}

void RuleScript::ScreenStart(int screen) {
    Imitation& model = Model();
    model.SimMenusDesign();
    model.SetToolbar(kToolbarDesign);
    model.SetAreaVisible(AreaId::Dialog, false);
    model.SetAreaPicture(AreaId::Dialog, "");
    model.HideHandles();
    model.HideFrame();
    step_ = -1;
    attempts_ = 0;
    screen_release_ = {-1, -1};
    dialog_press_ = {-1, -1};
    screen_ = nullptr;
    for (const ScreenSpec& spec : tables_.Screens) {
        if (spec.Screen == screen) {
            screen_ = &spec;
        }
    }
    if (screen_ == nullptr) {
        return;
    }
    model.SetAreaPlace(AreaId::Screen, screen_->Place);
    model.SetAreaPicture(AreaId::Screen, SimPicture(Unit(), screen_->Set, screen_->Frame));
    model.SetAreaVisible(AreaId::Screen, true);
    if (!screen_->Steps.empty()) {
        step_ = 0;
    }
    ScreenControls(screen);
}

void RuleScript::Continue() {
    if (step_ < 0 || screen_ == nullptr) {
        return;
    }
    ++step_;
    if (step_ <= static_cast<int>(screen_->Steps.size())) {
        Model().SetAreaPicture(
            AreaId::Screen,
            SimPicture(Unit(), screen_->Set, screen_->Steps[static_cast<std::size_t>(step_ - 1)]));
    }
}

bool RuleScript::TaskDone(int task) {
    if (!ApplyOutcome(task)) {
        return false;
    }
    attempts_ = 0;
    Tasks().EndTask();
    return true;
}

bool RuleScript::ApplyOutcome(int task) {
    const auto outcome = std::ranges::find(tables_.Outcomes, task, &TaskOutcome::Task);
    if (outcome == tables_.Outcomes.end()) {
        return false;
    }
    Imitation& model = Model();
    if (!outcome->Frame.empty()) {
        model.SetAreaPicture(outcome->Area, SimPicture(Unit(), outcome->Set, outcome->Frame));
        model.SetAreaVisible(outcome->Area, true);
    }
    if (outcome->HideDialog) {
        model.SetAreaVisible(AreaId::Dialog, false);
    }
    if (outcome->Run == RunState::Running) {
        model.SetToolbar(kToolbarRunning);
        model.SimMenusRun();
    } else if (outcome->Run == RunState::Design) {
        model.SetToolbar(kToolbarDesign);
        model.SimMenusDesign();
    }
    // A typed answer's box holds the answer, however the task ended.
    for (const TypedAnswer& typed : tables_.Typed) {
        if (typed.Task == task) {
            SetTyped(TypingArray(typed.Entry), typed.Element, typed.Answer);
        }
    }
    OutcomeControls(task);
    return true;
}

void RuleScript::Handle(SimEvent& event) {
    if (event.Entry == SimEntry::ScreenUp) {
        screen_release_ = {event.X, event.Y};
    } else if (event.Entry == SimEntry::DialogDown) {
        dialog_press_ = {event.X, event.Y};
    }
    if (const auto list = ChoiceList(event.Entry); list && event.Item >= 0) {
        Choose(*list, event.Element, event.Item);
    }
    const int task = TaskInProgress();
    if (task <= 0 || TypedKey(task, event)) {
        return;
    }
    PixelPoint at{event.X, event.Y};
    if (event.Entry == SimEntry::ScreenDblClick) {
        at = screen_release_;
    } else if (event.Entry == SimEntry::DialogDblClick) {
        at = dialog_press_;
    }
    for (const TaskRule& rule : tables_.Rules) {
        if (rule.Task != task || rule.Entry != event.Entry) {
            continue;
        }
        if (rule.Element != kAnyChoice && rule.Element != Subject(event)) {
            continue;
        }
        if (rule.Item != kAnyChoice && rule.Item != event.Item) {
            continue;
        }
        if (!rule.Spot.Contains(at.X, at.Y)) {
            continue;
        }
        Answer(rule);
        return;
    }
}

void RuleScript::Answer(const TaskRule& rule) {
    switch (rule.Answer) {
        case Reply::Right:
            TaskDone(rule.Task);
            break;
        case Reply::Feedback:
            Feedback(rule.Feedback);
            break;
        case Reply::Attempt:
            WrongAttempt(rule.Task);
            break;
        case Reply::PopUp:
            Model().PopUpControlMenu(rule.Popup);
            break;
        case Reply::Prepare:
            Prepare(rule.Task);
            break;
    }
}

bool RuleScript::TypedKey(int task, SimEvent& event) {
    if (!IsTypingEntry(event.Entry)) {
        return false;
    }
    for (const TypedAnswer& typed : tables_.Typed) {
        if (typed.Task != task || typed.Entry != event.Entry || typed.Element != event.Element) {
            continue;
        }
        if (event.Char != kEnter) {
            return true;
        }
        event.Char = 0;
        if (MatchesAnswer(Model().Text(TypingArray(typed.Entry), typed.Element), typed.Answer)) {
            TaskDone(task);
        } else if (typed.Attempts) {
            WrongAttempt(task);
        } else {
            Feedback(typed.Feedback);
            TaskDone(task);
        }
        return true;
    }
    return false;
}

void RuleScript::WrongAttempt(int task) {
    ++attempts_;
    if (attempts_ < 2) {
        Feedback(kFirstAttemptText);
        return;
    }
    Feedback(kSecondAttemptText);
    TaskDone(task);
}

void RuleScript::Feedback(int k) {
    Tasks().ShowFeedback(k, kRuleFeedbackX, kRuleFeedbackY, kRuleFeedbackWidth);
}

void RuleScript::PlaceElement(ElementArray array, int index, const PixelRect& place,
                              std::string text, std::vector<std::string> items) {
    Imitation& model = Model();
    model.TagAsTransient(array, index);
    model.ChangeElement(array, index, [&](ImitationElement& element) {
        element.Place = place;
        element.Text = std::move(text);
        element.Items = std::move(items);
        element.ListIndex = -1;
        element.Visible = true;
    });
}

void RuleScript::SetTyped(ElementArray array, int index, std::string_view text) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        element.Text = text;
        element.SelStart = static_cast<int>(text.size());
        element.SelLength = 0;
    });
}

void RuleScript::Choose(ElementArray array, int index, int item) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        if (item < static_cast<int>(element.Items.size())) {
            element.ListIndex = item;
        }
    });
}

void RuleScript::OpenLine(ElementArray array, int index, const PixelRect& place) {
    PlaceElement(array, index, place, "");
    Model().SetFocus(array, index);
}

void RuleScript::PlaceCodeBoxes(ElementArray boxes, std::vector<std::string> objects) {
    PlaceElement(boxes, kObjectBox, kObjectBoxPlace, "", std::move(objects));
    PlaceElement(boxes, kProcedureBox, kProcedureBoxPlace, "");
}

void RuleScript::SetItems(ElementArray array, int index, std::vector<std::string> items,
                          int chosen) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        element.Items = std::move(items);
        element.ListIndex = chosen;
    });
}

void RuleScript::BuildCatalogue() {
    for (const ScreenSpec& screen : tables_.Screens) {
        for (int task = screen.FirstTask; task <= screen.LastTask; ++task) {
            TaskCatalogue entry;
            entry.Screen = screen.Screen;
            entry.Task = task;
            std::vector<SimEvent> prelude;
            for (const TaskRule& rule : tables_.Rules) {
                if (rule.Task == task &&
                    (rule.Answer == Reply::PopUp || rule.Answer == Reply::Prepare)) {
                    prelude = RuleEvents(rule);
                }
            }
            const auto with_prelude = [&](std::vector<SimEvent> events) {
                if (prelude.empty() || events.front() == prelude.front()) {
                    return events;
                }
                events.insert(events.begin(), prelude.begin(), prelude.end());
                return events;
            };
            for (const TaskRule& rule : tables_.Rules) {
                if (rule.Task != task) {
                    continue;
                }
                const std::vector<SimEvent> events = with_prelude(RuleEvents(rule));
                switch (rule.Answer) {
                    case Reply::Right:
                        if (entry.Right.Events.empty()) {
                            entry.Right = {events, {}, true};
                        }
                        break;
                    case Reply::Feedback:
                        entry.Wrong.push_back({events, {rule.Feedback}, false});
                        break;
                    case Reply::Attempt:
                        entry.Wrong.push_back({events, {kFirstAttemptText}, false});
                        entry.Wrong.push_back(
                            {Twice(events), {kFirstAttemptText, kSecondAttemptText}, true});
                        break;
                    case Reply::PopUp:
                    case Reply::Prepare:
                        break;
                }
            }
            for (const TypedAnswer& typed : tables_.Typed) {
                if (typed.Task != task) {
                    continue;
                }
                entry.Right = {TypedEvents(typed, typed.Answer), {}, true};
                const std::vector<SimEvent> short_of_one =
                    TypedEvents(typed, typed.Answer.substr(0, typed.Answer.size() - 1));
                if (typed.Attempts) {
                    entry.Wrong.push_back({short_of_one, {kFirstAttemptText}, false});
                    entry.Wrong.push_back(
                        {Twice(short_of_one), {kFirstAttemptText, kSecondAttemptText}, true});
                } else {
                    entry.Wrong.push_back({short_of_one, {typed.Feedback}, true});
                }
            }
            catalogue_.push_back(std::move(entry));
        }
    }
}

}  // namespace tessaline
