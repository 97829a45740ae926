#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// Why the bytes of a GIF picture or a bitmap (BMP or DIB) end before the picture their headers
// describe is whole: an image's data that stops before its last pixel, a code that no decoder
// can follow, a colour table or pixels that lie past the end of the file. The image decoder
// shows such a picture with its missing part blank, so the picture loader asks this too.
// Empty when the picture is whole, and for headers of a kind this reading does not follow,
// which are the decoder's to judge.
std::string PictureDataProblem(std::string_view bytes);

}  // namespace tessaline
