/*
 * Asks the learner for a number and then, if the logon wants one, for a password or a name. Each
 * OK sends the text of both boxes to the Logon object, and its reply alone decides the next step:
 * clear or focus a box, grow the window to show the second box, or close. Quit tells the logon
 * before the window closes, while a denial that comes from the logon only closes it.
 */
#include "ui/windows/logon_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kWidth = 330;
// The panel is 62 pixels high in both forms, 160 - 98 and 239 - 177, so its buttons keep the same
// offset when the window grows. Change a height and its panel top together.
constexpr int kShortHeight = 160;
// 3590 twips at 15 twips a pixel.
constexpr int kGrownHeight = 239;
constexpr int kPanelTop = 98;
constexpr int kGrownPanelTop = 177;
constexpr int kButtonOffset = 12;
constexpr int kNumberLimit = 8;
constexpr int kNameLimit = 17;

}  // namespace

LogonWindow::LogonWindow(Logon& logon, const FontMapper& fonts, QWidget* parent)
    : QDialog(parent),
      logon_(logon),
      number_label_(new QLabel(this)),
      number_(new QLineEdit(this)),
      second_label_(new QLabel(this)),
      second_(new QLineEdit(this)),
      panel_(new Panel3D(this)),
      ok_(new Button3D(panel_)),
      quit_(new Button3D(panel_)) {
    setObjectName(QStringLiteral("frmUserLogon"));
    setWindowTitle(QStringLiteral("User details"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kShortHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setFont(fonts.Font("MS Sans Serif", 10));

    number_label_->setObjectName(QStringLiteral("Label1"));
    number_label_->setText(QStringLiteral("Please enter your number"));
    number_label_->setGeometry(24, 16, 282, 20);
    number_->setObjectName(QStringLiteral("Text1"));
    number_->setMaxLength(kNumberLimit);
    number_->setAccessibleName(number_label_->text());
    number_->setGeometry(24, 40, 160, 24);
    // Only the number box is filtered by character; the second box is held by its length limit
    // alone.
    number_->installEventFilter(this);

    // The second box lies at 118 to 142, where the panel stands in the short window (98 to 160),
    // so it stays hidden until AskSecondBox has moved the panel down to 177.
    second_label_->setObjectName(QStringLiteral("Label2"));
    second_label_->setText(QStringLiteral("Please enter your password"));
    second_label_->setGeometry(24, 94, 282, 20);
    second_label_->hide();
    second_->setObjectName(QStringLiteral("Text2"));
    second_->setGeometry(24, 118, 200, 24);
    second_->hide();

    panel_->setObjectName(QStringLiteral("Panel3D1"));
    panel_->SetBevelWidth(2);
    panel_->setGeometry(0, kPanelTop, kWidth, kShortHeight - kPanelTop);
    // Places count from the panel, the buttons' parent, so the buttons travel with it. The
    // ampersand marks the Alt key letter and is taken out of the name a screen reader gives.
    for (auto [button, name, caption, left] :
         {std::tuple{ok_, "OkButton", "&OK", 70}, std::tuple{quit_, "QuitButton", "&Quit", 180}}) {
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(caption));
        button->setAccessibleName(QString::fromLatin1(caption).remove(QLatin1Char('&')));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setGeometry(left, kButtonOffset, 80, 30);
    }
    connect(ok_, &Button3D::clicked, this, &LogonWindow::Ok);
    connect(quit_, &Button3D::clicked, this, &LogonWindow::reject);
    number_->setFocus();
}

// The number box takes letters and digits; every other character typed is discarded, and
// editing keys keep their work.
bool LogonWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace and the Ctrl keys carry a control character and the arrows no text at all, so
        // they skip this check and reach the box.
        if (typed.size() == 1 && typed[0].isPrint()) {
            const std::string character = FromQString(typed);
            // A character that does not convert to exactly one byte is refused before
            // NumberBoxAccepts, which looks at a single char. Returning true keeps the key from
            // the box.
            if (character.size() != 1 || !NumberBoxAccepts(character[0])) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter anywhere in the window is OK; Escape does nothing, as the window has no close.
void LogonWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Ok();
            return;
        // QDialog would call reject for Escape, and here that would quit the logon.
        case Qt::Key_Escape:
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// The Quit button ends here; the logon hears of it before the window closes.
void LogonWindow::reject() {
    logon_.Quit();
    QDialog::reject();
}

void LogonWindow::Ok() {
    switch (logon_.Ok(FromQString(number_->text()), FromQString(second_->text()))) {
        case LogonReply::FocusNumber:
            number_->setFocus();
            break;
        case LogonReply::ClearNumber:
            number_->clear();
            number_->setFocus();
            break;
        case LogonReply::AskPassword:
            AskSecondBox(QStringLiteral("Please enter your password"),
                         static_cast<int>(kPasswordLimit), true);
            break;
        case LogonReply::AskName:
            AskSecondBox(QStringLiteral("Please enter your name"), kNameLimit, false);
            break;
        case LogonReply::ClearPassword:
            second_->clear();
            second_->setFocus();
            break;
        case LogonReply::FocusName:
            second_->setFocus();
            break;
        case LogonReply::Granted:
            QDialog::accept();
            break;
        case LogonReply::Denied:
            // The base class's reject is called by name, so that logon_.Quit does not run for a
            // refusal the logon gave itself.
            QDialog::reject();
            break;
    }
}

void LogonWindow::AskSecondBox(const QString& prompt, int limit, bool masked) {
    setFixedSize(kWidth, kGrownHeight);
    panel_->setGeometry(0, kGrownPanelTop, kWidth, kGrownHeight - kGrownPanelTop);
    second_label_->setText(prompt);
    second_label_->show();
    // Text already in the second box is kept, but cut to the limit if it is longer.
    second_->setMaxLength(limit);
    second_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Character 42 is the asterisk. The style sheet matters only in password mode, so the name box
    // needs none.
    if (masked) {
        second_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    second_->setAccessibleName(prompt);
    second_->show();
    second_->setFocus();
}

}  // namespace tessaline
