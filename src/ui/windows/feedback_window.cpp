/*
 * Builds the parts of a modal message window once, then sizes and fills them for each text. The
 * constructor sets what does not depend on the text, such as the flags, the white background and
 * the OK connection. Fill wraps the text, has the layout worked out from the lines, prints into
 * the surface's drawing and fits the button and window around it.
 */
#include "ui/windows/feedback_window.h"

#include <QPainter>
#include <QPushButton>

#include "simulation/task_layout.h"
#include "ui/platform/text_conversion.h"
#include "ui/platform/text_surface.h"

namespace tessaline {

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
    // Wrapping comes first, as the layout takes the wrapped lines. The same lines are printed
    // below, so the printed breaks match the layout.
    const FeedbackLayout layout = LayOutFeedback(painter_.Wrap(text, width - kTaskTextWidthLeft),
                                                 width, painter_.LineHeight());
    const PixelRect& surface = layout.Surface;
    surface_->move(surface.Left, surface.Top);
    surface_->Resize(surface.Width, surface.Height);
    surface_->ClearDrawing();
    {
        // The inner scope ends the painter before the surface is asked to repaint.
        QPainter painter(&surface_->Drawing());
        painter_.Print(painter, text, layout.Lines, 0, 0, Qt::black);
    }
    surface_->setAccessibleName(ToQStringLines(text.Text).trimmed());
    surface_->update();
    const PixelRect& button = layout.Button;
    ok_button_->setGeometry(button.Left, button.Top, button.Width, button.Height);
    // Sets minimum and maximum size alike, so the window cannot be resized by hand; a later Fill
    // replaces both.
    setFixedSize(layout.Width, layout.Height);
    move(position);
}

}  // namespace tessaline
