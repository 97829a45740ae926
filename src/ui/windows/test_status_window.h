#pragma once

#include <QDialog>
#include <QFont>
#include <QWidget>

#include "questions/test_status.h"

class QLabel;

namespace tessaline {

class Button3D;

// The chart "picResult": the circle and the share of the test answered, as the status says.
class TestChartPicture : public QWidget {
    Q_OBJECT

  public:
    TestChartPicture(const TestStatus& status, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TestStatus status_;
};

// The test status window "frmTestStatus", titled "Test Results", 360 x 400 and centred on the
// 640 x 480 screen: the chart, the sentence of the share completed and the score "labScore"
// in blue, and "&OK", which closes it. It draws what the core's StatusOfTest decides.
class TestStatusWindow : public QDialog {
    Q_OBJECT

  public:
    // The sentence is set in the label font (the question window's).
    TestStatusWindow(const TestTotals& totals, const QFont& label_font, QWidget* parent = nullptr);

    QWidget* Chart() const { return chart_; }
    QLabel* Sentence() const { return sentence_; }
    Button3D* Ok() const { return ok_; }

  private:
    QWidget* chart_;
    QLabel* sentence_;
    Button3D* ok_;
};

}  // namespace tessaline
