/*
 * Answers a learner's actions in a simulated program from a unit's tables, and draws from the same
 * tables a catalogue of sample right and wrong action sequences. The constructor hands that
 * catalogue to the base class. At run time ScreenStart sets the scene, then Handle receives the
 * events: it notes mouse positions, updates lists, offers keys to the typed answers and then takes
 * the first matching rule. What ends a task goes through TaskDone, and ApplyOutcome shows the
 * result. The sample events have to satisfy the matching in Handle, so a change to one usually
 * needs a change to the other.
 */
#include "simulation/rule_script.h"

#include <algorithm>
#include <optional>

#include "shell/key_codes.h"

namespace tessaline {
namespace {

// Tells RuleEvents which sample events need a position. Double-clicks fall to the default, because
// their place travels in the press or release sent before them.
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

// A negative X marks a place left unset. In ClickTheCodeLine the wrong rule covers everywhere, so
// it names (300, 200), which is below the code line's 60 to 75 and so is not taken by the right
// rule before it.
PixelPoint Sample(const TaskRule& rule) {
    return rule.At.X >= 0 ? rule.At : rule.Spot.Centre();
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
    // A rule that takes any element or item leaves the event's own default in place, so kAnyChoice
    // itself is not sent as a number.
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
    // Handle tests a double-click at the last recorded release, so the sample has to send that
    // release first. The dialog area below does the same with a press.
    if (rule.Entry == SimEntry::ScreenDblClick) {
        return {MouseAt(SimEntry::ScreenUp, at.X, at.Y), event};
    }
    if (rule.Entry == SimEntry::DialogDblClick) {
        return {MouseAt(SimEntry::DialogDown, at.X, at.Y), event};
    }
    return {event};
}

// The copy is needed because a vector cannot insert a range of its own elements. Events a, b
// become a, b, a, b, so a leading pop-up or preparing action is repeated with each attempt.
std::vector<SimEvent> Twice(std::vector<SimEvent> events) {
    const std::vector<SimEvent> once = events;
    events.insert(events.end(), once.begin(), once.end());
    return events;
}

// The catalogue the tables make: each task's right rule or typed answer, then its wrong ones.
std::vector<TaskCatalogue> TableCatalogue(const ScriptTables& tables) {
    std::vector<TaskCatalogue> catalogue;
    for (const ScreenSpec& screen : tables.Screens) {
        for (int task = screen.FirstTask; task <= screen.LastTask; ++task) {
            TaskCatalogue entry;
            entry.Screen = screen.Screen;
            entry.Task = task;
            // Found in a pass of its own, so that it also reaches rules standing before the pop-up
            // or preparing rule in the table. If a task has several such rules, the last one is
            // used.
            std::vector<SimEvent> prelude;
            for (const TaskRule& rule : tables.Rules) {
                if (rule.Task == task &&
                    (rule.Answer == Reply::PopUp || rule.Answer == Reply::Prepare)) {
                    prelude = RuleEvents(rule);
                }
            }
            // Events that already begin with the prelude's first event are left alone, so that the
            // opening action is not sent twice.
            const auto with_prelude = [&](std::vector<SimEvent> events) {
                if (prelude.empty() || events.front() == prelude.front()) {
                    return events;
                }
                events.insert(events.begin(), prelude.begin(), prelude.end());
                return events;
            };
            for (const TaskRule& rule : tables.Rules) {
                if (rule.Task != task) {
                    continue;
                }
                const std::vector<SimEvent> events = with_prelude(RuleEvents(rule));
                switch (rule.Answer) {
                    case Reply::Right:
                        // The first right rule wins. For RunTheProgram the catalogue holds the
                        // toolbar press, and the Run menu choice, though Handle accepts it too, is
                        // not listed.
                        if (entry.Right.Events.empty()) {
                            entry.Right = {events, {}, true};
                        }
                        break;
                    case Reply::Feedback:
                        entry.Wrong.push_back({events, {rule.Feedback}, false});
                        break;
                    case Reply::Attempt:
                        // An attempt rule yields two wrong entries: one try shows the first
                        // feedback and leaves the task open, two tries show both feedbacks and end
                        // it.
                        entry.Wrong.push_back({events, {kFirstAttemptFeedback}, false});
                        entry.Wrong.push_back(
                            {Twice(events), {kFirstAttemptFeedback, kSecondAttemptFeedback}, true});
                        break;
                    case Reply::PopUp:
                    case Reply::Prepare:
                        break;
                }
            }
            for (const TypedAnswer& typed : tables.Typed) {
                if (typed.Task != task) {
                    continue;
                }
                // A typed answer replaces a right entry taken from the rules.
                entry.Right = {TypedLine(typed.Entry, typed.Element, typed.Answer), {}, true};
                // The wrong line lacks the last character: for the answer Hello! it is Hello. An
                // answer needs at least one character for this.
                const std::vector<SimEvent> short_of_one = TypedLine(
                    typed.Entry, typed.Element, typed.Answer.substr(0, typed.Answer.size() - 1));
                if (typed.Attempts) {
                    entry.Wrong.push_back({short_of_one, {kFirstAttemptFeedback}, false});
                    entry.Wrong.push_back({Twice(short_of_one),
                                           {kFirstAttemptFeedback, kSecondAttemptFeedback},
                                           true});
                } else {
                    // Marked as ending the task, unlike a feedback rule, because TypedKey calls
                    // TaskDone after this feedback.
                    entry.Wrong.push_back({short_of_one, {typed.Feedback}, true});
                }
            }
            catalogue.push_back(std::move(entry));
        }
    }
    return catalogue;
}

}  // namespace

// The order matters, since a choice is handled as an index into the list: btnHello is at 1,
// counted from 0.
std::vector<std::string> SayHelloObjects() {
    return {"(general)", "btnHello", "Form", "lblMessage"};
}

// kFormLoad is 2, the index of Load here, so the two have to change together.
std::vector<std::string> FormEvents() {
    return {"Click", "DblClick", "Load", "Unload"};
}

// kButtonClick is 0, the index of Click here.
std::vector<std::string> ButtonEvents() {
    return {"Click", "GotFocus", "KeyPress", "LostFocus"};
}

// Click is at 1 in this list, so kButtonClick does not fit a label.
std::vector<std::string> LabelEvents() {
    return {"Change", "Click", "DblClick"};
}

// The base is built before tables_, so the catalogue has to come from the parameter. The member
// copies the spans but not their rows, which must stay alive as long as the script.
RuleScript::RuleScript(Imitation& imitation, TaskOps& tasks, const ScriptTables& tables)
    : StudioScript(imitation, tasks, TableCatalogue(tables), kWideFeedback), tables_(tables) {}

void RuleScript::ScreenStart(int screen) {
    StartScreen();
    Imitation& model = Model();
    model.SetToolbar(kToolbarDesign);
    model.SetAreaPicture(AreaId::Dialog, "");
    // Forgets the positions of the previous screen, so that a double-click here is not judged by a
    // release or press made there.
    screen_release_ = {-1, -1};
    dialog_press_ = {-1, -1};
    // A screen without a row keeps the reset above but gets no picture, steps or controls.
    const auto spec = std::ranges::find(tables_.Screens, screen, &ScreenSpec::Screen);
    if (spec == tables_.Screens.end()) {
        return;
    }
    ShowArea(AreaId::Screen, spec->Place, SimPicture(Unit(), spec->Set, spec->Frame));
    for (std::string_view frame : spec->Steps) {
        AddStep(AreaId::Screen, SimPicture(Unit(), spec->Set, frame));
    }
    ScreenControls(screen);
}

// Works in layers: picture, dialog area, run state, typed boxes, and last the unit's own
// OutcomeControls, which can therefore build on or override the rest. An empty frame leaves the
// area's picture and visibility as they were.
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
    // Comes after the picture, so a row that gives the dialog area a frame and also hides it ends
    // with the area hidden.
    if (outcome->HideDialog) {
        model.SetAreaVisible(AreaId::Dialog, false);
    }
    // RunState::Same matches neither branch and leaves toolbar and menus alone.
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

// Positions and list choices are taken in even when no task is running; the answering part starts
// after that. An action that matches no rule gets no reply.
void RuleScript::Handle(SimEvent& event) {
    if (event.Entry == SimEntry::ScreenUp) {
        screen_release_ = {event.X, event.Y};
    } else if (event.Entry == SimEntry::DialogDown) {
        dialog_press_ = {event.X, event.Y};
    }
    // The choice is made before the rules are tried, so an outcome or feedback finds the list
    // already changed. A negative item means nothing was chosen.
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
    // Table order decides, so narrow spots must stand before wide ones. In ClickTheCodeLine a
    // release at (300, 67) meets the right rule first, while one at (300, 200) falls through to
    // the rule for everywhere and shows feedback 2.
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

// Right ends the task, and Attempt leaves the counting to WrongAttempt. The other replies do not
// call TaskDone here.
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

// Returns true when the key belongs to a typed answer of this task, which keeps it from the rules;
// keys in another box return false and go on to them.
bool RuleScript::TypedKey(int task, SimEvent& event) {
    if (!IsTypingEntry(event.Entry)) {
        return false;
    }
    for (const TypedAnswer& typed : tables_.Typed) {
        if (typed.Task != task || typed.Entry != event.Entry || typed.Element != event.Element) {
            continue;
        }
        // An ordinary key is not judged. Its Char stays set, and SimulationSession::Act then types
        // it into the box.
        if (event.Char != keys::Enter) {
            return true;
        }
        // Clearing the character stops Act from typing Enter into the box. The text compared next
        // is complete, since each earlier key was typed after its own event was handled.
        event.Char = 0;
        if (IsTypedAnswer(Model().Text(TypingArray(typed.Entry), typed.Element), typed.Answer)) {
            TaskDone(task);
        } else if (typed.Attempts) {
            WrongAttempt(task);
        } else {
            // The feedback comes before TaskDone, so it is shown before the outcome puts the right
            // answer in the box.
            Feedback(typed.Feedback);
            TaskDone(task);
        }
        return true;
    }
    return false;
}

void RuleScript::OpenLine(ElementArray array, int index, const PixelRect& place) {
    PlaceElement(array, index, place, "");
    Model().SetFocus(array, index);
}

// The procedure box starts with no items, because its list depends on the object chosen; SetItems
// can fill it later.
void RuleScript::PlaceCodeBoxes(ElementArray boxes, std::vector<std::string> objects) {
    PlaceElement(boxes, kObjectBox, kObjectBoxPlace, "", std::move(objects));
    PlaceElement(boxes, kProcedureBox, kProcedureBoxPlace, "");
}

// Changes items and choice together, so the index always belongs to the new list. With
// FormEvents() and kFormLoad, the chosen item is Load.
void RuleScript::SetItems(ElementArray array, int index, std::vector<std::string> items,
                          int chosen) {
    Model().ChangeElement(array, index, [&](ImitationElement& element) {
        element.Items = std::move(items);
        element.ListIndex = chosen;
    });
}

}  // namespace tessaline
