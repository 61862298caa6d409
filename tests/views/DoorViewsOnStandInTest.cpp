// The areas, doors and door groups views against the stand-in, as the main window drives them: each
// filled and saved, doors whose ids carry bits 22-31 written and deleted under their own ids, a door
// row where only the tape changed kept as it was, a group deleted with its rules.
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "tests/views/support/ViewsOnStandInFixture.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

namespace {

// Every column of a door but its tape, to compare a row before and after a save.
constexpr const char* kDoorColumns =
    "CONCAT_WS('|', `name`, `type`, `areaFrom`, `areaTo`, `antiPassBack`, `emergencyOpening`, `guestEntry`, "
    "`denyOnInput`, `baseFunctionCode`, `printerTapeAlertUnderMm`, `ipCamUrl`, `alternateTriggerDoorId`, "
    "`alternateTriggerTwoDoorsMode`, `autoOpenTimeZone`, `autoOpenStartByAccess`, `cardCodeBitDepth`, "
    "`doorSensorPolarity`, `doorOpenMessage`, `doorOpenTimeoutSeconds`, `decrementsNumAccessRightsLeft`, "
    "`K4SerialDevicePath`, `camId`, `autoUploadEnabled`, `mapTitle`)";

class DoorViewsOnStandIn : public ViewsOnStandInFixture {
protected:
    void SetUp() override {
        SetUpViews("DV");
        if (HasFatalFailure())
            return;
        g_operatorPersonName = "Teszt Elek";
        // Two doors at one address of a bus no demo door uses, told apart only by bits 22-31, put in
        // with one statement: the node is then this test's alone, whoever else claims on the bus.
        m_cleanup.push_back("DELETE FROM `doors` WHERE `name` LIKE '" + m_key + "%'");
        const auto insertPairAt = [this](std::uint64_t candidate) {
            const auto node = static_cast<unsigned>(candidate);
            return "INSERT INTO `doors` (`id`, `name`, `type`, `antiPassBack`, `emergencyOpening`, "
                   "`guestEntry`, `denyOnInput`, `baseFunctionCode`, `printerTapeLengthInMm`, "
                   "`cardCodeBitDepth`, `doorSensorPolarity`, `alternateTriggerDoorId`, "
                   "`autoOpenTimeZone`, `ipCamUrl`, `camId`) VALUES " +
                   DoorValues(PackDoorId(node, 1, 1017, 0x2A5), "-high") + ", " +
                   DoorValues(PackDoorId(node, 1, 1017, 0), "-plain");
        };
        const auto node = static_cast<unsigned>(m_database.ClaimFree(20, 236, insertPairAt));
        m_highDoor = PackDoorId(node, 1, 1017, 0x2A5);
        m_plainDoor = PackDoorId(node, 1, 1017, 0);
        m_cleanup.push_back("DELETE FROM `eventlist` WHERE `doorId` IN (" + std::to_string(m_highDoor) +
                            ", " + std::to_string(m_plainDoor) + ")");
    }
    std::string DoorValues(std::uint32_t id, const char* suffix) const {
        return "(" + std::to_string(id) + ", '" + m_key + suffix +
               "', 2, 3, 7, 4, 5, 9999, 18000, 12, 2, 4123456789, 98765, ' http://cam/ ', 0)";
    }
    void TearDown() override {
        ViewsOnStandInFixture::TearDown();
        g_operatorPersonName.clear();
    }
    std::string DoorValue(const std::string& field, std::uint32_t id) {
        return Value("SELECT " + field + " FROM `doors` WHERE `id`=" + std::to_string(id));
    }
    std::string Count(const std::string& table, const std::string& condition) {
        return Value("SELECT COUNT(*) FROM `" + table + "` WHERE " + condition);
    }

