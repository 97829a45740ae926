#include "ui/platform/qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), ToQString(caption), ToQStringLines(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, ToQString(caption), ToQStringLines(text),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& offered) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(nullptr, ToQString(title), ToQStringLines(prompt),
                                                 QLineEdit::Normal, ToQString(offered), &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    return FromQString(answer);
}

void QtDialogs::EndProgram(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace tessaline
