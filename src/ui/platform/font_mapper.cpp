/*
 * Turns a font name and a point size into a QFont with a family and a pixel size. The course
 * font's name is resolved through a file in the course directory, other known names through the
 * substitute table, and the rest pass unchanged. The directory is searched on the first use of the
 * course font and the result is kept, so a file added later goes unnoticed.
 */
#include "ui/platform/font_mapper.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <cmath>
#include <system_error>
#include <utility>

#include "shell/helpers.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

constexpr std::string_view kCourseFontName = "XQNFONT";

struct FontSubstitute {
    std::string_view Name;
    const char* Family;
};

constexpr std::array<FontSubstitute, 5> kSubstitutes = {{
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

constexpr const char* kCourseFontFallback = "Liberation Serif";

QString LoadCourseFont(const std::filesystem::path& directory) {
    std::error_code ec;
    // With an error_code a missing directory does not throw: ec is set, the loop is not entered
    // and the family stays empty.
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!StartsWithIgnoringCase(it->path().filename().string(), kCourseFontName) ||
            !it->is_regular_file(ec)) {
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(PathToQString(it->path()));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A file that Qt cannot load as a font gives no families, and the search moves on.
        if (!families.isEmpty()) {
            return families.front();
        }
    }
    return QString();
}

}  // namespace

int PixelSizeOfPoints(int points) {
    // 96 / 72 is 4 / 3: 12 points give 16 pixels, 10 points 13.33, rounded to 13.
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

FontMapper::FontMapper(std::filesystem::path course_directory)
    : course_directory_(std::move(course_directory)) {}

const QString& FontMapper::CourseFontFamily() const {
    // An empty family is stored too, so a failed search is not repeated.
    if (!course_font_family_) {
        course_font_family_ = LoadCourseFont(course_directory_);
    }
    return *course_font_family_;
}

QFont FontMapper::Font(std::string_view name, int points, bool bold) const {
    QString family = ToQString(name);
    if (EqualsIgnoringCase(name, kCourseFontName)) {
        family = CourseFontFamily().isEmpty() ? QString::fromLatin1(kCourseFontFallback)
                                              : CourseFontFamily();
    }
    for (const FontSubstitute& substitute : kSubstitutes) {
        if (EqualsIgnoringCase(name, substitute.Name)) {
            family = QString::fromLatin1(substitute.Family);
        }
    }
    QFont font(family);
    font.setPixelSize(PixelSizeOfPoints(points));
    font.setBold(bold);
    return font;
}

QFont QuestionWindowFont(const FontMapper& fonts) {
    constexpr int kQuestionPoints = 12;
    return fonts.Font("Times New Roman", kQuestionPoints, true);
}

}  // namespace tessaline
