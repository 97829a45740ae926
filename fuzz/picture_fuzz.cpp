#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/platform/picture.h"
#include "ui/platform/picture_data.h"

// The picture loader's decoding over arbitrary bytes: the image decoder, and the reading of
// whether the picture is whole, which the loader asks only of pictures the decoder shows and
// so is fuzzed over every input here as well. Neither may read past the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tessaline::PictureDataProblem(bytes);
    tessaline::DecodePicture(bytes);
    return 0;
}
