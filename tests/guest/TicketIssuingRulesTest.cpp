// The ticket issuing panel's rules without a server: group paths and their three level combos, names
// told apart, the price and validity a group shows, what switches on, the modes, the numbers typed,
// the printed price note, the ticket's users row, and the search for an unused ticket code.
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "guest/issuing/GroupCascade.h"
#include "guest/issuing/GuestTicketCodes.h"
#include "guest/issuing/IssueRange.h"
#include "guest/issuing/IssuedTicketTexts.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "tests/views/support/FakeSqlSession.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// A group with only its name set, the rest of its fields left at their defaults.
CGuestDoorGroup Named(const std::string& name) {
    CGuestDoorGroup group;
    group.name = name;
    return group;
}

// Each entry is shown as "text@groupIndex", so one comparison checks both the shown text and the
// group the entry points at, e.g. "Fürdő@0".
std::vector<std::string> Texts(const std::vector<GroupLevelEntry>& entries) {
    std::vector<std::string> texts;
    for (const GroupLevelEntry& entry : entries)
        texts.push_back(entry.text + "@" + std::to_string(entry.groupIndex));
    return texts;
}

// GroupPathComponent splits on "/" and trims each part; the third level keeps the rest of the path
// ("A/B/C/D" gives "C/D"), a level the name lacks is empty, a negative level reads as level 0 and
// one past 2 as level 2.
TEST(GroupPath, ComponentsOfUpToThreeLevels) {
    struct Case {
        const char* name;
        int n;
        const char* component;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"A/B/C/D", 0, "A"},
             {"A/B/C/D", 1, "B"},
             {"A/B/C/D", 2, "C/D"},
             {"N", 0, "N"},
             {"N", 1, ""},
             {"N", 2, ""},
             {"A/B", 2, ""},
             {" Fürdő / Felnőtt / Napijegy ", 0, "Fürdő"},
             {" Fürdő / Felnőtt / Napijegy ", 1, "Felnőtt"},
             {" Fürdő / Felnőtt / Napijegy ", 2, "Napijegy"},
             {"A/B/C", -1, "A"},
             {"A/B/C/D", 7, "C/D"},
         })
        EXPECT_EQ(GroupPathComponent(c.name, c.n), c.component) << c.name << " " << c.n;
}

// Each name is made unique against the groups already listed: the second "N" becomes "N (2)", the
// third "N (3)", and a new name such as "M" keeps its plain text and restarts at "M (2)".
TEST(GroupPath, EqualNamesAreToldApartAndTheCountStartsAgain) {
    std::vector<CGuestDoorGroup> listed;
    GroupNameUniquifier names;
    // The groups come ordered by name, so equal names follow each other.
    for (const char* name : {"N", "N", "N", "M", "M"})
        listed.push_back(Named(names.Next(name, listed)));
    std::vector<std::string> shown;
    for (const CGuestDoorGroup& group : listed)
        shown.push_back(group.name);
    EXPECT_EQ(shown, (std::vector<std::string>{"N", "N (2)", "N (3)", "M", "M (2)"}));
}

