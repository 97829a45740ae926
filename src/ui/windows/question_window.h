#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "questions/question_layout.h"
#include "questions/question_machine.h"
#include "shell/dialogs.h"
#include "ui/platform/question_font.h"

class QAbstractButton;

namespace tessaline {

class Button3D;
class Panel3D;

// A borderless multi-line text field that is read-only: the statement, the prompt and the
// feedback, wrapped at its width as every measurement of the window wraps, one line height
// apart from its top left corner.
class QuestionText : public QWidget {
    Q_OBJECT

  public:
    QuestionText(const QtQuestionFont& font, const QColor& background, QWidget* parent);

    void SetText(const std::string& cp1252);
    // The text as the learner reads it.
    QString Text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QtQuestionFont& font_;
    QColor background_;
    std::string text_;
};

// One of the window's boxes ("OpText"): an option's box, printed line by line as the option
// wraps; a blank box over the statement, its text centred; or the fill-in typing box with its
// frame, the typed text and the caret. A frame marks the option the learner is on; inverse
// video (white on black) the right answer.
class QuestionBox : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { Option, Blank, Typing };

    QuestionBox(Kind kind, int index, const QtQuestionFont& font, QWidget* parent);

    // Lines are printed one under the other (options); a blank or the typing box has one.
    void SetLook(std::vector<std::string> lines, bool framed, bool inverse, bool caret);
    QString Text() const;
    bool Framed() const { return framed_; }
    bool Inverse() const { return inverse_; }
    bool Caret() const { return caret_; }

  signals:
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Kind kind_;
    const QtQuestionFont& font_;
    std::vector<std::string> lines_;
    bool framed_ = false;
    bool inverse_ = false;
    bool caret_ = false;
};

// The question window "frmQuestion": one question, laid out by the core's QuestionLayout
// and shown as the display of the QuestionMachine made over it (the window is the machine's
// view). Its clicks and keys go to the machine it serves, which sees keys before the
// controls; the window closes when the question has finished.
class QuestionWindow : public QDialog, public QuestionView {
    Q_OBJECT

  public:
    // The question outlives the window.
    QuestionWindow(const QuestionRecord& question, const QFont& font, QWidget* parent = nullptr);
    ~QuestionWindow() override;

    // The window's input goes to the machine, made over this window, from now on.
    void Serve(QuestionMachine& machine);
    // The modal wait: serves the machine until the question has finished, and returns how.
    QuestionOutcome Ask(QuestionMachine& machine);
    const QuestionLayout& Layout() const { return layout_; }

    void Show(const QuestionDisplay& display) override;
    void MoveFocus(QuestionFocus focus) override;
    // The test status window, modal over the question.
    void ShowTestStatus(const TestTotals& totals) override;
    void ProcessPendingEvents() override;

  public slots:
    // The window has no control menu: only the question's end closes it.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildPanels();
    void BuildOptions();
    void ConnectControls();
    // Hands a key to the machine before the focused control; true when the control must not
    // see it.
    bool PreviewKey(const QKeyEvent& key);
    // Puts the options back as the display has them: a click the machine ignored may have
    // changed a control (an option button that set itself).
    void RestoreOptions();
    void ShowPanels(const QuestionDisplay& display);
    void ShowOptions(const QuestionDisplay& display);
    void ShowBoxes(const QuestionDisplay& display);
    void TakeFocus();

    const QuestionRecord& question_;
    QtQuestionFont font_;
    QuestionLayout layout_;
    Panel3D* option_panel_;
    QuestionText* statement_;
    Panel3D* button_box_;
    std::array<Button3D*, kQuestionButtons> buttons_{};
    Panel3D* prompt_panel_;
    QuestionText* prompt_;
    QuestionText* feedback_;
    Panel3D* ok_panel_;
    Button3D* ok_button_;
    Panel3D* hint_title_;
    OptionArray<QuestionBox*> option_boxes_{};
    OptionArray<QAbstractButton*> option_buttons_{};
    std::array<QuestionBox*, 3> blank_boxes_{};
    QuestionBox* typing_box_ = nullptr;
    // Counts what the machine did for the window, so a key it ignored goes on to the control.
    int actions_ = 0;
    QWidget* focus_target_ = nullptr;
    // The key press last seen and the control it reached last.
    const QEvent* previewed_ = nullptr;
    // The control that took the last press; it is gone with the control.
    QPointer<QObject> key_receiver_;
    bool closing_ = false;
    // The machine the window serves; nothing before Serve.
    QuestionMachine* machine_ = nullptr;
};

}  // namespace tessaline
