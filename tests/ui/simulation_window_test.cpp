#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lesson_ui_course.h"
#include "simulation/imitation.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/simulation_window.h"

namespace tessaline {
namespace {

using testing::TempDir;
using testing::TestDialogs;

const QColor kSimBackdrop(30, 60, 90);
const QColor kDesignToolbarColour(200, 200, 200);
const QColor kRunningToolbarColour(220, 180, 180);

// The fixture course tests/data/simulation_ui with its pictures drawn, played as on a
// 256-colour display.
class SimulationUiCourse {
  public:
    SimulationUiCourse() {
        dir_.CopyFixture(TESSALINE_TEST_DATA "/simulation_ui");
        using testing::LessonUiCourse;
        const auto save = [this](const QImage& image, const std::string& name) {
            image.save(PathToQString(dir_.Path() / name), "BMP");
        };
        save(LessonUiCourse::Solid(640, 480, QColor(90, 110, 130)), "back.bmp");
        save(LessonUiCourse::Solid(640, 480, kSimBackdrop), "simback.bmp");
        save(LessonUiCourse::Solid(640, 480, QColor(60, 60, 90)), "newmap.dib");
        for (const char* holder : {"iconmdi1.dib", "iconmdi2.dib"}) {
            save(LessonUiCourse::Solid(32, 32, QColor(60, 60, 90)), holder);
        }
        save(LessonUiCourse::Solid(6 * 83, 3 * 36, QColor(0, 0, 200)), "cmd11.dib");
        save(LessonUiCourse::Solid(5 * 75 + 83, 3 * 36, QColor(0, 0, 200)), "cmd10.dib");
        save(LessonUiCourse::Solid(300, 300, QColor(87, 151, 227)), "taskpal.dib");
        save(LessonUiCourse::Solid(30, 30, QColor(250, 250, 0)), "ticon.dib");
        save(LessonUiCourse::Solid(60, 14, QColor(250, 0, 250)), "tword.dib");
        save(LessonUiCourse::Solid(640, 24, kDesignToolbarColour), "smarta.dib");
        save(LessonUiCourse::Solid(640, 24, kRunningToolbarColour), "smartb.dib");
        for (const char* frame : {"a", "b"}) {
            save(LessonUiCourse::Solid(450, 296, QColor(0, 128, 128)),
                 std::string("ts011") + frame + ".dib");
        }
        for (char frame = 'a'; frame <= 'i'; ++frame) {
            save(LessonUiCourse::Solid(640, 317, QColor(128, 128, frame)),
                 std::string("ts012") + frame + ".dib");
        }
        player_ = std::make_unique<Player>(dir_.Path(), dir_.Path(), 256, dialogs_);
        player_->StartEngine();
    }

    // Opens the lesson at the screen as the course map would; returns when the screen's
    // first main event has played, its tasks included.
    bool Open(int screen) {
        const LessonStartResult start = player_->LocateStart(1, screen);
        return start.Start && player_->StartLesson(*start.Start);
    }

    Player& Play() { return *player_; }
    SimulationWindow& Window() { return player_->Simulation(); }
    SimulationSession& Simulation() { return player_->Session().Simulation(); }
    TestDialogs& Dialogs() { return dialogs_; }

  private:
    TempDir dir_;
    TestDialogs dialogs_;
    std::unique_ptr<Player> player_;
};

// What the learner does while task `Task` waits.
struct TaskStep {
    int Task;
    std::function<void()> Act;
};

// Runs `play` (which returns when its tasks have ended) and, while it runs, each step once its
// task is in progress; feedback windows that open are closed with OK and their texts kept.
// A step that leaves its task waiting for long has the task skipped, so that a fault cannot
// leave the test waiting.
class TaskDriver {
  public:
    explicit TaskDriver(SimulationSession& simulation) : simulation_(simulation) {}

    std::vector<QString> Feedback;

    void Run(const std::function<void()>& play, std::vector<TaskStep> steps) {
        std::size_t next = 0;
        int idle = 0;
        bool acting = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* feedback = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Feedback.push_back(feedback->windowTitle());
                feedback->accept();
                return;
            }
            const int task = simulation_.TaskInProgress();
            if (task <= 0 || acting) {
                return;
            }
            if (next < steps.size() && steps[next].Task == task) {
                idle = 0;
                // The step runs outside this timer, which goes on closing feedback windows
                // while the step waits on one.
                acting = true;
                QTimer::singleShot(0, [&, step = next++] {
                    steps[step].Act();
                    acting = false;
                });
            } else if (++idle > 200) {
                ADD_FAILURE() << "task " << task << " was left waiting";
                idle = 0;
                simulation_.SkipTask();
            }
        });
        timer.start(5);
        play();
        EXPECT_EQ(next, steps.size()) << "steps left over";
    }

  private:
    SimulationSession& simulation_;
};