TEST(GroupPath, LevelsListEachTextOnceAndFilterExactly) {
    const std::vector<CGuestDoorGroup> groups = {Named("Fürdő / Felnőtt / Napijegy"),
                                                 Named("FÜRDŐ / Gyermek"),
                                                 Named("Fürdő / Felnőtt / Esti jegy"), Named("Szolgáltatás")};
    // Entries differing only in case share one entry; below it only the exact first component counts.
    EXPECT_EQ(Texts(GroupLevel1Entries(groups)), (std::vector<std::string>{"Fürdő@0", "Szolgáltatás@3"}));
    EXPECT_EQ(Texts(GroupLevel2Entries(groups, "Fürdő")), (std::vector<std::string>{"Felnőtt@0"}));
    // Level 3 keeps the groups' order and each entry points at its own group: "Napijegy" at 0,
    // "Esti jegy" at 2.
    EXPECT_EQ(Texts(GroupLevel3Entries(groups, "Fürdő", "Felnőtt")),
              (std::vector<std::string>{"Napijegy@0", "Esti jegy@2"}));
    // A group with no second component still has a level 2 entry, with empty text, that points at
    // it (group 3).
    EXPECT_EQ(Texts(GroupLevel2Entries(groups, "Szolgáltatás")), (std::vector<std::string>{"@3"}));

    const auto level1 = GroupLevel1Entries(groups);
    const auto level2 = GroupLevel2Entries(groups, "Fürdő");
    const auto level3 = GroupLevel3Entries(groups, "Fürdő", "Felnőtt");
    // The deepest chosen level decides: level 3 entry 1 is "Esti jegy", group 2.
    EXPECT_EQ(ChosenGroupIndex(level1, 0, level2, 0, level3, 1), 2);
    // With level 3 unchosen, the level 2 entry's group (0) is taken.
    EXPECT_EQ(ChosenGroupIndex(level1, 0, level2, 0, level3, -1), 0);
    // "Szolgáltatás" has no lower levels to choose, so level 1 entry 1 alone gives group 3.
    EXPECT_EQ(ChosenGroupIndex(level1, 1, {}, -1, {}, -1), 3);
    // An unchosen level 1 gives no group, whatever the lower levels hold.
    EXPECT_EQ(ChosenGroupIndex(level1, -1, level2, 0, level3, 1), -1);
    // Index 0 in an empty list is not a choice.
    EXPECT_EQ(ChosenGroupIndex({}, 0, {}, 0, {}, 0), -1);

    // The previous text is found again regardless of case ("esti JEGY" is entry 1); a text no
    // longer listed falls back to entry 0, and an empty list gives -1.
    EXPECT_EQ(SelectionAfterRefill(level3, "esti JEGY"), 1);
    EXPECT_EQ(SelectionAfterRefill(level3, "Délutáni"), 0);
    EXPECT_EQ(SelectionAfterRefill({}, "Napijegy"), -1);
}

// The figures fit a percentage discount on the units' price: 1000 with 0 base units and 10 gives
// 900, so no base units price one unit; 800 × 3 = 2400 less 15% gives 2040; a nonzero access count
// adds " (n alkalom)", and a discount item puts "-" before the amount.
TEST(IssuingPanel, PriceTextOfAGroup) {
    struct Case {
        std::uint32_t unitPrice, baseUnits, baseDiscount, accessCount;
        bool discountItem;
        std::string text;
    };
    for (const Case& c : std::initializer_list<Case>{
             {1000, 0, 10, 0, false, FormatAmount(900)},
             {1000, 0, 10, 3, true, "-" + FormatAmount(900) + " (3 alkalom)"},
             {1200, 3, 0, 0, false, FormatAmount(3600)},
             {800, 3, 15, 1, false, FormatAmount(2040) + " (1 alkalom)"},
         }) {
        CGuestDoorGroup group;
        group.unitPrice = c.unitPrice;
        group.baseUnits = c.baseUnits;
        group.baseDiscount = c.baseDiscount;
        group.accessCount = c.accessCount;
        group.discountItem = c.discountItem;
        EXPECT_EQ(GroupPriceText(group), c.text) << c.unitPrice << " " << c.baseUnits;
    }
}

// Validity starts at midnight today and ends at 23:59:59 of day days-1 counted from today, with 0
// taken as 1: 5 days from 30 March ends on 3 April.
TEST(IssuingPanel, ValidityRunsFromTodayForTheGroupsDays) {
    SYSTEMTIME today = ParseDateTime("2024-03-30 14:25:07");
    for (const auto& [days, to] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
             {0, "2024-03-30 23:59:59"}, {1, "2024-03-30 23:59:59"}, {5, "2024-04-03 23:59:59"}}) {
        CGuestDoorGroup group;
        group.validDays = days;
        const IssueValidity validity = GroupValidity(group, today);
        EXPECT_EQ(FormatDateTime(validity.from), "2024-03-30 00:00:00") << days;
        EXPECT_EQ(FormatDateTime(validity.to), to) << days;
    }
}

