/*
 * Shows a model of an imitated program as live widgets and turns what the learner does with them
 * into events for the scripts. The model speaks through the ...Changed methods, which copy its
 * state to menus, areas and element widgets. Input goes the other way: signals and the event
 * filter build a SimEvent and emit it through Acted, after choices and edited text have been
 * written to the model. roles_ tells the filter what a watched widget stands for, and elements_
 * finds an element's widget, so both must change together. showing_ and delivering_ stop the two
 * directions from feeding each other.
 */
#include "ui/windows/simulation_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "shell/helpers.h"
#include "ui/platform/key_codes.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

// Mouse positions on the toolbar go to the scripts in twips.
constexpr int kTwipsPerPixel = 15;
const QRect kToolbarPlace(-1, 0, 640, 24);
constexpr QSize kPointerPanel(137, 81);
constexpr int kEnter = 13;
constexpr int kBackspace = 8;

SimEvent Event(SimEntry entry, int element = 0) {
    SimEvent event;
    event.Entry = entry;
    event.Element = element;
    return event;
}

// The mouse's place is in pixels of the widget that hears it, or of `area` when given.
SimEvent MouseEvent(SimEntry entry, const QMouseEvent& mouse, int scale, int element = 0,
                    const QWidget* area = nullptr) {
    SimEvent event = Event(entry, element);
    // Qt's button values are the old ones, 1 left, 2 right, 4 middle; a move carries the
    // buttons held (0 for none).
    const int buttons = mouse.type() == QEvent::MouseMove ? mouse.buttons().toInt()
                                                          : static_cast<int>(mouse.button());
    // Keeps the three low button bits: a move with left and right held gives 1 + 2 = 3. For a
    // press or release it is the one button that changed.
    event.Button = buttons & 7;
    event.Shift = ShiftState(mouse.modifiers());
    // Going through the global position lets a child report in its area's pixels: a press at (2,
    // 2) on a handle standing at (100, 50) becomes (102, 52).
    const QPoint at = area != nullptr ? area->mapFromGlobal(mouse.globalPosition().toPoint())
                                      : mouse.position().toPoint();
    event.X = at.x() * scale;
    event.Y = at.y() * scale;
    return event;
}

// The entry of a menu's items, for the five menus the scripts hear.
std::optional<SimEntry> MenuEntry(int menu) {
    switch (static_cast<MenuId>(menu)) {
        case MenuId::File:
            return SimEntry::MenuFile;
        case MenuId::Edit:
            return SimEntry::MenuEdit;
        case MenuId::View:
            return SimEntry::MenuView;
        case MenuId::Run:
            return SimEntry::MenuRun;
        case MenuId::Window:
            return SimEntry::MenuWindow;
        // Without an entry BuildMenus connects nothing to the menu's items, though opening the
        // menu is still reported.
        default:
            return std::nullopt;
    }
}

// A click on a list's or combo box's row, the row chosen with it.
SimEvent ChoiceEvent(SimEntry entry, int element, int row) {
    SimEvent event = Event(entry, element);
    event.Item = row;
    return event;
}

// The entries of an array's controls: the click, the double-click and the typed character.
struct ElementEntries {
    std::optional<SimEntry> Click;
    std::optional<SimEntry> DoubleClick;
    std::optional<SimEntry> Key;
};

// An empty entry means that the action is not reported for that array. KeyOnElement also uses an
// empty Key to send a character straight to the control, without asking the script.
ElementEntries EntriesOf(ElementArray array) {
    switch (array) {
        case ElementArray::ScrnTxb:
            return {std::nullopt, std::nullopt, SimEntry::ScreenTextKey};
        case ElementArray::ScrnTxt:
            return {std::nullopt, std::nullopt, SimEntry::ScreenFieldKey};
        case ElementArray::ScrnLbl:
            return {SimEntry::ScreenLabelClick, std::nullopt, std::nullopt};
        case ElementArray::ScrnLbx:
            return {SimEntry::ScreenListClick, SimEntry::ScreenListDblClick, std::nullopt};
        case ElementArray::ScrnClb:
            return {SimEntry::ScreenComboClick, std::nullopt, std::nullopt};
        case ElementArray::ScrnPbt:
            return {SimEntry::ScreenButtonClick, std::nullopt, std::nullopt};
        case ElementArray::ScrnPic:
            return {SimEntry::ScreenPicClick, SimEntry::ScreenPicDblClick, std::nullopt};
        case ElementArray::DlgTxb:
            return {std::nullopt, std::nullopt, SimEntry::DialogTextKey};
        case ElementArray::DlgTxt:
            return {std::nullopt, SimEntry::DialogFieldDblClick, SimEntry::DialogFieldKey};
        case ElementArray::DlgLbl:
            return {SimEntry::DialogLabelClick, std::nullopt, std::nullopt};
        case ElementArray::DlgLbx:
            return {SimEntry::DialogListClick, std::nullopt, std::nullopt};
        case ElementArray::DlgClb:
            return {SimEntry::DialogComboClick, std::nullopt, std::nullopt};
        case ElementArray::DlgPbt:
            return {SimEntry::DialogButtonClick, std::nullopt, std::nullopt};
        case ElementArray::ScrnTxm:
            // The multi-line box has no entries; its text reaches the model through
            // TakeTextFromWidget.
            break;
    }
    return {};
}

