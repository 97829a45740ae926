/*
 * Draws a question and carries the learner's input to a QuestionMachine, which holds the state of
 * the interaction. Clicks and previewed keys go to the machine; Show copies a whole
 * QuestionDisplay back into the controls. Ask runs the modal loop until a display marked closed
 * accepts the dialog. The controls are built once, from the computed layout, and their clicks do
 * nothing until a machine is served. An event filter catches keys before the focused control sees
 * them, and a counter raised by Show, MoveFocus and ShowTestStatus tells whether a key had an
 * effect.
 */
#include "ui/windows/question_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/platform/accessible.h"
#include "ui/platform/bevel.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/text_conversion.h"
#include "ui/windows/test_status_window.h"

namespace tessaline {
namespace {

// An option's lines start 3 pixels into its box; the typed answer 2 pixels in and 1 down.
constexpr int kOptionTextLeft = 3;
constexpr int kTypedLeft = 2;
constexpr int kTypedTop = 1;
// The caret is a bar under the place of the next character.
constexpr int kCaretLeft = 1;
// Counted from the top of the typed text, so the bar covers rows 1 + 13 = 14 to 16 of the box.
constexpr int kCaretTop = 13;
constexpr int kCaretWidth = 7;
constexpr int kCaretHeight = 3;
// The blanks are numbered 11 and 12, and ClickOptionBox is given these numbers as well as the
// options' own.
constexpr int kFirstBlankBox = 11;

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

// A line of text with the top of its characters at y.
void PrintAt(QPainter& painter, int x, int y, const std::string& cp1252) {
    // drawText wants the baseline, so the font's ascent is added to the top.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), ToQString(cp1252));
}

Panel3D* MakePanel(const char* name, const QColor& colour, QWidget* parent) {
    auto* panel = new Panel3D(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetBackColor(colour);
    return panel;
}

}  // namespace

QuestionText::QuestionText(const QtQuestionFont& font, const QColor& background, QWidget* parent)
    : QWidget(parent), font_(font), background_(background) {
    SetAccessibleRole(*this, QAccessible::StaticText);
}

void QuestionText::SetText(const std::string& cp1252) {
    // Every display sets the text again, so an unchanged one is left without a repaint.
    if (text_ != cp1252) {
        text_ = cp1252;
        setAccessibleName(Text());
        update();
    }
}

QString QuestionText::Text() const {
    return ToQString(text_);
}

void QuestionText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(Qt::black);
    int y = 0;
    // The text is wrapped anew at each paint, so a new width needs no other step. Start and Length
    // count bytes, which in Windows-1252 are whole characters, so substr cannot split one.
    for (const WrappedLine& line : WrapText(text_, width(), font_.Measure())) {
        PrintAt(painter, 0, y, text_.substr(line.Start, line.Length));
        y += font_.LineHeight();
    }
}

// The boxes share one object name and are told apart by the index property. A box stays hidden
// until a display shows it.
QuestionBox::QuestionBox(Kind kind, int index, const QtQuestionFont& font, QWidget* parent)
    : QWidget(parent), kind_(kind), font_(font) {
    setObjectName(QStringLiteral("OpText"));
    setProperty("index", index);
    setFocusPolicy(Qt::ClickFocus);
    SetAccessibleRole(*this,
                      kind == Kind::Typing ? QAccessible::EditableText : QAccessible::StaticText);
    if (kind == Kind::Typing) {
        setAccessibleName(QStringLiteral("Your answer"));
    }
    hide();
}

// Takes lines the caller has already wrapped. A display that changes nothing here costs no repaint
// and no new accessible text.
void QuestionBox::SetLook(std::vector<std::string> lines, bool framed, bool inverse, bool caret) {
    if (lines == lines_ && framed == framed_ && inverse == inverse_ && caret == caret_) {
        return;
    }
    lines_ = std::move(lines);
    framed_ = framed;
    inverse_ = inverse;
    caret_ = caret;
    // The typing box is heard by its label, with what has been typed as its description.
    if (kind_ == Kind::Typing) {
        setAccessibleDescription(Text());
    } else {
        // The lines are joined with a space, and simplified folds any double space this leaves:
        // "the old " and "house" are heard as "the old house".
        QStringList words;
        for (const std::string& line : lines_) {
            words.append(ToQString(line));
        }
        setAccessibleName(words.join(QLatin1Char(' ')).simplified());
    }
    update();
}

// Joined without a space, unlike the spoken name of an option, so the result is exactly the
// characters of the lines.
QString QuestionBox::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
    }
    return ToQString(text);
}

void QuestionBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = inverse_ ? Qt::black : Qt::white;
    const QColor ink = inverse_ ? Qt::white : Qt::black;
    painter.fillRect(rect(), background);
    painter.setPen(ink);
    // Blank and typing boxes draw just this first line, and ShowBoxes gives them only one. No
    // lines at all count as empty text.
    const std::string text = lines_.empty() ? std::string() : lines_.front();
    switch (kind_) {
        case Kind::Option: {
            int y = 0;
            for (const std::string& line : lines_) {
                PrintAt(painter, kOptionTextLeft, y, line);
                y += font_.LineHeight();
            }
            break;
        }
        case Kind::Blank:
            // Centred: a text 40 wide in a box of 100 starts at 30. A wider text starts left of
            // the box and is cut at both ends.
            PrintAt(painter, (width() - font_.Measure().TextWidth(text)) / 2, 0, text);
            break;
        case Kind::Typing: {
            // The outline drawRect makes reaches one pixel beyond the rectangle's width and
            // height, so the rectangle is one smaller each way to keep it inside the box.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            PrintAt(painter, kTypedLeft, kTypedTop, text);
            if (caret_) {
                // With nothing typed x is 2 and the bar starts at 3; each character moves it right
                // by the text's new width.
                const int x = kTypedLeft + font_.Measure().TextWidth(text);
                painter.fillRect(x + kCaretLeft, kTypedTop + kCaretTop, kCaretWidth, kCaretHeight,
                                 ink);
            }
            // The typing box's frame is its own drawing, in the text's colour.
            return;
        }
    }
    if (framed_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void QuestionBox::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts on release and only inside the box, so sliding off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

// The layout is computed from the question and the font's measures before the controls are made,
// and the later geometry comes from it.
QuestionWindow::QuestionWindow(const QuestionRecord& question, const QFont& font, QWidget* parent)
    : QDialog(parent),
      question_(question),
      font_(font),
      layout_(LayOutQuestion(question, font_.Layout())),
      option_panel_(MakePanel("OptionPanel", Qt::white, this)),
      statement_(new QuestionText(font_, Qt::white, option_panel_)),
      button_box_(MakePanel("ButtonBox", kControlFace, this)),
      prompt_panel_(MakePanel("PromptPanel", kControlFace, this)),
      prompt_(new QuestionText(font_, kControlFace, prompt_panel_)),
      feedback_(new QuestionText(font_, kControlFace, prompt_panel_)),
      ok_panel_(MakePanel("OkPanel", kControlFace, this)),
      ok_button_(new Button3D(ok_panel_)),
      hint_title_(MakePanel("HintTitle", kControlFace, this)) {
    setObjectName(QStringLiteral("frmQuestion"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(font);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kControlFace);
    setPalette(colours);
    setFixedSize(layout_.ClientWidth, layout_.ClientHeight);
    move(layout_.Window.Left, layout_.Window.Top);
    // The order matters: ConnectControls uses the boxes and buttons that the two builders create.
    BuildPanels();
    BuildOptions();
    ConnectControls();
    // The list is taken once, so a control added later would miss the key preview. The window
    // filters itself too, for keys that arrive while no control has the focus.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    installEventFilter(this);
}

QuestionWindow::~QuestionWindow() = default;

// Only the address is kept, so the machine has to live until Ask clears it or another one is
// served.
void QuestionWindow::Serve(QuestionMachine& machine) {
    machine_ = &machine;
}

QuestionOutcome QuestionWindow::Ask(QuestionMachine& machine) {
    Serve(machine);
    // Show normally ends the modal loop through accept. With a machine that is already closed
    // there is nothing left to end it, so it is not entered.
    if (!machine.Closed()) {
        exec();
    }
    machine_ = nullptr;
    return machine.Outcome();
}

void QuestionWindow::BuildPanels() {
    option_panel_->setGeometry(ToQRect(layout_.OptionPanel));
    statement_->setObjectName(QStringLiteral("Text1"));
    statement_->setGeometry(ToQRect(layout_.Text1));
    button_box_->setGeometry(ToQRect(layout_.ButtonBox));
    for (int i = 0; i < kQuestionButtons; ++i) {
        auto* button = new Button3D(button_box_);
        button->setObjectName(QStringLiteral("QuestionButton"));
        button->setProperty("index", i);
        button->setGeometry(ToQRect(layout_.Buttons[static_cast<std::size_t>(i)]));
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    prompt_panel_->setGeometry(ToQRect(layout_.PromptPanel));
    prompt_->setObjectName(QStringLiteral("Text2"));
    prompt_->setGeometry(ToQRect(layout_.Text2));
    // The feedback text and the hint title get no place here: ShowPanels sets it, because it
    // depends on whether a hint is shown.
    feedback_->setObjectName(QStringLiteral("Text3"));
    feedback_->hide();
    ok_panel_->setGeometry(ToQRect(layout_.OkPanel));
    ok_panel_->hide();
    ok_button_->setObjectName(QStringLiteral("OkButton2"));
    ok_button_->setText(QStringLiteral("&OK"));
    ok_button_->setGeometry(ToQRect(layout_.OkButton2));
    ok_button_->setEnabled(false);
    hint_title_->SetCaption(QStringLiteral("Hint"));
    hint_title_->hide();
}

void QuestionWindow::BuildOptions() {
    const QuestionType type = QuestionTypeOf(question_);
    const bool ticks = type == QuestionType::MultipleChoice;
    // Boxes and buttons are made for the full number of options and stay hidden until a display
    // needs them. The arrays are used from index 1, to match the option numbers.
    for (int i = 1; i <= kMaxOptions; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // The typing box is box 1 of a fill-in question, which has no options.
        const bool typing = i == 1 && layout_.TypingBox.has_value();
        auto* box = new QuestionBox(typing ? QuestionBox::Kind::Typing : QuestionBox::Kind::Option,
                                    i, font_, option_panel_);
        box->setGeometry(ToQRect(typing ? *layout_.TypingBox : layout_.OptionBoxes[n]));
        if (typing) {
            typing_box_ = box;
        }
        option_boxes_[n] = box;
        QAbstractButton* button = nullptr;
        if (ticks) {
            button = new QCheckBox(option_panel_);
            button->setObjectName(QStringLiteral("MultiOption"));
        } else {
            button = new QRadioButton(option_panel_);
            button->setObjectName(QStringLiteral("Option"));
            // The interaction sets and clears the option buttons itself, so they are not
            // exclusive to Qt, yet a screen reader hears them as the radio buttons they are.
            button->setAutoExclusive(false);
            SetAccessibleRole(*button, QAccessible::RadioButton);
        }
        button->setProperty("index", i);
        // The button has no caption of its own: a screen reader names it by its option.
        button->setAccessibleName(ToQString(OptionText(question_, i)));
        button->setGeometry(ToQRect(layout_.OptionButtons[n]));
        button->hide();
        option_buttons_[n] = button;
    }
    for (std::size_t k = 1; k <= 2; ++k) {
        auto* box = new QuestionBox(QuestionBox::Kind::Blank,
                                    kFirstBlankBox + static_cast<int>(k) - 1, font_, option_panel_);
        // A blank without a place in the layout is still created, so that ShowBoxes can address
        // both; it keeps such a box hidden.
        if (layout_.BlankBoxes[k]) {
            box->setGeometry(ToQRect(*layout_.BlankBoxes[k]));
        }
        blank_boxes_[k] = box;
    }
}

// A control's input reaches the machine only once the window serves one.
void QuestionWindow::ConnectControls() {
    // Turns a function of the machine into a slot without arguments. machine_ is read when the
    // signal comes and not when it is connected, so connections made in the constructor work for
    // whichever machine is served later.
    const auto to_machine = [this](auto input) {
        return [this, input] {
            if (machine_ != nullptr) {
                input(*machine_);
            }
        };
    };
    for (int i = 1; i <= kMaxOptions; ++i) {
        const auto n = static_cast<std::size_t>(i);
        connect(option_boxes_[n], &QuestionBox::Clicked, this,
                to_machine([i](QuestionMachine& machine) { machine.ClickOptionBox(i); }));
        connect(option_buttons_[n], &QAbstractButton::clicked, this,
                to_machine([this, i](QuestionMachine& machine) {
                    if (QuestionTypeOf(question_) == QuestionType::MultipleChoice) {
                        machine.ClickTickBox(i);
                    } else {
                        machine.ClickOptionButton(i);
                    }
                    // Qt changes a checkable button's mark before it sends clicked, so the mark
                    // may differ from the machine's state; this sets it back to what the machine
                    // shows.
                    RestoreOptions();
                }));
    }
    for (std::size_t k = 1; k <= 2; ++k) {
        const int index = kFirstBlankBox + static_cast<int>(k) - 1;
        connect(blank_boxes_[k], &QuestionBox::Clicked, this,
                to_machine([index](QuestionMachine& machine) { machine.ClickOptionBox(index); }));
    }
    for (int i = 0; i < kQuestionButtons; ++i) {
        connect(buttons_[static_cast<std::size_t>(i)], &QAbstractButton::clicked, this,
                to_machine([i](QuestionMachine& machine) { machine.PressButton(i); }));
    }
    connect(ok_button_, &QAbstractButton::clicked, this,
            to_machine([](QuestionMachine& machine) { machine.PressFeedbackOk(); }));
}

// Copies the display into the controls and then tries a waiting focus move, which can succeed only
// once its control is shown and enabled. closing_ is set before accept, so closeEvent no longer
// refuses and a second closed display does not accept again.
void QuestionWindow::Show(const QuestionDisplay& display) {
    ++actions_;
    setWindowTitle(ToQString(display.Caption));
    ShowPanels(display);
    ShowOptions(display);
    ShowBoxes(display);
    TakeFocus();
    if (display.Closed && !closing_) {
        closing_ = true;
        accept();
    }
}

void QuestionWindow::RestoreOptions() {
    if (machine_) {
        ShowOptions(machine_->Display());
    }
}

void QuestionWindow::ShowPanels(const QuestionDisplay& display) {
    statement_->SetText(display.Statement);
    const bool feedback = display.Feedback.has_value();
    // The places for feedback depend on whether there is a hint title. Without feedback the prompt
    // panel goes back to its place in the plain layout.
    const FeedbackAreaLayout area = LayOutFeedbackArea(layout_, display.HintTitle);
    prompt_panel_->setGeometry(ToQRect(feedback ? area.PromptPanel : layout_.PromptPanel));
    prompt_->setVisible(display.Prompt.has_value());
    prompt_->SetText(display.Prompt.value_or(std::string()));
    feedback_->setVisible(feedback);
    feedback_->setGeometry(ToQRect(feedback ? area.Text3 : layout_.Text3));
    feedback_->SetText(display.Feedback.value_or(std::string()));
    if (area.HintTitle) {
        hint_title_->setGeometry(ToQRect(*area.HintTitle));
    }
    hint_title_->setVisible(display.HintTitle && feedback);
    ok_panel_->setVisible(display.FeedbackPanel);
    ok_button_->setEnabled(display.FeedbackPanel);
    // Under a hint the feedback area and panel would cover the question buttons but for a strip
    // one pixel high: the window leaves them out until the hint is dismissed.
    button_box_->setVisible(display.ButtonsVisible && !display.FeedbackPanel);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QString caption = ToQString(display.Buttons[i].Caption);
        buttons_[i]->setText(caption);
        buttons_[i]->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        buttons_[i]->setEnabled(display.Buttons[i].Enabled);
    }
}

void QuestionWindow::ShowOptions(const QuestionDisplay& display) {
    // In a fill-in question box 1 is the typing box, which ShowBoxes draws; going on would replace
    // its text and visibility with those of option 1.
    if (typing_box_ != nullptr) {
        return;
    }
    for (int i = 1; i <= kMaxOptions; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const OptionDisplay& option = display.Options[n];
        QuestionBox* box = option_boxes_[n];
        box->setVisible(option.Visible);
        box->setEnabled(option.Enabled);
        // The option is wrapped to its own box's width here, since the box draws its lines as
        // given. Options have no caret, hence the last false.
        box->SetLook(
            OptionLines(OptionText(question_, i), layout_.OptionBoxes[n].Width, font_.Measure()),
            option.Framed, option.Inverse, false);
        QAbstractButton* button = option_buttons_[n];
        // Without the blocker setChecked would send toggled, though the display is only being
        // copied into the button.
        const QSignalBlocker blocker(button);
        button->setVisible(option.Visible);
        button->setEnabled(option.Enabled);
        button->setChecked(option.Checked);
    }
}

void QuestionWindow::ShowBoxes(const QuestionDisplay& display) {
    for (std::size_t k = 1; k <= 2; ++k) {
        const BoxDisplay& blank = display.Blanks[k];
        QuestionBox* box = blank_boxes_[k];
        // A blank the display calls visible still needs a place in the layout, as BuildOptions
        // gave its box no geometry without one.
        box->setVisible(blank.Visible && layout_.BlankBoxes[k].has_value());
        box->SetLook({blank.Text}, blank.Framed, blank.Inverse, false);
    }
    if (typing_box_ != nullptr) {
        const BoxDisplay& typing = display.TypingBox;
        typing_box_->setVisible(typing.Visible);
        // The caret shows just while the machine accepts typing.
        typing_box_->SetLook({typing.Text}, typing.Framed, typing.Inverse, display.InputActive);
    }
}

// Remembers the control and tries at once. If it is still hidden or disabled the target waits for
// the next Show; a newer request replaces one that is waiting.
void QuestionWindow::MoveFocus(QuestionFocus focus) {
    ++actions_;
    switch (focus) {
        case QuestionFocus::FirstOption:
            focus_target_ = option_boxes_[1];
            break;
        case QuestionFocus::FeedbackOk:
            focus_target_ = ok_button_;
            break;
        case QuestionFocus::FirstButton:
            focus_target_ = buttons_[0];
            break;
    }
    TakeFocus();
}

// The focus moves as the machine asks once its control can take it: the feedback OK is
// shown and enabled only by the display that follows the move.
void QuestionWindow::TakeFocus() {
    if (focus_target_ != nullptr && focus_target_->isVisibleTo(this) &&
        focus_target_->isEnabled()) {
        focus_target_->setFocus();
        // Cleared after use, so later displays do not pull the focus back from where the learner
        // has moved it.
        focus_target_ = nullptr;
    }
}

void QuestionWindow::ShowTestStatus(const TestTotals& totals) {
    // Counted as an action, so the key that brought up the status window is taken as used. exec
    // then holds this call until that window closes.
    ++actions_;
    TestStatusWindow status(totals, font(), this);
    status.exec();
}

void QuestionWindow::ProcessPendingEvents() {
    ProcessPendingMessages();
}

// QDialog calls this for Escape. Doing nothing leaves the accept in Show as the way the dialog
// ends.
void QuestionWindow::reject() {}

void QuestionWindow::closeEvent(QCloseEvent* event) {
    // A request to close the window is refused until a closed display has come.
    if (!closing_) {
        event->ignore();
    }
}

bool QuestionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && machine_) {
        // A key that a control leaves goes on to its parent, and the machine sees it only at its
        // first control. A new press may come at the address of the last one (a held key repeats
        // its press without a release), but never first to the parent of the last receiver.
        const bool passed_on =
            event == previewed_ && key_receiver_ != nullptr && watched == key_receiver_->parent();
        // Both are moved on even for a key that was passed up, so it can be followed through
        // several parents: a key from a question button is previewed there, then recognised at the
        // button box and again at the window.
        previewed_ = event;
        key_receiver_ = watched;
        if (!passed_on) {
            return PreviewKey(static_cast<const QKeyEvent&>(*event));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the key to the machine before the focused control can act on it. True means the key is
// used up; false lets it go on to the control and to Qt's own handling, such as Tab moving the
// focus.
bool QuestionWindow::PreviewKey(const QKeyEvent& key) {
    // Alt combinations are left to Qt, which presses the button whose caption marks that letter.
    if ((key.modifiers() & Qt::AltModifier) != 0) {
        return false;
    }
    // Typing is accepted only when it was before the key: a key that starts the typing again
    // is not typed.
    const bool typing = machine_->Display().InputActive;
    // A different count after PressKey means that the window was told to show or do something in
    // answer to the key.
    const int before = actions_;
    bool arrow = false;
    switch (key.key()) {
        // Outside typing the arrows are used up even when the machine does nothing, because a
        // focused Qt button would move the focus on them.
        case Qt::Key_Up:
            machine_->PressKey(QuestionKey::Up);
            arrow = true;
            break;
        case Qt::Key_Down:
            machine_->PressKey(QuestionKey::Down);
            arrow = true;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            machine_->PressKey(QuestionKey::Enter);
            break;
        case Qt::Key_Tab:
            machine_->PressKey(QuestionKey::Tab);
            break;
        default:
            break;
    }
    // closing_ is tested because the key itself may have ended the question just above, and then
    // nothing more is typed into it.
    if (typing && !closing_) {
        std::string typed = FromQString(key.text());
        // Backspace and Enter are typed as the machine's own codes, whatever text Qt attaches to
        // them. Tab types nothing, so the result is false and the key can still move the focus;
        // the same goes for a key without text, such as Shift.
        if (key.key() == Qt::Key_Backspace) {
            typed = std::string(1, static_cast<char>(kBackspace));
        } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            typed = std::string(1, static_cast<char>(kEnter));
        } else if (key.key() == Qt::Key_Tab) {
            typed.clear();
        }
        for (const char c : typed) {
            // The cast keeps bytes above 127 positive: 233 would otherwise reach the machine as
            // -23 where char is signed.
            machine_->TypeCharacter(static_cast<unsigned char>(c));
        }
        return !typed.empty();
    }
    // Outside typing, a key that neither moved the counter nor was an arrow is still unused and
    // may press a button below.
    if (actions_ != before || arrow) {
        return true;
    }
    // Enter that the interaction leaves alone presses the focused command button (not an
    // option button, which Enter does not choose).
    auto* focused = qobject_cast<Button3D*>(focusWidget());
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && focused != nullptr &&
        focused->isEnabled()) {
        focused->click();
        return true;
    }
    return false;
}

}  // namespace tessaline