// Base units with no ticket printing mean barcode activation, the only mode here with a second
// number; with no base units the ticket printing flag picks printed or plain items, both quantity
// only.
TEST(IssuingPanel, ModesAndWhatSwitchesOn) {
    struct Case {
        std::uint32_t baseUnits;
        bool ticketPrinting;
        IssuingMode mode;
        const char* caption;
        bool secondNumber;
        const char* button;
    };
    for (const Case& c : std::initializer_list<Case>{
             {2, false, IssuingMode::BarcodeActivation, "Kezdő vonalkód / Kiadandó mennyiség", true,
              "Érvényesítés"},
             {2, true, IssuingMode::TicketPrinting, "Kiadandó mennyiség", false, "Jegynyomtatás"},
             {0, true, IssuingMode::PrintedItems, "Kiadandó mennyiség", false, "Érvényesítés"},
             {0, false, IssuingMode::PlainItems, "Kiadandó mennyiség", false, "Érvényesítés"},
         }) {
        CGuestDoorGroup group;
        group.baseUnits = c.baseUnits;
        group.ticketPrinting = c.ticketPrinting;
        EXPECT_EQ(IssuingModeOf(group), c.mode);
        const BarcodeBoxLayout box = BarcodeBoxFor(group);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.secondNumber, c.secondNumber);
        EXPECT_EQ(box.buttonText, c.button);
    }

    CGuestDoorGroup timed;
    timed.baseUnits = 1;
    CGuestDoorGroup item;
    struct Enable {
        const CGuestDoorGroup* group;
        int type, issuer;
        IssuingControlsEnabled enabled; // type, barcodes, issuer, manual card
    };
    // Cases: the ticket type keeps barcodes on and the issuer off; the card type turns barcodes
    // off and the issuer on, with the manual card only at issuer 0; a group with no base units
    // locks the type and keeps barcodes on even when the card type was chosen.
    for (const Enable& c : std::initializer_list<Enable>{
             {nullptr, kIssueTypeTicket, 0, {true, true, false, false}},
             {&timed, kIssueTypeTicket, 0, {true, true, false, false}},
             {&timed, kIssueTypeCard, 0, {true, false, true, true}},
             {&timed, kIssueTypeCard, 2, {true, false, true, false}},
             {nullptr, kIssueTypeCard, 1, {true, false, true, false}},
             // An item has no card: the type is fixed whatever it was.
             {&item, kIssueTypeCard, 0, {false, true, false, false}},
         })
        EXPECT_EQ(IssuingControlsFor(c.group, c.type, c.issuer), c.enabled) << c.type << " " << c.issuer;
}