Qt::Alignment AlignmentOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case TextAlignment::Centre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case TextAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A caption as a label shows it: "&" underlines the letter after it, "&&" is an ampersand,
// blanks stay as they are.
QString WithAccessKey(const QString& caption) {
    // The label shows rich text, which would otherwise fold runs of blanks into one.
    QString shown = QStringLiteral("<span style=\"white-space:pre\">");
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QString letter = caption.mid(i, 1).toHtmlEscaped();
        // "&File" underlines the F, "A&&B" reads A&B, and an ampersand at the very end has no
        // letter to mark and stands for itself. Letters are escaped one by one so that "<" in a
        // caption does not start a tag.
        if (caption[i] != QLatin1Char('&') || i + 1 == caption.size()) {
            shown += letter;
        } else if (caption[++i] == QLatin1Char('&')) {
            shown += QStringLiteral("&amp;");
        } else {
            shown +=
                QStringLiteral("<u>") + caption.mid(i, 1).toHtmlEscaped() + QStringLiteral("</u>");
        }
    }
    return shown + QStringLiteral("</span>");
}

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList rows;
    for (const std::string& item : items) {
        rows << ToQString(item);
    }
    return rows;
}

// Reads the rows back from the widget, so that ShowElement can tell whether they differ from the
// model's.
QStringList ListRows(const QListWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.count(); ++row) {
        rows << list.item(row)->text();
    }
    return rows;
}

QStringList ComboRows(const QComboBox& combo) {
    QStringList rows;
    for (int row = 0; row < combo.count(); ++row) {
        rows << combo.itemText(row);
    }
    return rows;
}

// Gives names in the form "picHandle(3)", by which an array's controls can be told apart.
QString IndexedName(const char* name, int index) {
    return QString::fromLatin1(name) + QStringLiteral("(") + QString::number(index) +
           QStringLiteral(")");
}

// A sizing handle or a frame line of the screen area: black and hidden.
QWidget* SizingMark(QWidget& screen, const QString& name) {
    auto* mark = new QWidget(&screen);
    mark->setObjectName(name);
    // A plain child widget does not paint its palette's background unless this is set, so the mark
    // would stay invisible.
    mark->setAutoFillBackground(true);
    mark->setPalette(QPalette(Qt::black));
    mark->hide();
    return mark;
}

}  // namespace

ImitationPicture::ImitationPicture(QWidget* parent) : QWidget(parent) {}

void ImitationPicture::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImitationPicture::SetBackground(const QColor& colour) {
    background_ = colour;
    update();
}

// The background goes first and shows wherever the picture, drawn unscaled from the top left
// corner, does not reach. With no valid colour set the parent shows through, and a null picture
// draws nothing.
void ImitationPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) {
        painter.fillRect(rect(), background_);
    }
    painter.drawImage(QPoint(0, 0), picture_);
}

// Builds the parts that exist for the window's whole life: menus, toolbar, both areas and the
// sizing marks. Element widgets come later, when ElementChanged finds them in the model. The areas
// start hidden until AreaChanged shows them.
SimulationWindow::SimulationWindow(Dialogs& dialogs, const FontMapper& fonts, QWidget* parent)
    : LessonWindow(dialogs, QStringLiteral("frmsim"), QStringLiteral("XQN Simulation Screen"),
                   kSimulationWindowButtons, parent),
      fonts_(fonts),
      menu_bar_(new QMenuBar(this)),
      useful_top_(new QMenu(this)),
      toolbar_(new ImitationPicture(&Client())),
      task_box_(new TaskBox(&Client())) {
    // The menus must be in the bar before its size hint is taken, because the client area starts
    // right below that height.
    BuildMenus();
    menu_bar_->setGeometry(0, 0, kWidth, menu_bar_->sizeHint().height());
    SetClientTop(menu_bar_->height());

    toolbar_->setObjectName(QStringLiteral("picSmartIcons"));
    toolbar_->setGeometry(kToolbarPlace);
    toolbar_->installEventFilter(this);
    // The filter alone is not enough: eventFilter passes on events of a widget that has no entry
    // in roles_.
    roles_[toolbar_] = {Role::Toolbar};
    const std::array<const char*, 2> area_names = {"scrn", "dlg"};
    for (std::size_t area = 0; area < areas_.size(); ++area) {
        auto* widget = new ImitationPicture(&Client());
        widget->setObjectName(QString::fromLatin1(area_names[area]));
        widget->hide();
        widget->installEventFilter(this);
        // The screen area hears the mouse move whether a button is down or not.
        widget->setMouseTracking(area == 0);
        roles_[widget] = {area == 0 ? Role::Screen : Role::Dialog};
        areas_[area] = widget;
    }
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        handles_[i] = SizingMark(*areas_[0], IndexedName("picHandle", static_cast<int>(i)));
        handles_[i]->resize(5, 5);
        // A handle lies in front of the control it sizes, which covers part of it: a press on
        // it is the screen area's, at the place of the screen area.
        handles_[i]->installEventFilter(this);
        roles_[handles_[i]] = {Role::Screen};
    }
    for (std::size_t i = 0; i < frame_lines_.size(); ++i) {
        frame_lines_[i] =
            SizingMark(*areas_[0], IndexedName("picHandleFrame", static_cast<int>(i)));
        // The mouse goes through a frame line to whatever lies under it, so the lines need no
        // role.
        frame_lines_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* pointer = new QWidget(&Client());
    pointer->setObjectName(IndexedName("pnlPointer", 0));
    pointer->resize(kPointerPanel);
    pointer->hide();
    // The imitation lies under the lesson's objects and buttons.
    for (QWidget* widget : {static_cast<QWidget*>(areas_[1]), static_cast<QWidget*>(areas_[0]),
                            static_cast<QWidget*>(toolbar_)}) {
        // Each call puts its widget at the very bottom, so the order ends reversed: the toolbar
        // lowest, the screen area over it, the dialog area over both.
        widget->lower();
    }
    useful_top_->setObjectName(QStringLiteral("useful_top"));
    // Qt sends this however the menu closes, by a choice or by a click elsewhere, so the model
    // learns of both.
    connect(useful_top_, &QMenu::aboutToHide, this, [this] {
        if (imitation_ != nullptr) {
            imitation_->ClosePopup();
        }
    });
}

