#pragma once

#include <cstdint>

// A row's 32-bit item data: eight flags in the top bits, a sort index in the low 24 bits. The views
// read the flags straight from the item data when they save, so the bit values are fixed.
constexpr std::uint32_t ROWFLAG_CHANGED = 0x80000000u;       // new or edited, to be saved
constexpr std::uint32_t ROWFLAG_DELETE = 0x40000000u;        // marked for deletion
constexpr std::uint32_t ROWFLAG_SHOW_PASSWORD = 0x20000000u; // password cells drawn and edited in clear
constexpr std::uint32_t ROWFLAG_DARK = 0x10000000u;          // highlight: dark background, white text
constexpr std::uint32_t ROWFLAG_GREEN = 0x08000000u;         // highlight: green background
constexpr std::uint32_t ROWFLAG_AMBER = 0x04000000u;         // highlight: amber background
constexpr std::uint32_t ROWFLAG_RED = 0x02000000u;           // highlight: red background, white text
constexpr std::uint32_t ROWFLAG_WARNING = 0x01000000u;       // drawn like a marked row, counted as none
constexpr std::uint32_t ROWFLAG_SORT_INDEX_MASK = 0x00FFFFFFu;
constexpr std::uint32_t ROWFLAG_ALL_FLAGS = ~ROWFLAG_SORT_INDEX_MASK;

// An in-place edit makes the row a changed row and takes away the dark highlight, so that the edit
// shows in the changed colour.
constexpr std::uint32_t MarkEditedRow(std::uint32_t itemData) {
    return (itemData & 0x6FFFFFFFu) | ROWFLAG_CHANGED;
}

// Bits lo..hi set (the two swapped when lo > hi, clamped to 0..31): the configurable-column mask of a
// view whose columns lo..hi the operator may size and hide.
std::uint32_t MakeBitRangeMask(int lo, int hi);
