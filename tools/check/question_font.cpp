#include "question_font.h"

#include <QGuiApplication>
#include <array>
#include <optional>
#include <string>

#include "ui/platform/font_mapper.h"
#include "ui/platform/qt_text_measure.h"

namespace tessaline::check {

// The application object's command line lives as long as the object, as Qt requires.
struct QuestionFontMeasure::Started {
    explicit Started(const std::filesystem::path& course_directory) {
        if (QGuiApplication::instance() == nullptr) {
            application.emplace(argc, arguments.data());
        }
        fonts.emplace(course_directory);
        measure.emplace(QuestionWindowFont(*fonts));
    }

    std::string program = "tessaline-check";
    std::string platform_option = "-platform";
    std::string platform = "offscreen";
    std::array<char*, 4> arguments = {program.data(), platform_option.data(), platform.data(),
                                      nullptr};
    int argc = 3;
    std::optional<QGuiApplication> application;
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
