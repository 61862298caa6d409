#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <vector>

// The workers whose days got a full recalculation request in one save, each with the earliest such
// day: every later day of theirs then needs its rolled-over balance recalculated.
class EarliestFullRecalculations {
public:
    struct Entry {
        std::uint32_t userId;
        SYSTEMTIME date;
    };

    // A zero date (a date cell that could not be read) is left out: it would stand before every day.
    void Note(std::uint32_t userId, const SYSTEMTIME& date);
    // In the order the workers were first noted.
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
