/*
 * Shows a read-only text in a modal window of fixed size and scrolls it from the keyboard while
 * the OK button holds the focus. The constructor lays everything out and sets the window as event
 * filter on itself, the text and the button. Fill stores the content and which end to show, and
 * showEvent applies that end, so Fill belongs before showing. A key press goes through eventFilter
 * to ScrollByKey, and one that does not scroll continues to the dialog.
 */
#include "ui/windows/scroller_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <optional>

#include "lesson/lesson_commands.h"
#include "ui/platform/bevel.h"
#include "ui/platform/key_codes.h"

namespace tessaline {
namespace {

constexpr int kButtonTop = 344;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 33;
constexpr int kViewerHeightAdded = 5;

}  // namespace

// The result tells whether the key is a scrolling key. A page is a whole number of lines, since
// the division drops the rest, and `line_height` must not be zero.
bool ScrollByKey(QPlainTextEdit& viewer, int key, int line_height) {
    QScrollBar* bar = viewer.verticalScrollBar();
    const std::optional<int> value = ScrolledValue(key, bar->value(), bar->minimum(),
                                                   bar->maximum(), viewer.height() / line_height);
    if (value) {
        bar->setValue(*value);
    }
    return value.has_value();
}

ScrollerWindow::ScrollerWindow(const QImage& picture, const QFont& font, int line_height,
                               QWidget* parent)
    : QDialog(parent),
      picture_(picture),
      line_height_(line_height),
      text_(new QPlainTextEdit(this)),
      ok_button_(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmScroller"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The window keeps the normal pointer while the window behind it shows the hourglass.
    setCursor(Qt::ArrowCursor);
    setFixedSize(kWidth, kHeight);
    text_->setObjectName(QStringLiteral("txtHidden"));
    text_->setReadOnly(true);
    text_->setFont(font);
    // The OK button keeps the focus, so Enter and Escape always reach it.
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    text_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    text_->installEventFilter(this);
    ok_button_->setObjectName(QStringLiteral("cmdOK"));
    ok_button_->setDefault(true);
    ok_button_->setAutoDefault(true);
    ok_button_->setGeometry((kWidth - kButtonWidth) / 2, kButtonTop, kButtonWidth, kButtonHeight);
    ok_button_->installEventFilter(this);
    installEventFilter(this);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    LayOutTextViewer(kMargin, kMargin, kViewerRight, kViewerLines);
}

void ScrollerWindow::LayOutTextViewer(int left, int top, int right, int lines) {
    // `right` is the last pixel inside, hence the 1: from 10 to 338 is 329 pixels. The scroll
    // bar's width comes on top of that.
    const int width = right - left + 1;
    // 18 lines of 16 pixels give 18 * 16 + 5 = 293; ScrollByKey divides that by 16 and still gets
    // a page of 18.
    const int height = lines * line_height_ + kViewerHeightAdded;
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    text_->setGeometry(left, top, width + scroll_bar + 2, height);
    text_->verticalScrollBar()->setSingleStep(1);
}

void ScrollerWindow::Fill(const QString& caption, const QString& text, bool from_top) {
    setWindowTitle(caption);
    text_->setPlainText(text);
    from_top_ = from_top;
}

QScrollBar* ScrollerWindow::ScrollBar() const {
    return text_->verticalScrollBar();
}

void ScrollerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ok_button_->setFocus();
    QScrollBar* bar = ScrollBar();
    bar->setValue(from_top_ ? bar->minimum() : bar->maximum());
}

bool ScrollerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps a scrolling key from the button and the dialog.
    if (event->type() == QEvent::KeyPress &&
        ScrollByKey(*text_, OldKeyCode(*static_cast<QKeyEvent*>(event)), line_height_)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ScrollerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kControlFace);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace tessaline
