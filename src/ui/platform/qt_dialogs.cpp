/*
 * Shows messages, questions and input prompts as modal Qt boxes, and ends the process on request.
 * Each box lives on the stack, takes its parent from Owner and blocks in exec() until it is
 * answered.
 */
#include "ui/platform/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "ui/platform/text_conversion.h"
#include "ui/platform/window_placement.h"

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

// A box sizes itself as it shows, so it is centred on its owner then, before the window
// manager maps it.
template <class Box>
class OwnedBox : public Box {
  public:
    using Box::Box;

  protected:
    void showEvent(QShowEvent* event) override {
        // The base class goes first, so that the centring works with the size it settles.
        Box::showEvent(event);
        if (const QWidget* owner = this->parentWidget()) {
            CentreOnOwner(*this, *owner->window());
        }
    }
};

}  // namespace

void QtDialogs::SetWindowInFront(WindowInFront window_in_front) {
    window_in_front_ = std::move(window_in_front);
}

QWidget* QtDialogs::Owner() const {
    // A modal box already open becomes the owner, so a box raised from it is centred on it and not
    // on the window behind.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    // Without a function to ask there is no owner, and showEvent then skips the centring.
    return window_in_front_ ? window_in_front_() : nullptr;
}

void QtDialogs::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    OwnedBox<QMessageBox> box(BoxIcon(icon), ToQString(caption), ToQStringLines(text),
                              QMessageBox::Ok, Owner());
    // Otherwise Qt would guess the format, and text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    OwnedBox<QMessageBox> box(QMessageBox::Information, ToQString(caption), ToQStringLines(text),
                              QMessageBox::Ok | QMessageBox::Cancel, Owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape counts as Cancel, so dismissing the box gives false.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& offered) {
    OwnedBox<QInputDialog> box(Owner());
    box.setWindowTitle(ToQString(title));
    box.setLabelText(ToQStringLines(prompt));
    box.setTextValue(ToQString(offered));
    if (box.exec() != QDialog::Accepted) {
        // Keeps a cancelled box apart from an empty text that was accepted.
        return std::nullopt;
    }
    return FromQString(box.textValue());
}

void QtDialogs::EndProgram(int status) {
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered C output
    // is written out first.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace tessaline
