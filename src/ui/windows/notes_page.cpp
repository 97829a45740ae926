#include "ui/windows/notes_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "ui/platform/bevel.h"
#include "ui/platform/image_button.h"
#include "ui/platform/key_codes.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The notes sit on a raised panel where a screen's text boxes would be.
const QRect kPanel(30, 41, 494, 395);
const QColor kPanelColour(240, 236, 232);
const QColor kPanelDark(120, 132, 150);
const QColor kPlainBackground(192, 192, 192);
constexpr int kPanelInset = 18;
constexpr int kHeadingHeight = 40;

}  // namespace

NotesPage::NotesPage(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent)
    : ProgramWindow(dialogs, parent),
      heading_(new QLabel(this)),
      body_(new QPlainTextEdit(this)),
      exit_(AddButton(LessonButton::Exit, "xqnExit")),
      continue_(AddButton(LessonButton::Continue, "xqnContinue")) {
    setObjectName(QStringLiteral("frmSummary"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    heading_->setObjectName(QStringLiteral("labAimSum"));
    heading_->setFont(fonts.Font("Times New Roman", 16, true));
    heading_->setTextFormat(Qt::PlainText);
    heading_->setWordWrap(true);
    heading_->setGeometry(kPanel.left() + kPanelInset, kPanel.top() + kPanelInset / 2,
                          kPanel.width() - 2 * kPanelInset, kHeadingHeight);
    body_->setObjectName(QStringLiteral("picTextViewer"));
    body_->setFont(fonts.Font("Times New Roman", 12));
    body_->setReadOnly(true);
    body_->setFocusPolicy(Qt::NoFocus);
    body_->setFrameShape(QFrame::NoFrame);
    QPalette colours = body_->palette();
    colours.setColor(QPalette::Base, kPanelColour);
    colours.setColor(QPalette::Text, QColor(34, 46, 66));
    body_->setPalette(colours);
    body_->setGeometry(
        kPanel.left() + kPanelInset, kPanel.top() + kPanelInset / 2 + kHeadingHeight + 4,
        kPanel.width() - 2 * kPanelInset, kPanel.height() - kHeadingHeight - kPanelInset - 8);
}

ImageButton* NotesPage::AddButton(LessonButton button, const char* name) {
    auto* image = new ImageButton(this);
    image->setObjectName(QString::fromLatin1(name));
    const ButtonCell cell = CellOf(LessonButtonLayout(), button);
    image->setGeometry(cell.Left, cell.Top, cell.CellWidth, cell.CellHeight);
    connect(image, &ImageButton::Clicked, this, [this, button] { emit ButtonClicked(button); });
    connect(image, &ImageButton::MouseDown, this, [this, image, cell] {
        image->SetPicture(ButtonPicture(strip_, cell, ButtonLook::Pressed));
    });
    connect(image, &ImageButton::MouseUp, this, [this, image, cell] {
        image->SetPicture(ButtonPicture(strip_, cell, ButtonLook::Normal));
    });
    return image;
}

void NotesPage::Fill(const UnitNotes& notes, const QString& caption, const QImage& backdrop,
                     const QImage& strip) {
    setWindowTitle(caption);
    backdrop_ = backdrop;
    strip_.SetPicture(strip);
    QString heading = ToQString(notes.Heading).trimmed();
    heading.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    heading_->setText(heading);
    QString body = ToQString(notes.Body);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body_->setPlainText(body.trimmed());
    for (auto [image, button] :
         {std::pair{exit_, LessonButton::Exit}, std::pair{continue_, LessonButton::Continue}}) {
        image->SetPicture(
            ButtonPicture(strip_, CellOf(LessonButtonLayout(), button), ButtonLook::Normal));
    }
    update();
}

void NotesPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPlainBackground);
    painter.drawImage(QPoint(0, 0), backdrop_);
    painter.fillRect(kPanel, kPanelColour);
    painter.translate(kPanel.topLeft());
    DrawRaisedBorder(painter, kPanel.size(), Qt::white, kPanelDark);
}

void NotesPage::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(OldKeyCode(*event), ShiftState(*event));
}

void NotesPage::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        return;
    }
    emit KeyUp(OldKeyCode(*event), ShiftState(*event));
}

}  // namespace tessaline
