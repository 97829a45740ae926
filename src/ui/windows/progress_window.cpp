/*
 * Fills a modal window with a list of ready-made lines under two headings. The constructor does
 * all the work: the ProgressListing gives the names, the caption and the second heading, the lines
 * go in by their given order, and OK accepts the dialog. The columns exist only as spacing inside
 * each line, so the list's fixed-pitch font and the measured place of the second heading have to
 * agree.
 */
#include "ui/windows/progress_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/text_conversion.h"
#include "way_in/progress_recorder.h"

namespace tessaline {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kPanelHeight = 34;
constexpr int kMargin = 10;
constexpr int kListPixels = 13;

Panel3D* GreyPanel(QWidget* parent, const char* name, const QRect& place) {
    auto* panel = new Panel3D(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetBevelWidth(2);
    panel->setGeometry(place);
    return panel;
}

}  // namespace

ProgressWindow::ProgressWindow(const ProgressListing& listing,
                               const std::vector<std::string>& lines, const FontMapper& fonts,
                               QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    const QString caption = QString::fromLatin1(listing.Caption);
    setObjectName(QString::fromLatin1(listing.WindowName));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    const QFont label_font = fonts.Font("MS Sans Serif", 8, true);

    // The pixel size set below replaces the 10 points asked for here. The heading's place is
    // measured after that, with the size the list is drawn in.
    QFont fixed = fonts.Font("Courier New", 10, true);
    // 9.75 points at 96 dots per inch.
    fixed.setPixelSize(kListPixels);
    list_->setObjectName(QStringLiteral("lstProgress"));
    list_->setAccessibleName(caption);
    list_->setFont(fixed);

    Panel3D* header = GreyPanel(this, "pnlHeader", QRect(0, 0, kWidth, kPanelHeight));
    // The column's heading stands over it, after the names' 40 characters.
    const int status_left =
        kMargin + 4 +
        QFontMetrics(fixed).horizontalAdvance(QString(kProgressNameWidth, QLatin1Char(' ')));
    // The first heading stands at 14. With characters 8 pixels wide, 40 of them put the second at
    // 14 + 320 = 334.
    for (auto [name, text, left] :
         {std::tuple{"lblUnit", "Unit", kMargin + 4},
          std::tuple{"lblProgress", listing.ColumnHeading, status_left}}) {
        auto* label = new QLabel(QString::fromLatin1(text), header);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(label_font);
        label->setGeometry(left, 8, 120, 18);
    }

    // Keeps a margin of 10 to both panels: the list runs from 44 to 360 - 34 - 10 = 316 and is 272
    // high.
    list_->setGeometry(kMargin, kPanelHeight + kMargin, kWidth - 2 * kMargin,
                       kHeight - 2 * kPanelHeight - 2 * kMargin);
    for (const std::string& line : lines) {
        list_->addItem(ToQString(line));
    }

    Panel3D* bottom =
        GreyPanel(this, "pnlBottom", QRect(0, kHeight - kPanelHeight, kWidth, kPanelHeight));
    auto* ok = new Button3D(bottom);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setText(QStringLiteral("&Ok"));
    ok->setAccessibleName(QStringLiteral("Ok"));
    ok->setFocusPolicy(Qt::StrongFocus);
    ok->setFont(label_font);
    // In whole numbers (480 - 81) / 2 is 199; the height of 28 leaves 3 pixels of the panel above
    // and below.
    ok->setGeometry((kWidth - 81) / 2, 3, 81, kPanelHeight - 6);
    connect(ok, &Button3D::clicked, this, &QDialog::accept);
    ok->setFocus();
}

}  // namespace tessaline