    std::uint32_t m_highDoor = 0;
    std::uint32_t m_plainDoor = 0;
};

// Only the tape changed: the event first, then the door with every other column as it was, values
// without a choice entry of their own included (an alternate door that is not listed reads as none);
// the door at the same address is not touched. Then the door is deleted under its own id.
TEST_F(DoorViewsOnStandIn, DoorsKeepWhatWasNotChangedAndTheirWholeIds) {
    const std::string before = DoorValue(kDoorColumns, m_highDoor);
    const std::string plainBefore = DoorValue(kDoorColumns, m_plainDoor);
    Fill(kViewDoors);
    ASSERT_EQ(m_list.GetColumnCount(), 33);
    const int row = Find(DOORS_COL_NAME, m_key + "-high");
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, DOORS_COL_ID), FormatDoorAddress(m_highDoor));
    EXPECT_EQ(m_list.GetItemTextById(row, DOORS_COL_CARDCODE_BITDEPTH), "");
    Put(row, {{DOORS_COL_PRINTER_TAPE_LENGTH, "25000 (44 mm átmérő)"}});
    ASSERT_TRUE(Save(kViewDoors, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), std::vector<std::string>{"notice: A változások mentésre kerültek!"});
    EXPECT_EQ(DoorValue("`printerTapeLengthInMm`", m_highDoor), "25000");
    // The camera URL is written trimmed, as always, and the alternate door, which no door of the list
    // is, as none: the cell shows none.
    std::string expected = before;
    expected.replace(expected.find(" http://cam/ "), 13, "http://cam/");
    expected.replace(expected.find("|4123456789|"), 12, "|0|");
    EXPECT_EQ(DoorValue(kDoorColumns, m_highDoor), expected);
    EXPECT_EQ(DoorValue(kDoorColumns, m_plainDoor), plainBefore);
    EXPECT_EQ(DoorValue("`printerTapeLengthInMm`", m_plainDoor), "18000");
    EXPECT_EQ(Value("SELECT CONCAT(`event`, '|', `note`) FROM `eventlist` WHERE `doorId`=" +
                    std::to_string(m_highDoor)),
              "80|Cserélte: Teszt Elek; Nyomtatószalag: 25000 mm");

    Fill(kViewDoors);
    const int again = Find(DOORS_COL_NAME, m_key + "-high");
    ASSERT_GE(again, 0);
    Mark(again);
    ASSERT_TRUE(Save(kViewDoors, {IPrompter::Answer::kYes}));
    EXPECT_EQ(Count("doors", "`id`=" + std::to_string(m_highDoor)), "0");
    EXPECT_EQ(Count("doors", "`id`=" + std::to_string(m_plainDoor)), "1");
}

