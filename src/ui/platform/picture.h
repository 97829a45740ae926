#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tessaline {

class CourseDirectory;

// A picture read from a GIF, BMP or device-independent bitmap file, or why it could not be.
struct LoadedPicture {
    QImage Image;     // null on failure
    QString Failure;  // the description of the failure the player shows; empty on success
};

// The one way the player and the course checker read a picture, so that every picture the
// checker passes the player shows and every one it refuses the player refuses too.

// Decodes the bytes of a picture file by their content, whatever its name ends in (".dib"
// files are bitmaps), within the image decoder's own limits (its allocation limit refuses a
// picture of too many pixels). A picture whose data ends before it is whole is refused too,
// though the decoder would show it with its missing part blank.
LoadedPicture DecodePicture(std::string_view bytes);

// Reads a picture file through the core's reader, within size_limit (the course's "Maximum
// File Size"), and decodes it.
LoadedPicture LoadPicture(const std::filesystem::path& path, std::uint64_t size_limit);

// The name of a picture's double-size companion: "NAME@2x.EXT" beside "NAME.EXT".
std::filesystem::path DoubleSizePath(const std::filesystem::path& path);

// A picture drawn whole or cut into cells at the screen's resolution: on a screen whose device
// pixel ratio is 2 or more (at --scale 2, say), its double-size companion, when there is one
// exactly twice the picture's size, with a device pixel ratio of 2, so that it takes the
// picture's place at device resolution; else the picture as LoadPicture reads it.
LoadedPicture LoadSharpPicture(const std::filesystem::path& path, std::uint64_t size_limit);

// The part of a picture inside a rectangle of window pixels, cut at the picture's own
// resolution: a double-size picture gives a double-size part that takes the same place.
QImage PicturePart(const QImage& picture, const QRect& rectangle);

// A picture the course names, located with FilePath (which reports a missing one) and read
// within the course's size limit as LoadSharpPicture reads it.
LoadedPicture LoadCoursePicture(const CourseDirectory& course, std::string_view name);

}  // namespace tessaline
