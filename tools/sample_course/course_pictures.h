#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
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

// Every picture the course needs, lesson pictures included.
std::vector<PictureSpec> CoursePictures();

// Draws and writes every picture into the directory; false (with a message on standard
// error) when a file could not be written.
bool WriteCoursePictures(const QString& directory);

}  // namespace tessaline::sample
