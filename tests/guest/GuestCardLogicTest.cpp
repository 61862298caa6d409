// Guest cards without a server: the typed card number, the issuer door's statements, the registration
// panel's change test on group ids and its host, and the issuer door choice kept across refills.
#include "guest/cards/GuestCardIssuing.h"
#include "guest/cards/HostChoice.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/issuing/GroupCascade.h"
#include "guest/issuing/IssuerDoorChoices.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

TEST(GuestCardNumber, ReadsAnUnsigned32BitNumberAndNothingElse) {
    struct Case {
        const char* typed;
        std::uint32_t number;
    };
    const Case cases[] = {
        {"3000000021", 3000000021u},
        {"3ööö000021", 3000000021u}, // a reader typing on a Hungarian layout
        {"3ÖÖ0000021", 3000000021u},
        {"4294967295", 4294967295u},
        {"4294967296", 0}, // too big: not some other card
        {"99999999999999999999999", 0},
        {"12a4", 0},
        {"-5", 0},
        {"+5", 0},
        {" 5", 0},
        {"", 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseCardNumber(test.typed), test.number) << test.typed;
}

IssuerDoorSettings Settings() {
    IssuerDoorSettings settings;
    settings.doorId = 1044;
    settings.groupId = 20;
    settings.name = "O'Neil";
    settings.note = "tárgyalás";
    settings.validFrom = "2030-03-04 00:00:00";
    settings.validTo = "2030-03-04 23:59:59";
    return settings;
}

TEST(IssuerDoor, TheTicketDeskWritesItsProgramAndTheRegistrationItsVisit) {
    IssuerDoorSettings desk = Settings();
    desk.programId = 3;
    EXPECT_EQ(IssuerDoorProgramStatement(desk),
              "UPDATE `doors` SET `guestDoorGroup`='20', `guestName`='O\\'Neil', `guestNote`='tárgyalás', "
              "`guestValidFrom`='2030-03-04 00:00:00', `guestValidTo`='2030-03-04 23:59:59', "
              "`guestProgramId`='3', `guestLinkTo`=0 WHERE `id`='1044'");

    IssuerDoorSettings registration = Settings();
    registration.visit = IssuerDoorVisit{"ABC123", 2, 12};
    registration.ticketBeingBuilt = true;
    EXPECT_EQ(
        IssuerDoorProgramStatement(registration),
        "UPDATE `doors` SET `guestDoorGroup`='20', `guestName`='O\\'Neil', `guestLicensePlate`='ABC123', "
        "`guestNote`='tárgyalás', `guestTargetFirm`='2', `guestTargetPerson`='12', "
        "`guestValidFrom`='2030-03-04 00:00:00', `guestValidTo`='2030-03-04 23:59:59', "
        "`guestLinkTo`=IFNULL((SELECT g.`id` FROM `guests` g WHERE g.`entryDoorId`=1044 ORDER BY g.`time` "
        "DESC, g.`id` DESC LIMIT 1), 0) WHERE `id`='1044'");
}

CGuestDoorGroup Group(std::uint32_t id, const char* name, std::uint32_t validDays) {
    CGuestDoorGroup group;
    group.id = id;
    group.name = name;
    group.validDays = validDays;
    return group;
}

TEST(GuestCardGroups, OnlyTheIdsTellAChangedList) {
    const std::vector<CGuestDoorGroup> shown = {Group(4, "Iroda/Vendég", 1), Group(7, "Iroda/Partner", 2)};
    struct Case {
        const char* what;
        std::vector<CGuestDoorGroup> loaded;
        bool differ;
    };
    const Case cases[] = {
        {"the same", shown, false},
        {"renamed, other valid days", {Group(4, "Iroda/Látogató", 5), Group(7, "Iroda/Partner", 2)}, false},
        {"one added",
         {Group(4, "Iroda/Vendég", 1), Group(7, "Iroda/Partner", 2), Group(9, "Raktár", 1)},
         true},
        {"one removed", {Group(4, "Iroda/Vendég", 1)}, true},
        {"reordered", {Group(7, "Iroda/Partner", 2), Group(4, "Iroda/Vendég", 1)}, true},
        {"none read", {}, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(GroupIdsDiffer(shown, test.loaded), test.differ) << test.what;
    EXPECT_FALSE(GroupIdsDiffer({}, {}));
}

// Doors added and removed beside the chosen one must not move the choice onto another door: the
// reset or programming that follows would land there.
TEST(IssuerDoorChoices, TheChosenDoorStaysChosenWhereverARefillPutsIt) {
    QComboBox combo;
    RefillIssuerDoorChoices(combo, {"[0000001044] Porta", "[0000001050] Raktár"});
    EXPECT_EQ(combo.currentIndex(), 0) << "the first door until the operator chooses";
    combo.setCurrentIndex(1);

    RefillIssuerDoorChoices(combo, {"[0000001030] Garázs", "[0000001044] Porta", "[0000001050] Raktár kapu"});
    EXPECT_EQ(combo.currentText().toStdString(), "[0000001050] Raktár kapu") << "renamed, kept by its id";

    RefillIssuerDoorChoices(combo, {"[0000001030] Garázs", "[0000001044] Porta"});
    EXPECT_EQ(combo.currentIndex(), 0) << "gone: the first door";

    RefillIssuerDoorChoices(combo, {});
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(VisitHost, APersonBringsHisFirmAndAnUnknownTypedHostIsRefused) {
    // Entry 0 of both combos is "-".
    const std::vector<HostPerson> persons = {{0, 0}, {12, 2}, {15, 0}};
    const std::vector<std::uint32_t> firms = {0, 2, 5};
    struct Case {
        int person;
        int firm;
        std::variant<VisitHost, std::string> host;
    };
    const Case cases[] = {
        {0, 0, VisitHost{0, 0}},                          // "-" and "-": a visitor without a host
        {0, 2, VisitHost{5, 0}},                          // a firm alone
        {1, 2, VisitHost{2, 12}},                         // the person's own firm counts
        {2, 1, VisitHost{0, 15}},                         // a person without a firm
        {1, -1, VisitHost{2, 12}},                        // a typed firm does not matter beside a person
        {-1, 0, std::string(kHostPersonNotFoundMessage)}, // a typed person matching no entry
        {0, -1, std::string(kHostFirmNotFoundMessage)},
        {3, 0, std::string(kHostPersonNotFoundMessage)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ResolveVisitHost(test.person, persons, test.firm, firms), test.host)
            << test.person << "/" << test.firm;
}

TEST(VisitHost, NarrowingToAFirmKeepsTheChosenPersonOfThatFirm) {
    const std::vector<HostPerson> firmsPersons = {{0, 0}, {12, 2}, {31, 2}};
    EXPECT_EQ(HostPersonEntryAfterRefill(firmsPersons, 31), 2);
    EXPECT_EQ(HostPersonEntryAfterRefill(firmsPersons, 15), 0); // of another firm: "-"
    EXPECT_EQ(HostPersonEntryAfterRefill(firmsPersons, 0), 0);
}

} // namespace
