#include <cstddef>
#include <cstdint>
#include <string_view>

#include "picture_check.h"

// The checker's picture decoding over arbitrary bytes: it must never read past them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaline::check::PictureProblem(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
