#include "ui/platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {

LoadedPicture LoadPicture(const std::filesystem::path& path) {
    LoadedPicture picture;
    // Read through the core's reader, so that a FIFO or a device in a picture's place cannot
    // make the player wait.
    const FileText file = ReadFileBytes(path);
    if (!file.Ok) {
        picture.Failure = ToQString(file.Error + PathText(path));
        return picture;
    }
    // The reader decodes from the bytes read, without a copy of them.
    QByteArray bytes =
        QByteArray::fromRawData(file.Text.data(), static_cast<qsizetype>(file.Text.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    picture.Image = reader.read();
    if (picture.Image.isNull()) {
        picture.Failure = reader.errorString();
    }
    return picture;
}

}  // namespace tessaline
