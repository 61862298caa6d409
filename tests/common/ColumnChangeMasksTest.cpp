/*
 * Checks per-id 64-bit change masks: bits are set only within the allocated ids and the 64 bits of
 * each mask, and a new allocation starts with all masks zero.
 */
#include "common/CColumnChangeMasks.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnChangeMasks, SetsBitsOnlyInsideTheAllocatedRange) {
    CColumnChangeMasks masks;
    masks.SetBit(1, 1);
    EXPECT_EQ(masks.GetEntry(1), 0u) << "nothing before the first allocation";

    masks.Allocate(10);
    masks.SetBit(10, 0);
    masks.SetBit(10, 63);
    // Bit 64 is outside the 64-bit mask and is ignored; id 11 is past Allocate(10) and is ignored
    // too. Entry 10 keeps only bits 0 and 63.
    masks.SetBit(10, 64);
    masks.SetBit(11, 0);
    EXPECT_EQ(masks.GetEntry(10), 0x8000000000000001u);
    EXPECT_EQ(masks.GetEntry(11), 0u);
    masks.ClearEntry(10);
    EXPECT_EQ(masks.GetEntry(10), 0u);

    masks.SetBit(3, 5);
    masks.Allocate(5);
    EXPECT_EQ(masks.GetEntry(3), 0u) << "a new allocation starts clean";
}

TEST(ColumnChangeMasks, LargestIdsNeedNoDenseStorage) {
    CColumnChangeMasks masks;
    // Allocating up to the largest 32-bit id must work, and that id counts as inside the range.
    masks.Allocate(0xFFFFFFFFu);
    masks.SetBit(0xFFFFFFFFu, 3);
    masks.SetBit(0, 2);
    // Bit 3 gives 8 and bit 2 gives 4.
    EXPECT_EQ(masks.GetEntry(0xFFFFFFFFu), 8u);
    EXPECT_EQ(masks.GetEntry(0), 4u);
}

} // namespace