// A new area takes the door with bits 22-31 as its sensor door; an edit of its name keeps it; while
// a door leads into it, it is kept; then it is deleted.
TEST_F(DoorViewsOnStandIn, AreasFilledSavedKeptWhileReferredAndDeleted) {
    m_cleanup.insert(m_cleanup.begin(), "DELETE FROM `areas` WHERE `name` LIKE '" + m_key + "%'");
    Fill(kViewAreas);
    ASSERT_EQ(m_list.GetColumnCount(), 10);
    const int added = m_list.InsertItem(m_list.GetItemCount(), {});
    Put(added,
        {{AREAS_COL_NAME, m_key + " O'Neil"},
         {AREAS_COL_LUNCH_AREA, "[1] Yes"},
         {AREAS_COL_CAPACITY, "40"},
         {AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION, FormatDoorText(m_highDoor, m_key + "-high")},
         {AREAS_COL_ENTERING_DELAY_IN_SECONDS, ""}});
    ASSERT_TRUE(Save(kViewAreas, {IPrompter::Answer::kYes}));
    const std::string where = "`name`='" + m_key + " O\\'Neil'";
    EXPECT_EQ(Value("SELECT `doorIdOfSensorInputForOccupation` FROM `areas` WHERE " + where),
              std::to_string(m_highDoor));

    Fill(kViewAreas);
    int row = Find(AREAS_COL_NAME, m_key + " O'Neil");
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, AREAS_COL_ENTERING_DELAY_IN_SECONDS), "");
    Put(row, {{AREAS_COL_NAME, m_key + " Raktár"}});
    ASSERT_TRUE(Save(kViewAreas, {IPrompter::Answer::kYes}));
    const std::string id = Value("SELECT `id` FROM `areas` WHERE `name`='" + m_key + " Raktár'");
    EXPECT_EQ(Value("SELECT `doorIdOfSensorInputForOccupation` FROM `areas` WHERE `id`=" + id),
              std::to_string(m_highDoor));

    m_database.Execute("UPDATE `doors` SET `areaTo`=" + id + " WHERE `id`=" + std::to_string(m_plainDoor));
    Fill(kViewAreas);
    row = Find(AREAS_COL_NAME, m_key + " Raktár");
    ASSERT_GE(row, 0);
    Mark(row);
    ASSERT_TRUE(Save(kViewAreas, {IPrompter::Answer::kYes, IPrompter::Answer::kYes}));
    EXPECT_EQ(Count("areas", "`id`=" + id), "1");
    m_database.Execute("UPDATE `doors` SET `areaTo`=0 WHERE `id`=" + std::to_string(m_plainDoor));

    Fill(kViewAreas);
    row = Find(AREAS_COL_NAME, m_key + " Raktár");
    ASSERT_GE(row, 0);
    Mark(row);
    ASSERT_TRUE(Save(kViewAreas, {IPrompter::Answer::kYes}));
    EXPECT_EQ(Count("areas", "`id`=" + id), "0");
}

