/*
 * Draws the course map and reports what the learner does on it. The owner calls Prepare for the
 * look, ShowUnitPanels for the list of units and ShowUnitArea for one unit's topics and screens,
 * then marks choices with the Set...Look methods. Clicks leave as signals with the panel's index,
 * and key presses go to the owner's handler before the focused control sees them. The window does
 * not select anything itself: a panel changes its look when the owner says so.
 */
#include "ui/windows/course_map_window.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "ui/platform/bevel.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/key_codes.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const QColor kMapBlue(0, 0, 255);
// The unit area's own colour, kept on displays of many colours.
const QColor kAreaColour(166, 202, 240);

constexpr int kUnitLeft = 4;
// A selected unit moves 6 pixels to the right, towards the unit area.
constexpr int kSelectedUnitLeft = 10;
constexpr int kUnitAreaLeft = 215;
constexpr int kUnitBevel = 3;
constexpr int kAreaPanelBevel = 2;
constexpr int kSelectedTopicShift = 3;
constexpr int kCaptionPoints = 11;

constexpr int kButtonTop = 418;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 33;
// Six buttons of 92 start 100 apart from 24: the last runs from 524 to 616, which leaves 24 on the
// right as well.
constexpr int kButtonPitch = 100;
constexpr int kFirstButtonLeft = 24;
// With the Test button the row holds seven, narrower and closer together.
constexpr int kTestRowButtonWidth = 82;
// Seven buttons of 82 start 88 apart from 15: the last runs from 543 to 625, which leaves 15 on
// the right too.
constexpr int kTestRowPitch = 88;
constexpr int kTestRowFirstLeft = 15;

// Name becomes the Qt object name. In Caption the ampersand marks the letter used with Alt.
struct RowButton {
    MapButton Button;
    const char* Name;
    const char* Caption;
};

// Left to right along the row.
constexpr std::array<RowButton, kMapButtonCount> kRowButtons{{
    {MapButton::Glossary, "cmdGlossary", "&Glossary"},
    {MapButton::Bookmark, "cmdBookmark", "&Bookmark"},
    {MapButton::Progress, "cmdProgress", "&Progress"},
    {MapButton::Ok, "cmdOK", "&OK"},
    {MapButton::Close, "cmdClose", "&Close"},
    {MapButton::ExitCourse, "cmdExit", "E&xit course"},
}};

// Reading aids should not speak the marker: "E&xit course" becomes "Exit course".
QString WithoutMnemonic(const char* caption) {
    return QString::fromLatin1(caption).remove(QLatin1Char('&'));
}

// The topic a screen panel belongs to: the one it lies beside; the continuation panel stands
// for the split topic.
QString TopicNameOf(const UnitLayout& layout, const MapPanel& screen) {
    // A screen lies beside a topic when it starts exactly at the topic's right edge and its top
    // falls within the topic's height. For a topic at left 10, top 40, 150 wide and 60 high, that
    // means left 160 and a top from 40 to 99; a top of 100 belongs to the next topic.
    for (const MapPanel& topic : layout.TopicPanels) {
        if (topic.Left + topic.Width == screen.Left && screen.Top >= topic.Top &&
            screen.Top < topic.Top + topic.Height) {
            // The continuation has no topic number of its own, so the name is taken from the panel
            // at SplitTopic, which must be a valid index whenever such a panel exists.
            const MapPanel& named =
                topic.Index == kContinuationPanel
                    ? layout.TopicPanels[static_cast<std::size_t>(layout.SplitTopic)]
                    : topic;
            return ToQString(named.Caption);
        }
    }
    // No topic lies beside the screen; the caller's text then ends without a name.
    return {};
}

// The caption a panel shows: the layout's mark of the aims and summary screens, a character
// today's fonts draw as a hollow box or not at all, shows as a filled square.
QString ShownCaption(const MapPanel& panel) {
    QString caption = ToQString(panel.Caption);
    caption.replace(QLatin1Char(kAimsSummaryMark), QChar(0x25A0));
    return caption;
}

// The name a screen panel gives the learner's reading aids.
QString ScreenPanelName(const UnitLayout& layout, const MapPanel& screen) {
    // The first screen is tested before the last, so a unit with a single screen is named Aims.
    // With 8 screens, 0 is Aims, 7 is Summary and 1 to 6 are numbered.
    if (screen.Index == 0) {
        return QStringLiteral("Aims");
    }
    if (screen.Index == layout.ScreenCount - 1) {
        return QStringLiteral("Summary");
    }
    return QStringLiteral("Screen %1 of topic %2")
        .arg(screen.Index)
        .arg(TopicNameOf(layout, screen));
}

}  // namespace