// In barcode mode the second number is a count (500 and 3 give 500..502, no count gives one code)
// and non-digits are skipped ("1Ö" reads as 10); in quantity mode the range is 1..quantity and the
// second number is ignored.
TEST(IssuingNumbers, RangesAndRefusals) {
    using Result = std::variant<IssueRange, std::string>;
    struct Case {
        const char* first;
        const char* second;
        bool quantityMode;
        std::uint32_t minMembers;
        Result result;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"500", "3", false, 0, IssueRange{500, 502}},
             {"500", "", false, 0, IssueRange{500, 500}},
             {"5ö0", "", false, 0, IssueRange{500, 500}},
             {"1Ö", "2", false, 0, IssueRange{10, 11}},
             {"3", "", true, 1, IssueRange{1, 3}},
             {"3", "99", true, 1, IssueRange{1, 3}},
             {"", "3", false, 0, std::string("Ellenőrizze a vonalkódot!")},
             {"0", "", true, 0, std::string("Ellenőrizze a mennyiséget!")},
             {"9", "", true, 10, std::string("A minimálisan kiadható mennyiség: 10")},
             {"99999999999", "", false, 0, std::string("Érvénytelen vonalkód!")},
             {"4294967295", "", true, 0, std::string("Érvénytelen vonalkód!")},
             // A run past the largest code would wrap round to small codes: refused.
             {"4294967294", "2", false, 0, std::string("Érvénytelen vonalkód!")},
             {"4294967000", "4294967000", false, 0, std::string("Érvénytelen vonalkód!")},
             {"4294967294", "1", false, 0, IssueRange{4294967294u, 4294967294u}},
         })
        EXPECT_EQ(ComputeIssueRange(ParseIssueNumber(c.first), ParseIssueNumber(c.second), c.quantityMode,
                                    c.minMembers),
                  c.result)
            << c.first << " " << c.second;

    // 50 is used when the setting is missing, empty, zero or negative; otherwise its value, so
    // "12" gives 12.
    for (const auto& [value, found, limit] : std::initializer_list<std::tuple<const char*, bool, int>>{
             {"", false, 50}, {"0", true, 50}, {"-4", true, 50}, {"", true, 50}, {"12", true, 12}})
        EXPECT_EQ(MaxArmbandsPerTransaction(value, found), limit) << value;
    // The count in brackets is last − first + 1: 1..51 is 51, 1..50 sits at the limit and gives no
    // message, and 4294967000..4294967294 is 295, counted without overflow.
    EXPECT_EQ(TooManyCodesMessage({1, 51}, 50),
              "Az egy tranzakcióval kiadható karszalagok száma maximum 50 (51).");
    EXPECT_EQ(TooManyCodesMessage({1, 50}, 50), "");
    EXPECT_EQ(TooManyCodesMessage({4294967000u, 4294967294u}, 50),
              "Az egy tranzakcióval kiadható karszalagok száma maximum 50 (295).");
}

// Every note starts with the head; what follows depends on the switches: no base units add
// nothing, and "180 perc" is 3 base units × the 60-minute unit.
TEST(IssuedTicket, PriceNoteOverTheSwitches) {
    const std::string head = "Alap ár / Base price:\n3600 HUF\n\nÁFA / VAT: 5%";
    struct Case {
        std::uint32_t baseUnits, maxUnits, accessCount;
        bool setValidityToBase, arrivingByEntering;
        std::string tail;
    };
    // Equal base and max units print the validity end date unless validity is set to the base time
    // on arriving; more max units print the duration, and with arrival by entering it counts from
    // entry and also shows the last usable date.
    for (const Case& c : std::initializer_list<Case>{
             {0, 0, 2, false, true, ""},
             {3, 3, 0, false, false, "\n\nÉrvényességi idő vége:\n2024-04-03 23:59:59"},
             {3, 10, 0, false, false, "\n\nÉrvényességi idő:\n180 perc"},
             {3, 3, 0, true, false, "\n\nÉrvényességi idő:\n180 perc"},
             {3, 10, 2, false, true,
              "\n\nBelépéstől számított érvényességi idő:\n180 perc\n\nFelhasználható:\n2024-04-03 23:59:59"
              "\n\nBelépésre jogosít:\n2 alkalommal"},
             {3, 3, 1, false, true,
              "\n\nÉrvényességi idő vége:\n2024-04-03 23:59:59\n\nBelépésre jogosít:\n1 alkalommal"},
         }) {
        PriceNoteInputs inputs;
        inputs.price = 3600;
        inputs.currency = "HUF";
        inputs.taxText = "5%";
        inputs.baseUnits = c.baseUnits;
        inputs.maxUnits = c.maxUnits;
        inputs.accessCount = c.accessCount;
        inputs.timeUnitInMins = 60;
        inputs.setValidityToBaseTimeOnArriving = c.setValidityToBase;
        inputs.arrivingByEnteringIntoAnyArea = c.arrivingByEntering;
        inputs.validTo = "2024-04-03 23:59:59";
        EXPECT_EQ(TicketPriceNote(inputs), head + c.tail) << c.baseUnits << " " << c.maxUnits;
    }
    // Trailing zeros of the rate are dropped: "5.50" shows as "5.5%".
    EXPECT_EQ(TaxRateText("27"), "27%");
    EXPECT_EQ(TaxRateText("5.50"), "5.5%");
}

