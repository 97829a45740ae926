/*
 * Shows a fixed window with a message and two buttons in the place of the course map. Clicks are
 * passed on as signals, and the owner decides what they do; SetCanGoBack tells the window whether
 * Close has a target.
 */
#include "ui/windows/course_map_stand_in.h"

#include <QLabel>

#include "ui/platform/button_3d.h"
#include "ui/platform/panel_3d.h"

namespace tessaline {
namespace {

const QColor kMapBlue(0, 0, 255);
const QColor kFace(192, 192, 192);

}  // namespace

CourseMapStandIn::CourseMapStandIn(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent)
    : ProgramWindow(dialogs, parent), close_(new Button3D(this)), exit_(new Button3D(this)) {
    setObjectName(QStringLiteral("frmNavigate"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(640, 480);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFace);
    setPalette(colours);
    // The panel and the note are children of this window, so Qt deletes them with it and no member
    // is needed.
    auto* panel = new Panel3D(this);
    panel->setObjectName(QStringLiteral("pnlNotBuilt"));
    panel->SetBackColor(kMapBlue);
    panel->SetForeColor(Qt::white);
    panel->SetBevelWidth(2);
    panel->setFont(fonts.Font("Times New Roman", 16, true));
    panel->SetCaption(QStringLiteral("The course map is not built yet."));
    panel->setGeometry(120, 130, 400, 90);
    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("labNotBuilt"));
    note->setFont(fonts.Font("MS Sans Serif", 10));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setText(
        QStringLiteral("Close takes you back to where you were; Exit course ends your "
                       "session."));
    note->setGeometry(120, 236, 400, 40);
    // The buttons run from 200 to 300 and from 340 to 440, so the pair is centred on 320, the
    // middle of the window, like the panel above.
    for (auto [button, name, caption, left] : {std::tuple{close_, "cmdClose", "&Close", 200},
                                               std::tuple{exit_, "cmdExit", "E&xit course", 340}}) {
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(caption));
        button->setFont(fonts.Font("MS Sans Serif", 8, true));
        button->setGeometry(left, 300, 100, 33);
    }
    connect(close_, &Button3D::clicked, this, &CourseMapStandIn::CloseClicked);
    connect(exit_, &Button3D::clicked, this, &CourseMapStandIn::ExitClicked);
}

// A disabled button takes no clicks, so CloseClicked is not sent while there is nowhere to go back
// to.
void CourseMapStandIn::SetCanGoBack(bool can_go_back) {
    close_->setEnabled(can_go_back);
}

}  // namespace tessaline
