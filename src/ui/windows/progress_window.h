#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui/platform/font_mapper.h"

class QListWidget;

namespace tessaline {

// What a progress window lists a line per unit of: its control name and caption, and the
// heading over the column after the units' names.
struct ProgressListing {
    const char* WindowName;
    const char* Caption;
    const char* ColumnHeading;
};

// The learner's progress through the units, and the learner's test scores.
inline constexpr ProgressListing kStudentProgress{"frmStuProgress", "Student Progress", "Progress"};
inline constexpr ProgressListing kTestProgress{"frmTestProgress", "Test Progress", "% Score"};

// A progress window, "frmStuProgress" or "frmTestProgress": a grey header panel with "Unit"
// and the column's heading, the lines in a fixed-pitch list, and "&Ok", which closes it.
class ProgressWindow : public QDialog {
    Q_OBJECT

  public:
    // The lines are Windows-1252, as the progress lines of the record give them.
    ProgressWindow(const ProgressListing& listing, const std::vector<std::string>& lines,
                   const FontMapper& fonts, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }

  private:
    QListWidget* list_;
};

}  // namespace tessaline
