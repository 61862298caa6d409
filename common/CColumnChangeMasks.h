#pragma once

#include <cstdint>
#include <unordered_map>

// Per user id, the columns of that user's row that the user editor changed (bit b = column b).
// Ids above the allocated count are ignored. Kept sparse: user ids can be large and far apart.
class CColumnChangeMasks {
public:
    // Forgets every mask and admits the ids 0..n.
    void Allocate(std::uint32_t n);
    void ClearEntry(std::uint32_t i);
    void SetBit(std::uint32_t i, unsigned bit);
    std::uint64_t GetEntry(std::uint32_t i) const;
    std::uint32_t Count() const { return m_count; }

private:
    std::uint32_t m_count = 0;
    bool m_allocated = false;
    std::unordered_map<std::uint32_t, std::uint64_t> m_masks;
};

extern CColumnChangeMasks g_columnChangeMasks;
