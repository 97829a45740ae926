/*
 * Shows a list of terms and, beside it, the term chosen and its definition. The constructor builds
 * all controls and fills the list; from then on the list's change of current row drives ShowTerm,
 * which fetches the definition through the function handed in. Definitions are thus read one at a
 * time, when a term is chosen, and not when the window opens.
 */
#include "ui/windows/glossary_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "ui/platform/bevel.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

// The function is kept and called for as long as terms are chosen, so whatever it refers to must
// outlive the window.
GlossaryWindow::GlossaryWindow(const QImage& picture, const std::vector<std::string>& terms,
                               std::function<std::string(const std::string&)> definition,
                               const FontMapper& fonts, QWidget* parent)
    : QDialog(parent),
      picture_(picture),
      terms_(terms),
      read_definition_(std::move(definition)),
      list_(new QListWidget(this)),
      term_(new QLabel(this)),
      definition_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmGlossary"));
    setWindowTitle(QStringLiteral("Glossary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    const QFont font = fonts.Font("MS Sans Serif", 10);

    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(QStringLiteral("Terms"));
    list_->setFont(font);
    list_->setGeometry(24, 60, 200, 360);
    // The items go in unsorted, in the order of terms_, so a list row is also an index into
    // terms_. ShowTerm relies on that.
    for (const std::string& term : terms_) {
        list_->addItem(ToQString(term));
    }
    // A click, or the keyboard's move to another term, shows the term.
    connect(list_, &QListWidget::currentRowChanged, this, &GlossaryWindow::ShowTerm);

    term_->setObjectName(QStringLiteral("Label2"));
    term_->setFont(fonts.Font("MS Sans Serif", 10, true));
    term_->setTextFormat(Qt::PlainText);
    term_->setGeometry(250, 60, 366, 28);
    definition_->setObjectName(QStringLiteral("Label1"));
    definition_->setFont(font);
    definition_->setTextFormat(Qt::PlainText);
    definition_->setWordWrap(true);
    definition_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label paints no background of its own by default; this makes the white set below visible.
    definition_->setAutoFillBackground(true);
    definition_->setMargin(6);
    QPalette white = definition_->palette();
    white.setColor(QPalette::Window, Qt::white);
    definition_->setPalette(white);
    definition_->setGeometry(250, 96, 366, 324);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setGeometry(535, 432, 81, 33);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    list_->setFocus();
}

void GlossaryWindow::ShowTerm(int row) {
    // The list reports row -1 when no item is current; the labels then keep what they show.
    if (row < 0 || row >= static_cast<int>(terms_.size())) {
        return;
    }
    const std::string& term = terms_[static_cast<std::size_t>(row)];
    // Compares the text, not the row: a move from row 3 to row 4 with the same term in both reads
    // nothing. shown_ starts empty, so the first term chosen is read.
    if (shown_ && *shown_ == term) {
        return;
    }
    term_->setText(ToQString(term));
    definition_->setText(ToQString(read_definition_(term)));
    shown_ = term;
}

void GlossaryWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kControlFace);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace tessaline
