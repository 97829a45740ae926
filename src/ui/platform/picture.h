#pragma once

#include <QImage>
#include <QString>
#include <filesystem>

namespace tessaline {

// A picture read from a GIF, BMP or device-independent bitmap file, or why it could not be.
struct LoadedPicture {
    QImage Image;     // null on failure
    QString Failure;  // the reader's description of the failure; empty on success
};

// Reads the picture by its content, whatever its name ends in (".dib" files are bitmaps).
LoadedPicture LoadPicture(const std::filesystem::path& path);

}  // namespace tessaline
