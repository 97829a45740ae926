#include "ui/platform/qt_dialogs.h"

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
    // Texts join their lines with CR LF; the box breaks its lines at LF alone.
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(BoxIcon(icon), ToQString(caption), shown, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtDialogs::EndProgram(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace tessaline
