/*
 * Keeps a sparse map from id to a 64-bit mask. SetBit records nothing until Allocate has run, and
 * ClearEntry drops an id so GetEntry reports 0 for it again.
 */
#include "common/CColumnChangeMasks.h"

CColumnChangeMasks g_columnChangeMasks;

void CColumnChangeMasks::Allocate(std::uint32_t n) {
    m_masks.clear();
    m_count = n;
    m_allocated = true;
}

void CColumnChangeMasks::ClearEntry(std::uint32_t i) {
    m_masks.erase(i);
}

void CColumnChangeMasks::SetBit(std::uint32_t i, unsigned bit) {
    if (!m_allocated || i > m_count || bit >= 64)
        return;
    m_masks[i] |= std::uint64_t{1} << bit;
}

std::uint64_t CColumnChangeMasks::GetEntry(std::uint32_t i) const {
    const auto found = m_masks.find(i);
    return found == m_masks.end() ? 0 : found->second;
}