// Makes the whole menu tree once, in its design state; MenusChanged later sets the same actions
// from the model. items_ keeps the actions by menu and position, which is how the two find each
// other.
void SimulationWindow::BuildMenus() {
    const auto tree = MenuTree();
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const MenuSpec& spec = tree[static_cast<std::size_t>(menu)];
        QMenu* top = menu_bar_->addMenu(ToQString(spec.Caption));
        top->setObjectName(IndexedName("menutop", menu));
        top->menuAction()->setObjectName(IndexedName("menutop", menu));
        // Opening a menu is an event of its own, reported with the menu's number from 0, before
        // any item is chosen.
        connect(top, &QMenu::aboutToShow, this,
                [this, menu] { Report(Event(SimEntry::MenuBar, menu)); });
        const std::optional<SimEntry> entry = MenuEntry(menu);
        // The copy ends in a null character, which IndexedName needs because it takes a C string.
        const QByteArray item_name(spec.ItemName.data(),
                                   static_cast<qsizetype>(spec.ItemName.size()));
        for (std::size_t item = 0; item < spec.Items.size(); ++item) {
            const MenuItemSpec& design = spec.Items[item];
            // Items count from 1 and a separator takes a number too: in a menu of "Open", "-",
            // "Exit" the last one is item 3.
            const int number = static_cast<int>(item) + 1;
            QAction* action = design.Caption == "-" ? top->addSeparator()
                                                    : top->addAction(ToQString(design.Caption));
            action->setObjectName(IndexedName(item_name.constData(), number));
            if (!design.Shortcut.empty()) {
                // The window chooses the item itself once the key has gone down as a key of
                // the window (see ChooseByShortcut): Qt's own shortcut would take the key
                // first, and its repeats too.
                action->setShortcut(QKeySequence(ToQString(design.Shortcut)));
                action->setShortcutContext(Qt::WidgetShortcut);
                action->setAutoRepeat(false);
            }
            action->setCheckable(design.DesignChecked);
            action->setChecked(design.DesignChecked);
            action->setEnabled(!design.DesignDisabled);
            action->setVisible(!design.DesignHidden);
            if (entry) {
                connect(action, &QAction::triggered, this,
                        [this, entry, number] { Report(Event(*entry, number)); });
            }
            // Separators are stored as well; leaving them out would shift the later items against
            // the model's numbers.
            items_[static_cast<std::size_t>(menu)].push_back(action);
        }
        menus_[static_cast<std::size_t>(menu)] = top;
    }
}

void SimulationWindow::SetImitation(Imitation* imitation, PictureReader pictures) {
    imitation_ = imitation;
    // The reader has to be in place before ShowAll, which may already load pictures through it.
    pictures_ = std::move(pictures);
    ShowAll();
}

// Until the first call ShowPicture leaves pictures unread and unrecorded, so everything is shown
// again here to bring them in. Later calls do nothing.
void SimulationWindow::Load() {
    if (!loaded_) {
        loaded_ = true;
        ShowAll();
    }
}

// Brings the widgets in line with the whole model. The focus is left alone; FocusChanged handles
// that separately.
void SimulationWindow::ShowAll() {
    if (imitation_ == nullptr) {
        return;
    }
    ToolbarChanged();
    AreaChanged(AreaId::Screen);
    AreaChanged(AreaId::Dialog);
    MenusChanged();
    ControlMenuChanged();
    HandlesChanged();
    for (int array = 0; array < kElementArrayCount; ++array) {
        for (const auto& [index, element] :
             imitation_->Elements(static_cast<ElementArray>(array))) {
            ElementChanged(static_cast<ElementArray>(array), index);
        }
    }
}

void SimulationWindow::Report(SimEvent event) {
    emit Acted(event);
}

// `shown` belongs to one widget and holds the last name asked for, so repeated notices about the
// same picture do not read it again.
void SimulationWindow::ShowPicture(ImitationPicture& widget, std::string& shown,
                                   const std::string& name) {
    if (!loaded_ || name == shown) {
        return;
    }
    // The name is recorded before reading. A picture that fails is therefore not tried again until
    // a different name has been set in between.
    shown = name;
    if (name.empty()) {
        widget.SetPicture(QImage());
        return;
    }
    // A picture that cannot be read leaves the one shown before.
    const QImage picture = pictures_ ? pictures_(name) : QImage();
    if (!picture.isNull()) {
        widget.SetPicture(picture);
    }
}

void SimulationWindow::ToolbarChanged() {
    if (imitation_ != nullptr) {
        ShowPicture(*toolbar_, toolbar_shown_, imitation_->Toolbar());
    }
}