// Another session removed the door in the meantime: the row fails as a whole, with no tape event and
// no "saved", and its edits stay pending.
TEST_F(DoorViewsOnStandIn, ADoorRemovedAfterTheFillIsToldAndNothingOfItIsRecorded) {
    Fill(kViewDoors);
    const int row = Find(DOORS_COL_NAME, m_key + "-high");
    ASSERT_GE(row, 0);
    Put(row, {{DOORS_COL_NAME, m_key + "-high-2"}, {DOORS_COL_PRINTER_TAPE_LENGTH, "25000 (44 mm átmérő)"}});
    m_database.Execute("DELETE FROM `doors` WHERE `id`=" + std::to_string(m_highDoor));
    EXPECT_FALSE(Save(kViewDoors, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(),
              std::vector<std::string>{"error: A(z) " + FormatDoorAddress(m_highDoor) +
                                       " azonosítójú ajtó már nem létezik, időközben törölték!"});
    EXPECT_EQ(Count("eventlist", "`doorId`=" + std::to_string(m_highDoor)), "0");
    EXPECT_EQ(Count("doors", "`name` LIKE '" + m_key + "-high%'"), "0");
    EXPECT_NE(m_list.GetItemData(row) & ROWFLAG_CHANGED, 0u) << "the edit stays pending";
}

// A reference to a door that is gone shows "none", and saving the row says so: the area's sensor door,
// the door's alternate trigger door and the door group's reader read back as 0.
TEST_F(DoorViewsOnStandIn, AReferenceToARemovedDoorIsSavedAsNone) {
    m_cleanup.insert(m_cleanup.begin(), "DELETE FROM `areas` WHERE `name` LIKE '" + m_key + "%'");
    m_cleanup.insert(m_cleanup.begin(), "DELETE FROM `doorgroups` WHERE `name` LIKE '" + m_key + "%'");
    const std::string gone = std::to_string(m_plainDoor);
    m_database.Execute("INSERT INTO `areas` (`name`, `doorIdOfSensorInputForOccupation`) VALUES ('" + m_key +
                       " Raktár', " + gone + ")");
    m_database.Execute("INSERT INTO `doorgroups` (`name`, `emergencyReader`) VALUES ('" + m_key +
                       " Csoport', " + gone + ")");
    m_database.Execute("UPDATE `doors` SET `alternateTriggerDoorId`=" + gone +
                       " WHERE `id`=" + std::to_string(m_highDoor));
    m_database.Execute("DELETE FROM `doors` WHERE `id`=" + gone);

    struct Case {
        int view;
        int keyColumn;
        std::string key;
        int doorColumn;
        std::string noDoor;
        std::string stored;
    };
    const Case cases[] = {
        {kViewAreas, AREAS_COL_NAME, m_key + " Raktár", AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION,
         "[0000/000/00] <Nincs kijelölve>",
         "SELECT `doorIdOfSensorInputForOccupation` FROM `areas` WHERE `name`='" + m_key + " Raktár'"},
        {kViewDoors, DOORS_COL_NAME, m_key + "-high", DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID,
         "[0000/000/00] common_notDefined",
         "SELECT `alternateTriggerDoorId` FROM `doors` WHERE `id`=" + std::to_string(m_highDoor)},
        {kViewDoorGroups, DOORGROUPS_COL_NAME, m_key + " Csoport", DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR,
         "[0000/000/00] <Nincs kijelölve>",
         "SELECT `emergencyReader` FROM `doorgroups` WHERE `name`='" + m_key + " Csoport'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Fill(c.view);
        const int row = Find(c.keyColumn, c.key);
        ASSERT_GE(row, 0);
        EXPECT_EQ(m_list.GetItemTextById(row, c.doorColumn), c.noDoor);
        // The operator picks "none" for the cell that shows it already, which changes no text, and
        // saves the row.
        m_list.SetRowChanged(row);
        ASSERT_TRUE(Save(c.view, {IPrompter::Answer::kYes}));
        EXPECT_EQ(Value(c.stored), "0");
    }
}

// A new group with only a name and readers picked from the list, read back; deleted with its door
// rules and guest rules.
TEST_F(DoorViewsOnStandIn, DoorGroupsFilledSavedAndDeletedWithTheirRules) {
    m_cleanup.insert(m_cleanup.begin(), "DELETE FROM `doorgroups` WHERE `name` LIKE '" + m_key + "%'");
    Fill(kViewDoorGroups);
    ASSERT_EQ(m_list.GetColumnCount(), 22);
    const int added = m_list.InsertItem(m_list.GetItemCount(), {});
    Put(added, {{DOORGROUPS_COL_NAME, m_key + " Vendég"},
                {DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR, FormatDoorText(m_highDoor, m_key + "-high")},
                {DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS, "0000001"}});
    ASSERT_TRUE(Save(kViewDoorGroups, {IPrompter::Answer::kYes}));
    const std::string id = Value("SELECT `id` FROM `doorgroups` WHERE `name`='" + m_key + " Vendég'");
    EXPECT_EQ(
        Value("SELECT CONCAT_WS('|', `emergencyReader`, `ncno`, `guestExitReader`, `guestSelectableTo`, "
              "`guestSelectableOnDays`) FROM `doorgroups` WHERE `id`=" +
              id),
        std::to_string(m_highDoor) + "|1|0|23:59:59|64");

    Fill(kViewDoorGroups);
    const int row = Find(DOORGROUPS_COL_ID, IdText(static_cast<std::uint32_t>(std::stoul(id))));
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS), "0000001");
    m_database.Execute("INSERT INTO `doorgrouprules` (`groupId`, `doorId`) VALUES (" + id + ", " +
                       std::to_string(m_highDoor) + ")");
    m_database.Execute("INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`) VALUES (" +
                       id + ", 60)");
    Mark(row);
    ASSERT_TRUE(Save(kViewDoorGroups, {IPrompter::Answer::kYes}));
    EXPECT_EQ(Count("doorgroups", "`id`=" + id), "0");
    EXPECT_EQ(Count("doorgrouprules", "`groupId`=" + id), "0");
    EXPECT_EQ(Count("doorgroupguestrules", "`groupId`=" + id), "0");
}

} // namespace
