/*
 * Hands out uninitialised blocks in a unique_ptr whose deleter calls free, which releases both
 * malloc and aligned_alloc blocks. Requests of 2 MB or more are rounded up to whole 2 MB units and
 * aligned to 2 MB, because aligned_alloc needs a size that is a multiple of the alignment.
 */
#include "platform/core/BulkMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace plat {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

} // namespace

void BulkMemoryRelease::operator()(char* memory) const {
    std::free(memory);
}

BulkMemory AllocateBulkMemory(std::size_t size) {
    if (size == 0)
        return nullptr;
    void* memory = nullptr;
    // Keeps the rounding below from overflowing size_t.
    if (size > SIZE_MAX - kHugePageBytes)
        throw std::bad_alloc();
    if (size >= kHugePageBytes) {
        // Example: 3 MB becomes 4 MB.
        const std::size_t rounded = (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
        memory = std::aligned_alloc(kHugePageBytes, rounded);
#ifdef MADV_HUGEPAGE
        // Only advice: where huge pages are off or scarce the block simply has small pages.
        if (memory != nullptr)
            madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    } else {
        memory = std::malloc(size);
    }
    if (memory == nullptr)
        throw std::bad_alloc();
    return BulkMemory(static_cast<char*>(memory));
}

} // namespace plat
