#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui/platform/font_mapper.h"

class QListWidget;

namespace tessaline {

// The learner's progress "frmStuProgress", titled "Student Progress": a grey header panel
// with "Unit" and "Progress", the lines in a fixed-pitch list, and "&Ok", which closes it.
class ProgressWindow : public QDialog {
    Q_OBJECT

  public:
    // The lines are Windows-1252, as the progress lines of the record give them.
    ProgressWindow(const std::vector<std::string>& lines, const FontMapper& fonts,
                   QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }

  private:
    QListWidget* list_;
};

}  // namespace tessaline
