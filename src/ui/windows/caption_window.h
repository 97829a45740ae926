#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tessaline {

// The caption window "frmCaption": a borderless strip in the system's caption colours with
// its label "labCaption". It hides itself as soon as the mouse moves over it or its system
// menu or a system command (close, minimise, the window menu's key) is used.
class CaptionWindow : public QWidget {
    Q_OBJECT

  public:
    explicit CaptionWindow(QWidget* parent = nullptr);

    // Sets the label and shows the window.
    void ShowCaption(const QString& caption);
    // True while the window is meant to be seen.
    bool CaptionShown() const { return caption_shown_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void HideCaption();

    QLabel* label_;
    bool caption_shown_ = false;
};

}  // namespace tessaline
