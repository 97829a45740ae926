#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform/font_mapper.h"

class QLabel;
class QListWidget;

namespace tessaline {

// The glossary "frmGlossary", titled "Glossary", on the "glossary.dib" picture: the terms in
// the list "List1", the chosen term in bold ("Label2") and its definition below it ("Label1"),
// and "&Close". A click on a term other than the one shown reads its definition; the term
// shown is not read again.
class GlossaryWindow : public QDialog {
    Q_OBJECT

  public:
    // Terms and definitions are Windows-1252; `definition` reads one from the glossary.
    GlossaryWindow(const QImage& picture, const std::vector<std::string>& terms,
                   std::function<std::string(const std::string&)> definition,
                   const FontMapper& fonts, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QLabel* Term() const { return term_; }
    QLabel* Definition() const { return definition_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ShowTerm(int row);

    QImage picture_;
    std::vector<std::string> terms_;
    std::function<std::string(const std::string&)> read_definition_;
    QListWidget* list_;
    QLabel* term_;
    QLabel* definition_;
    std::optional<std::string> shown_;
};

}  // namespace tessaline
