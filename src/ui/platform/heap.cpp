#include "ui/platform/heap.h"

#include <malloc.h>

namespace tessaline {
namespace {

constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void ReturnLargeBlocksToTheSystem() {
    // A threshold that is set stays fixed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace tessaline