QWidget* Child(QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

class SimulationWindowTest : public ::testing::Test {
  protected:
    SimulationUiCourse course_;
    TaskDriver driver_{course_.Simulation()};
};

// The menu bar carries the environment's menus item by item as the core's tree has them, each
// with its caption and shortcut, in the design state; Alt and a menu's letter opens it.
TEST_F(SimulationWindowTest, TheMenusAreTheCoresTreeWithTheirShortcutsAndStates) {
    driver_.Run([&] { ASSERT_TRUE(course_.Open(14)); }, {});
    SimulationWindow& window = course_.Window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("frmsim"));
    const auto tree = MenuTree();
    int items = 0;
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const MenuSpec& spec = tree[static_cast<std::size_t>(menu)];
        auto* top = window.findChild<QMenu*>(QStringLiteral("menutop(%1)").arg(menu));
        ASSERT_NE(top, nullptr) << menu;
        EXPECT_EQ(top->title(), ToQString(spec.Caption));
        const QList<QAction*> actions = top->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(spec.Items.size())) << menu;
        for (std::size_t item = 0; item < spec.Items.size(); ++item) {
            const MenuItemSpec& design = spec.Items[item];
            QAction* action = actions[static_cast<qsizetype>(item)];
            EXPECT_EQ(action->objectName(),
                      ToQString(spec.ItemName) + QStringLiteral("(%1)").arg(item + 1));
            if (design.Caption == "-") {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            ++items;
            EXPECT_EQ(action->text(), ToQString(design.Caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(ToQString(design.Shortcut)))
                << action->text().toStdString();
            const MenuItemState state =
                course_.Simulation().Model().MenuItem(menu, static_cast<int>(item) + 1);
            EXPECT_EQ(action->isVisible(), state.Visible) << action->text().toStdString();
            // A hidden item is disabled too.
            EXPECT_EQ(action->isEnabled(), state.Enabled && state.Visible)
                << action->text().toStdString();
        }
    }
    EXPECT_GT(items, 60);
    auto* help = window.findChild<QMenu*>(QStringLiteral("menutop(7)"));
    EXPECT_EQ(help->actions()[4]->text(), QStringLiteral("Learning Tessaline Studio"));
    EXPECT_EQ(help->actions()[6]->text(), QStringLiteral("About Tessaline Studio"));
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("menutop(1)"))->actions()[14]->text(),
              QStringLiteral("&Bring to Front "));
    // Design state: Start shows, Break is hidden, End disabled.
    auto* run = window.findChild<QMenu*>(QStringLiteral("menutop(3)"));
    EXPECT_TRUE(run->actions()[0]->isVisible());
    EXPECT_FALSE(run->actions()[1]->isVisible());
    EXPECT_FALSE(run->actions()[2]->isEnabled());

    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    auto* file = window.findChild<QMenu*>(QStringLiteral("menutop(0)"));
    EXPECT_TRUE(file->isVisible());
    file->hide();
    EXPECT_TRUE(course_.Dialogs().Messages.empty()) << course_.Dialogs().Messages.front().Text;
}

// Task 1: a release on the window's control-menu box pops the control menu up at (89, 59) of
// the window; choosing Minimise ends the task. Task 2 ends by the Restore of the icon's menu.
TEST_F(SimulationWindowTest, TheControlMenuPopsUpWhereTheScriptAsks) {
    SimulationWindow& window = course_.Window();
    QPoint popup;
    QStringList items;
    bool box_shown = false;
    driver_.Run([&] { ASSERT_TRUE(course_.Open(12)); },
                {{1,
                  [&] {
                      box_shown = Child(window, "picTask")->isVisible();
                      QWidget* screen = Child(window, "scrn");
                      QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(10, 10));
                      QMenu* menu = window.ControlMenu();
                      ASSERT_TRUE(menu->isVisible());
                      popup = menu->pos();
                      for (QAction* action : menu->actions()) {
                          items << action->text();
                      }
                      menu->actions()[3]->trigger();
                  }},
                 {2, [&] { course_.Simulation().SkipTask(); }}});
    EXPECT_TRUE(box_shown);
    EXPECT_EQ(popup, window.Client().mapToGlobal(QPoint(89, 59)));
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[0], QStringLiteral("&Restore"));
    EXPECT_EQ(items[3], QStringLiteral("&Minimize"));
    EXPECT_FALSE(Child(window, "picTask")->isVisible());
    EXPECT_TRUE(driver_.Feedback.empty());
}

