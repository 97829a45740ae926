#pragma once

#include <QString>
#include <string>
#include <vector>

#include "window_pictures.h"

namespace tessaline::sample {

// Every picture the course needs, lesson pictures included.
std::vector<PictureSpec> CoursePictures();

// Draws and writes every picture into the directory; false (with a message on standard
// error) when a file could not be written.
bool WriteCoursePictures(const QString& directory);

// Draws and writes the window pictures of a course of that file stub into the directory.
bool WriteWindowPictures(const QString& directory, const std::string& stub);

}  // namespace tessaline::sample
