#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace tessaline {

// Sixteen bytes of a text that the compiler compares and combines at once (a vector type of
// GCC and Clang), so that the scans over a whole file pass over the bytes that hold nothing
// they look for many at a time.
using ByteBlock = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t kByteBlockSize = sizeof(ByteBlock);

// The block of bytes that starts at `bytes`, which has at least kByteBlockSize of them.
inline ByteBlock LoadByteBlock(const char* bytes) {
    ByteBlock block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

inline void StoreByteBlock(ByteBlock block, char* bytes) {
    std::memcpy(bytes, &block, sizeof block);
}

// 0xFF where the byte is `byte`, else 0.
inline ByteBlock BytesEqual(ByteBlock block, unsigned char byte) {
    return __builtin_convertvector(block == byte, ByteBlock);
}

// The blocks are read as words whose lowest byte comes first in the text.
static_assert(std::endian::native == std::endian::little);

// 0xFF where the byte is from `first` to `last`, else 0.
inline ByteBlock BytesBetween(ByteBlock block, unsigned char first, unsigned char last) {
    const ByteBlock from_first = block - first;
    const auto span = static_cast<unsigned char>(last - first);
    return __builtin_convertvector(from_first <= span, ByteBlock);
}

// Whether any byte of the block has its high bit set (a comparison sets all bits of a match).
inline bool AnyHighBit(ByteBlock block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, sizeof halves);
    return ((halves[0] | halves[1]) & 0x8080808080808080U) != 0;
}

// One bit for each byte of the block whose high bit is set, the first byte's the lowest, so
// that std::countr_zero gives the place of the first.
inline unsigned int HighBitMask(ByteBlock block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, sizeof halves);
    // Each high bit moved to the bottom of its byte, and the multiplication gathers the eight
    // of a word in its top byte.
    const auto gather = [](std::uint64_t half) {
        return static_cast<unsigned int>(
            (((half >> 7) & 0x0101010101010101U) * 0x0102040810204080U) >> 56);
    };
    return gather(halves[0]) | (gather(halves[1]) << 8);
}

}  // namespace tessaline
