#pragma once

#include <string>
#include <string_view>

namespace tessaline::check {

// Why the bytes of a picture file cannot be decoded as the player decodes its pictures, by
// their content: a GIF picture (every image's data complete) or a bitmap (BMP or DIB: the
// headers whole and the pixels within the file). Empty when the picture is sound.
std::string PictureProblem(std::string_view bytes);

}  // namespace tessaline::check
