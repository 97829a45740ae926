#include "ui/platform/picture_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tessaline {
namespace {

// Reads little-endian fields without ever passing the end of the bytes.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    void Skip(std::size_t count) { at_ += count; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[at_++]); }
    std::uint16_t Word() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    std::uint32_t DoubleWord() {
        const std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

constexpr std::size_t kLzwCodes = 4096;

// Decodes one image's LZW data, counting the pixels it gives; it must give the whole image.
std::string CheckLzw(std::string_view data, int minimum_code_size, std::uint64_t pixels) {
    const unsigned clear = 1u << minimum_code_size;
    const unsigned end = clear + 1;
    int code_size = minimum_code_size + 1;
    unsigned next = end + 1;
    // The length of each code's string; codes below clear stand for one pixel. An entry is
    // written before it is read (a code is read only below next, and next starts again at
    // each clear code), so the table is not cleared: an image of a few bytes costs a few
    // steps, not the table's size, and a file of many small images stays linear.
    std::array<std::uint32_t, kLzwCodes> length;
    const auto length_of = [&](unsigned code) { return code < clear ? 1u : length[code]; };
    std::uint64_t decoded = 0;
    std::uint32_t bits = 0;
    int bit_count = 0;
    // No code yet since the start or the last clear code.
    constexpr unsigned kNone = kLzwCodes;
    unsigned previous = kNone;
    std::size_t at = 0;
    while (decoded < pixels) {
        while (bit_count < code_size) {
            if (at == data.size()) {
                return "Its image data ends before the image is complete";
            }
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at++])) << bit_count;
            bit_count += 8;
        }
        const unsigned code = bits & ((1u << code_size) - 1);
        bits >>= code_size;
        bit_count -= code_size;
        if (code == clear) {
            code_size = minimum_code_size + 1;
            next = end + 1;
            previous = kNone;
            continue;
        }
        if (code == end) {
            break;
        }
        // A code is a pixel, a string already in the table, or (the one code not yet in
        // it) the previous string and its first pixel again.
        if (code > end && (previous == kNone || code > next)) {
            return "Its image data holds a code that no decoder can read";
        }
        decoded += code == next ? length_of(previous) + 1 : length_of(code);
        if (previous != kNone && next < kLzwCodes) {
            length[next] = length_of(previous) + 1;
            ++next;
            if (next == (1u << code_size) && code_size < 12) {
                ++code_size;
            }
        }
        previous = code;
    }
    return decoded >= pixels ? std::string() : "Its image data ends before the image is complete";
}

// The data sub-blocks that follow an extension or an image, joined; empty with a problem when
// the file ends inside them.
std::optional<std::string> SubBlocks(ByteReader& reader) {
    std::string data;
    for (;;) {
        if (!reader.Has(1)) {
            return std::nullopt;
        }
        const std::size_t size = reader.Byte();
        if (size == 0) {
            return data;
        }
        if (!reader.Has(size)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < size; ++i) {
            data += static_cast<char>(reader.Byte());
        }
    }
}

std::size_t ColourTableSize(std::uint8_t packed) {
    return (packed & 0x80) != 0 ? 3u * (2u << (packed & 7)) : 0;
}

// The largest minimum code size whose codes fit the 12-bit code table.
constexpr int kLargestMinimumCodeSize = 11;

