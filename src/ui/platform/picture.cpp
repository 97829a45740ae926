#include "ui/platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "ui/platform/picture_data.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

LoadedPicture DecodePicture(std::string_view bytes) {
    LoadedPicture picture;
    // The reader decodes from the bytes, without a copy of them.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    picture.Image = reader.read();
    if (picture.Image.isNull()) {
        picture.Failure = reader.errorString();
    } else if (const std::string problem = PictureDataProblem(bytes); !problem.empty()) {
        picture.Image = QImage();
        picture.Failure = ToQString(problem);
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

LoadedPicture LoadCoursePicture(const CourseDirectory& course, std::string_view name) {
    return LoadPicture(course.FilePath(name), course.FileSizeLimit());
}

}  // namespace tessaline