// Screen 13: the form clicked, the caption row's text box made by task 4's outcome, "Hello
// World" typed into it and Enter, then the toolbar's Start: a press at (173, 6) reaches the
// script as (2595, 90) in twips.
TEST_F(SimulationWindowTest, TypingAndTheToolbarReachTheScript) {
    SimulationWindow& window = course_.Window();
    std::vector<SimEvent> toolbar;
    QObject::connect(&window, &SimulationWindow::Acted, [&](SimEvent& event) {
        if (event.Entry == SimEntry::ToolbarDown) {
            toolbar.push_back(event);
        }
    });
    QString typed;
    driver_.Run(
        [&] { ASSERT_TRUE(course_.Open(13)); },
        {{3,
          [&] { QTest::mouseClick(Child(window, "scrn"), Qt::LeftButton, {}, QPoint(400, 100)); }},
         {4, [&] { course_.Simulation().SkipTask(); }},
         {5,
          [&] {
              auto* box = window.findChild<QLineEdit*>(QStringLiteral("scrn_txb(1)"));
              ASSERT_NE(box, nullptr);
              ASSERT_TRUE(box->hasFocus());
              QTest::keyClicks(box, QStringLiteral("Hello World"));
              typed = box->text();
              QTest::keyClick(box, Qt::Key_Return);
          }},
         {6, [&] {
              QTest::mouseClick(Child(window, "picSmartIcons"), Qt::LeftButton, {}, QPoint(173, 6));
          }}});
    EXPECT_EQ(typed, QStringLiteral("Hello World"));
    EXPECT_EQ(course_.Simulation().Model().Text(ElementArray::ScrnLbl, 0), "Hello World");
    EXPECT_TRUE(driver_.Feedback.empty());
    ASSERT_EQ(toolbar.size(), 1u);
    EXPECT_EQ(toolbar[0].X, 173 * 15);
    EXPECT_EQ(toolbar[0].Y, 6 * 15);
    EXPECT_EQ(course_.Simulation().Model().Toolbar(), kToolbarRunning);
    EXPECT_EQ(course_.Simulation().Model().Menus(), MenuMode::Running);
    EXPECT_EQ(course_.Simulation().TaskInProgress(), 0);
}

// A wrong answer shows the task's feedback in the modal "Task Feedback" window;
// the next simulation screen starts with no control made for the last one.
TEST_F(SimulationWindowTest, FeedbackIsModalAndTheNextScreenHasNoCreatedControls) {
    SimulationWindow& window = course_.Window();
    driver_.Run([&] { ASSERT_TRUE(course_.Open(13)); },
                {{3, [&] { course_.Simulation().SkipTask(); }},
                 {4, [&] { course_.Simulation().SkipTask(); }},
                 {5,
                  [&] {
                      auto* box = window.findChild<QLineEdit*>(QStringLiteral("scrn_txb(1)"));
                      ASSERT_NE(box, nullptr);
                      QTest::keyClicks(box, QStringLiteral("Hello"));
                      QTest::keyClick(box, Qt::Key_Return);
                  }},
                 {6, [&] {
                      // A shortcut chooses its menu item as a click does.
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                      QTest::keyClick(&window, Qt::Key_F5);
                  }}});
    EXPECT_EQ(driver_.Feedback, (std::vector<QString>{QStringLiteral("Task Feedback")}));
    EXPECT_EQ(course_.Simulation().Model().Menus(), MenuMode::Running);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("scrn_txb(1)")), nullptr);

    driver_.Run(
        [&] {
            course_.Play().Session().KeyDown('N', 6);
            course_.Play().Session().KeyUp('N', 6);
        },
        {});
    EXPECT_EQ(course_.Play().Session().Play().Model().Data.Screen, 14);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("scrn_txb(1)")), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("scrn_lbl(1)")), nullptr);
    EXPECT_FALSE(Child(window, "scrn")->isVisible());
}

