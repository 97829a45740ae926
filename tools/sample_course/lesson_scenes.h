#pragma once

#include <vector>

#include "course_pictures.h"
#include "lesson/screen_layout.h"

namespace tessaline::sample {

// Where the control files place a screen's first picture (window pixels) and its size: the
// main picture area of the lesson window.
inline constexpr int kMainPictureLeft = 91;
inline constexpr int kMainPictureTop = 12;
inline constexpr int kMainPictureWidth = kPictureAreaWidth;
inline constexpr int kMainPictureHeight = kPictureAreaHeight;

// The GIF pictures that the control files' ISAVE lines name: one main picture per screen,
// and the smaller pictures that later main events paste into it.
std::vector<PictureSpec> LessonPictures();

}  // namespace tessaline::sample
