// make-sample-course OUTPUT_DIR: draws every picture of the sample course into OUTPUT_DIR.
// make-sample-course --verify DIR: checks that a built course directory is complete.
// make-sample-course --window-pictures STUB DIR: draws only the pictures the windows name (and
// the default backdrops) for a course of that file stub into DIR.

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "course_pictures.h"
#include "verify_course.h"

int main(int argc, char* argv[]) {
    const bool verify = argc == 3 && std::strcmp(argv[1], "--verify") == 0;
    const bool window_pictures = argc == 4 && std::strcmp(argv[1], "--window-pictures") == 0;
    if (argc != 2 && !verify && !window_pictures) {
        std::fprintf(stderr,
                     "usage: make-sample-course OUTPUT_DIR\n"
                     "       make-sample-course --verify COURSE_DIR\n"
                     "       make-sample-course --window-pictures STUB OUTPUT_DIR\n");
        return 2;
    }
    // Drawing text needs a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    if (verify) {
        const auto problems = tessaline::sample::VerifyCourse(argv[2]);
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "%s\n", problem.c_str());
        }
        return problems.empty() ? 0 : 1;
    }
    if (window_pictures) {
        return tessaline::sample::WriteWindowPictures(QString::fromLocal8Bit(argv[3]), argv[2]) ? 0
                                                                                                : 1;
    }
    return tessaline::sample::WriteCoursePictures(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
