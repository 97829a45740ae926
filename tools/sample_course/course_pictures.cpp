/*
 * Gathers the pictures of the sample course into one list and writes such lists to a directory.
 * Each entry carries its drawing as a function, which runs only when WritePicture handles that
 * entry. The full course joins window, backdrop, lesson and simulation pictures under its own
 * title, while another course gets the window pictures alone, with an empty title.
 */
#include "course_pictures.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "course_art.h"
#include "lesson_scenes.h"
#include "simulation_pictures.h"

namespace tessaline::sample {

namespace {

// The sample course's file stub ("File Stub" in its settings), which names its icon.
constexpr const char* kCourseStub = "ts";

CourseTitle SampleTitle() {
    // The values follow the order of CourseTitle's fields; the line break splits the description
    // into its two lines.
    return {QStringLiteral("Tessaline"), QStringLiteral("Building your first program"),
            QStringLiteral("Your first program in Tessaline Studio"),
            QStringLiteral("A self-paced course in eight units, from the Studio\n"
                           "and its forms to events, menus and files"),
            QStringLiteral("Copyright (c) 2026 the Tessaline course authors")};
}

}  // namespace

std::vector<PictureSpec> CoursePictures() {
    const CourseTitle title = SampleTitle();
    std::vector<PictureSpec> pictures = WindowPictures(kCourseStub, title);
    // Adds two files, the second at 1280 by 960.
    AddDoubled(pictures, "ts_run.bmp", 640, 480, PictureFormat::Bitmap,
               [name = title.Name](int scale) {
                   return DrawLessonBackdrop(name, QColor(246, 240, 228), QColor(234, 222, 200),
                                             1.0, scale);
               });
    for (PictureSpec& lesson : LessonPictures()) {
        pictures.push_back(std::move(lesson));
    }
    for (PictureSpec& simulation : SimulationPictures()) {
        pictures.push_back(std::move(simulation));
    }
    return pictures;
}

namespace {

bool WritePictures(const QString& directory, const std::vector<PictureSpec>& pictures) {
    const QDir dir(directory);
    bool ok = true;
    for (const PictureSpec& picture : pictures) {
        const QString path = dir.filePath(picture.Name);
        if (!WritePicture(picture, path)) {
            std::fprintf(stderr, "make-sample-course: cannot write %s\n",
                         QFile::encodeName(path).constData());
            // The loop carries on, so one run reports every picture that failed.
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool WriteCoursePictures(const QString& directory) {
    return WritePictures(directory, CoursePictures());
}

bool WriteWindowPictures(const QString& directory, const std::string& stub) {
    // Another course's pictures name no course: its own name is on none of them.
    return WritePictures(directory, WindowPictures(stub, CourseTitle{}));
}

}  // namespace tessaline::sample
