#pragma once

#include <QString>
#include <vector>

#include "window_pictures.h"

namespace tessaline::sample {

// Every picture the course needs, lesson pictures included.
std::vector<PictureSpec> CoursePictures();

// Draws and writes every picture into the directory; false (with a message on standard
// error) when a file could not be written.
bool WriteCoursePictures(const QString& directory);

}  // namespace tessaline::sample
