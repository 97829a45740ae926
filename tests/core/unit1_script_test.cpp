/*
 * Checks the script of unit 1, whose tasks are acted out in an imitation of a program's window. A
 * typical test starts screen 12 or 13 in a SimulationFixture, runs tasks through Play, and feeds
 * mouse, menu and key events to the session inside the callback. It then looks at the Imitation
 * model, the task in progress and the feedback shown. The order of tasks matters: later ones work
 * on elements made by earlier ones, so tests often skip through those first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "simulation/unit_script.h"
#include "simulation_test_support.h"

namespace tessaline {
namespace {

using testing::ExpectSameImitation;
using testing::kUnit1Tasks;
using testing::Outcome;
using testing::PlayAction;
using testing::PrepareTask;
using testing::SimulationFixture;

// Tasks count from 1 and the array from 0, so task must lie between 1 and the number of names.
const std::string& TaskName(int task) {
    return kUnit1Tasks[static_cast<std::size_t>(task - 1)];
}

TEST(Unit1Script, EveryTaskOfTheCatalogueEndsRightWithoutFeedbackAndWrongWithItsFeedback) {
    SimulationFixture probe;
    probe.session.StartScreen(1, 12);
    // The probe only supplies the catalogue; the runs below use fixtures of their own, so nothing
    // done in one reaches the next. Started at screen 12, the script still lists tasks 4 to 6,
    // which the other tests play on screen 13.
    const auto catalogue = probe.session.Script()->Catalogue();
    std::vector<int> tasks;
    for (const TaskCatalogue& entry : catalogue) {
        tasks.push_back(entry.Task);
    }
    ASSERT_EQ(tasks, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    for (const TaskCatalogue& entry : catalogue) {
        const std::string task = "task " + std::to_string(entry.Task);
        SimulationFixture right;
        PrepareTask(right, 1, entry, TaskName);
        const Outcome done = PlayAction(right, entry, TaskName(entry.Task), entry.Right);
        EXPECT_TRUE(done.Feedback.empty()) << task;
        EXPECT_TRUE(done.Ended) << task;

        SimulationFixture skipped;
        PrepareTask(skipped, 1, entry, TaskName);
        skipped.Play(entry.Task, TaskName(entry.Task),
                     [](SimulationSession& session) { session.SkipTask(); });
        // Skipping must leave the imitation just as the right action does, so that the next task
        // can start from either.
        ExpectSameImitation(skipped.session.Model(), right.session.Model(), task + " skipped");

        for (std::size_t n = 0; n < entry.Wrong.size(); ++n) {
            const CatalogueAction& wrong = entry.Wrong[n];
            const std::string what = task + " wrong " + std::to_string(n + 1);
            SimulationFixture f;
            PrepareTask(f, 1, entry, TaskName);
            const Outcome outcome = PlayAction(f, entry, TaskName(entry.Task), wrong);
            EXPECT_EQ(outcome.Feedback, wrong.Feedback) << what;
            EXPECT_EQ(outcome.Ended, wrong.Ends) << what;
            for (int k : wrong.Feedback) {
                EXPECT_GE(k, 1) << what;
                EXPECT_LE(k, 10) << what;
                const std::string shown = "Feedback 200,200 200: " + TaskName(entry.Task) +
                                          " feedback " + std::to_string(k);
                // The numbers alone would not prove that anything was shown, so the view's
                // recorded calls are searched for the text of that feedback.
                EXPECT_NE(std::find(f.view.Calls.begin(), f.view.Calls.end(), shown),
                          f.view.Calls.end())
                    << what;
            }
        }
    }
}

TEST(Unit1Script, ScreenThirteensContinuesStepThroughItsPicturesAndToolbars) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    EXPECT_EQ(f.session.Model().Area(AreaId::Screen),
              (ImitationArea{{0, 30, 640, 317}, "ts012a.dib", true}));
    // The pictures don't follow the alphabet: j comes between d and e. The smartb toolbar appears
    // only with e, and the seventh and eighth presses leave the screen at f.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"ts012b.dib", "smarta.dib"}, {"ts012c.dib", "smarta.dib"}, {"ts012d.dib", "smarta.dib"},
        {"ts012j.dib", "smarta.dib"}, {"ts012e.dib", "smartb.dib"}, {"ts012f.dib", "smarta.dib"},
        {"ts012f.dib", "smarta.dib"}, {"ts012f.dib", "smarta.dib"},
    };
    for (const auto& [picture, toolbar] : steps) {
        f.session.Continue();
        EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, picture);
        EXPECT_EQ(f.session.Model().Toolbar(), toolbar);
    }

    // Screen 12 has no sequence.
    f.session.StartScreen(1, 12);
    f.session.Continue();
    EXPECT_EQ(f.session.Model().Area(AreaId::Screen).Picture, "ts011a.dib");
}

TEST(Unit1Script, TheControlMenuMinimisesAndRestoresTheWindow) {
    SimulationFixture f;
    f.session.StartScreen(1, 12);
    // A reference to the session's own model, so the checks below see each change without asking
    // for it again.
    const Imitation& model = f.session.Model();
    EXPECT_EQ(model.Area(AreaId::Screen), (ImitationArea{{85, 36, 450, 296}, "ts011a.dib", true}));
    EXPECT_EQ(model.ControlMenuItems(),
              (std::vector<std::string>{"&Restore", "&Move", "&Size", "&Minimize", "Ma&ximize", "-",
                                        "&Close           Alt+F4", "-", "S&witch To... Ctrl+Esc"}));
    std::optional<PixelPoint> outside;
    std::optional<PixelPoint> popup;
    f.Play(1, "minimise", [&](SimulationSession& session) {
        // This release must open nothing, while the next one, at 5, 22, opens the menu. Both
        // popups are copied inside the callback, because choosing an item closes the menu. Items
        // count from 0, so the choice of 3 is &Minimize.
        session.Act(MouseAt(SimEntry::ScreenUp, 23, 10));
        outside = session.Model().Popup();
        session.Act(MouseAt(SimEntry::ScreenUp, 5, 22));
        popup = session.Model().Popup();
        session.Act(Choice(SimEntry::ControlMenu, 3));
    });
    EXPECT_FALSE(outside.has_value());
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(*popup, (PixelPoint{89, 59}));
    EXPECT_FALSE(model.Popup().has_value());
    EXPECT_EQ(model.Area(AreaId::Screen), (ImitationArea{{100, 250, 40, 50}, "ts011b.dib", true}));

    f.Play(2, "restore", [&](SimulationSession& session) {
        session.Act(MouseAt(SimEntry::ScreenUp, 34, 44));
        popup = session.Model().Popup();
        // Item 1 is &Move, not &Restore, so feedback 3 is shown, yet after Play the window is back
        // in its first place with its first picture.
        session.Act(Choice(SimEntry::ControlMenu, 1));
    });
    EXPECT_EQ(*popup, (PixelPoint{105, 105}));
    EXPECT_EQ(f.session.FeedbackShown(), std::vector<int>{3});
    EXPECT_EQ(model.Area(AreaId::Screen), (ImitationArea{{85, 36, 450, 296}, "ts011a.dib", true}));

    // A second visit makes no more items.
    f.session.StartScreen(1, 12);
    // Nine with the two divider lines; items added again on the second visit would give 18.
    EXPECT_EQ(model.ControlMenuItems().size(), 9u);
}

TEST(Unit1Script, EveryControlMenuItemButMinimiseIsAnsweredWithFeedbackFourAtTaskOne) {
    // Index 3, &Minimize, is left out. The dividers at 5 and 7 count as wrong choices as well.
    for (int item : {0, 1, 2, 4, 5, 6, 7, 8}) {
        SimulationFixture f;
        f.session.StartScreen(1, 12);
        bool in_progress = false;
        ImitationArea window;
        f.Play(1, "minimise", [&](SimulationSession& session) {
            session.Act(MouseAt(SimEntry::ScreenUp, 10, 10));
            session.Act(Choice(SimEntry::ControlMenu, item));
            in_progress = session.TaskInProgress() == 1;
            window = session.Model().Area(AreaId::Screen);
        });
        EXPECT_EQ(f.session.FeedbackShown(), std::vector<int>{4}) << item;
        EXPECT_TRUE(in_progress) << item;
        EXPECT_EQ(window, (ImitationArea{{85, 36, 450, 296}, "ts011a.dib", true})) << item;
    }
}

TEST(Unit1Script, TheCaptionRowBecomesATextBoxByDoubleClickOrSkip) {
    for (bool skip : {false, true}) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        f.Play(4, "caption", [&](SimulationSession& session) {
            if (skip) {
                session.SkipTask();
                return;
            }
            session.Act(MouseAt(SimEntry::ScreenUp, 86, 137));
            session.Act(Choice(SimEntry::ScreenDblClick, 0));
        });
        const Imitation& model = f.session.Model();
        EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts012f.dib");
        const ImitationElement* box = model.Element(ElementArray::ScrnTxb, 1);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Tag, "Zap");
        EXPECT_EQ(box->Place, (PixelRect{119, 58, 100, 12}));
        EXPECT_EQ(box->Text, "Form1");
        EXPECT_EQ(box->FontSize, 9);
        EXPECT_FALSE(box->Bold);
        EXPECT_TRUE(box->Visible);
        EXPECT_EQ(box->SelStart, 0);
        // All five characters of Form1 are selected and the box has the focus, so typing replaces
        // the old caption instead of adding to it.
        EXPECT_EQ(box->SelLength, 5);
        EXPECT_EQ(model.Focus(), (ElementRef{ElementArray::ScrnTxb, 1}));
        const ImitationElement* row = model.Element(ElementArray::ScrnLbl, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Place, (PixelRect{185, 123, 85, 14}));
        EXPECT_EQ(row->BackColor, Rgb(164, 200, 240));
        const ImitationElement* title = model.Element(ElementArray::ScrnLbl, 0);
        EXPECT_EQ(title->FontName, "system");
        EXPECT_EQ(title->Alignment, TextAlignment::Centre);
        EXPECT_EQ(title->Text, "Form1");
        EXPECT_TRUE(title->Visible);
    }
}

TEST(Unit1Script, TheTypedCaptionIsComparedWithoutCaseOrOuterBlanks) {
    struct Case {
        const char* typed;
        std::vector<int> feedback;
        const char* label;  // before Enter: a blank typed last is not shown yet
    };
    // Blanks between the words count, so three of them are wrong, while case and outer blanks make
    // no difference. With nothing typed, the row label still reads Form1.
    const Case cases[] = {
        {"Hello World", {}, "Hello World"},
        {"  hello WORLD ", {}, "  hello WORLD"},
        {"hello   world", {2}, "hello   world"},
        {"Hello", {2}, "Hello"},
        {"", {2}, "Form1"},
    };
    for (const Case& c : cases) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        // Skipping task 4 makes the text box that task 5 types into.
        f.Play(4, "caption", [](SimulationSession& session) { session.SkipTask(); });
        std::string label;
        f.Play(5, "type", [&](SimulationSession& session) {
            for (const SimEvent& event : Typing(SimEntry::ScreenTextKey, 1, c.typed)) {
                session.Act(event);
            }
            label = session.Model().Text(ElementArray::ScrnLbl, 1);
            SimEvent enter = Choice(SimEntry::ScreenTextKey, 1);
            enter.Char = 13;
            // Route gets the event itself and clears its Char, which shows that Enter was used up
            // and not left as a character for the text box.
            session.Route(enter);
            EXPECT_EQ(enter.Char, 0) << c.typed;
        });
        EXPECT_EQ(f.session.FeedbackShown(), c.feedback) << c.typed;
        EXPECT_EQ(f.session.TaskInProgress(), 0) << c.typed;
        EXPECT_EQ(label, c.label) << c.typed;
        // Right or wrong, the task ends with the correct caption in the text box, the title and
        // the row label, so the next task starts from the same state.
        for (ElementRef ref :
             {ElementRef{ElementArray::ScrnTxb, 1}, ElementRef{ElementArray::ScrnLbl, 0},
              ElementRef{ElementArray::ScrnLbl, 1}}) {
            EXPECT_EQ(f.session.Model().Text(ref.Array, ref.Index), "Hello World") << c.typed;
        }
    }
}

TEST(Unit1Script, TheProgramRunsFromTheToolbarOrTheRunMenu) {
    struct Case {
        const char* name;
        std::vector<SimEvent> events;
        std::vector<int> feedback;
        bool ends;
    };
    // Only the start button and Run > Start are right. Run > End shows feedback and still ends the
    // task, Help shows feedback and leaves it open, and a press beside the button leaves it open
    // without feedback.
    const Case cases[] = {
        {"the toolbar's start button", {MouseAt(SimEntry::ToolbarDown, 2580, 330)}, {}, true},
        {"beside the start button", {MouseAt(SimEntry::ToolbarDown, 2896, 100)}, {}, false},
        {"Run > Start", {Choice(SimEntry::MenuBar, 3), Choice(SimEntry::MenuRun, 1)}, {}, true},
        {"Run > End", {Choice(SimEntry::MenuRun, 3)}, {3}, true},
        {"the Help menu", {Choice(SimEntry::MenuBar, 7)}, {2}, false},
    };
    for (const Case& c : cases) {
        SimulationFixture f;
        f.session.StartScreen(1, 13);
        for (int task : {4, 5}) {
            f.Play(task, TaskName(task), [](SimulationSession& session) { session.SkipTask(); });
        }
        bool ended = false;
        f.Play(6, "run", [&](SimulationSession& session) {
            for (const SimEvent& event : c.events) {
                session.Act(event);
            }
            // Asked inside the callback, because after Play the imitation is in its running state
            // in all five cases, even the two whose events left the task open.
            ended = session.TaskInProgress() == 0;
        });
        EXPECT_EQ(f.session.FeedbackShown(), c.feedback) << c.name;
        EXPECT_EQ(ended, c.ends) << c.name;
        const Imitation& model = f.session.Model();
        EXPECT_EQ(model.Toolbar(), "smartb.dib") << c.name;
        EXPECT_EQ(model.Menus(), MenuMode::Running) << c.name;
        EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts012i.dib") << c.name;
        // The text box made in task 4 is only hidden, so its element can still be looked up, while
        // row label 1 is removed.
        EXPECT_FALSE(model.Element(ElementArray::ScrnTxb, 1)->Visible) << c.name;
        EXPECT_FALSE(model.Element(ElementArray::ScrnLbl, 0)->Visible) << c.name;
        EXPECT_FALSE(model.Exists(ElementArray::ScrnLbl, 1)) << c.name;
    }
}

TEST(Unit1Script, TasksFiveAndSixWithoutTheEditingBoxTouchNothingThatIsNotThere) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    // Task 4 isn't played, so text box 1 and row label 1 don't exist. Typing must pass without
    // making them, and skipping must write the caption only to the title, label 0.
    f.Play(5, "type", [](SimulationSession& session) {
        for (const SimEvent& event : Typing(SimEntry::ScreenTextKey, 1, "Hi")) {
            session.Act(event);
        }
        session.SkipTask();
    });
    f.Play(6, "run", [](SimulationSession& session) { session.SkipTask(); });
    const Imitation& model = f.session.Model();
    EXPECT_FALSE(model.Exists(ElementArray::ScrnTxb, 1));
    EXPECT_FALSE(model.Exists(ElementArray::ScrnLbl, 1));
    EXPECT_EQ(model.Text(ElementArray::ScrnLbl, 0), "Hello World");
    EXPECT_EQ(model.Area(AreaId::Screen).Picture, "ts012i.dib");

    // The next screen starts without the controls the last one made.
    f.session.StartScreen(1, 13);
    // Task 6 left the menus in Running; starting the screen again must put them back to Design.
    EXPECT_EQ(model.Menus(), MenuMode::Design);
}

TEST(Unit1Script, ADoubleClickNeedsAReleaseOnTheCaptionRowFirst) {
    SimulationFixture f;
    f.session.StartScreen(1, 13);
    std::vector<bool> in_progress;
    f.Play(4, "caption", [&](SimulationSession& session) {
        session.Act(MouseAt(SimEntry::ScreenUp, 100, 130));
        // The row label reaches to x = 185 + 85 = 270, so 271 is just outside and undoes the
        // release before it. The first double click therefore leaves the task open; after the
        // release at 270 the second one ends it.
        session.Act(MouseAt(SimEntry::ScreenUp, 271, 130));
        session.Act(Choice(SimEntry::ScreenDblClick, 0));
        in_progress.push_back(session.TaskInProgress() != 0);
        session.Act(MouseAt(SimEntry::ScreenUp, 270, 121));
        session.Act(Choice(SimEntry::ScreenDblClick, 0));
        in_progress.push_back(session.TaskInProgress() != 0);
    });
    EXPECT_EQ(in_progress, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.session.FeedbackShown(), std::vector<int>{2});
}

TEST(Unit1Script, PictureNamesHoldThePrefixTheUnitTheSetAndTheFrame) {
    // The unit is padded to two digits and the set is not: unit 1, set 2 and frame f give 01, 2
    // and f, while unit 12 and set 4 without a frame give ts124.
    EXPECT_EQ(SimPicture(1, 2, "f"), "ts012f.dib");
    EXPECT_EQ(SimPicture(3, 10, "04"), "ts031004.dib");
    EXPECT_EQ(SimPicture(12, 4, ""), "ts124.dib");
}

TEST(Unit1Script, OnlyUnitsWithAScriptHaveOne) {
    SimulationFixture f;
    for (int unit : {0, 9, 12, -1}) {
        // A unit without a script is answered with null, not with an empty script, so callers have
        // to test for it.
        EXPECT_EQ(ScriptForUnit(unit, f.session.Model(), f.session), nullptr) << unit;
    }
    EXPECT_NE(ScriptForUnit(1, f.session.Model(), f.session), nullptr);
}

}  // namespace
}  // namespace tessaline
