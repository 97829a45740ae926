#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tessaline {

// Point sizes become pixel sizes at 96 dots per inch, so layouts do not depend on the
// desktop's resolution.
int PixelSizeOfPoints(int points);

// Serves the font names that courses and windows ask for with the faces this system has:
// "Times New Roman" with Liberation Serif, "Courier New" with Liberation Mono, "MS Sans
// Serif", "system" and "Arial" with Liberation Sans, and the course font "XQNFONT" with the
// course's own font file (a file whose name starts with "XQNFONT") when the course has one
// that can be read, else Liberation Serif. Other names are asked for as they stand. The
// course's font file is looked for when the course font is first asked for, so that a window
// without course text (the front screen) shows without waiting for it.
class FontMapper {
  public:
    explicit FontMapper(std::filesystem::path course_directory);

    QFont Font(std::string_view name, int points, bool bold = false) const;
    // The family of the course's font file; empty when it has none that can be read.
    const QString& CourseFontFamily() const;

  private:
    std::filesystem::path course_directory_;
    mutable std::optional<QString> course_font_family_;
};

// The question window's one font, in which it measures and prints everything: Times New Roman,
// 12 points, bold. The author's tools measure question texts with it too.
QFont QuestionWindowFont(const FontMapper& fonts);

}  // namespace tessaline