std::string CheckGif(std::string_view bytes) {
    ByteReader reader(bytes);
    reader.Skip(6);
    if (!reader.Has(7)) {
        return "The file ends inside its screen descriptor";
    }
    reader.Skip(4);
    const std::uint8_t packed = reader.Byte();
    reader.Skip(2);
    const std::size_t global_table = ColourTableSize(packed);
    if (!reader.Has(global_table)) {
        return "The file ends inside its colour table";
    }
    reader.Skip(global_table);
    // The decoder stops at the trailer, at the end of the bytes and at a block of a kind it
    // does not know; what comes before must be whole.
    while (reader.Has(1)) {
        const std::uint8_t block = reader.Byte();
        if (block == 0x21) {
            if (!reader.Has(1)) {
                return "The file ends inside an extension";
            }
            reader.Skip(1);
            if (!SubBlocks(reader)) {
                return "The file ends inside an extension";
            }
            continue;
        }
        if (block != 0x2C) {
            break;
        }
        if (!reader.Has(9)) {
            return "The file ends inside an image descriptor";
        }
        reader.Skip(4);
        const std::uint64_t width = reader.Word();
        const std::uint64_t height = reader.Word();
        const std::size_t local_table = ColourTableSize(reader.Byte());
        if (!reader.Has(local_table)) {
            return "The file ends inside a colour table";
        }
        reader.Skip(local_table);
        if (!reader.Has(1)) {
            return "The file ends before an image's data";
        }
        const int minimum_code_size = reader.Byte();
        if (minimum_code_size > kLargestMinimumCodeSize) {
            return "An image's data has a code size no decoder can read";
        }
        const std::optional<std::string> data = SubBlocks(reader);
        if (!data) {
            return "The file ends inside an image's data";
        }
        if (std::string problem = CheckLzw(*data, minimum_code_size, width * height);
            !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string CheckBitmap(std::string_view bytes) {
    ByteReader reader(bytes);
    if (!reader.Has(18)) {
        return "The file ends inside its headers";
    }
    reader.Skip(10);
    const std::uint64_t pixels_at = reader.DoubleWord();
    const std::uint32_t info_size = reader.DoubleWord();
    // The old header of 12 bytes, or one that begins with the 40 bytes of the newer ones.
    const bool core = info_size == 12;
    if (!core && info_size < 40) {
        return {};
    }
    if (!reader.Has(info_size - 4)) {
        return "The file ends inside its headers";
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (core) {
        width = reader.Word();
        height = reader.Word();
    } else {
        width = static_cast<std::int32_t>(reader.DoubleWord());
        height = static_cast<std::int32_t>(reader.DoubleWord());
    }
    reader.Skip(2);
    const std::uint16_t bit_count = reader.Word();
    std::uint32_t compression = 0;
    std::uint32_t image_size = 0;
    std::uint32_t colours_used = 0;
    if (!core) {
        compression = reader.DoubleWord();
        image_size = reader.DoubleWord();
        reader.Skip(8);
        colours_used = reader.DoubleWord();
    }
    height = height < 0 ? -height : height;
    if (width <= 0 || height == 0 || bit_count == 0 || bit_count > 32) {
        return {};
    }
    const std::uint64_t header_end = 14 + static_cast<std::uint64_t>(info_size);
    std::uint64_t palette = 0;
    if (bit_count <= 8) {
        const std::uint64_t entries = colours_used != 0 ? colours_used : (1u << bit_count);
        palette = entries * (core ? 3 : 4);
    }
    if (header_end + palette > bytes.size()) {
        return "The file ends inside its colour table";
    }
    if (pixels_at > bytes.size()) {
        return "Its pixel data would start outside the file";
    }
    const std::uint64_t room = bytes.size() - pixels_at;
    if (compression == 0 || compression == 3) {
        const std::uint64_t row = (static_cast<std::uint64_t>(width) * bit_count + 31) / 32 * 4;
        // Whether row * height > room, without overflowing.
        if (row > room / static_cast<std::uint64_t>(height)) {
            return "The file ends before all its pixels";
        }
    } else if (compression == 1 || compression == 2) {
        // Run-length pixels: what the header says they take, and at least an end mark.
        if ((image_size != 0 ? image_size : 2) > room) {
            return "The file ends before all its pixels";
        }
    }
    return {};
}

}  // namespace

std::string PictureDataProblem(std::string_view bytes) {
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        return CheckGif(bytes);
    }
    if (bytes.starts_with("BM")) {
        return CheckBitmap(bytes);
    }
    return {};
}

}  // namespace tessaline
