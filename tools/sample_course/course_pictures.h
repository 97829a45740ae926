#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace tessaline::sample {

enum class PictureFormat { Bitmap, SixteenColourBitmap, Gif, Icon };

// One picture file of the course: its name, its size on disk and how it is drawn.
struct PictureSpec {
    QString Name;
    QSize Size;
    PictureFormat Format;
    std::function<QImage()> Draw;
};

// The pictures the windows name for a course of that file stub (its icon among them) and the
// default backdrops, in full colour and on 16 colours.
std::vector<PictureSpec> WindowPictures(const std::string& stub);

// Every picture the course needs, lesson pictures included.
std::vector<PictureSpec> CoursePictures();

// Draws and writes every picture into the directory; false (with a message on standard
// error) when a file could not be written.
bool WriteCoursePictures(const QString& directory);

// Draws and writes the window pictures of a course of that file stub into the directory.
bool WriteWindowPictures(const QString& directory, const std::string& stub);

}  // namespace tessaline::sample