void SimulationWindow::AreaChanged(AreaId area) {
    if (imitation_ == nullptr) {
        return;
    }
    // Slot 0 is the screen and slot 1 the dialog, in areas_ and area_pictures_ alike;
    // MakeElementWidget and MouseOnArea count on the same order.
    const std::size_t slot = area == AreaId::Screen ? 0 : 1;
    const ImitationArea& shown = imitation_->Area(area);
    ImitationPicture& widget = *areas_[slot];
    const PixelRect& place = shown.Place;
    widget.setGeometry(place.Left, place.Top, place.Width, place.Height);
    ShowPicture(widget, area_pictures_[slot], shown.Picture);
    // Visibility comes last, so an area that appears already has its place and picture.
    widget.setVisible(shown.Visible);
}

void SimulationWindow::MenusChanged() {
    if (imitation_ == nullptr) {
        return;
    }
    for (std::size_t menu = 0; menu < items_.size(); ++menu) {
        for (std::size_t item = 0; item < items_[menu].size(); ++item) {
            const MenuItemState state =
                imitation_->MenuItem(static_cast<int>(menu), static_cast<int>(item) + 1);
            QAction* action = items_[menu][item];
            action->setVisible(state.Visible);
            action->setEnabled(state.Enabled);
            action->setChecked(state.Checked);
        }
    }
}

// Rebuilds the popup menu from nothing, as its items can change in number as well as in text.
void SimulationWindow::ControlMenuChanged() {
    if (imitation_ == nullptr) {
        return;
    }
    // Clearing deletes the actions the menu owns, and their connections go with them, so no old
    // item can report an outdated index.
    useful_top_->clear();
    const std::vector<std::string>& items = imitation_->ControlMenuItems();
    for (std::size_t item = 0; item < items.size(); ++item) {
        // These items count from 0, unlike those of the menu bar, and separators count here too.
        const int index = static_cast<int>(item);
        QAction* action = items[item] == "-" ? useful_top_->addSeparator()
                                             : useful_top_->addAction(ToQString(items[item]));
        action->setObjectName(IndexedName("useful_menu", index));
        connect(action, &QAction::triggered, this,
                [this, index] { Report(Event(SimEntry::ControlMenu, index)); });
    }
}

// The point is in pixels of the client area. popup() returns at once instead of waiting for a
// choice; the choice arrives through the action's signal and the closing through aboutToHide.
void SimulationWindow::PopupRequested(PixelPoint at) {
    useful_top_->popup(Client().mapToGlobal(QPoint(at.X, at.Y)));
}

void SimulationWindow::HandlesChanged() {
    if (imitation_ == nullptr) {
        return;
    }
    const SizingHandles& handles = imitation_->Handles();
    // Widget 0 of both arrays is left out and stays hidden, while the model's places count from 0:
    // widget 3 takes Handles[2].
    for (std::size_t i = 1; i < handles_.size(); ++i) {
        const PixelRect& place = handles.Handles[i - 1];
        handles_[i]->setGeometry(place.Left, place.Top, place.Width, place.Height);
        handles_[i]->setVisible(handles.HandlesVisible);
        // Raised so that the elements, which share the screen area as parent, do not cover it.
        handles_[i]->raise();
    }
    for (std::size_t i = 1; i < frame_lines_.size(); ++i) {
        const PixelRect& place = handles.FrameLines[i - 1];
        frame_lines_[i]->setGeometry(place.Left, place.Top, place.Width, place.Height);
        frame_lines_[i]->setVisible(handles.FrameVisible);
        frame_lines_[i]->raise();
    }
}

void SimulationWindow::FocusChanged() {
    if (imitation_ == nullptr) {
        return;
    }
    const std::optional<ElementRef> focus = imitation_->Focus();
    if (!focus) {
        // With no element focused the window itself takes the focus, and keys arrive at
        // keyPressEvent directly.
        setFocus();
        return;
    }
    const auto found = elements_.find({focus->Array, focus->Index});
    // An element that has no widget leaves the focus where it was.
    if (found != elements_.end()) {
        found->second->setFocus();
    }
}

// Makes the control for an element, names it and registers it for events. Colours, text, place and
// visibility are left to ShowElement, which ElementChanged calls right after.
QWidget* SimulationWindow::MakeElementWidget(ElementArray array, int index) {
    QWidget* parent = areas_[OnDialogArea(array) ? 1 : 0];
    QWidget* widget = nullptr;
    switch (array) {
        case ElementArray::ScrnTxb:
        case ElementArray::ScrnTxt:
        case ElementArray::DlgTxb:
        case ElementArray::DlgTxt: {
            auto* box = new QLineEdit(parent);
            // The Txt arrays have a frame and the Txb arrays do not; otherwise these four are the
            // same control.
            box->setFrame(array == ElementArray::ScrnTxt || array == ElementArray::DlgTxt);
            widget = box;
            break;
        }
        case ElementArray::ScrnTxm: {
            auto* box = new QPlainTextEdit(parent);
            box->setFrameShape(QFrame::NoFrame);
            widget = box;
            break;
        }
        case ElementArray::ScrnLbl:
        case ElementArray::DlgLbl:
            widget = new QLabel(parent);
            // WithAccessKey delivers markup, so the format is fixed rather than guessed from the
            // text.
            static_cast<QLabel*>(widget)->setTextFormat(Qt::RichText);
            // Without this a label would not paint the element's BackColor.
            widget->setAutoFillBackground(true);
            break;
        case ElementArray::ScrnLbx:
        case ElementArray::DlgLbx:
            widget = new QListWidget(parent);
            break;
        case ElementArray::ScrnClb:
        case ElementArray::DlgClb:
            widget = new QComboBox(parent);
            break;
        case ElementArray::ScrnPbt:
        case ElementArray::DlgPbt:
            widget = new QPushButton(parent);
            break;
        case ElementArray::ScrnPic:
            // A hot area over the screen's picture: it draws nothing of its own.
            widget = new ImitationPicture(parent);
            // A plain widget does not take the focus by a click. With it, eventFilter can report
            // the picture's focus and blur and hears its keys.
            widget->setFocusPolicy(Qt::ClickFocus);
            break;
    }
    widget->setObjectName(ToQString(ElementName(array, index)));
    widget->setAccessibleName(widget->objectName());
    widget->installEventFilter(this);
    roles_[widget] = {Role::Element, array, index};
    // A list's mouse events go to its viewport and its keys to the list itself, so both need the
    // filter and a role.
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->viewport()->installEventFilter(this);
        roles_[list->viewport()] = {Role::Element, array, index};
    }
    ConnectElement(widget, array, index);
    return widget;
}

