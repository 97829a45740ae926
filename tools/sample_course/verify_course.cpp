#include "verify_course.h"

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <filesystem>

#include "course_pictures.h"
#include "lesson/lesson_engine.h"
#include "lesson/screen_loader.h"
#include "lesson/screen_model.h"
#include "lesson/settings.h"
#include "lesson/unit_files.h"
#include "lesson_scenes.h"
#include "picture_files.h"
#include "shell/course_directory.h"

namespace tessaline::sample {

namespace {

// The course is verified as a display of true colour shows it.
constexpr int kTrueColourDisplay = 1 << 24;

// Verification asks nothing of anyone: a message is a problem to report, never a dialog.
class NoDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

void CheckBitmap(const PictureSpec& picture, const QString& path,
                 std::vector<std::string>& problems) {
    QImageReader reader(path, "BMP");
    const QImage image = reader.read();
    if (image.isNull()) {
        problems.push_back(Text(picture.Name) + ": not a readable bitmap");
        return;
    }
    if (image.size() != picture.Size) {
        problems.push_back(Text(picture.Name) + ": " + SizeText(image.size()) + " instead of " +
                           SizeText(picture.Size));
    }
    if (picture.Format != PictureFormat::SixteenColourBitmap) {
        return;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QVector<QRgb>& standard = StandardColours();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (!standard.contains(row[x] | 0xFF000000u)) {
                problems.push_back(Text(picture.Name) + ": pixel (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ") is not one of the 16 standard colours");
                return;
            }
        }
    }
}

void CheckGif(const PictureSpec& picture, const QString& path, std::vector<std::string>& problems) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        problems.push_back(Text(picture.Name) + ": not a readable GIF");
    } else {
        const QSize size(gif->SWidth, gif->SHeight);
        if (size != picture.Size) {
            problems.push_back(Text(picture.Name) + ": " + SizeText(size) + " instead of " +
                               SizeText(picture.Size));
        }
        if (gif->SColorMap == nullptr || gif->SColorMap->ColorCount != 256) {
            problems.push_back(Text(picture.Name) + ": no 256-entry colour map");
        }
    }
    if (gif != nullptr) {
        DGifCloseFile(gif, &error);
    }
}

int Uint16At(const QByteArray& bytes, int offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

void CheckIcon(const PictureSpec& picture, const QString& path,
               std::vector<std::string>& problems) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() < 6 || Uint16At(bytes, 0) != 0 || Uint16At(bytes, 2) != 1) {
        problems.push_back(Text(picture.Name) + ": not an icon file");
        return;
    }
    const int count = Uint16At(bytes, 4);
    bool has_window_icon = false;
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const int width = static_cast<unsigned char>(bytes[6 + 16 * i]);
        const int height = static_cast<unsigned char>(bytes[6 + 16 * i + 1]);
        has_window_icon = has_window_icon || (width == 32 && height == 32);
    }
    if (!has_window_icon) {
        problems.push_back(Text(picture.Name) + ": no 32 x 32 image");
    }
}

// A picture named by a course file must be in the course directory.
void CheckNamed(const CourseDirectory& course, const std::string& name, const std::string& where,
                std::vector<std::string>& problems) {
    if (!course.Locate(name)) {
        problems.push_back(where + " names " + name + ", which is missing");
    }
}

// Every picture and backdrop the course names is in the course directory, the screens loaded
// as playback loads them.
void CheckCourseReferences(const std::string& directory, std::vector<std::string>& problems) {
    NoDialogs dialogs;
    const CourseDirectory course(directory, dialogs);
    if (!course.Locate(kSettingsFileName)) {
        problems.push_back(std::string(kSettingsFileName) + " is missing");
    }
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, kTrueColourDisplay);
    for (const TextStyle* style :
         {&engine.Settings.ConceptualStyle, &engine.Settings.SimulationStyle}) {
        CheckNamed(course, style->Backdrop, kSettingsFileName, problems);
        CheckNamed(course, SixteenColourName(style->Backdrop), kSettingsFileName, problems);
    }
    for (int unit = 1; unit <= static_cast<int>(engine.MenuNames.size()); ++unit) {
        const std::string control_name = ControlFileName(engine.Settings.FileStub, unit);
        const auto control = course.Locate(control_name);
        if (!control) {
            problems.push_back(control_name + ": missing");
            continue;
        }
        ScreenModel model;
        for (std::int16_t screen = 1;; ++screen) {
            const LoadReport loaded = LoadScreen(course, engine, *control, screen, model);
            if (loaded.Error) {
                problems.push_back(control_name + ": " + loaded.Error->Message);
                break;
            }
            for (const auto& picture : model.Pictures) {
                CheckNamed(course, ScreenPictureName(picture.File), control_name, problems);
            }
            if (!model.Data.Backdrop.empty()) {
                CheckNamed(course, model.Data.Backdrop, control_name, problems);
            }
            if (screen >= model.Data.ScreenCount) {
                break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> VerifyCourse(const std::string& directory) {
    std::vector<std::string> problems;
    const QDir dir(QString::fromStdString(directory));
    for (const PictureSpec& picture : CoursePictures()) {
        const QString path = dir.filePath(picture.Name);
        if (!QFile::exists(path)) {
            problems.push_back(Text(picture.Name) + ": missing");
            continue;
        }
        switch (picture.Format) {
            case PictureFormat::Bitmap:
            case PictureFormat::SixteenColourBitmap:
                CheckBitmap(picture, path, problems);
                break;
            case PictureFormat::Gif:
                CheckGif(picture, path, problems);
                break;
            case PictureFormat::Icon:
                CheckIcon(picture, path, problems);
                break;
        }
    }
    CheckCourseReferences(directory, problems);
    return problems;
}

}  // namespace tessaline::sample
