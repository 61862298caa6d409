#pragma once

#include <cstddef>
#include <memory>

namespace plat {

// Memory for bulk data of many megabytes (a list's cell texts, a downloaded result and its rows),
// left uninitialised. Blocks of 2 MB and more are backed by huge pages where the system offers them:
// filling them then costs one page fault per 2 MB instead of one per 4 KB, and reading them at random
// (a sort over a million rows) far fewer misses of the address translation cache.
struct BulkMemoryRelease {
    void operator()(char* memory) const;
};
using BulkMemory = std::unique_ptr<char[], BulkMemoryRelease>;

// Throws std::bad_alloc when the memory cannot be had. Size 0 gives an empty pointer.
BulkMemory AllocateBulkMemory(std::size_t size);

} // namespace plat
