#pragma once

#include <QFont>

#include "questions/question_layout.h"
#include "ui/platform/qt_text_measure.h"

namespace tessaline {

// The question window's font as its layout measures it: widths, and the heights of one line
// of "I" and of "M". The window and the sample course's checks measure with this one object.
class QtQuestionFont {
  public:
    explicit QtQuestionFont(const QFont& font);
    QtQuestionFont(const QtQuestionFont&) = delete;
    QtQuestionFont& operator=(const QtQuestionFont&) = delete;

    const TextMeasure& Measure() const { return measure_; }
    QuestionFont Layout() const { return {measure_, line_height_, typing_line_height_}; }
    int LineHeight() const { return line_height_; }

  private:
    QtTextMeasure measure_;
    int line_height_;
    int typing_line_height_;
};

}  // namespace tessaline