// The window's fixed controls: the pointer panel, the sizing handles' templates, Skip Task.
TEST_F(SimulationWindowTest, FixedControlsAreThere) {
    driver_.Run([&] { ASSERT_TRUE(course_.Open(14)); }, {});
    SimulationWindow& window = course_.Window();
    QWidget* pointer = Child(window, "pnlPointer(0)");
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->isVisible());
    EXPECT_EQ(pointer->size(), QSize(137, 81));
    EXPECT_NE(Child(window, "picHandle(0)"), nullptr);
    EXPECT_NE(Child(window, "picHandleFrame(0)"), nullptr);
    QWidget* skip = Child(window, "xqnSkipTask");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_EQ(skip->accessibleName(), QStringLiteral("Skip Task"));
    EXPECT_EQ(Child(window, "xqnReview"), nullptr);
    EXPECT_EQ(Child(window, "picSmartIcons")->geometry(), QRect(-1, 0, 640, 24));
    EXPECT_EQ(Child(window, "picSmartIcons")->grab().toImage().pixelColor(100, 10),
              kDesignToolbarColour);
}

// The window over a model of its own: controls as the model makes them, the learner's choices
// written into the model before the action is reported, typed characters the script swallows
// or changes.
class ImitationMirrorTest : public ::testing::Test {
  protected:
    ImitationMirrorTest() : fonts_(dir_.Path()), window_(dialogs_, fonts_) {
        imitation_.SetObserver(&window_);
        window_.SetImitation(&imitation_, {});
        imitation_.SetAreaPlace(AreaId::Screen, {0, 30, 640, 300});
        imitation_.SetAreaVisible(AreaId::Screen, true);
        QObject::connect(&window_, &SimulationWindow::Acted, [this](SimEvent& event) {
            if (event.Entry == SimEntry::ScreenListClick) {
                chosen_ = imitation_.Element(ElementArray::ScrnLbx, event.Element)->ListIndex;
            }
            if (event.Entry == SimEntry::ScreenTextKey && event.Char == 'x') {
                event.Char = 0;
            }
            if (event.Entry == SimEntry::ScreenTextKey && event.Char == 'a') {
                event.Char = 'A';
            }
            events_.push_back(event);
        });
        window_.show();
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        return window_.findChild<Widget*>(QString::fromLatin1(name));
    }

    TempDir dir_;
    TestDialogs dialogs_;
    FontMapper fonts_;
    Imitation imitation_;
    SimulationWindow window_;
    std::vector<SimEvent> events_;
    int chosen_ = -2;
};

