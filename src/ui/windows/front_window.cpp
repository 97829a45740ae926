#include "ui/windows/front_window.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "course_data/unit_files.h"
#include "ui/platform/bevel.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/display.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

}  // namespace

FrontWindow::FrontWindow(const std::optional<CourseSession>& session, const FontMapper& fonts,
                         int colours, Dialogs& dialogs, QWidget* parent)
    : ProgramWindow(dialogs, parent),
      session_(session),
      colours_(colours),
      ok_button_(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmFront"));
    // A picture window without a caption has no title bar; without a frame the window
    // manager has no reason to move its picture off the top left corner.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ok_button_->setObjectName(QStringLiteral("Command1"));
    ok_button_->setFont(fonts.Font("MS Sans Serif", 8, true));
    ok_button_->setGeometry(270, 340, 81, 33);
    ok_button_->setDefault(true);
    ok_button_->hide();
    connect(ok_button_, &QPushButton::clicked, this, [this] {
        // The button goes, and the picture with it, while the logon runs.
        ok_button_->hide();
        picture_ = QImage();
        update();
        setCursor(Qt::WaitCursor);
        emit OkPressed();
    });
}

void FrontWindow::Load() {
    const int display_colours = PlayingColours(colours_, *this);
    setGeometry(0, 0, kScreenWidth, kScreenHeight);
    setFixedSize(kScreenWidth, kScreenHeight);
    emit StartUpRequested(display_colours);
    SetPicture(&CourseFiles::Loading);
    setWindowTitle(QString());
    // The window has no caption; a screen reader names it by the course.
    if (session_) {
        setAccessibleName(ToQString(session_->Engine().Settings.CourseName));
    }
    show();
    ProcessPendingMessages();
    // The icon is read once the loading picture has painted, as it is no part of it.
    SetIcon();
    emit LoadHiddenWindows();
    SetPicture(&CourseFiles::Title);
    ok_button_->show();
    ok_button_->setFocus();
}

void FrontWindow::SetPicture(std::string CourseFiles::*picture) {
    picture_ = session_
                   ? LoadCoursePicture(session_->Course(), session_->Engine().Files.*picture).Image
                   : QImage();
    update();
}

void FrontWindow::SetIcon() {
    if (!session_) {
        return;
    }
    const QImage icon = LoadCoursePicture(session_->Course(), session_->Engine().Files.Icon).Image;
    if (!icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
}

void FrontWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kControlFace);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace tessaline
