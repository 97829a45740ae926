/*
 * Bundles an application object, a font mapper and a text measure, built together when the first
 * width is asked for and kept for later ones.
 */
#include "question_font.h"

#include <optional>

#include "offscreen_application.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/qt_text_measure.h"

namespace tessaline::check {

struct QuestionFontMeasure::Started {
    explicit Started(const std::filesystem::path& course_directory) {
        fonts.emplace(course_directory);
        measure.emplace(QuestionWindowFont(*fonts));
    }

    // Declared first so that it is built before the fonts and the measure and destroyed after
    // them, as both need Qt running.
    OffscreenApplication application;
    std::optional<FontMapper> fonts;
    std::optional<QtTextMeasure> measure;
};

QuestionFontMeasure::QuestionFontMeasure(std::filesystem::path course_directory)
    : course_directory_(std::move(course_directory)) {}

QuestionFontMeasure::~QuestionFontMeasure() = default;

int QuestionFontMeasure::TextWidth(std::string_view cp1252) const {
    if (!started_) {
        started_ = std::make_unique<Started>(course_directory_);
    }
    return started_->measure->TextWidth(cp1252);
}

}  // namespace tessaline::check
