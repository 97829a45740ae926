#include "verify_course.h"

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <filesystem>

#include "course_pictures.h"
#include "lesson_scenes.h"
#include "picture_files.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"

namespace tessaline::sample {

namespace {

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

std::vector<std::string> CourseLines(const CourseDirectory& course, const std::string& name) {
    const auto path = course.Locate(name);
    if (!path) {
        return {};
    }
    const FileText file = ReadCourseText(*path);
    return file.Ok ? SplitLines(file.Text) : std::vector<std::string>();
}

void CheckCourseReferences(const std::string& directory, std::vector<std::string>& problems) {
    NoDialogs dialogs;
    const CourseDirectory course(directory, dialogs);
    const std::vector<std::string> settings = CourseLines(course, "XQNSETUP.INI");
    if (settings.empty()) {
        problems.push_back("XQNSETUP.INI is missing or empty");
    }
    for (const std::string& line : settings) {
        const auto equals = line.find('=');
        if (equals != std::string::npos &&
            EqualsIgnoringCase(TrimBlanks(line.substr(0, equals)), "Backdrop Bitmap")) {
            const std::string name = TrimBlanks(line.substr(equals + 1));
            CheckNamed(course, name, "XQNSETUP.INI", problems);
            CheckNamed(course,
                       name.substr(0, name.size() - 4) + "16" + name.substr(name.size() - 4),
                       "XQNSETUP.INI", problems);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string file = entry.path().filename().string();
        if (!EqualsIgnoringCase(entry.path().extension().string(), ".ctl")) {
            continue;
        }
        for (std::string line : CourseLines(course, file)) {
            const bool picture = StartsWith(line, "ISAVE");
            const bool backdrop = StartsWith(line, "backdrop");
            if (!picture && !backdrop) {
                continue;
            }
            std::string arguments = line.substr(picture ? 5 : 8);
            CompressChar(arguments, ' ', true);
            std::string name = TakeField(arguments);
            if (picture && name.size() >= 4) {
                name = name.substr(0, name.size() - 4) + ".GIF";
            }
            CheckNamed(course, name, file, problems);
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