// The controls that take a choice or a click of their own report it; the model learns the
// choice before the script hears of it.
void SimulationWindow::ConnectElement(QWidget* widget, ElementArray array, int index) {
    // The lambdas below copy the entries, because this local is gone by the time a signal arrives.
    const ElementEntries entries = EntriesOf(array);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // This signal comes from the mouse and not from setCurrentRow, so ShowElement can select a
        // row without the script hearing a click.
        connect(list, &QListWidget::itemClicked, this,
                [this, list, array, index, entries](QListWidgetItem* item) {
                    const int row = list->row(item);
                    imitation_->ChangeElement(array, index, [row](ImitationElement& element) {
                        element.ListIndex = row;
                    });
                    if (entries.Click) {
                        Report(ChoiceEvent(*entries.Click, index, row));
                    }
                });
        // The row is already in the model from the first click of the pair, so here the event is
        // enough.
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list, index, entries](QListWidgetItem* item) {
                    if (entries.DoubleClick) {
                        Report(ChoiceEvent(*entries.DoubleClick, index, list->row(item)));
                    }
                });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated comes from the user's choice, even of the same row again, and not from
        // setCurrentIndex in ShowElement.
        connect(combo, &QComboBox::activated, this, [this, array, index, entries](int row) {
            imitation_->ChangeElement(
                array, index, [row](ImitationElement& element) { element.ListIndex = row; });
            if (entries.Click) {
                Report(ChoiceEvent(*entries.Click, index, row));
            }
        });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [this, index, entries] {
            if (entries.Click) {
                Report(Event(*entries.Click, index));
            }
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        connect(line, &QLineEdit::textEdited, this,
                [this, array, index] { TakeTextFromWidget(array, index); });
        // Caret and selection signals also come when the program changes the box;
        // TakeTextFromWidget drops those through showing_.
        connect(line, &QLineEdit::cursorPositionChanged, this,
                [this, array, index] { TakeTextFromWidget(array, index); });
        connect(line, &QLineEdit::selectionChanged, this,
                [this, array, index] { TakeTextFromWidget(array, index); });
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
        // Only a change of text is followed here: moving the caret alone does not update the model
        // for this box.
        connect(multi, &QPlainTextEdit::textChanged, this,
                [this, array, index] { TakeTextFromWidget(array, index); });
    }
}

void SimulationWindow::TakeTextFromWidget(ElementArray array, int index) {
    const auto found = elements_.find({array, index});
    // While ShowElement writes to the control its signals arrive half-way through, with the new
    // text but not yet the new caret. Taking those would overwrite the model with the intermediate
    // state.
    if (showing_ || imitation_ == nullptr || found == elements_.end()) {
        return;
    }
    std::string text;
    int start = 0;
    int length = 0;
    if (auto* line = qobject_cast<QLineEdit*>(found->second)) {
        text = FromQString(line->text());
        // With "cde" selected in "abcdef" the result is start 2 and length 3, wherever the caret
        // stands in the selection. With nothing selected it is the caret's place and length 0.
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        length = static_cast<int>(line->selectedText().size());
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(found->second)) {
        text = FromQString(multi->toPlainText());
        start = multi->textCursor().selectionStart();
        length = multi->textCursor().selectionEnd() - start;
    }
    imitation_->ChangeElement(array, index, [&](ImitationElement& element) {
        element.Text = text;
        element.SelStart = start;
        element.SelLength = length;
    });
}

