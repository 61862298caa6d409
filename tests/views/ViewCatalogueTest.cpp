#include "views/frame/ViewCatalogue.h"

#include "common/RightFlags.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ViewCatalogue, RightBitsAreTheViewsOwn) {
    std::uint32_t viewBits = 0;
    std::uint32_t editBits = 0;
    for (const ViewCatalogueEntry& entry : kViewCatalogue) {
        SCOPED_TRACE(entry.titleKey);
        EXPECT_NE(entry.viewRightMask, 0u);
        // The view is governed by its flag of the right flags' table.
        EXPECT_EQ(entry.viewRightMask, ViewRightMask(static_cast<int>(&entry - kViewCatalogue.data())));
        EXPECT_EQ(viewBits & entry.viewRightMask, 0u);
        EXPECT_EQ(editBits & entry.editRightMask, 0u);
        viewBits |= entry.viewRightMask;
        editBits |= entry.editRightMask;
        // A view is edited by the bit it is seen by (the event list and anti-passback view never are).
        if (entry.editRightMask != 0) {
            EXPECT_EQ(entry.editRightMask, entry.viewRightMask);
        }
    }
    EXPECT_EQ(kViewCatalogue[kViewEventList].editRightMask, 0u);
    EXPECT_EQ(kViewCatalogue[kViewAntiPassBackErrors].editRightMask, 0u);
}

// The views' column id ranges cover 0-223 exactly once, and every id of a range is named after its
// view's columns (the prefix of the range's first name).
TEST(ViewCatalogue, ColumnIdRangesCoverEveryIdOnce) {
    std::vector<int> owners(kListColumnIdCount, -1);
    for (int view = 0; view < kViewCount; ++view) {
        const ViewCatalogueEntry& entry = kViewCatalogue[static_cast<std::size_t>(view)];
        const std::string first = GetListColumnIdName(entry.firstColumnId);
        const std::string prefix = first.substr(0, first.find("_COL_") + 5);
        ASSERT_LE(entry.firstColumnId, entry.lastColumnId) << entry.titleKey;
        for (int id = entry.firstColumnId; id <= entry.lastColumnId; ++id) {
            EXPECT_EQ(owners[static_cast<std::size_t>(id)], -1) << id << " is in two views";
            owners[static_cast<std::size_t>(id)] = view;
            EXPECT_TRUE(std::string(GetListColumnIdName(id)).starts_with(prefix)) << GetListColumnIdName(id);
        }
    }
    for (int id = 0; id < kListColumnIdCount; ++id)
        EXPECT_NE(owners[static_cast<std::size_t>(id)], -1) << GetListColumnIdName(id) << " is in no view";
    EXPECT_STREQ(GetListColumnIdName(0), "EVENTLIST_COL_INDEX");
    EXPECT_STREQ(GetListColumnIdName(223), "TICKETTARIFFS_COL_TARIFF");
    EXPECT_STREQ(GetListColumnIdName(USERS_COL_CARDCODE), "USERS_COL_CARDCODE");
    EXPECT_EQ(USERS_COL_CARDCODE, 104);
    EXPECT_STREQ(GetListColumnIdName(224), "");
    EXPECT_STREQ(GetListColumnIdName(-1), "");
}

TEST(ViewCatalogue, ButtonsNameTheirViews) {
    EXPECT_EQ(ViewOfButton(1003), kViewUsers);
    EXPECT_EQ(ViewOfButton(1019), kViewTicketTariffs);
    EXPECT_EQ(ViewOfButton(1014), -1);
    EXPECT_TRUE(MayEditView(kViewDepartments, 0x200));
    EXPECT_FALSE(MayEditView(kViewDepartments, 0x100));
    EXPECT_FALSE(MayEditView(kViewEventList, 0xFFFFFFFF));
}

} // namespace
