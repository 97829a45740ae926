/*
 * Provides the lesson screen in two layers: a backdrop window that paints a picture over a colour
 * and turns key events into signals, and a lesson window that adds the main picture, text boxes
 * and picture buttons. These controls sit in one client area, so they move down together with the
 * backdrop. Prepare comes before a screen's content is placed, as it stores the button strip and
 * layout and clears the previous screen. Button looks are cut from that strip, and clicks leave as
 * signals.
 */
#include "ui/windows/lesson_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "lesson/screen_layout.h"
#include "ui/platform/bevel.h"
#include "ui/platform/key_codes.h"

namespace tessaline {
namespace {

// Gives a button's index in buttons_: value 1 goes to slot 0, value 2 to slot 1. Value 0 must not
// be passed, as the unsigned subtraction would wrap to a huge index.
std::size_t Slot(LessonButton button) {
    return static_cast<std::size_t>(button) - 1;
}

}  // namespace

QString LessonButtonControlName(LessonButton button) {
    return QStringLiteral("xqn") + QString::fromLatin1(ButtonName(button));
}

QString LessonButtonSpokenName(LessonButton button) {
    return button == LessonButton::SkipTask ? QStringLiteral("Skip Task")
                                            : QString::fromLatin1(ButtonName(button));
}

LessonBackdropWindow::LessonBackdropWindow(Dialogs& dialogs, QWidget* parent)
    : ProgramWindow(dialogs, parent), background_(kControlFace) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void LessonBackdropWindow::SetBackdrop(const QImage& backdrop) {
    backdrop_ = backdrop;
    update();
}

void LessonBackdropWindow::SetBackdropTop(int top) {
    backdrop_top_ = top;
    update();
}

void LessonBackdropWindow::SetBackgroundColour(const QColor& colour) {
    background_ = colour;
    update();
}

void LessonBackdropWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour fills the whole window first, so it shows above a lowered backdrop and wherever
    // the picture does not reach.
    painter.fillRect(rect(), background_);
    painter.drawImage(QPoint(0, backdrop_top_), backdrop_);
}

void LessonBackdropWindow::keyPressEvent(QKeyEvent* event) {
    // A key held down goes down once: the repeats of a key held since before the window came
    // in front are no key-down of this window.
    if (event->isAutoRepeat()) {
        return;
    }
    emit KeyDown(OldKeyCode(*event), ShiftState(*event));
}

void LessonBackdropWindow::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat can send releases while the key is still down; only the real release counts as
    // KeyUp.
    if (event->isAutoRepeat()) {
        return;
    }
    emit KeyUp(OldKeyCode(*event), ShiftState(*event));
}

void LessonBackdropWindow::changeEvent(QEvent* event) {
    // ActivationChange comes on gaining and on losing activation, and only the loss is reported. A
    // key still held may then be released in another window, with no KeyUp from this one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        emit KeysLost();
    }
    ProgramWindow::changeEvent(event);
}

LessonWindow::LessonWindow(Dialogs& dialogs, QWidget* parent)
    : LessonWindow(dialogs, QStringLiteral("frmLesson"), QStringLiteral("XQN Conceptual Screen"),
                   kLessonWindowButtons, parent) {}

// The buttons are copied, so the span need only last for the call. Images are made just for the
// buttons listed.
LessonWindow::LessonWindow(Dialogs& dialogs, const QString& name, const QString& caption,
                           std::span<const LessonButton> buttons, QWidget* parent)
    : LessonBackdropWindow(dialogs, parent),
      window_buttons_(buttons.begin(), buttons.end()),
      client_(new QWidget(this)),
      main_picture_(new ImageBuffer(client_)) {
    setObjectName(name);
    screen_caption_ = caption;
    setWindowTitle(screen_caption_);
    client_->setGeometry(0, 0, kWidth, kHeight);
    main_picture_->setObjectName(QStringLiteral("picMain"));
    main_picture_->SetBackgroundColour(kControlFace);
    main_picture_->hide();
    for (LessonButton button : window_buttons_) {
        auto* image = new ImageButton(client_);
        image->setObjectName(LessonButtonControlName(button));
        image->setAccessibleName(LessonButtonSpokenName(button));
        image->hide();
        buttons_[Slot(button)] = image;
    }
    // Must follow the loop, as it connects the images stored there.
    ConnectButtons();
}

void LessonWindow::SetClientTop(int top) {
    // The area moves down and shrinks by the same amount, so its bottom edge stays at kHeight: a
    // top of 20 leaves a height of kHeight - 20.
    client_->setGeometry(0, top, kWidth, kHeight - top);
    SetBackdropTop(top);
}

