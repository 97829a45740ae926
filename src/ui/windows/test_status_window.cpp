/*
 * Builds the modal dialog that tells the learner a test's result. StatusOfTest turns the totals
 * into one status, and both the painted chart and the sentence come from it, so they cannot
 * disagree. The chart keeps a copy of that status, because Qt asks it to repaint long after the
 * constructor's local has gone. The widgets are children of the dialog, which deletes them.
 */
#include "ui/windows/test_status_window.h"

#include <QLabel>
#include <QPainter>

#include "ui/platform/accessible.h"
#include "ui/platform/bevel.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 400;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kChartSize = 220;
constexpr int kChartTop = 25;
constexpr int kRadius = 100;
constexpr int kSentenceTop = 270;
constexpr int kSentenceWidth = 260;
constexpr int kSentenceHeight = 50;
constexpr int kOkTop = 328;
constexpr int kOkWidth = 81;
constexpr int kOkHeight = 33;
const QColor kSectorColour(128, 0, 0);
// Angles of the painter count sixteenths of a degree.
constexpr int kAngleUnits = 16;

}  // namespace

TestChartPicture::TestChartPicture(const TestStatus& status, QWidget* parent)
    : QWidget(parent), status_(status) {
    SetAccessibleRole(*this, QAccessible::Chart);
    setAccessibleName(QStringLiteral("Score"));
    setAccessibleDescription(ToQString(status.Sentence));
}

// Drawn as the old graphics drew it, without smoothing: a black outline, filled dark red.
void TestChartPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kControlFace);
    painter.setPen(Qt::black);
    const QRect circle(0, 0, 2 * kRadius, 2 * kRadius);
    // An empty chart keeps the painter's default of no brush, so the ellipse after the switch is a
    // bare outline; for a disc the same call also fills it.
    switch (status_.Chart) {
        case TestChart::Empty:
            break;
        case TestChart::Disc:
            painter.setBrush(kSectorColour);
            break;
        case TestChart::Sector:
            painter.setBrush(kSectorColour);
            // The painter wants whole sixteenths of a degree: a quarter of the circle, 90 degrees,
            // becomes 1440, and fractions are rounded.
            painter.drawPie(circle, qRound(status_.StartDegrees * kAngleUnits),
                            qRound(status_.SpanDegrees * kAngleUnits));
            // Without clearing the brush, the closing ellipse would fill the whole circle and hide
            // the sector.
            painter.setBrush(Qt::NoBrush);
            break;
    }
    painter.drawEllipse(circle);
}

TestStatusWindow::TestStatusWindow(const TestTotals& totals, const QFont& label_font,
                                   QWidget* parent)
    : QDialog(parent) {
    const TestStatus status = StatusOfTest(totals);
    setObjectName(QStringLiteral("frmTestStatus"));
    setWindowTitle(QStringLiteral("Test Results"));
    // CustomizeWindowHint drops the default title bar buttons, and the title hint then brings back
    // the bar with its caption alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    // Centred on the 640 x 480 screen, the window's corner comes to (140, 40).
    move((kScreenWidth - kWidth) / 2, (kScreenHeight - kHeight) / 2);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The automatic background fill takes its colour from the palette's Window role, so the face
    // colour is set there.
    colours.setColor(QPalette::Window, kControlFace);
    setPalette(colours);

    chart_ = new TestChartPicture(status, this);
    chart_->setObjectName(QStringLiteral("picResult"));
    // The left edge comes to (360 - 220 - 2) / 2 = 69.
    chart_->setGeometry((kWidth - kChartSize - 2) / 2, kChartTop, kChartSize, kChartSize);

    sentence_ = new QLabel(ToQString(status.Sentence), this);
    sentence_->setObjectName(QStringLiteral("labScore"));
    sentence_->setFont(label_font);
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette blue = sentence_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    sentence_->setPalette(blue);
    sentence_->setGeometry((kWidth - kSentenceWidth - 2) / 2, kSentenceTop, kSentenceWidth,
                           kSentenceHeight);

    ok_ = new Button3D(this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setText(QStringLiteral("&OK"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setFocusPolicy(Qt::StrongFocus);
    // Whole-number division puts the button at (360 - 81) / 2 = 139.
    ok_->setGeometry((kWidth - kOkWidth) / 2, kOkTop, kOkWidth, kOkHeight);
    connect(ok_, &Button3D::clicked, this, &QDialog::accept);
    ok_->setFocus();
}

}  // namespace tessaline