TEST_F(ImitationMirrorTest, ControlsFollowTheModelAndReportTheLearnersActions) {
    imitation_.TagAsTransient(ElementArray::ScrnLbx, 1);
    imitation_.ChangeElement(ElementArray::ScrnLbx, 1, [](ImitationElement& list) {
        list.Place = {10, 20, 120, 80};
        list.Items = {"England", "France", "Spain"};
        list.Visible = true;
    });
    auto* list = Find<QListWidget>("scrn_lbx(1)");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // A screen reader names each control by its control name.
    EXPECT_EQ(list->accessibleName(), QStringLiteral("scrn_lbx(1)"));
    EXPECT_EQ(list->geometry(), QRect(10, 20, 120, 80));
    ASSERT_EQ(list->count(), 3);
    const QRect france = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, france.center());
    EXPECT_EQ(chosen_, 1);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back().Entry, SimEntry::ScreenListClick);
    EXPECT_EQ(events_.back().Element, 1);

    imitation_.TagAsTransient(ElementArray::ScrnTxb, 1);
    imitation_.ChangeElement(ElementArray::ScrnTxb, 1, [](ImitationElement& box) {
        box.Place = {10, 120, 200, 20};
        box.Visible = true;
    });
    imitation_.SetFocus(ElementArray::ScrnTxb, 1);
    auto* box = Find<QLineEdit>("scrn_txb(1)");
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("bxab"));
    EXPECT_EQ(box->text(), QStringLiteral("bAb"));
    EXPECT_EQ(imitation_.Text(ElementArray::ScrnTxb, 1), "bAb");

    // A label's click is its own: the screen area under it hears nothing.
    imitation_.ChangeElement(ElementArray::ScrnLbl, 0, [](ImitationElement& label) {
        label.Place = {300, 10, 80, 20};
        label.Text = "Caption";
        label.Visible = true;
    });
    events_.clear();
    QTest::mouseClick(Find<QLabel>("scrn_lbl(0)"), Qt::LeftButton);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].Entry, SimEntry::ScreenLabelClick);
    EXPECT_TRUE(Find<QLabel>("scrn_lbl(0)")->text().contains(QStringLiteral(">Caption<")));
    // A caption's "&" underlines its letter, as the environment's labels show it; "&&" and
    // the characters of markup stay as they are.
    imitation_.SetText(ElementArray::ScrnLbl, 0, "&Checked && <on>");
    EXPECT_TRUE(Find<QLabel>("scrn_lbl(0)")
                    ->text()
                    .contains(QStringLiteral("<u>C</u>hecked &amp; &lt;on&gt;")));

    QTest::mouseClick(Find<QWidget>("scrn"), Qt::LeftButton, {}, QPoint(500, 200));
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[1].Entry, SimEntry::ScreenDown);
    EXPECT_EQ(events_[2].Entry, SimEntry::ScreenUp);
    EXPECT_EQ(std::make_pair(events_[2].X, events_[2].Y), std::make_pair(500, 200));
    QTest::mouseClick(Find<QWidget>("scrn"), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    ASSERT_EQ(events_.size(), 5u);
    EXPECT_EQ(events_[4].Entry, SimEntry::ScreenUp);
    EXPECT_EQ(events_[4].Button, 2);
    EXPECT_EQ(events_[4].Shift, 1);

    imitation_.ShowHandlesAround({100, 100, 50, 30});
    EXPECT_TRUE(Find<QWidget>("picHandle(1)")->isVisible());
    EXPECT_EQ(Find<QWidget>("picHandle(1)")->size(), QSize(5, 5));
    EXPECT_FALSE(Find<QWidget>("picHandle(0)")->isVisible());
    // A handle lies in front of the control it sizes; a press on it is the screen area's, at
    // the place of the screen area.
    QWidget* corner = Find<QWidget>("picHandle(5)");
    events_.clear();
    QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(2, 3));
    QTest::mouseRelease(corner, Qt::LeftButton, {}, QPoint(2, 3));
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].Entry, SimEntry::ScreenDown);
    EXPECT_EQ(QPoint(events_[0].X, events_[0].Y), corner->pos() + QPoint(2, 3));
    EXPECT_EQ(events_[1].Entry, SimEntry::ScreenUp);
    imitation_.HideHandles();
    EXPECT_FALSE(Find<QWidget>("picHandle(1)")->isVisible());

    // A picture dragged over the dialog area hears its release in its own pixels, then it is
    // dropped there; it is not clicked.
    imitation_.SetAreaPlace(AreaId::Dialog, {300, 200, 300, 150});
    imitation_.SetAreaVisible(AreaId::Dialog, true);
    imitation_.TagAsTransient(ElementArray::ScrnPic, 1);
    imitation_.ChangeElement(ElementArray::ScrnPic, 1, [](ImitationElement& picture) {
        picture.Place = {20, 250, 40, 40};
        picture.Visible = true;
    });
    auto* picture = Find<QWidget>("scrn_pic(1)");
    ASSERT_NE(picture, nullptr);
    events_.clear();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint over_dialog =
        picture->mapFromGlobal(Find<QWidget>("dlg")->mapToGlobal(QPoint(40, 70)));
    QTest::mouseMove(picture, over_dialog);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, over_dialog);
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[0].Entry, SimEntry::ScreenPicDown);
    EXPECT_EQ(events_[1].Entry, SimEntry::ScreenPicUp);
    EXPECT_EQ(std::make_pair(events_[1].X, events_[1].Y),
              std::make_pair(over_dialog.x(), over_dialog.y()));
    EXPECT_EQ(events_[2].Entry, SimEntry::DialogDrop);
    EXPECT_EQ(events_[2].Source, "scrn_pic(1)");
    EXPECT_EQ(std::make_pair(events_[2].X, events_[2].Y), std::make_pair(40, 70));
    // Pressed and let go where it was, it is clicked.
    events_.clear();
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[2].Entry, SimEntry::ScreenPicClick);

    imitation_.Remove(ElementArray::ScrnLbx, 1);
    EXPECT_EQ(Find<QListWidget>("scrn_lbx(1)"), nullptr);
}

