/*
 * Hands out byte pieces by moving a cursor through blocks that double from 16 KiB up to 8 MiB;
 * ResizeNewest moves the cursor for the last piece, and Clear frees every block at once.
 */
#include "ui/list/CListTextArena.h"

#include <algorithm>

char* CListTextArena::Allocate(std::size_t size) {
    // The null check forces a first block even for size 0, so a piece is never null. A piece
    // larger than the next block size gets a block of exactly its size, and the old block's
    // leftover room stays unused.
    if (static_cast<std::size_t>(m_end - m_next) < size || m_next == nullptr) {
        // Blocks double up to a ceiling, so that a small list takes little and a large one few blocks.
        const std::size_t bytes = std::max(m_nextBlockBytes, size);
        m_nextBlockBytes = std::min(m_nextBlockBytes * 2, kLargestBlockBytes);
        m_blocks.push_back(plat::AllocateBulkMemory(bytes));
        m_next = m_blocks.back().get();
        m_end = m_next + bytes;
        m_capacity += bytes;
    }
    m_newest = m_next;
    m_next += size;
    m_used += size;
    return m_newest;
}

bool CListTextArena::ResizeNewest(std::size_t size) {
    // Room is measured up to the end of the block holding the newest piece, which is always the
    // last block.
    if (m_newest == nullptr || size > static_cast<std::size_t>(m_end - m_newest))
        return false;
    m_used = m_used - NewestSize() + size;
    m_next = m_newest + size;
    return true;
}

void CListTextArena::Clear() {
    m_blocks.clear();
    m_newest = nullptr;
    m_next = nullptr;
    m_end = nullptr;
    m_nextBlockBytes = kFirstBlockBytes;
    m_capacity = 0;
    m_used = 0;
}
