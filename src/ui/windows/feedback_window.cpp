#include "ui/windows/feedback_window.h"

#include <QPainter>
#include <QPushButton>

#include "ui/platform/text_surface.h"

namespace tessaline {
namespace {

constexpr int kSurfaceInset = 20;
// The surface leaves 48 pixels of the window's width; the window is 105 pixels higher than it.
constexpr int kWidthLeft = 48;
constexpr int kHeightAdded = 105;
constexpr int kButtonFromBottom = 76;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kSurfaceHeightAdded = 10;

}  // namespace

FeedbackWindow::FeedbackWindow(const QString& caption, const QFont& font, int line_height,
                               int display_colours, QWidget* parent)
    : QDialog(parent),
      painter_(font, line_height, display_colours),
      surface_(new TextSurface(this)),
      ok_button_(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmFeedback"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The window keeps the normal pointer while the window behind it shows the hourglass.
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    surface_->setObjectName(QStringLiteral("picTextbox"));
    surface_->SetBackground(Qt::white, QImage());
    ok_button_->setObjectName(QStringLiteral("cmdOK"));
    ok_button_->setDefault(true);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
}

void FeedbackWindow::Fill(const MarkedText& text, const QPoint& position, int width) {
    const int text_width = width - kWidthLeft;
    const std::vector<WrappedLine> lines = painter_.Wrap(text, text_width);
    const int surface_height =
        static_cast<int>(lines.size()) * painter_.LineHeight() + kSurfaceHeightAdded;
    const int height = surface_height + kHeightAdded;
    surface_->move(kSurfaceInset, kSurfaceInset);
    surface_->Resize(text_width, surface_height);
    surface_->ClearDrawing();
    {
        QPainter painter(&surface_->Drawing());
        painter_.Print(painter, text, lines, 0, 0, Qt::black);
    }
    surface_->update();
    ok_button_->setGeometry(width / 2 - kButtonWidth / 2, height - kButtonFromBottom, kButtonWidth,
                            kButtonHeight);
    setFixedSize(width, height);
    move(position);
}

}  // namespace tessaline
