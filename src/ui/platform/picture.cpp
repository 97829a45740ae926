#include "ui/platform/picture.h"

#include <QImageReader>

#include "ui/platform/text_conversion.h"

namespace tessaline {

LoadedPicture LoadPicture(const std::filesystem::path& path) {
    QImageReader reader(PathToQString(path));
    reader.setDecideFormatFromContent(true);
    LoadedPicture picture;
    picture.Image = reader.read();
    if (picture.Image.isNull()) {
        picture.Failure = reader.errorString();
    }
    return picture;
}

}  // namespace tessaline