// A click on a list's or combo box's row reaches the script with the row, on the screen area
// and the dialog area alike.
TEST_F(ImitationMirrorTest, ListAndComboClicksCarryTheRowChosen) {
    imitation_.SetAreaPlace(AreaId::Dialog, {300, 200, 300, 150});
    imitation_.SetAreaVisible(AreaId::Dialog, true);
    const std::vector<std::string> rows = {"(General)", "Form", "btnHello"};
    for (ElementArray array : {ElementArray::ScrnLbx, ElementArray::ScrnClb, ElementArray::DlgLbx,
                               ElementArray::DlgClb}) {
        imitation_.TagAsTransient(array, 1);
        imitation_.ChangeElement(array, 1, [&](ImitationElement& list) {
            list.Place = {10, 10, 120, 80};
            list.Items = rows;
            list.Visible = true;
        });
    }
    const struct {
        const char* name;
        SimEntry click;
    } lists[] = {{"scrn_lbx(1)", SimEntry::ScreenListClick},
                 {"dlg_lbx(1)", SimEntry::DialogListClick}};
    for (const auto& list : lists) {
        auto* widget = Find<QListWidget>(list.name);
        ASSERT_NE(widget, nullptr) << list.name;
        events_.clear();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                          widget->visualItemRect(widget->item(2)).center());
        ASSERT_FALSE(events_.empty()) << list.name;
        EXPECT_EQ(events_.back().Entry, list.click) << list.name;
        EXPECT_EQ(events_.back().Item, 2) << list.name;
    }
    // A double-click on the screen's list carries its row too, though its first click has
    // changed the model, which the list shows.
    auto* list = Find<QListWidget>("scrn_lbx(1)");
    const QPoint form = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, form);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, form);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back().Entry, SimEntry::ScreenListDblClick);
    EXPECT_EQ(events_.back().Item, 1);
    const struct {
        const char* name;
        SimEntry click;
    } combos[] = {{"scrn_clb(1)", SimEntry::ScreenComboClick},
                  {"dlg_clb(1)", SimEntry::DialogComboClick}};
    for (const auto& combo : combos) {
        auto* widget = Find<QComboBox>(combo.name);
        ASSERT_NE(widget, nullptr) << combo.name;
        events_.clear();
        // The learner's choice from the open list, as the box reports it.
        widget->setCurrentIndex(1);
        emit widget->activated(1);
        ASSERT_EQ(events_.size(), 1u) << combo.name;
        EXPECT_EQ(events_[0].Entry, combo.click) << combo.name;
        EXPECT_EQ(events_[0].Item, 1) << combo.name;
    }
}

// Tab and Delete go down as keys of the window, wherever the focus is, before the focus moves
// or a menu's key acts: Tab leaves the focus where it was; Delete then chooses Edit > Delete
// once, and its repeats neither go down again nor choose the item again.
TEST_F(ImitationMirrorTest, TabAndDeleteAreKeysOfTheWindowAndARepeatDoesNothing) {
    std::vector<std::string> log;
    // Shift going down alone is no key of the tasks.
    QObject::connect(&window_, &LessonWindow::KeyDown, [&](int key, int) {
        if (key != 0) {
            log.push_back("key " + std::to_string(key));
        }
    });
    QObject::connect(&window_, &SimulationWindow::Acted, [&](SimEvent& event) {
        if (event.Entry == SimEntry::MenuEdit) {
            log.push_back("Edit " + std::to_string(event.Element));
        }
    });
    imitation_.TagAsTransient(ElementArray::ScrnTxb, 1);
    imitation_.ChangeElement(ElementArray::ScrnTxb, 1, [](ImitationElement& box) {
        box.Place = {10, 120, 200, 20};
        box.Text = "Form1";
        box.Visible = true;
    });
    imitation_.TagAsTransient(ElementArray::ScrnTxb, 2);
    imitation_.ChangeElement(ElementArray::ScrnTxb, 2, [](ImitationElement& box) {
        box.Place = {10, 150, 200, 20};
        box.Visible = true;
    });
    auto* box = Find<QLineEdit>("scrn_txb(1)");
    ASSERT_NE(box, nullptr);
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    for (QWidget* focused : {static_cast<QWidget*>(&window_), static_cast<QWidget*>(box)}) {
        focused->setFocus();
        log.clear();
        QTest::keyClick(focused, Qt::Key_Tab);
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(log, (std::vector<std::string>{"key 9", "key 9"}))
            << focused->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), focused) << focused->objectName().toStdString();

        log.clear();
        QTest::keyPress(focused, Qt::Key_Delete);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focused, &repeat);
        QTest::keyRelease(focused, Qt::Key_Delete);
        EXPECT_EQ(log, (std::vector<std::string>{"key 46", "Edit 8"}))
            << focused->objectName().toStdString();
    }
    // The menu's key was the window's: the box kept its text.
    EXPECT_EQ(box->text(), QStringLiteral("Form1"));
}

}  // namespace
}  // namespace tessaline