// One-way and return names give their entry counts (1 and 2) whatever their case; other names give
// 1 and 0 unless disposable, which gives 3 and 0.
TEST(IssuedTicket, OneWayAndReturnTicketsCountTheirEntries) {
    for (const auto& [name, disposable, access] :
         std::initializer_list<std::tuple<const char*, bool, TicketUserAccess>>{
             {"Parkolás / Vendég / Egyutas jegy", false, {3, 1}},
             {"Parkolás / Vendég / Retúr jegy", false, {3, 2}},
             {"PARKOLÁS / RETÚR", false, {3, 2}},
             {"Fürdő / Napijegy", false, {1, 0}},
             {"Fürdő / Napijegy", true, {3, 0}},
         })
        EXPECT_EQ(TicketUserAccessFor(name, disposable), access) << name;
}

// The id is padded to ten digits and read back with the trailing text ignored; an empty text reads
// as 0.
TEST(IssuedTicket, BracketedIdsReadBack) {
    EXPECT_EQ(BracketedIdText(42, "Fürdő"), "[0000000042] Fürdő");
    EXPECT_EQ(BracketedId("[0000000042] Fürdő (aktív)"), 42u);
    EXPECT_EQ(BracketedId(""), 0u);
}

// Draws from a script; nothing once it has run out.
TicketCodeSource Script(std::deque<std::uint32_t> codes) {
    // The lambda holds its own copy of the deque and is mutable, so each call takes the next code
    // from that copy and the caller's list is left as it was.
    return [codes]() mutable -> std::optional<std::uint32_t> {
        if (codes.empty())
            return std::nullopt;
        const std::uint32_t code = codes.front();
        codes.pop_front();
        return code;
    };
}

TEST(TicketCodes, TenDigitsAndNoneAUserHolds) {
    // The caller has opened the slot.
    FakeSqlSession session;
    session.Open();
    // Only a statement containing this LIKE gets a row, so 1234567890 counts as held and any other
    // code as free.
    session.AnswerRows("LIKE '1234567890'", {{"1234567890"}});
    // 5 has too few digits, 1234567890 is held: the third is the one.
    EXPECT_EQ(GenerateUnusedCardCode(session, Script({5, 1234567890u, 3000000000u})), 3000000000u);
    // 5 is turned down before any lookup, so only two statements run: one for 1234567890 and one
    // for 3000000000.
    ASSERT_EQ(session.Statements().size(), 2u);
    EXPECT_EQ(session.Statements()[0],
              "SELECT `cardCode` FROM `users` WHERE `cardCode` LIKE '1234567890' LIMIT 1");

    // A source that yields nothing ends the search with 0.
    EXPECT_EQ(GenerateUnusedCardCode(session, Script({})), 0u) << "no random source";
    FakeSqlSession failing;
    failing.Open();
    // A failed lookup ends the search with 0; the code is not taken as free.
    failing.FailWhenContains("cardCode");
    EXPECT_EQ(GenerateUnusedCardCode(failing, Script({2000000000u})), 0u) << "a failed lookup";
    FakeSqlSession full;
    full.Open();
    // Every lookup answers a row, so every draw is held and the search has to stop on its own,
    // giving 0.
    full.AnswerRows("cardCode", {{"1"}});
    EXPECT_EQ(GenerateUnusedCardCode(full, [] { return std::optional<std::uint32_t>(2000000000u); }), 0u)
        << "the search gives up";
    // Real draws always give ten-digit codes, at least 1000000000, over 200 tries.
    for (int draw = 0; draw < 200; ++draw)
        EXPECT_GE(GenerateUnusedCardCode(session, DrawTicketCode), 1000000000u);
}

} // namespace
