#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "lesson/button_layout.h"
#include "lesson/lesson_view.h"
#include "shell/dialogs.h"
#include "ui/platform/image_buffer.h"
#include "ui/platform/image_button.h"
#include "ui/platform/picture_strip.h"
#include "ui/platform/program_window.h"
#include "ui/windows/text_box.h"

namespace tessaline {

// The buttons of the lesson window and of the aims and summary page, in number order: all but
// the simulation window's Skip task.
inline constexpr std::array<LessonButton, kLessonButtonCount - 1> kLessonWindowButtons = {
    LessonButton::Exit,     LessonButton::Help,   LessonButton::Navigate,
    LessonButton::Footnote, LessonButton::Review, LessonButton::Continue};

// The control of one of those buttons: "xqn" and the button's name ("xqnExit").
QString LessonButtonControlName(LessonButton button);
// The name a screen reader gives one of the picture buttons: its command's name ("Skip Task").
QString LessonButtonSpokenName(LessonButton button);

// A fixed 640 x 480 window on a lesson backdrop with the lesson window's buttons: the lesson
// window and the aims and summary page. Its keys go out with the old codes (auto-repeated
// presses and releases are dropped) and its buttons' clicks as ButtonClicked; what they do is
// the lesson commands'. When the window stops being the active one (it is hidden, or another
// window comes in front) it says so with KeysLost: the keys down in it come up elsewhere.
class LessonBackdropWindow : public ProgramWindow {
    Q_OBJECT

  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

  signals:
    void ButtonClicked(LessonButton button);
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    void KeysLost();

  protected:
    LessonBackdropWindow(Dialogs& dialogs, QWidget* parent);

    void SetBackdrop(const QImage& backdrop);
    // The backdrop's top edge, below a menu bar.
    void SetBackdropTop(int top);
    // The colour where the backdrop leaves the window uncovered.
    void SetBackgroundColour(const QColor& colour);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QImage backdrop_;
    int backdrop_top_ = 0;
    QColor background_;
};

// The lesson window "frmLesson": the screen's backdrop with the main picture area "picMain",
// the text boxes a screen shows and the six picture buttons cut from the button strip. It
// translates the learner's clicks and keys into signals and what playback draws into pixels.
// The simulation window is the same window with the imitation on top and its own buttons.
class LessonWindow : public LessonBackdropWindow {
    Q_OBJECT

  public:
    explicit LessonWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    // Where the screen's objects lie: the whole window, or the part below the simulation
    // window's menu bar. Every place playback gives counts from its top left corner.
    QWidget& Client() const { return *client_; }

    // Dresses the window for a screen: its backdrop, its button strip and layout (every
    // button of the layout shown in its normal look), no text boxes and an empty picture area.
    void Prepare(const QImage& backdrop, const QImage& strip, const ButtonLayout& layout);
    // The caption while the window is not minimised; minimised it shows the course name.
    void SetScreenCaption(const QString& caption);
    void SetCourseName(const QString& name);

    ImageBuffer& MainPicture() { return *main_picture_; }
    // The screen's first picture: the area moves to the place and shows the picture.
    void PlaceMainPicture(int left, int top);

    // Text box i; a box shown again replaces the one before.
    TextBox& AddTextBox(int index, const PixelRect& area, const TextBoxLook& look);
    TextBox* FindTextBox(int index) const;
    void RemoveTextBox(int index);

    // Whether the button takes clicks, and its picture when a look is given.
    void SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look);
    ImageButton* Button(LessonButton button) const;

  protected:
    // A window of these buttons; the caption until the first screen sets one.
    LessonWindow(Dialogs& dialogs, const QString& name, const QString& caption,
                 std::span<const LessonButton> buttons, QWidget* parent);
    // Moves the client area down below a bar of that height.
    void SetClientTop(int top);

    void changeEvent(QEvent* event) override;
    // Whether a click of the button leaves the window as ButtonClicked; every button's does.
    virtual bool ButtonActs(LessonButton /*button*/) const { return true; }

  private:
    void ConnectButtons();
    // Removes the text boxes and empties and hides the picture area.
    void ClearScreen();
    void SetLook(LessonButton button, ButtonLook look);
    void ShowCaption();

    std::vector<LessonButton> window_buttons_;
    QWidget* client_;
    PictureStrip strip_;
    ButtonLayout layout_{};
    ImageBuffer* main_picture_;
    std::map<int, TextBox*> text_boxes_;
    std::array<ImageButton*, kLessonButtonCount> buttons_{};
    QString screen_caption_;
    QString course_name_;
};

}  // namespace tessaline