// Builds the parts that last as long as the window; unit, topic and screen panels are made later
// from the course. Children are owned by their Qt parents.
CourseMapWindow::CourseMapWindow(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent)
    : ProgramWindow(dialogs, parent),
      fonts_(fonts),
      highlight_(kAreaColour),
      area_(new QWidget(this)),
      test_(nullptr),
      test_menu_(new QMenu(this)),
      hide_(new Button3D(this)) {
    setObjectName(QStringLiteral("frmNavigate"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setFont(fonts.Font("Times New Roman", kCaptionPoints));
    area_->setObjectName(QStringLiteral("pic_panel"));
    area_->setAutoFillBackground(true);
    area_->hide();
    for (const RowButton& named : kRowButtons) {
        Button3D* button = NewButton(named.Name, named.Caption);
        // The button's identity is copied into the lambda, because the loop variable is gone by
        // the time of a click.
        connect(button, &Button3D::clicked, this,
                [this, which = named.Button] { emit ButtonClicked(which); });
        // Filed by enum value and not by place in the row, which is how Button() finds it.
        buttons_[static_cast<std::size_t>(named.Button)] = button;
    }
    // Kept apart from the row's table because it opens a menu and sends no ButtonClicked.
    test_ = NewButton("cmdTest", "&Test");
    // Hidden before PlaceButtons runs, so the row starts with the six-button spacing.
    test_->hide();
    connect(test_, &Button3D::clicked, this, &CourseMapWindow::OpenTestMenu);
    test_menu_->setObjectName(QStringLiteral("mnuTest"));
    test_menu_->setAccessibleName(QStringLiteral("Test"));
    for (auto [name, caption, kind] : {std::tuple{"MenuTest0", "&Course Test", TestKind::Course},
                                       std::tuple{"MenuTest1", "&Unit Test", TestKind::Unit}}) {
        QAction* item = test_menu_->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        // The kind travels with the menu item, and OpenTestMenu reads it back from there.
        item->setData(static_cast<int>(kind));
    }
    PlaceButtons();
    // The hidden focus button lies outside the window, so the focus rests on nothing the
    // learner sees until the learner moves it.
    hide_->setObjectName(QStringLiteral("cmdHide"));
    hide_->setAccessibleName(QStringLiteral("Course map"));
    hide_->setFocusPolicy(Qt::StrongFocus);
    hide_->setGeometry(728, 423, kButtonWidth, kButtonHeight);
    // This button holds the focus at first, so key presses have to be caught here too.
    hide_->installEventFilter(this);
}

// Shared by the row's buttons and Test. The event filter is needed because a key press goes to the
// focused button and not to the window.
Button3D* CourseMapWindow::NewButton(const char* name, const char* caption) {
    auto* button = new Button3D(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setAccessibleName(WithoutMnemonic(caption));
    button->setFont(fonts_.Font("MS Sans Serif", 8, true));
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    return button;
}

void CourseMapWindow::PlaceButtons() {
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the whole window is not yet on the screen, and the row would be laid out without Test.
    const bool with_test = !test_->isHidden();
    std::vector<Button3D*> row;
    for (const RowButton& named : kRowButtons) {
        row.push_back(Button(named.Button));
        // Test takes the place right after Progress, fourth from the left.
        if (named.Button == MapButton::Progress && with_test) {
            row.push_back(test_);
        }
    }
    const int width = with_test ? kTestRowButtonWidth : kButtonWidth;
    const int pitch = with_test ? kTestRowPitch : kButtonPitch;
    int left = with_test ? kTestRowFirstLeft : kFirstButtonLeft;
    for (Button3D* button : row) {
        button->setGeometry(left, kButtonTop, width, kButtonHeight);
        left += pitch;
    }
    // Tab follows the row from left to right.
    for (std::size_t i = 1; i < row.size(); ++i) {
        setTabOrder(row[i - 1], row[i]);
    }
}

// Visibility is set first, since PlaceButtons reads it to choose the spacing.
void CourseMapWindow::ShowTestButton(bool shown) {
    test_->setVisible(shown);
    PlaceButtons();
}

// The menu opens over the button, and the test chosen starts once it has closed.
void CourseMapWindow::OpenTestMenu() {
    // Shifted up by its own height, the menu ends at the button's top edge. exec() returns nullptr
    // when the learner closes it without a choice.
    const QAction* chosen =
        test_menu_->exec(test_->mapToGlobal(QPoint(0, -test_menu_->sizeHint().height())));
    if (chosen != nullptr) {
        emit TestChosen(static_cast<TestKind>(chosen->data().toInt()));
    }
}

// Can be called again for new settings. Panels that already exist keep their old colours until
// their look is set again.
void CourseMapWindow::Prepare(const QImage& background, const QImage& icon, int display_colours,
                              const QString& course_name) {
    background_ = background;
    // Without a picture the window keeps the icon it had.
    if (!icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    highlight_ = ToQColor(MapHighlightColour(display_colours));
    QPalette colours = area_->palette();
    colours.setColor(QPalette::Window, highlight_);
    area_->setPalette(colours);
    course_name_ = course_name;
    ShowCaption();
    update();
}

// The handler gets the key code and the shift state and returns true when it has used the key. A
// new handler replaces the last one.
void CourseMapWindow::SetKeyHandler(std::function<bool(int, int)> handler) {
    key_handler_ = std::move(handler);
}

// The place counts from the parent's corner, so the same call serves the window and the unit area.
// Colours, bevel, object name and signals are left to the caller.
Panel3D* CourseMapWindow::NewPanel(QWidget* parent, const MapPanel& panel,
                                   const QString& accessible_name) {
    auto* made = new Panel3D(parent);
    made->setFont(font());
    made->SetCaption(ShownCaption(panel));
    made->setAccessibleName(accessible_name);
    made->setFocusPolicy(Qt::StrongFocus);
    made->setGeometry(panel.Left, panel.Top, panel.Width, panel.Height);
    made->installEventFilter(this);
    return made;
}

// A selected panel loses its bevel and takes the unit area's colour, so the two look like one
// surface.
void CourseMapWindow::SetLook(Panel3D& panel, PanelLook look, int bevel_width) {
    const bool selected = look == PanelLook::Selected;
    panel.SetBackColor(selected ? highlight_ : kMapBlue);
    panel.SetForeColor(selected ? QColor(Qt::black) : QColor(Qt::white));
    panel.SetBevelWidth(selected ? 0 : bevel_width);
}

// Replaces the whole list. The old panels are deleted at once, so pointers from earlier UnitPanel
// calls are no longer valid.
void CourseMapWindow::ShowUnitPanels(const std::vector<std::string>& names) {
    for (Panel3D* panel : unit_panels_) {
        delete panel;
    }
    unit_panels_.clear();
    // The widths are measured in the font NewPanel gives the panels, so the layout fits the
    // captions as drawn.
    const QFontMetrics metrics(font());
    const std::vector<MapPanel> places =
        LayOutUnitPanels(names, [&metrics](const std::string& caption) {
            return metrics.horizontalAdvance(ToQString(caption));
        });
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A copy, because the layout's left edge gives way to the window's own.
        MapPanel place = places[i];
        place.Left = kUnitLeft;
        Panel3D* panel = NewPanel(this, place, ToQString(place.Caption));
        panel->setObjectName(QStringLiteral("header_panel%1").arg(i));
        SetLook(*panel, PanelLook::Normal, kUnitBevel);
        const int index = static_cast<int>(i);
        connect(panel, &Panel3D::Clicked, this, [this, index] { emit UnitClicked(index); });
        // A child added to a window that is already visible stays hidden until it is shown.
        panel->show();
        unit_panels_.push_back(panel);
    }
}

// An index without a panel is ignored. Just the left edge moves; the height in the list stays.
void CourseMapWindow::SetUnitLook(int unit_index, PanelLook look) {
    Panel3D* panel = UnitPanel(unit_index);
    if (panel == nullptr) {
        return;
    }
    SetLook(*panel, look, kUnitBevel);
    panel->move(look == PanelLook::Selected ? kSelectedUnitLeft : kUnitLeft, panel->y());
    // The selected unit's panel joins the unit area, in the same colour.
    panel->raise();
}

// The area goes first, so the panels do not disappear one by one before the learner. With no unit
// open the maps are empty and nothing else happens.
void CourseMapWindow::HideUnitArea() {
    area_->hide();
    for (auto& [index, panel] : topic_panels_) {
        delete panel;
    }
    for (auto& [index, panel] : screen_panels_) {
        delete panel;
    }
    topic_panels_.clear();
    screen_panels_.clear();
    topic_places_.clear();
}

// Starts from an empty area, so a unit can be opened over another or laid out again. Every panel
// begins with the normal look.
void CourseMapWindow::ShowUnitArea(int unit_index, const UnitLayout& layout) {
    HideUnitArea();
    area_->setGeometry(kUnitAreaLeft, UnitAreaTop(unit_index), layout.Area.Width,
                       layout.Area.Height);
    for (const MapPanel& topic : layout.TopicPanels) {
        Panel3D* panel = NewPanel(area_, topic, ToQString(topic.Caption));
        panel->setObjectName(QStringLiteral("topic_panel%1").arg(topic.Index));
        SetLook(*panel, PanelLook::Normal, kAreaPanelBevel);
        const int index = topic.Index;
        connect(panel, &Panel3D::Clicked, this, [this, index] { emit TopicClicked(index); });
        connect(panel, &Panel3D::DoubleClicked, this,
                [this, index] { emit TopicDoubleClicked(index); });
        topic_panels_[index] = panel;
        // The unselected place is recorded here, and SetTopicLook works from it each time.
        topic_places_[index] = panel->geometry();
    }
    for (const MapPanel& screen : layout.ScreenPanels) {
        Panel3D* panel = NewPanel(area_, screen, ScreenPanelName(layout, screen));
        panel->setObjectName(QStringLiteral("screen_panel%1").arg(screen.Index));
        SetLook(*panel, PanelLook::Normal, kAreaPanelBevel);
        const int index = screen.Index;
        connect(panel, &Panel3D::Clicked, this, [this, index] { emit ScreenClicked(index); });
        connect(panel, &Panel3D::DoubleClicked, this,
                [this, index] { emit ScreenDoubleClicked(index); });
        screen_panels_[index] = panel;
    }
    // The panels were made while the area was hidden, so they appear together with it.
    area_->show();
    area_->raise();
    // Raising the area puts it above the unit's panel, which has to come back on top where the two
    // meet.
    if (Panel3D* unit = UnitPanel(unit_index)) {
        unit->raise();
    }
}

void CourseMapWindow::SetTopicLook(int panel, PanelLook look) {
    Panel3D* topic = TopicPanel(panel);
    if (topic == nullptr) {
        return;
    }
    SetLook(*topic, look, kAreaPanelBevel);
    // Starting from the recorded place keeps the shift from adding up when a topic is selected
    // twice.
    QRect place = topic_places_[panel];
    if (look == PanelLook::Selected) {
        // Just the left edge moves, so the topic still touches its screens: left 10 and width 150
        // become left 13 and width 147.
        place.adjust(kSelectedTopicShift, 0, 0, 0);
    }
    topic->setGeometry(place);
}

// Screens change colour and bevel but keep their place; an unknown number is ignored.
void CourseMapWindow::SetScreenLook(int screen, PanelLook look) {
    if (Panel3D* panel = ScreenPanel(screen)) {
        SetLook(*panel, look, kAreaPanelBevel);
    }
}

void CourseMapWindow::SetButtonEnabled(MapButton button, bool enabled) {
    Button(button)->setEnabled(enabled);
}

void CourseMapWindow::SetBusyPointer(bool busy) {
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
}

void CourseMapWindow::ShowMap() {
    move(0, 0);
    show();
    raise();
    activateWindow();
    // The focus goes to the button outside the window the first time alone; later it stays where
    // the learner put it.
    if (!shown_before_) {
        shown_before_ = true;
        hide_->setFocus();
    }
}

void CourseMapWindow::HideMap() {
    hide();
}

void CourseMapWindow::ReturnToLesson() {
    emit ReturnToLessonWanted();
}

// Negative and too large indexes give nullptr, which the callers take as nothing to do.
Panel3D* CourseMapWindow::UnitPanel(int index) const {
    if (index < 0 || index >= static_cast<int>(unit_panels_.size())) {
        return nullptr;
    }
    return unit_panels_[static_cast<std::size_t>(index)];
}

Panel3D* CourseMapWindow::TopicPanel(int index) const {
    const auto found = topic_panels_.find(index);
    return found == topic_panels_.end() ? nullptr : found->second;
}

Panel3D* CourseMapWindow::ScreenPanel(int screen) const {
    const auto found = screen_panels_.find(screen);
    return found == screen_panels_.end() ? nullptr : found->second;
}

// There is no range check here, so the value has to be one of the row's buttons.
Button3D* CourseMapWindow::Button(MapButton button) const {
    return buttons_[static_cast<std::size_t>(button)];
}

// Without a handler the answer is false, and keys take their usual Qt course.
bool CourseMapWindow::MapKey(QKeyEvent& key) {
    return key_handler_ && key_handler_(OldKeyCode(key), ShiftState(key));
}

// Sees key presses of the buttons and panels before they do; returning true keeps a used key from
// them. A refused key that the control ignores too travels up to keyPressEvent, where the handler
// is asked once more.
bool CourseMapWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && MapKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void CourseMapWindow::keyPressEvent(QKeyEvent* event) {
    if (!MapKey(*event)) {
        ProgramWindow::keyPressEvent(event);
    }
}

void CourseMapWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Covers whatever the picture leaves free, and the whole window while there is no picture.
    painter.fillRect(rect(), kControlFace);
    painter.drawImage(QPoint(0, 0), background_);
}

void CourseMapWindow::ShowCaption() {
    // Minimised, the window shows the bare course name.
    setWindowTitle(isMinimized() ? course_name_ : course_name_ + QStringLiteral(" - Course Map"));
}

void CourseMapWindow::changeEvent(QEvent* event) {
    // Minimising and restoring both arrive here, so the title follows each.
    if (event->type() == QEvent::WindowStateChange) {
        ShowCaption();
    }
    ProgramWindow::changeEvent(event);
}

}  // namespace tessaline
