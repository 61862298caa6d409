/*
 * Tests the checks made when list cells are edited. These cover keeping a 32-bit card code and its
 * two 16-bit halves in step, moving a free-parking end time by a number of units, and the operator
 * view's rules. In each case, an empty optional means the edit is accepted.
 */
#include "app/mainwindow/CellEditChecks.h"

#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

TEST(CellEditChecks, CardCodeHalvesKeepEachOtherInStepAndStayInTheirBits) {
    struct Case {
        CardCodePart part;
        const char* text;
        std::uint32_t before;
        std::optional<CardCodeCells> cells;
        const char* refusal;
    };
    // Cells are {code, site, card}, with code = site * 65536 + card. So 65537 splits into site 1
    // and card 1, and setting site 2 on 65537 keeps card 1 and gives 2 * 65536 + 1 = 131073.
    const Case cases[] = {
        {CardCodePart::kCode, "65537", 0, CardCodeCells{65537, 1, 1}, ""},
        {CardCodePart::kSite, "2", 65537, CardCodeCells{131073, 2, 1}, ""},
        {CardCodePart::kCard, "7", 131073, CardCodeCells{131079, 2, 7}, ""},
        {CardCodePart::kCode, "4294967295", 0, CardCodeCells{4294967295u, 65535, 65535}, ""},
        {CardCodePart::kCode, "", 99, CardCodeCells{0, 0, 0}, ""},
        {CardCodePart::kSite, "65535", 0, CardCodeCells{0xFFFF0000u, 65535, 0}, ""},
        // A half beyond 16 bits would spill into the other half; a code beyond 32 bits would be cut.
        {CardCodePart::kSite, "65536", 65537, std::nullopt, kCardCodeHalfTooLargeText},
        {CardCodePart::kCard, "70000", 65537, std::nullopt, kCardCodeHalfTooLargeText},
        {CardCodePart::kCode, "4294967296", 0, std::nullopt, kCardCodeTooLargeText},
        {CardCodePart::kCode, "99999999999", 0, std::nullopt, kCardCodeTooLargeText},
    };
    for (const Case& c : cases) {
        const CardCodeEdit edit = ApplyCardCodeEdit(c.part, c.text, c.before);
        EXPECT_EQ(edit.cells, c.cells) << c.text;
        EXPECT_EQ(edit.refusal, c.refusal) << c.text;
    }
}

TEST(CellEditChecks, FreeUnitsMoveTheEndOfFreeParking) {
    // 1.5 units of 60 minutes is 90 minutes: 10:00 becomes 11:30.
    EXPECT_EQ(EndOfFreeParking("2024-05-06 10:00:00", "1.5", 60), "2024-05-06 11:30:00");
    // 2.5 units of 15 minutes is 37.5 minutes, cut to 37, which carries past midnight to 00:27 on
    // the next day.
    EXPECT_EQ(EndOfFreeParking("2024-05-06 23:50:00", "2.5", 15), "2024-05-07 00:27:00");
    // Text that is not a number leaves the time unchanged.
    EXPECT_EQ(EndOfFreeParking("2024-05-06 10:00:00", "x", 60), "2024-05-06 10:00:00");
}

// The operators view keeps the admin operator and at least one Supervisor, and login names unique.
TEST(CellEditChecks, OperatorEdits) {
    struct Case {
        const char* name;
        int columnId;
        int row;
        const char* previous;
        std::vector<std::string> logins;
        std::vector<std::string> rights;
        std::uint32_t firm;
        bool takenElsewhere;
        bool supervisorElsewhere;
        std::optional<std::string> undo;
    };
    const std::vector<std::string> rights = {"[0000000001] Supervisor", "[0000000002] Portás"};
    // Comparing the first and third cases, and the last Supervisor cases, shows the lookups
    // mattering only with a firm set. A true answer is ignored with firm 0 but decides the outcome
    // with firm 7. A login repeated in the list is refused without any lookup.
    const Case cases[] = {
        {"a free name",
         INSTALLERS_COL_LOGIN_NAME,
         1,
         "kata",
         {"admin", "kati"},
         rights,
         0,
         true,
         false,
         std::nullopt},
        {"a name used in the list",
         INSTALLERS_COL_LOGIN_NAME,
         1,
         "kata",
         {"kati", "kati"},
         rights,
         0,
         false,
         false,
         "A(z) \"kati\" felhasználónév foglalt!"},
        {"a firm-bound operator asks the server",
         INSTALLERS_COL_LOGIN_NAME,
         1,
         "kata",
         {"admin", "kati"},
         rights,
         7,
         true,
         false,
         "A(z) \"kati\" felhasználónév foglalt!"},
        {"renaming admin",
         INSTALLERS_COL_LOGIN_NAME,
         0,
         "admin",
         {"root", "kati"},
         rights,
         0,
         false,
         false,
         "A(z) \"admin\" felhasználó nem nevezhető át!"},
        {"admin's firm",
         INSTALLERS_COL_FIRM,
         0,
         "",
         {"admin", "kati"},
         rights,
         0,
         false,
         false,
         "A(z) \"admin\" felhasználó ezen paramétere nem modosítható!"},
        {"admin's password",
         INSTALLERS_COL_PASSWORD,
         0,
         "",
         {"admin", "kati"},
         rights,
         0,
         false,
         false,
         std::nullopt},
        {"admin's bus service",
         INSTALLERS_COL_BUS_SERVICE_ID,
         0,
         "",
         {"admin"},
         rights,
         0,
         false,
         false,
         std::nullopt},
        {"the last Supervisor goes",
         INSTALLERS_COL_RIGHTS,
         1,
         "",
         {"admin", "kati"},
         {"[0000000002] Portás", "[0000000003] Pénztár"},
         0,
         false,
         true,
         "A rendszerben kell lennie legalább egy Supervisor felhasználónak!"},
        {"a Supervisor of another firm remains",
         INSTALLERS_COL_RIGHTS,
         1,
         "",
         {"admin", "kati"},
         {"[0000000002] Portás", "[0000000003] Pénztár"},
         7,
         false,
         true,
         std::nullopt},
        {"a Supervisor remains in the list",
         INSTALLERS_COL_RIGHTS,
         1,
         "",
         {"admin", "kati"},
         rights,
         0,
         false,
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        OperatorCellEdit edit;
        edit.columnId = c.columnId;
        edit.row = c.row;
        edit.previousText = c.previous;
        edit.loginNames = c.logins;
        edit.rightsCells = c.rights;
        edit.operatorFirmId = c.firm;
        OperatorEditLookups lookups;
        lookups.loginNameTakenElsewhere = [&c](const std::string&) { return c.takenElsewhere; };
        lookups.supervisorElsewhere = [&c] { return c.supervisorElsewhere; };
        // An empty result means the edit stands; otherwise the message given to undo it must match
        // exactly.
        EXPECT_EQ(CheckOperatorCellEdit(edit, lookups), c.undo) << c.name;
    }
}

} // namespace