// Handles all three cases by comparing model and widgets: an element gone from the model loses its
// widget, a new one gets one, and an existing one is shown afresh.
void SimulationWindow::ElementChanged(ElementArray array, int index) {
    if (imitation_ == nullptr) {
        return;
    }
    const auto key = std::make_pair(array, index);
    const ImitationElement* element = imitation_->Element(array, index);
    auto found = elements_.find(key);
    if (element == nullptr) {
        if (found != elements_.end()) {
            QWidget* widget = found->second;
            // The map entries go before the widget is hidden, so that a focus event caused by
            // hiding finds no role and reports nothing. The viewport's entry must go while the
            // list still exists to name it.
            elements_.erase(found);
            roles_.erase(widget);
            if (auto* list = qobject_cast<QListWidget*>(widget)) {
                roles_.erase(list->viewport());
            }
            // The control may be the one whose event is being handled: it leaves the window
            // now and goes once that is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        return;
    }
    if (found == elements_.end()) {
        found = elements_.emplace(key, MakeElementWidget(array, index)).first;
    }
    ShowElement(*found->second, *element);
    // A new widget starts in front of its siblings and a changed one may have a new ZOrder, so the
    // area is stacked again each time.
    StackElements(OnDialogArea(array) ? AreaId::Dialog : AreaId::Screen);
}

void SimulationWindow::ShowElement(QWidget& widget, const ImitationElement& element) {
    // The earlier value is put back at the end instead of false, so a nested call does not lift
    // the guard while the outer one is still writing.
    const bool was_showing = showing_;
    showing_ = true;
    QFont font = fonts_.Font(element.FontName, static_cast<int>(element.FontSize), element.Bold);
    // Points become pixels at 96 to the inch, rounded: 9 points give 12 and 10 points give 13. At
    // least 1 is kept because Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(element.FontSize * 4 / 3 + 0.5)));
    widget.setFont(font);
    QPalette palette = widget.palette();
    // Labels paint their background from Window, text boxes and lists from Base, and buttons from
    // Button; setting all three serves whichever control this is. The text colours below follow
    // the same pattern.
    palette.setColor(QPalette::Window, ToQColor(element.BackColor));
    palette.setColor(QPalette::Base, ToQColor(element.BackColor));
    palette.setColor(QPalette::Button, ToQColor(element.BackColor));
    palette.setColor(QPalette::WindowText, ToQColor(element.ForeColor));
    palette.setColor(QPalette::Text, ToQColor(element.ForeColor));
    palette.setColor(QPalette::ButtonText, ToQColor(element.ForeColor));
    widget.setPalette(palette);
    const PixelRect& place = element.Place;
    widget.setGeometry(place.Left, place.Top, place.Width, place.Height);
    widget.setEnabled(element.Enabled);
    const QString text = ToQString(element.Text);
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        // Setting even the same text would move the caret to the end and clear the undo history
        // while the learner types.
        if (line->text() != text) {
            line->setText(text);
        }
        // AlignmentOf also asks for the top; masking that out leaves the vertical place to the
        // line edit.
        line->setAlignment(AlignmentOf(element.Alignment) & Qt::AlignHorizontal_Mask);
        // A caret the model left past the end of a shorter text stands at its end.
        const int start = std::min(element.SelStart, static_cast<int>(text.size()));
        line->setSelection(start, element.SelLength);
        if (element.SelLength == 0) {
            line->setCursorPosition(start);
        }
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&widget)) {
        // Setting the text again would put the caret back at the start.
        if (multi->toPlainText() != text) {
            multi->setPlainText(text);
        }
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(WithAccessKey(text));
        label->setAlignment(AlignmentOf(element.Alignment));
    } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        // A push button understands "&" by itself, so the caption needs no markup.
        button->setText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        // The rows are made again only when they change: a list made again between the two
        // clicks of a double-click would not take it.
        const QStringList rows = ToQStringList(element.Items);
        if (ListRows(*list) != rows) {
            list->clear();
            list->addItems(rows);
        }
        // Clearing drops the current row, so after a rebuild this puts the model's choice back.
        if (list->currentRow() != element.ListIndex) {
            list->setCurrentRow(element.ListIndex);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        const QStringList rows = ToQStringList(element.Items);
        if (ComboRows(*combo) != rows) {
            combo->clear();
            combo->addItems(rows);
        }
        // Compared after the rebuild, because a combo box selects row 0 by itself when rows are
        // added to an empty one; a ListIndex of -1 then takes the choice away again.
        if (combo->currentIndex() != element.ListIndex) {
            combo->setCurrentIndex(element.ListIndex);
        }
        combo->setEditText(text);
    }
    widget.setVisible(element.Visible);
    showing_ = was_showing;
}

// Orders the widgets of one area to match the model.
void SimulationWindow::StackElements(AreaId area) {
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& [key, widget] : elements_) {
        if (OnDialogArea(key.first) == (area == AreaId::Dialog)) {
            const ImitationElement* element = imitation_->Element(key.first, key.second);
            order.emplace_back(element != nullptr ? element->ZOrder : 0, widget);
        }
    }
    // Raising from the lowest ZOrder up leaves the highest in front: 2, 0, 1 is raised as 0, 1, 2.
    // The stable sort keeps elements of equal ZOrder in the order of elements_, so they do not
    // swap places between calls.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, widget] : order) {
        widget->raise();
    }
    // The marks go last, over the elements just raised. For the dialog area this changes nothing
    // there, since raising affects siblings and the marks belong to the screen area.
    for (QWidget* handle : handles_) {
        handle->raise();
    }
    for (QWidget* line : frame_lines_) {
        line->raise();
    }
}

void SimulationWindow::keyPressEvent(QKeyEvent* event) {
    // A key that the control left unused climbs to the window while Deliver is running.
    // KeyOnElement has already reported it, so handling it here would count it twice.
    if (delivering_) {
        return;
    }
    LessonWindow::keyPressEvent(event);
    // Looked up after the base class has handled the key, so the item's state at that moment
    // decides whether it is chosen.
    QAction* item = ShortcutItem(*event);
    if (item != nullptr && !event->isAutoRepeat()) {
        item->trigger();
    }
}

// Tab and Shift+Tab are keys of the window, which sees them before its controls: during a
// task they go to the task's keys rather than moving the focus.
bool SimulationWindow::focusNextPrevChild(bool) {
    // False tells Qt that no focus moved, and Tab then continues as an ordinary key press. Child
    // controls pass the question up to this window, so it holds for them too.
    return false;
}

