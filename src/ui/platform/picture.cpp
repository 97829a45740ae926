#include "ui/platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>

#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "ui/platform/picture_data.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

namespace {

// The format the first bytes name: a bitmap's "BM", a GIF's "GIF87a" or "GIF89a"; empty for
// any other bytes.
QByteArray NamedFormat(std::string_view bytes) {
    if (bytes.starts_with("BM")) {
        return "bmp";
    }
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        return "gif";
    }
    return {};
}

// The bytes read by the decoder of the format, or by the one that claims them when the format
// is empty; the reader decodes from the bytes, without a copy of them.
QImage ReadImage(std::string_view bytes, const QByteArray& format, QString& failure) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    QImage image = reader.read();
    failure = image.isNull() ? reader.errorString() : QString();
    return image;
}

}  // namespace

LoadedPicture DecodePicture(std::string_view bytes) {
    LoadedPicture picture;
    // The decoder of the format the bytes name reads them without every other decoder being
    // loaded to be asked; bytes it refuses are refused as the decoders asked in turn refuse
    // them, so that the reason is the same.
    const QByteArray format = NamedFormat(bytes);
    if (!format.isEmpty()) {
        picture.Image = ReadImage(bytes, format, picture.Failure);
    }
    if (picture.Image.isNull()) {
        picture.Image = ReadImage(bytes, QByteArray(), picture.Failure);
    }
    if (!picture.Image.isNull()) {
        if (const std::string problem = PictureDataProblem(bytes); !problem.empty()) {
            picture.Image = QImage();
            picture.Failure = ToQString(problem);
        }
    }
    return picture;
}

LoadedPicture LoadPicture(const std::filesystem::path& path, std::uint64_t size_limit) {
    // Read through the core's reader, so that a FIFO or a device in a picture's place cannot
    // make the player wait.
    const FileText file = ReadFileBytes(path, size_limit);
    if (!file.Ok) {
        LoadedPicture picture;
        picture.Failure = ToQString(file.Error + PathText(path));
        return picture;
    }
    return DecodePicture(file.Text);
}

std::filesystem::path DoubleSizePath(const std::filesystem::path& path) {
    std::filesystem::path doubled = path;
    doubled.replace_filename(path.stem().string() + "@2x" + path.extension().string());
    return doubled;
}

LoadedPicture LoadSharpPicture(const std::filesystem::path& path, std::uint64_t size_limit) {
    LoadedPicture picture = LoadPicture(path, size_limit);
    // The tools read pictures without a screen: they take the picture itself.
    const auto* screen = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    if (picture.Image.isNull() || screen == nullptr || screen->devicePixelRatio() < 2) {
        return picture;
    }
    std::error_code error;
    const std::filesystem::path doubled_path = DoubleSizePath(path);
    if (!std::filesystem::is_regular_file(doubled_path, error)) {
        return picture;
    }
    LoadedPicture doubled = LoadPicture(doubled_path, size_limit);
    if (doubled.Image.size() != 2 * picture.Image.size()) {
        return picture;
    }
    doubled.Image.setDevicePixelRatio(2);
    return doubled;
}

QImage PicturePart(const QImage& picture, const QRect& rectangle) {
    const qreal ratio = picture.devicePixelRatio();
    QImage part = picture.copy(
        QRectF(QPointF(rectangle.topLeft()) * ratio, QSizeF(rectangle.size()) * ratio).toRect());
    part.setDevicePixelRatio(ratio);
    return part;
}

LoadedPicture LoadCoursePicture(const CourseDirectory& course, std::string_view name) {
    return LoadSharpPicture(course.FilePath(name), course.FileSizeLimit());
}

}  // namespace tessaline
