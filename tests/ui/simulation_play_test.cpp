/*
 * Plays whole units of the sample course through widget input and compares what happens with each
 * script's catalogue. A Learner looks up the gesture for every catalogue event and sends it with
 * QTest to the widget concerned, recording a test failure where that widget is absent. The test
 * body is driven by a repeating timer whose ticks answer a modal dialog, start the waiting task or
 * continue to the next screen. Playing and continuing run in single-shot callbacks, so ticks go on
 * while they work. These callbacks share flags and result lists that are locals of the test, and
 * the results are checked once the timer has stopped.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "course_data/markup.h"
#include "lesson_ui_course.h"
#include "shell/key_codes.h"
#include "simulation/imitation.h"
#include "simulation/unit_script.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/simulation_window.h"

namespace tessaline {
namespace {

using testing::TempDir;
using testing::TestDialogs;

// What a learner does in the window for one entry of a script's catalogue.
enum class Gesture {
    Press,         // a mouse button goes down at the place of the area
    Move,          // the mouse moves there, its button held
    Release,       // the button held goes up there; without one, a click there
    DoubleClick,   // a double-click where the mouse was last let go (pressed, on the dialog)
    PicturePress,  // on the picture named by the element, at its place
    PictureRelease,
    Drag,   // the source picture dragged and let go at the place of the area
    Click,  // the middle of the element
    DoubleClickElement,
    ClickRow,  // the list's or combo box's row
    DoubleClickRow,
    Type,         // the character typed into the box with the focus
    Key,          // the key, where the focus is
    OpenMenu,     // Alt and the menu's letter
    MenuItem,     // the item of the open menu by the keyboard, or its shortcut
    ControlItem,  // the item of the control menu that has popped up, by the keyboard
    // A click on the toolbar picture, whose event coordinates are divided by 15 before use.
    ToolbarPress,
};

// Area is the object name of the widget in whose coordinates the place is given. It stays empty
// for gestures that find their widget another way, such as by the event's element, the focus or a
// menu.
struct EntryInput {
    Gesture Does;
    const char* Area = "";
};

// Built once, on the first call. Learner reads it with at(), which throws for an entry that has no
// row, so an entry added to SimEntry needs a row here before a catalogue may use it.
const std::map<SimEntry, EntryInput>& InputTable() {
    static const std::map<SimEntry, EntryInput> table = {
        {SimEntry::TaskKey, {Gesture::Key}},
        {SimEntry::MenuBar, {Gesture::OpenMenu}},
        {SimEntry::MenuFile, {Gesture::MenuItem}},
        {SimEntry::MenuEdit, {Gesture::MenuItem}},
        {SimEntry::MenuView, {Gesture::MenuItem}},
        {SimEntry::MenuRun, {Gesture::MenuItem}},
        {SimEntry::MenuWindow, {Gesture::MenuItem}},
        {SimEntry::ControlMenu, {Gesture::ControlItem}},
        {SimEntry::ToolbarDown, {Gesture::ToolbarPress}},
        {SimEntry::ScreenDblClick, {Gesture::DoubleClick, "scrn"}},
        {SimEntry::ScreenDown, {Gesture::Press, "scrn"}},
        {SimEntry::ScreenMove, {Gesture::Move, "scrn"}},
        {SimEntry::ScreenUp, {Gesture::Release, "scrn"}},
        {SimEntry::ScreenLabelClick, {Gesture::Click}},
        {SimEntry::ScreenListClick, {Gesture::ClickRow}},
        {SimEntry::ScreenListDblClick, {Gesture::DoubleClickRow}},
        {SimEntry::ScreenComboClick, {Gesture::ClickRow}},
        {SimEntry::ScreenButtonClick, {Gesture::Click}},
        {SimEntry::ScreenPicClick, {Gesture::Click}},
        {SimEntry::ScreenPicDblClick, {Gesture::DoubleClickElement}},
        {SimEntry::ScreenPicDown, {Gesture::PicturePress}},
        {SimEntry::ScreenPicUp, {Gesture::PictureRelease}},
        {SimEntry::ScreenTextKey, {Gesture::Type}},
        {SimEntry::ScreenFieldKey, {Gesture::Type}},
        {SimEntry::DialogDblClick, {Gesture::DoubleClick, "dlg"}},
        {SimEntry::DialogDrop, {Gesture::Drag, "dlg"}},
        {SimEntry::DialogDown, {Gesture::Press, "dlg"}},
        {SimEntry::DialogUp, {Gesture::Release, "dlg"}},
        {SimEntry::DialogLabelClick, {Gesture::Click}},
        {SimEntry::DialogListClick, {Gesture::ClickRow}},
        {SimEntry::DialogComboClick, {Gesture::ClickRow}},
        {SimEntry::DialogButtonClick, {Gesture::Click}},
        {SimEntry::DialogTextKey, {Gesture::Type}},
        {SimEntry::DialogFieldKey, {Gesture::Type}},
        {SimEntry::DialogFieldDblClick, {Gesture::DoubleClickElement}},
    };
    return table;
}

// The keys the tasks ask for, by their old codes.
Qt::Key QtKey(int code) {
    switch (code) {
        case keys::Tab:
            return Qt::Key_Tab;
        case keys::Enter:
            return Qt::Key_Return;
        case keys::Delete:
            return Qt::Key_Delete;
        default:
            break;
    }
    // Other codes pass through by value. This suits letters and digits, because Qt gives those
    // keys their upper-case ASCII codes: 65 is both 'A' and Qt::Key_A.
    return static_cast<Qt::Key>(code);
}

// The letter after "&" in a caption, 0 for none.
QChar AccessKey(const QString& caption) {
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    // Upper case, because callers cast the letter to a Qt::Key: "E&xit" gives 'X'. A caption that
    // ends in "&" has no letter after it and gives the null QChar.
    return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

// The learner at the simulation window: turns a catalogue's events into mouse and keyboard
// input on the widgets the window shows. Every action it cannot take as a learner would is a
// failure of the test, named by the control and the place.
class Learner {
  public:
    explicit Learner(SimulationWindow& window) : window_(window) {}

    // Plays the events in order, handing each one its successor as well: an opened menu has to
    // know whether the next event chooses from it. The last event must leave no mouse button down,
    // or the state would leak into the next action.
    void Do(const std::vector<SimEvent>& events) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const SimEvent* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
            Do(events[i], next);
        }
        if (held_) {
            ADD_FAILURE() << "a mouse button is left down";
        }
    }

  private:
    void Do(const SimEvent& event, const SimEvent* next) {
        Activate();
        const EntryInput& input = InputTable().at(event.Entry);
        switch (input.Does) {
            case Gesture::Press:
                Mouse(QTest::MousePress, input.Area, {event.X, event.Y});
                // A press that pops a menu up leaves the mouse to the menu.
                held_ = QApplication::activePopupWidget() == nullptr;
                if (QString::fromLatin1(input.Area) == QStringLiteral("dlg")) {
                    dialog_press_ = {event.X, event.Y};
                }
                break;
            case Gesture::Move:
                Mouse(QTest::MouseMove, input.Area, {event.X, event.Y});
                break;
            case Gesture::Release:
                // A release with no press before it is sent as a click, so that the widget gets a
                // press to go with it.
                Mouse(held_ ? QTest::MouseRelease : QTest::MouseClick, input.Area,
                      {event.X, event.Y});
                held_ = false;
                if (QString::fromLatin1(input.Area) == QStringLiteral("scrn")) {
                    screen_release_ = {event.X, event.Y};
                }
                break;
            case Gesture::DoubleClick:
                // The event's own X and Y are not used. On "scrn" the double-click lands where the
                // last Release event was, on "dlg" where the last Press event was, and at 0, 0 if
                // there has been none.
                Mouse(QTest::MouseDClick, input.Area,
                      QString::fromLatin1(input.Area) == QStringLiteral("scrn") ? screen_release_
                                                                                : dialog_press_);
                break;
            case Gesture::PicturePress:
                // The place is in the picture's own coordinates here, not in those of an area. The
                // button counts as held only if Control found the picture; otherwise the failure
                // is already recorded.
                if (QWidget* picture = Control(event)) {
                    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(event.X, event.Y));
                    held_ = true;
                }
                break;
            case Gesture::PictureRelease:
                if (QWidget* picture = Control(event)) {
                    const QPoint at(event.X, event.Y);
                    if (held_) {
                        // The move comes first so that the picture sees the pointer arrive at the
                        // place before the button goes up there.
                        QTest::mouseMove(picture, at);
                        QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
                    } else {
                        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
                    }
                    held_ = false;
                }
                break;
            case Gesture::Drag:
                Drag(event, input.Area);
                break;
            case Gesture::Click:
            case Gesture::DoubleClickElement:
                if (QWidget* control = Control(event)) {
                    const QPoint middle = control->rect().center();
                    // Reachable records the failure itself, so a covered control just gets no
                    // input.
                    if (Reachable(*control, control->mapToGlobal(middle))) {
                        QTest::mouseEvent(
                            input.Does == Gesture::Click ? QTest::MouseClick : QTest::MouseDClick,
                            control, Qt::LeftButton, {}, middle);
                    }
                }
                break;
            case Gesture::ClickRow:
            case Gesture::DoubleClickRow:
                Row(event, input.Does == Gesture::DoubleClickRow);
                break;
            case Gesture::Type:
                Type(event);
                break;
            case Gesture::Key:
                QTest::keyClick(FocusOr(window_), QtKey(event.Char),
                                static_cast<Qt::KeyboardModifiers>(0));
                break;
            case Gesture::OpenMenu:
                OpenMenu(event.Element);
                // The menu is left open only for an item of the same menu. Before any other event,
                // or at the end of the list, it is closed, since an open popup would take the
                // input that follows.
                if (next == nullptr || !IsItemOf(*next, event.Element)) {
                    CloseMenu();
                }
                break;
            case Gesture::MenuItem:
                MenuItem(event);
                break;
            case Gesture::ControlItem:
                ControlItem(event.Element);
                break;
            case Gesture::ToolbarPress: {
                QWidget* toolbar = Find("picSmartIcons");
                // Fifteen event units make one pixel: an X of 300 lands 20 pixels from the left.
                // The integer division drops any remainder.
                const QPoint at(event.X / 15, event.Y / 15);
                if (toolbar != nullptr && Reachable(*toolbar, toolbar->mapToGlobal(at))) {
                    QTest::mouseClick(toolbar, Qt::LeftButton, {}, at);
                }
                break;
            }
        }
    }

    // The mouse on the area at the place, given to whatever the learner would hit there,
    // which must be the area or one of its sizing marks.
    void Mouse(QTest::MouseAction action, const char* area_name, PixelPoint place) {
        QWidget* area = Find(area_name);
        if (area == nullptr || !area->isVisible()) {
            ADD_FAILURE() << area_name << " is not shown";
            return;
        }
        // The place goes from the area's coordinates through the screen's to the window's, since
        // childAt searches in the window's own coordinates. childAt returns the innermost visible
        // child there, so a widget lying in front of the area becomes the target and the gesture
        // is refused.
        const QPoint global = area->mapToGlobal(QPoint(place.X, place.Y));
        QWidget* target = window_.childAt(window_.mapFromGlobal(global));
        if (target == nullptr || !(target == area || IsMarkOf(*target, *area))) {
            ADD_FAILURE() << area_name << " (" << place.X << ", " << place.Y << ") lies under "
                          << (target == nullptr ? std::string("nothing")
                                                : target->objectName().toStdString());
            return;
        }
        // The target may be a sizing mark, so the place is converted to its coordinates. With a
        // mark at (40, 30) in the area, the place (42, 31) becomes (2, 1) on the mark.
        QTest::mouseEvent(action, target, Qt::LeftButton, {}, target->mapFromGlobal(global));
    }

    // A sizing handle or frame line of the area, which the window hands the area's mouse.
    static bool IsMarkOf(const QWidget& widget, const QWidget& area) {
        return widget.parentWidget() == &area &&
               widget.objectName().startsWith(QStringLiteral("picHandle"));
    }

    // Drags the widget named by the event's Source from its middle to the place on the area. Only
    // the start is tested for something in front; the end may lie on any widget.
    void Drag(const SimEvent& event, const char* area_name) {
        QWidget* source = window_.findChild<QWidget*>(QString::fromStdString(event.Source));
        QWidget* area = Find(area_name);
        if (source == nullptr || !source->isVisible() || area == nullptr) {
            ADD_FAILURE() << event.Source << " is not shown to drag";
            return;
        }
        const QPoint from = source->rect().center();
        if (!Reachable(*source, source->mapToGlobal(from))) {
            return;
        }
        // Every mouse event of the drag goes to the source, the widget the button was pressed on,
        // so the drop place is converted from the area's coordinates to the source's.
        const QPoint target = source->mapFromGlobal(area->mapToGlobal(QPoint(event.X, event.Y)));
        QTest::mousePress(source, Qt::LeftButton, {}, from);
        // A stop halfway gives the source a move before the one to the goal: from (10, 10) to
        // (110, 50) it is at (60, 30).
        QTest::mouseMove(source, (from + target) / 2);
        QTest::mouseMove(source, target);
        QTest::mouseRelease(source, Qt::LeftButton, {}, target);
    }

    // Clicks the row numbered from 0 by the event's Item, in a list or a combo box. The twice flag
    // has an effect on lists only.
    void Row(const SimEvent& event, bool twice) {
        QWidget* control = Control(event);
        if (control == nullptr) {
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            if (event.Item < 0 || event.Item >= list->count()) {
                ADD_FAILURE() << control->objectName().toStdString() << " has no row "
                              << event.Item;
                return;
            }
            // Scrolling has to come before the rectangle is read: a row scrolled out of sight has
            // a rectangle outside the viewport, and the click would miss it.
            list->scrollToItem(list->item(event.Item));
            const QPoint at = list->visualItemRect(list->item(event.Item)).center();
            // visualItemRect is in viewport coordinates, so both the test and the clicks use the
            // viewport rather than the list widget.
            if (!Reachable(*list->viewport(), list->viewport()->mapToGlobal(at))) {
                return;
            }
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            // The double-click follows the single click, so the list has already handled a click
            // on the row when it arrives, as with a real mouse.
            if (twice) {
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (event.Item < 0 || event.Item >= combo->count()) {
                ADD_FAILURE() << control->objectName().toStdString() << " has no row "
                              << event.Item;
                return;
            }
            if (!Reachable(*combo, combo->mapToGlobal(combo->rect().center()))) {
                return;
            }
            QTest::mouseClick(combo, Qt::LeftButton);
            // The open list takes no release as quick as a double-click's.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QAbstractItemView* view = combo->view();
            if (!view->isVisible()) {
                ADD_FAILURE() << control->objectName().toStdString() << " did not open";
                return;
            }
            // The rows are shown in a popup with a window of its own, which childAt on the
            // simulation window does not search. The click therefore goes straight to the view
            // without a Reachable test.
            const QPoint at = view->visualRect(view->model()->index(event.Item, 0)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        } else {
            ADD_FAILURE() << control->objectName().toStdString() << " has no rows";
        }
    }

    void Type(const SimEvent& event) {
        // The box is found by the name made from the entry's typing array and the element number,
        // since ClickedArray, used by Control, serves the clicking entries.
        const QString name = ToQString(ElementName(TypingArray(event.Entry), event.Element));
        QWidget* box = window_.findChild<QWidget*>(name);
        if (box == nullptr || !box->isVisible() || !box->isEnabled()) {
            ADD_FAILURE() << name.toStdString() << " is not there to type into";
            return;
        }
        // The learner clicks into a box that lacks the focus.
        Activate();
        // A box that already has the focus is not clicked again, because a click can move the
        // caret and the next character would then go in at the wrong place.
        if (QApplication::focusWidget() != box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        }
        // Checked again after the click: a box that refuses the focus would otherwise be sent keys
        // a learner could not type into it.
        if (QApplication::focusWidget() != box) {
            ADD_FAILURE() << name.toStdString() << " takes no focus";
            return;
        }
        // Enter and backspace are sent as keys. Anything else is sent as a character, which keeps
        // its case.
        switch (event.Char) {
            case keys::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case '\b':
                QTest::keyClick(box, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClick(box, static_cast<char>(event.Char));
                break;
        }
    }

    // The offscreen display leaves a closed menu the active window: the learner's next input
    // goes to the simulation window, as on a real display.
    void Activate() {
        const QWidget* popup = QApplication::activePopupWidget();
        // A popup that is showing is left alone, because the coming event may choose from it.
        if ((popup == nullptr || !popup->isVisible()) && QApplication::activeWindow() != &window_) {
            QApplication::setActiveWindow(&window_);
            EXPECT_EQ(QApplication::activeWindow(), &window_);
        }
    }

    QMenu* TopMenu(int menu) const {
        // Menus are found by object name: menu 2 is "menutop(2)". The result is null when there is
        // no such menu, and callers test for it.
        return window_.findChild<QMenu*>(QStringLiteral("menutop(%1)").arg(menu));
    }

    void OpenMenu(int menu) {
        QMenu* top = TopMenu(menu);
        // A title such as "&File" gives Alt+F. A missing menu and a title without a marked letter
        // both end in the null letter and are reported together.
        const QChar letter = top == nullptr ? QChar() : AccessKey(top->title());
        if (letter.isNull()) {
            ADD_FAILURE() << "menu " << menu << " has no key";
            return;
        }
        QTest::keyClick(FocusOr(window_), static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
        open_menu_ = menu;
        if (!top->isVisible()) {
            ADD_FAILURE() << "Alt+" << letter.toLatin1() << " did not open menu " << menu;
        }
    }

    // Sends Escape only if a menu is the active popup, but forgets the open menu in either case,
    // so that a later item opens its menu afresh.
    void CloseMenu() {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        open_menu_.reset();
    }

    // Entries that are not menu items, such as a press on the screen, are not in the map and
    // belong to no menu. Do uses this to look ahead, and MenuItem uses it to find the number of
    // the menu.
    static bool IsItemOf(const SimEvent& event, int menu) {
        static const std::map<SimEntry, MenuId> menus = {{SimEntry::MenuFile, MenuId::File},
                                                         {SimEntry::MenuEdit, MenuId::Edit},
                                                         {SimEntry::MenuView, MenuId::View},
                                                         {SimEntry::MenuRun, MenuId::Run},
                                                         {SimEntry::MenuWindow, MenuId::Window}};
        const auto found = menus.find(event.Entry);
        return found != menus.end() && static_cast<int>(found->second) == menu;
    }

    void MenuItem(const SimEvent& event) {
        int menu = 0;
        // Tries the menu numbers from 0 up. If none fits, the loop stops at kMenuCount, and the
        // search for the menu goes on with that number.
        while (menu < kMenuCount && !IsItemOf(event, menu)) {
            ++menu;
        }
        QMenu* top = TopMenu(menu);
        if (top == nullptr || event.Element < 1 || event.Element > top->actions().size()) {
            ADD_FAILURE() << "menu " << menu << " has no item " << event.Element;
            return;
        }
        // Elements count from 1, so element 1 is the first action. Separators are actions in Qt
        // too and take up a number.
        QAction* action = top->actions()[event.Element - 1];
        if (!action->isVisible() || !action->isEnabled()) {
            ADD_FAILURE() << action->text().toStdString() << " is not there to choose";
            // Closes a menu that the event before may have left open for this item, so that it
            // does not catch the input after it.
            CloseMenu();
            return;
        }
        // The shortcut is used only when the item's menu is not open, and only its first key
        // combination is sent. With the menu already open, the item is chosen inside it.
        if (open_menu_ != menu && !action->shortcut().isEmpty()) {
            const QKeyCombination key = action->shortcut()[0];
            QTest::keyClick(FocusOr(window_), key.key(), key.keyboardModifiers());
            return;
        }
        // Without a shortcut, the menu has to be opened first, because ChooseByKeyboard sends its
        // keys to the menu itself.
        if (open_menu_ != menu) {
            OpenMenu(menu);
        }
        ChooseByKeyboard(*top, *action);
        open_menu_.reset();
    }

    // Items count from 0 here, unlike those of MenuItem. The menu is not opened by this method: an
    // earlier event must have made it pop up.
    void ControlItem(int item) {
        QMenu* popup = window_.ControlMenu();
        if (!popup->isVisible() || item < 0 || item >= popup->actions().size()) {
            ADD_FAILURE() << "the control menu is not open at item " << item;
            return;
        }
        ChooseByKeyboard(*popup, *popup->actions()[item]);
    }

    // The item's letter when no other item shown has it, else the arrows to it and Enter.
    static void ChooseByKeyboard(QMenu& menu, QAction& action) {
        const QChar letter = AccessKey(action.text());
        // Hidden items are left out, but disabled ones count as sharing the letter.
        const auto shares = [&](const QAction* other) {
            return other != &action && other->isVisible() && AccessKey(other->text()) == letter;
        };
        const QList<QAction*> actions = menu.actions();
        // When several shown items share a letter, QMenu only moves the selection among them and
        // triggers none, so the letter is used only if it is unique.
        if (!letter.isNull() && std::none_of(actions.begin(), actions.end(), shares)) {
            QTest::keyClick(&menu, static_cast<Qt::Key>(letter.unicode()));
            return;
        }
        // The bound ends the search when the item never becomes active: a menu of 5 actions gets
        // at most 6 presses of Down. An item that is active already needs none.
        for (qsizetype step = 0; step <= actions.size() && menu.activeAction() != &action; ++step) {
            QTest::keyClick(&menu, Qt::Key_Down);
        }
        if (menu.activeAction() != &action) {
            ADD_FAILURE() << "the arrows do not reach " << action.text().toStdString();
            return;
        }
        QTest::keyClick(&menu, Qt::Key_Return);
    }

    // Finds the element a clicking entry is about. It returns only a visible, enabled widget; for
    // anything else it records the failure and returns null, so callers need only skip their
    // input.
    QWidget* Control(const SimEvent& event) {
        const std::optional<ElementArray> array = ClickedArray(event.Entry);
        if (!array) {
            ADD_FAILURE() << SimEntryName(event.Entry) << " names no element";
            return nullptr;
        }
        const QString name = ToQString(ElementName(*array, event.Element));
        QWidget* control = window_.findChild<QWidget*>(name);
        if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
            ADD_FAILURE() << name.toStdString() << " is not shown";
            return nullptr;
        }
        return control;
    }

    // Whether the mouse at the place reaches the control rather than something in front.
    bool Reachable(const QWidget& control, const QPoint& global) {
        QWidget* target = window_.childAt(window_.mapFromGlobal(global));
        // A child of the control counts as the control. A place outside the window, or one with no
        // child there, gives a null target and counts as not reached.
        if (target != &control && !control.isAncestorOf(target)) {
            ADD_FAILURE() << control.objectName().toStdString() << " lies under "
                          << (target == nullptr ? std::string("nothing")
                                                : target->objectName().toStdString());
            return false;
        }
        return true;
    }

    QWidget* Find(const char* name) const {
        return window_.findChild<QWidget*>(QString::fromLatin1(name));
    }
    // The focus may be nowhere or in another window; the key then goes to the simulation window
    // itself.
    static QWidget* FocusOr(QWidget& window) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && window.isAncestorOf(focus) ? focus : &window;
    }

    SimulationWindow& window_;
    // Set by a press that leaves no popup open and cleared by a release. It decides whether a
    // release is sent as such or as a whole click, and it carries over from one list of events to
    // the next.
    bool held_ = false;
    PixelPoint screen_release_{0, 0};
    PixelPoint dialog_press_{0, 0};
    // The menu opened for an item event still to come; empty when no menu is being kept open.
    std::optional<int> open_menu_;
};

// The built sample course as the author's preview plays it, on a 256-colour display.
class SimulationPlayTest : public ::testing::TestWithParam<int> {
  protected:
    SimulationPlayTest() : player_(TESSALINE_SAMPLE_COURSE, records_.Path(), 256, dialogs_) {
        player_.StartEngine();
    }

    SimulationSession& Simulation() { return player_.Session().Simulation(); }

    // The visible lesson window, the simulation window first.
    LessonWindow& Shown() {
        return player_.Simulation().isVisible() ? static_cast<LessonWindow&>(player_.Simulation())
                                                : player_.Lesson();
    }

    // The order of these three matters: members are built in the order declared, and player_ is
    // given the folder's path and the dialogs, so it must come last. It is also destroyed first,
    // while both still exist.
    TempDir records_;
    TestDialogs dialogs_;
    Player player_;
};

// What happened at one task.
struct PlayedTask {
    int Task = 0;
    bool Wrong = false;
    // The numbers of the feedback shown during the wrong action, in order; empty if the task was
    // played without one.
    std::vector<int> Feedback;
    // Whether another task, or none, was in progress when the wrong action had been played.
    bool EndedByWrong = false;
};

// The unit from its first screen to its summary: each task by the catalogue's right action as
// mouse and keyboard input, one task first by its first wrong action; Continue by the button
// and by Enter in turn; questions and other modal windows closed.
TEST_P(SimulationPlayTest, EveryTaskIsPlayedByMouseAndKeyboardToTheSummary) {
    const int unit = GetParam();
    const LessonStartResult start = player_.LocateStart(unit, 1);
    // Ends the test at once, because the start is dereferenced below.
    ASSERT_TRUE(start.Start);

    SimulationWindow& window = player_.Simulation();
    Learner learner(window);
    const char marker = player_.Session().Engine().Settings.MarkerChar;

    // Tasks already handed to act. A task seen again is not played twice; its ticks count towards
    // idle instead.
    std::set<int> acted;
    std::vector<PlayedTask> played;
    std::optional<int> wrong_task;
    std::vector<std::pair<QString, QString>> feedback_texts;
    int continues_by_button = 0;
    int continues_by_key = 0;
    int idle = 0;
    // acting and continuing keep later ticks from queuing a second action while the first is
    // waiting to run or still running.
    bool acting = false;
    bool continuing = false;
    bool done = false;

    // The script is asked for on each call, as it can be absent; both that and an unknown task
    // give null.
    const auto catalogue = [&](int task) {
        return Simulation().Script() == nullptr
                   ? nullptr
                   : FindCatalogueTask(Simulation().Script()->Catalogue(), task);
    };
    const auto act = [&](int task) {
        const TaskCatalogue* entry = catalogue(task);
        PlayedTask record;
        record.Task = task;
        if (entry == nullptr) {
            ADD_FAILURE() << "unit " << unit << " task " << task << " is not in the catalogue";
            // Skipping the task lets the unit go on, so that the tasks after it are still played.
            Simulation().SkipTask();
            return;
        }
        window.activateWindow();
        // FeedbackShown keeps growing, so the length before the action marks where its own part
        // begins: with 3 entries before and 5 after, the action showed the last two.
        const std::size_t before = Simulation().FeedbackShown().size();
        // Only a wrong action with feedback will do, and only the first such task of the unit gets
        // one, as wrong_task is set from then on. Only the first entry of a task's wrong actions
        // is looked at.
        if (!wrong_task && !entry->Wrong.empty() && !entry->Wrong.front().Feedback.empty()) {
            wrong_task = task;
            record.Wrong = true;
            learner.Do(entry->Wrong.front().Events);
            const std::vector<int>& shown = Simulation().FeedbackShown();
            record.Feedback.assign(shown.begin() + static_cast<std::ptrdiff_t>(before),
                                   shown.end());
            EXPECT_EQ(record.Feedback, entry->Wrong.front().Feedback)
                << "unit " << unit << " task " << task << ": the first wrong action";
            record.EndedByWrong = Simulation().TaskInProgress() != task;
            EXPECT_EQ(record.EndedByWrong, entry->Wrong.front().Ends)
                << "unit " << unit << " task " << task;
        }
        // A wrong action may have ended the task, and the right one would then hit whatever came
        // next. If the task still waits, the right action is played on top of the wrong one.
        if (Simulation().TaskInProgress() == task) {
            const std::size_t right_before = Simulation().FeedbackShown().size();
            learner.Do(entry->Right.Events);
            EXPECT_EQ(Simulation().FeedbackShown().size(), right_before)
                << "unit " << unit << " task " << task << ": the right action showed feedback";
            EXPECT_NE(Simulation().TaskInProgress(), task)
                << "unit " << unit << " task " << task << ": the right action left it waiting";
        }
        played.push_back(record);
    };

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Modal dialogs come before the acting test: input sent by act may be held up in a
        // dialog's own event loop, and a tick is what closes that dialog.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (modal->windowTitle() == QString::fromLatin1(kTaskFeedbackCaption)) {
                const std::vector<int>& shown = Simulation().FeedbackShown();
                // The expected text is that of the feedback shown last, with its markup parsed out
                // and the space around it trimmed.
                const QString expected =
                    shown.empty()
                        ? QString()
                        : ToQStringLines(ParseAttributes(
                                             Simulation().Task().FeedbackText(shown.back()), marker)
                                             .Marked.Text)
                              .trimmed();
                auto* surface = modal->findChild<QWidget*>(QStringLiteral("picTextbox"));
                // The pairs are only collected here and compared at the end. A missing text
                // surface adds an empty string, which cannot match, since the expected text must
                // not be empty.
                feedback_texts.emplace_back(
                    surface == nullptr ? QString() : surface->accessibleName(), expected);
                // OK by the keyboard.
                QTest::keyClick(modal, Qt::Key_Return);
            } else {
                // A note, or a question of a lesson screen, not what this test plays: the
                // question cancelled, then closed by its OK.
                auto* ok = modal->findChild<QWidget*>(QStringLiteral("OkButton2"));
                QWidget* cancel = nullptr;
                for (QWidget* button :
                     modal->findChildren<QWidget*>(QStringLiteral("QuestionButton"))) {
                    if (button->property("index").toInt() == 1) {
                        cancel = button;
                    }
                }
                // One button is used per tick: OK if it can be clicked, else the question button
                // whose index is 1, else Return. A dialog that stays open is met again by the next
                // tick.
                if (ok != nullptr && ok->isVisible() && ok->isEnabled()) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else if (cancel != nullptr && cancel->isVisible() && cancel->isEnabled()) {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                } else {
                    QTest::keyClick(modal, Qt::Key_Return);
                }
            }
            return;
        }
        if (acting) {
            return;
        }
        const int task = Simulation().TaskInProgress();
        if (task > 0) {
            // insert reports true only the first time a task is seen, so each task is played once.
            if (acted.insert(task).second) {
                idle = 0;
                acting = true;
                // Qt does not fire a timer again while its own timeout is being handled. Called
                // directly from here, act would stop the ticks that close the dialogs it raises.
                // The task is captured by value because this tick's variable is gone by then.
                QTimer::singleShot(0, [&, task] {
                    act(task);
                    acting = false;
                });
            } else if (++idle > 400) {
                // At 5 ms a tick, 400 idle ticks are about two seconds or more. Ticks spent on a
                // dialog or during act are not counted.
                ADD_FAILURE() << "unit " << unit << " task " << task << " was left waiting";
                idle = 0;
                Simulation().SkipTask();
            }
            return;
        }
        if (continuing) {
            return;
        }
        // The summary is looked for only when no dialog, task or Continue is pending. The flag
        // ends the wait below.
        if (player_.Session().Play().Page() == ShownPage::Summary) {
            done = true;
            return;
        }
        continuing = true;
        QTimer::singleShot(0, [&] {
            LessonWindow& shown = Shown();
            ImageButton* button = shown.Button(LessonButton::Continue);
            // The parity of the sum alternates the two ways: 0 takes the button, 1 the key, 2 the
            // button. If the button is hidden on an even turn, Enter is used, and the next turn,
            // now odd, uses Enter as well.
            if ((continues_by_button + continues_by_key) % 2 == 0 && button != nullptr &&
                button->isVisible()) {
                ++continues_by_button;
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            } else {
                ++continues_by_key;
                // The window is activated first so that the focus is looked for in the window
                // shown. With no focus at all, the window itself gets the key.
                shown.activateWindow();
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : &shown, Qt::Key_Return);
            }
            continuing = false;
        });
    });
    timer.start(5);
    // Queued, so that the lesson starts inside the event loop of the wait below, when the timer is
    // already ticking and can answer dialogs raised during the start.
    QTimer::singleShot(0, [&] { EXPECT_TRUE(player_.StartLesson(*start.Start)); });
    // Allows two minutes for the unit. Running out of time is recorded as a failure, and the
    // checks below still run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 120000)) << "unit " << unit;
    timer.stop();

    std::vector<int> expected_tasks;
    for (const TaskCatalogue& entry : Simulation().Script()->Catalogue()) {
        expected_tasks.push_back(entry.Task);
    }
    std::vector<int> played_tasks;
    for (const PlayedTask& task : played) {
        played_tasks.push_back(task.Task);
    }
    // Comparing the lists checks order and repeats as well: for a catalogue of 1, 2, 3, playing 1,
    // 3, 2 fails.
    EXPECT_EQ(played_tasks, expected_tasks) << "unit " << unit;
    EXPECT_TRUE(wrong_task.has_value()) << "unit " << unit << " has no wrong action with feedback";
    EXPECT_FALSE(feedback_texts.empty()) << "unit " << unit;
    for (const auto& [shown, expected] : feedback_texts) {
        // Without this, an empty text shown for an empty expected one would pass as a match.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(shown, expected) << "unit " << unit;
    }
    // Both ways of continuing must have been used at least once in every unit.
    EXPECT_GT(continues_by_button, 0);
    EXPECT_GT(continues_by_key, 0);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs_.Messages.empty()) << dialogs_.Messages.front().Text;
}

// The end of Range is exclusive: this gives units 1 to 8, named Unit1 to Unit8.
INSTANTIATE_TEST_SUITE_P(SampleUnits, SimulationPlayTest, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& unit) {
                             return "Unit" + std::to_string(unit.param);
                         });

}  // namespace
}  // namespace tessaline