// The menu item, shown and enabled, whose key this is. It is chosen as a click chooses it, once
// the key has gone down as a key of the window; its repeats choose nothing, so that a key held
// at the end of one task does not act in the next.
QAction* SimulationWindow::ShortcutItem(const QKeyEvent& event) const {
    // Key and modifiers are compared together, so Ctrl+X does not match X. The first match in menu
    // order wins.
    const QKeySequence pressed(event.keyCombination());
    for (const std::vector<QAction*>& items : items_) {
        for (QAction* action : items) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed &&
                action->isVisible() && action->isEnabled()) {
                return action;
            }
        }
    }
    return nullptr;
}

void SimulationWindow::keyReleaseEvent(QKeyEvent* event) {
    // The same guard as for presses: KeyOnElement has already emitted KeyUp for this key.
    if (delivering_) {
        return;
    }
    LessonWindow::keyReleaseEvent(event);
}

// Sorts the events of the registered widgets by role and passes those of other widgets on.
// Returning true stops an event before its control sees it.
bool SimulationWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto found = roles_.find(watched);
    if (found == roles_.end()) {
        return LessonWindow::eventFilter(watched, event);
    }
    // Copied, not referenced: handling the event can remove the element, and ElementChanged then
    // erases its entry from roles_.
    const Role role = found->second;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return role.What == Role::Element ? MouseOnElement(role, event)
                                              : MouseOnArea(role, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Deliver sends the key to the same control, so it comes through this filter again.
            // The test lets that second pass through to the control; without it the two would call
            // each other without end.
            if (role.What == Role::Element && !delivering_) {
                return KeyOnElement(role, watched, static_cast<QKeyEvent*>(event));
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The change of focus is reported and still reaches the picture.
            if (role.What == Role::Element && role.Array == ElementArray::ScrnPic) {
                Report(Event(event->type() == QEvent::FocusIn ? SimEntry::ScreenPicFocus
                                                              : SimEntry::ScreenPicBlur,
                             role.Index));
            }
            break;
        default:
            break;
    }
    return LessonWindow::eventFilter(watched, event);
}

bool SimulationWindow::MouseOnArea(const Role& role, QEvent* event) {
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    const QEvent::Type type = event->type();
    if (role.What == Role::Toolbar) {
        // Qt sends a double-click in place of the second press, so it has to count as a press for
        // quick clicks on the toolbar to be heard.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            Report(MouseEvent(SimEntry::ToolbarDown, mouse, kTwipsPerPixel));
        }
        return true;
    }
    const bool screen = role.What == Role::Screen;
    // Handles share the screen's role, so the position is measured in the area and not in the
    // widget that was hit.
    const QWidget* area = areas_[screen ? 0 : 1];
    switch (type) {
        case QEvent::MouseButtonPress:
            Report(MouseEvent(screen ? SimEntry::ScreenDown : SimEntry::DialogDown, mouse, 1, 0,
                              area));
            break;
        case QEvent::MouseButtonRelease:
            Report(MouseEvent(screen ? SimEntry::ScreenUp : SimEntry::DialogUp, mouse, 1, 0, area));
            break;
        case QEvent::MouseButtonDblClick:
            Report(Event(screen ? SimEntry::ScreenDblClick : SimEntry::DialogDblClick));
            break;
        case QEvent::MouseMove:
            if (screen) {
                Report(MouseEvent(SimEntry::ScreenMove, mouse, 1, 0, area));
            }
            break;
        default:
            break;
    }
    // Stops the event here, so that it does not also climb to the parent widgets.
    return true;
}

