#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "shell/text_wrap.h"

namespace tessaline::check {

// Measures text in the question window's font, exactly as the window measures it, so that the
// blank text the reader chooses for two-step and fill-option questions is the player's. The
// font needs Qt's font database: the first measurement starts an application object on the
// "offscreen" platform (no display needed) unless one runs already, so questions that measure
// nothing start none. The application object ends with the measure.
class QuestionFontMeasure : public TextMeasure {
  public:
    explicit QuestionFontMeasure(std::filesystem::path course_directory);
    ~QuestionFontMeasure() override;
    QuestionFontMeasure(const QuestionFontMeasure&) = delete;
    QuestionFontMeasure& operator=(const QuestionFontMeasure&) = delete;

    int TextWidth(std::string_view cp1252) const override;

  private:
    struct Started;

    std::filesystem::path course_directory_;
    mutable std::unique_ptr<Started> started_;
};

}  // namespace tessaline::check
