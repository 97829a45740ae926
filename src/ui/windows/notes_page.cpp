/*
 * Shows a unit's notes as a picture page with a heading, and a text body that unfolds over it. The
 * constructor builds the controls once, without pictures; Fill then loads the pictures and texts
 * of a page, and has to run before there is anything to see. Unfold and Fold swap the unfold
 * button and the body panel, so that one of the two shows at a time. Keys are meant for the window
 * and not the text viewer: a press goes to the base class first and, while the body is unfolded,
 * scrolls it as well.
 */
#include "ui/windows/notes_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>

#include "lesson/screen_layout.h"
#include "ui/platform/image_button.h"
#include "ui/platform/key_codes.h"
#include "ui/platform/marked_text_painter.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/text_conversion.h"
#include "ui/windows/scroller_window.h"

namespace tessaline {
namespace {

const QColor kPanelColour(240, 236, 232);
constexpr int kNotesPoints = 11;

const QRect kPagePlace(91, 12, kPictureAreaWidth, kPictureAreaHeight);
const QRect kHeadingPlace(150, 40, 230, 100);
const QRect kUnfoldPlace(45, 91, 87, 39);
// The body panel holds the viewer, its scroll bar and the close button.
const QRect kBodyPanelPlace(126, 145, 362, 280);
const QRect kClosePlace(139, 235, 83, 36);
constexpr int kViewerLeft = 6;
constexpr int kViewerTop = 34;
// The right edge is the last pixel of the text area, so the width is 335 - 6 + 1 = 330 before the
// scroll bar is added.
constexpr int kViewerRight = 335;
constexpr int kViewerLines = 11;
constexpr int kViewerHeightAdded = 5;

// Cells of the strips: the unfold button's two, the close button's first and seventh.
constexpr int kUnfoldReleased = 0;
constexpr int kUnfoldPressed = 1;
constexpr int kCloseReleased = 0;
constexpr int kClosePressed = 6;

// Decides both whether AddButton connects a button and which look Fill gives it, so a button that
// does not act is also drawn disabled.
bool TakesClicks(LessonButton button) {
    return button != LessonButton::Footnote && button != LessonButton::Review;
}

}  // namespace

// The heading and the unfold button are children of the page picture, so their places count from
// its corner. The body panel is a child of the window, which lets it lie over the page.
NotesPage::NotesPage(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent)
    : LessonBackdropWindow(dialogs, parent),
      line_height_(LineHeightOf(fonts.Font("Times New Roman", kNotesPoints))),
      page_(new QLabel(this)),
      heading_(new QLabel(page_)),
      unfold_(nullptr),
      body_panel_(new Panel3D(this)),
      body_(new QPlainTextEdit(body_panel_)),
      close_(nullptr) {
    setObjectName(QStringLiteral("frmSummary"));
    const QFont notes_font = fonts.Font("Times New Roman", kNotesPoints);

    page_->setObjectName(QStringLiteral("picAimSum"));
    page_->setGeometry(kPagePlace);
    heading_->setObjectName(QStringLiteral("labAimSum"));
    heading_->setFont(notes_font);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setWordWrap(true);
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heading_->setGeometry(kHeadingPlace);
    unfold_ = AddStripButton(page_, "picEraseShowButton", kUnfoldPlace, unfold_strip_,
                             kUnfoldReleased, kUnfoldPressed);
    unfold_->setAccessibleName(QStringLiteral("Show the text"));
    // Tab reaches the unfold button, but a click on it leaves the focus on the window, where the
    // keys are handled.
    unfold_->setFocusPolicy(Qt::TabFocus);
    connect(unfold_, &ImageButton::Clicked, this, &NotesPage::Unfold);

    body_panel_->setObjectName(QStringLiteral("picSumScroll"));
    body_panel_->SetBackColor(kPanelColour);
    body_panel_->SetBevelWidth(2);
    body_panel_->setGeometry(kBodyPanelPlace);
    body_panel_->hide();
    body_->setObjectName(QStringLiteral("picTextViewer"));
    body_->setFont(notes_font);
    body_->setReadOnly(true);
    // Without the focus the viewer and its scroll bar take no keys, so they come to the window's
    // keyPressEvent, which does the scrolling.
    body_->setFocusPolicy(Qt::NoFocus);
    body_->setFrameShape(QFrame::NoFrame);
    body_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    body_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    body_->verticalScrollBar()->setSingleStep(1);
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width comes on top of the 330 pixels for text. The height follows the font:
    // a line height of 17 gives 11 * 17 + 5 = 192, which ends at 226, above the close button at
    // 235; a line height of 18 would end at 237 and overlap it.
    body_->setGeometry(kViewerLeft, kViewerTop, kViewerRight - kViewerLeft + 1 + scroll_bar,
                       kViewerLines * line_height_ + kViewerHeightAdded);
    close_ = AddStripButton(body_panel_, "xqnClose", kClosePlace, close_strip_, kCloseReleased,
                            kClosePressed);
    close_->setAccessibleName(QStringLiteral("Hide the text"));
    connect(close_, &ImageButton::Clicked, this, &NotesPage::Fold);

    for (LessonButton button : kLessonWindowButtons) {
        AddButton(button);
    }
}

// The handlers hold a reference to the strip and not a copy, so they show the pictures of the
// latest Fill. The strip therefore has to be a member of the page, not a temporary.
ImageButton* NotesPage::AddStripButton(QWidget* parent, const char* name, const QRect& place,
                                       const PictureStrip& strip, int released, int pressed) {
    auto* image = new ImageButton(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(place);
    connect(image, &ImageButton::MouseDown, this,
            [image, &strip, pressed] { image->SetPicture(strip.Cell(pressed)); });
    connect(image, &ImageButton::MouseUp, this,
            [image, &strip, released] { image->SetPicture(strip.Cell(released)); });
    return image;
}

ImageButton* NotesPage::AddButton(LessonButton button) {
    auto* image = new ImageButton(this);
    image->setObjectName(LessonButtonControlName(button));
    image->setAccessibleName(LessonButtonSpokenName(button));
    const ButtonCell cell = CellOf(LessonButtonLayout(), button);
    image->setGeometry(cell.Left, cell.Top, cell.CellWidth, cell.CellHeight);
    // A disabled button gets no handlers, but Fill still gives it a picture.
    if (!TakesClicks(button)) {
        image->setEnabled(false);
        return image;
    }
    connect(image, &ImageButton::Clicked, this, [this, button] { emit ButtonClicked(button); });
    // The cell is copied into the handler, while strip_ is read at the press, so a later Fill
    // changes the picture without connecting again.
    connect(image, &ImageButton::MouseDown, this, [this, image, cell] {
        image->SetPicture(ButtonPicture(strip_, cell, ButtonLook::Pressed));
    });
    connect(image, &ImageButton::MouseUp, this, [this, image, cell] {
        image->SetPicture(ButtonPicture(strip_, cell, ButtonLook::Normal));
    });
    return image;
}

// Can run again for another page: it replaces the pictures and texts and folds the body.
void NotesPage::Fill(const UnitNotes& notes, const QString& caption,
                     const NotesPageImages& images) {
    setWindowTitle(caption);
    SetBackdrop(images.Backdrop);
    strip_.SetPicture(images.ButtonStrip);
    unfold_strip_.SetPicture(images.UnfoldStrip);
    // Each strip needs its picture and grid before its cells are asked for below.
    unfold_strip_.SetGrid(1, 2);
    close_strip_.SetPicture(images.CloseStrip);
    close_strip_.SetGrid(3, 6);
    page_->setPixmap(QPixmap::fromImage(images.Page));
    heading_->setText(ToQStringLines(notes.Heading).trimmed());
    body_->setPlainText(ToQStringLines(notes.Body).trimmed());
    QPalette colours = body_->palette();
    // Base is the brush behind the viewer's text; without a holder picture the plain panel colour
    // is used.
    colours.setBrush(QPalette::Base,
                     images.TextHolder.isNull() ? QBrush(kPanelColour) : QBrush(images.TextHolder));
    body_->setPalette(colours);
    unfold_->SetPicture(unfold_strip_.Cell(kUnfoldReleased));
    close_->SetPicture(close_strip_.Cell(kCloseReleased));
    Fold();
    // The page holds the focus, so Enter continues until the learner tabs to the button.
    setFocus();
    for (LessonButton button : kLessonWindowButtons) {
        // The lookup relies on AddButton having named each of these buttons the same way. Only
        // direct children are searched, so the close button inside the body panel is left out.
        auto* image =
            findChild<ImageButton*>(LessonButtonControlName(button), Qt::FindDirectChildrenOnly);
        image->SetPicture(
            ButtonPicture(strip_, CellOf(LessonButtonLayout(), button),
                          TakesClicks(button) ? ButtonLook::Normal : ButtonLook::Disabled));
    }
    update();
}

QScrollBar* NotesPage::ScrollBar() const {
    return body_->verticalScrollBar();
}

bool NotesPage::BodyShown() const {
    // Asks whether the panel would show in the window, so the answer holds even while the window
    // itself is hidden.
    return body_panel_->isVisibleTo(this);
}

void NotesPage::Unfold() {
    unfold_->hide();
    body_panel_->show();
    // The lesson buttons were made after the panel and would lie above it; raising it puts it on
    // top of them and the page.
    body_panel_->raise();
    ScrollBar()->setValue(0);
}

void NotesPage::Fold() {
    body_panel_->hide();
    unfold_->show();
}

void NotesPage::keyPressEvent(QKeyEvent* event) {
    // The base class handles the key first. BodyShown is read afterwards, so a fold or unfold made
    // during that handling counts for this key.
    LessonBackdropWindow::keyPressEvent(event);
    if (BodyShown()) {
        ScrollByKey(*body_, OldKeyCode(*event), line_height_);
    }
}

}  // namespace tessaline
