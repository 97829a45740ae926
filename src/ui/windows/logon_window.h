#pragma once

#include <QDialog>

#include "ui/platform/font_mapper.h"
#include "way_in/logon.h"

class QLabel;
class QLineEdit;

namespace tessaline {

class Button3D;
class Panel3D;

// The logon window "frmUserLogon", titled "User details": the number box, then the masked
// password box or the name box the logon asks for, and OK and Quit on a grey panel along the
// bottom. It hands its boxes to the logon on OK (Enter anywhere is OK) and does what the
// reply says; it closes accepted when access is granted, rejected otherwise.
class LogonWindow : public QDialog {
    Q_OBJECT

  public:
    LogonWindow(Logon& logon, const FontMapper& fonts, QWidget* parent = nullptr);

    QLineEdit* NumberBox() const { return number_; }
    QLineEdit* SecondBox() const { return second_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void Ok();
    // The window grows to show the password or the name box under the number box.
    void AskSecondBox(const QString& prompt, int limit, bool masked);

    Logon& logon_;
    QLabel* number_label_;
    QLineEdit* number_;
    QLabel* second_label_;
    QLineEdit* second_;
    Panel3D* panel_;
    Button3D* ok_;
    Button3D* quit_;
};

}  // namespace tessaline