// Pictures and labels have no click signal to use, so their mouse events are reported and consumed
// here. For the other controls the event goes on, and the signals connected in ConnectElement
// report what comes of it.
bool SimulationWindow::MouseOnElement(const Role& role, QEvent* event) {
    const ElementEntries entries = EntriesOf(role.Array);
    const QEvent::Type type = event->type();
    if (role.Array == ElementArray::ScrnPic) {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The lookup relies on a role and its entry in elements_ being removed together; at()
        // throws when the entry is missing.
        QWidget* picture = elements_.at({role.Array, role.Index});
        const QPoint at = mouse.position().toPoint();
        if (type == QEvent::MouseButtonPress) {
            picture->setFocus();
            // Remembers where the press began. Whether it becomes a drag is decided by the moves
            // that follow.
            drag_ = Drag{role.Index, at, false};
            Report(MouseEvent(SimEntry::ScreenPicDown, mouse, 1, role.Index));
        } else if (type == QEvent::MouseMove) {
            // Across and down are added: with a start distance of 10, moving 6 and 4 is enough.
            // Moved then stays set, so going back to the starting point does not turn the drag
            // into a click.
            if (drag_ && drag_->Source == role.Index &&
                (at - drag_->From).manhattanLength() >= QApplication::startDragDistance()) {
                drag_->Moved = true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            // Read before the reset, which ends the drag before any script hears of the release.
            const bool dropped = drag_ && drag_->Source == role.Index && drag_->Moved;
            drag_.reset();
            // The picture pressed hears its release wherever the mouse is let go, in its own
            // pixels (a control moved by the mouse), then what it was dragged onto hears the
            // drop; one let go where it was pressed is clicked.
            Report(MouseEvent(SimEntry::ScreenPicUp, mouse, 1, role.Index));
            if (dropped) {
                Drop(role.Index, picture->mapToGlobal(at));
            } else if (picture->rect().contains(at)) {
                Report(Event(SimEntry::ScreenPicClick, role.Index));
            }
        } else if (type == QEvent::MouseButtonDblClick) {
            Report(Event(SimEntry::ScreenPicDblClick, role.Index));
        }
        return true;
    }
    if (role.Array == ElementArray::ScrnLbl || role.Array == ElementArray::DlgLbl) {
        if (type == QEvent::MouseButtonRelease && entries.Click) {
            Report(Event(*entries.Click, role.Index));
        }
        // Presses and moves on a label are consumed as well and do not reach the area under it.
        return true;
    }
    if (role.Array == ElementArray::DlgTxt && type == QEvent::MouseButtonDblClick &&
        entries.DoubleClick) {
        // The field still gets the double-click afterwards, since false is returned below, and
        // selects a word as usual.
        Report(Event(*entries.DoubleClick, role.Index));
    }
    return false;
}

// A picture dragged and let go over the screen area, the dialog area or another picture is
// dropped there, at the place in that control's pixels.
void SimulationWindow::Drop(int source, const QPoint& global) {
    SimEvent drop;
    drop.Source = ElementName(ElementArray::ScrnPic, source);
    // Starts at the innermost widget under the mouse and climbs through its parents until one
    // accepts the drop. A point outside the client area gives no widget, and nothing is reported.
    for (QWidget* target = Client().childAt(Client().mapFromGlobal(global)); target != nullptr;
         target = target->parentWidget()) {
        const auto found = roles_.find(target);
        if (found == roles_.end()) {
            continue;
        }
        const Role& role = found->second;
        const QPoint at = target->mapFromGlobal(global);
        // Written anew at each step, so the place reported is in the pixels of the widget that
        // finally accepts.
        drop.X = at.x();
        drop.Y = at.y();
        // The dragged picture is no target for itself: let go over its own surface, it climbs to
        // its parent and becomes a ScreenDrop.
        if (role.What == Role::Element && role.Array == ElementArray::ScrnPic &&
            role.Index != source) {
            drop.Entry = SimEntry::ScreenPicDrop;
            drop.Element = role.Index;
        } else if (role.What == Role::Screen) {
            drop.Entry = SimEntry::ScreenDrop;
        } else if (role.What == Role::Dialog) {
            drop.Entry = SimEntry::DialogDrop;
        } else {
            // Buttons, lists and other elements do not take a drop; the area that holds them gets
            // it.
            continue;
        }
        Report(drop);
        return;
    }
}

// The window sees every key before the control does; a character typed into a text box goes
// to the script first, which may swallow it or give the box another.
bool SimulationWindow::KeyOnElement(const Role& role, QObject* watched, QKeyEvent* event) {
    // A held key may send a release before each repeat. Those are swallowed, so KeyUp comes once,
    // when the key is really let go.
    if (event->isAutoRepeat() && event->type() == QEvent::KeyRelease) {
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        emit KeyUp(OldKeyCode(*event), ShiftState(*event));
        return Deliver(watched, event);
    }
    // Repeats send no KeyDown but go on below, so a held letter keeps typing.
    if (!event->isAutoRepeat()) {
        emit KeyDown(OldKeyCode(*event), ShiftState(*event));
    }
    // A menu's key is the window's before the box's.
    if (QAction* item = ShortcutItem(*event)) {
        if (!event->isAutoRepeat()) {
            item->trigger();
        }
        // Also reached for repeats: a held shortcut is chosen once and leaves no characters in the
        // box.
        return true;
    }
    const std::optional<SimEntry> entry = EntriesOf(role.Array).Key;
    const std::string typed = FromQString(event->text());
    // Arrows and other keys without a single character go to the control directly, and so do keys
    // on controls whose array has no Key entry.
    if (!entry || typed.size() != 1) {
        return Deliver(watched, event);
    }
    // Going through unsigned char keeps codes above 127 positive: 233 and not -23.
    const int character = static_cast<unsigned char>(typed[0]);
    // Control characters other than Enter and Backspace skip the script: Ctrl+C arrives as 3 and
    // the box copies as usual.
    if (character < 32 && character != kEnter && character != kBackspace) {
        return Deliver(watched, event);
    }
    SimEvent key = Event(*entry, role.Index);
    key.Char = character;
    // Emitted directly because Report takes its event by value, and a receiver's change to Char
    // has to come back in `key`.
    emit Acted(key);
    if (key.Char == 0) {
        return true;
    }
    // Three outcomes: 0 swallows the key, another code replaces it, and the same code lets the
    // original event through. If "a" (97) comes back as 65, "A" is inserted and the "a" is
    // dropped.
    if (key.Char != character) {
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            // insert() replaces a selection and moves the caret, as typing the character would.
            line->insert(ToQString(std::string(1, static_cast<char>(key.Char))));
        }
        return true;
    }
    return Deliver(watched, event);
}

// The control takes the key; one it leaves goes up to the window, which has seen it already.
bool SimulationWindow::Deliver(QObject* control, QKeyEvent* event) {
    // Set for the length of the call, as sendEvent returns after the control and its parents have
    // had the key. The filter and both key handlers of the window test it.
    delivering_ = true;
    QCoreApplication::sendEvent(control, event);
    delivering_ = false;
    // The control has had the event already; false would make Qt deliver it a second time.
    return true;
}

}  // namespace tessaline