void LessonWindow::ConnectButtons() {
    for (LessonButton button : window_buttons_) {
        ImageButton* image = buttons_[Slot(button)];
        connect(image, &ImageButton::MouseDown, this,
                [this, button] { SetLook(button, ButtonLook::Pressed); });
        connect(image, &ImageButton::MouseUp, this,
                [this, button] { SetLook(button, ButtonLook::Normal); });
        connect(image, &ImageButton::Clicked, this, [this, button] {
            // Press and release change the look of any button here, but a click is passed on only
            // if ButtonActs agrees.
            if (ButtonActs(button)) {
                emit ButtonClicked(button);
            }
        });
    }
}

void LessonWindow::Prepare(const QImage& backdrop, const QImage& strip,
                           const ButtonLayout& layout) {
    SetBackdrop(backdrop);
    // Strip and layout are stored before the loop below because SetLook takes each button's
    // picture from them.
    strip_.SetPicture(strip);
    layout_ = layout;
    ClearScreen();
    for (LessonButton button : window_buttons_) {
        ImageButton* image = buttons_[Slot(button)];
        const ButtonCell& cell = CellOf(layout_, button);
        if (!cell.Present) {
            image->hide();
            continue;
        }
        image->setGeometry(cell.Left, cell.Top, cell.CellWidth, cell.CellHeight);
        SetLook(button, ButtonLook::Normal);
        image->setEnabled(true);
        image->show();
    }
    update();
}

void LessonWindow::SetScreenCaption(const QString& caption) {
    screen_caption_ = caption;
    ShowCaption();
}

void LessonWindow::SetCourseName(const QString& name) {
    course_name_ = name;
    ShowCaption();
}

// Both caption setters and a change of window state end here, so the title is right whichever
// comes last.
void LessonWindow::ShowCaption() {
    setWindowTitle(isMinimized() ? course_name_ : screen_caption_);
}

void LessonWindow::PlaceMainPicture(int left, int top) {
    main_picture_->setGeometry(left, top, kPictureAreaWidth, kPictureAreaHeight);
    main_picture_->show();
    // Puts the picture behind its siblings in the client area, so buttons and text boxes stay
    // visible over it.
    main_picture_->lower();
}

// A box already at this index is deleted first, which ends any reference to it. The client area
// owns the new box as its parent; the map serves to find it.
TextBox& LessonWindow::AddTextBox(int index, const PixelRect& area, const TextBoxLook& look) {
    RemoveTextBox(index);
    auto* box = new TextBox(index, area, look, client_);
    text_boxes_[index] = box;
    box->raise();
    box->show();
    return *box;
}

TextBox* LessonWindow::FindTextBox(int index) const {
    const auto found = text_boxes_.find(index);
    return found == text_boxes_.end() ? nullptr : found->second;
}

void LessonWindow::RemoveTextBox(int index) {
    const auto found = text_boxes_.find(index);
    if (found == text_boxes_.end()) {
        return;
    }
    delete found->second;
    text_boxes_.erase(found);
    update();
}

// Pointers and references to text boxes are invalid after this. The main picture stays hidden at 1
// x 1 until PlaceMainPicture gives it its full size again.
void LessonWindow::ClearScreen() {
    for (const auto& [index, box] : text_boxes_) {
        delete box;
    }
    text_boxes_.clear();
    main_picture_->Clear();
    main_picture_->hide();
    main_picture_->resize(1, 1);
}

// Without a look the button keeps its present picture. A button this window was not built with is
// ignored.
void LessonWindow::SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) {
    ImageButton* image = buttons_[Slot(button)];
    if (image == nullptr) {
        return;
    }
    image->setEnabled(enabled);
    if (look) {
        SetLook(button, *look);
    }
}

ImageButton* LessonWindow::Button(LessonButton button) const {
    return buttons_[Slot(button)];
}

void LessonWindow::SetLook(LessonButton button, ButtonLook look) {
    ImageButton* image = buttons_[Slot(button)];
    const ButtonCell& cell = CellOf(layout_, button);
    // Without a present cell the layout has no picture for the button, so its image is left alone.
    if (image == nullptr || !cell.Present) {
        return;
    }
    image->SetPicture(ButtonPicture(strip_, cell, look));
}

void LessonWindow::changeEvent(QEvent* event) {
    // Minimizing and restoring swap the title between course name and screen caption. A state
    // change while the window is hidden leaves the title as it is.
    if (event->type() == QEvent::WindowStateChange && isVisible()) {
        ShowCaption();
    }
    LessonBackdropWindow::changeEvent(event);
}

}  // namespace tessaline
