#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tessaline {

// Moves the viewer's text as the text window's scrolling keys do, a page being the viewer's
// height in lines of `line_height` pixels; false when the key is not one of them.
bool ScrollByKey(QPlainTextEdit& viewer, int key, int line_height);

// The modal text window "frmScroller": 369 x 420 on the "revbox.dib" picture, the footnote,
// help or review text in a read-only scrolling text area, and OK ("cmdOK"), which Enter and
// Escape press. Up, Down, Page Up, Page Down, Home and End move the text whichever control
// has the focus.
class ScrollerWindow : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kWidth = 369;
    static constexpr int kHeight = 420;
    static constexpr int kMargin = 10;
    static constexpr int kViewerRight = 348 - kMargin;
    static constexpr int kViewerLines = 18;

    // The text is shown in the font, `line_height` pixels a line.
    ScrollerWindow(const QImage& picture, const QFont& font, int line_height,
                   QWidget* parent = nullptr);

    // The text, from its top or scrolled to its end, under the caption.
    void Fill(const QString& caption, const QString& text, bool from_top);

    QScrollBar* ScrollBar() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOutTextViewer(int left, int top, int right, int lines);

    QImage picture_;
    int line_height_;
    QPlainTextEdit* text_;
    QPushButton* ok_button_;
    bool from_top_ = true;
};

}  // namespace tessaline
