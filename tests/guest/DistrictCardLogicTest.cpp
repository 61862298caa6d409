// The district resident card without a service: today's allowance from the use rows, the guests the
// card may discount in their order, the service's answers read by whole element names, the older form
// of holder names that the count still finds, and the statements with their texts escaped.
#include "guest/districtcard/DistrictCardAllowance.h"
#include "guest/districtcard/DistrictCardAnswers.h"
#include "guest/districtcard/DistrictCardSettings.h"
#include "guest/districtcard/DistrictCardStatements.h"
#include "guest/districtcard/LegacyHolderName.h"

#include <gtest/gtest.h>

namespace {

TEST(DistrictCardAllowance, UsesLessGivenBackAgainstTheLimit) {
    struct Case {
        std::uint32_t uses, givenBack;
        const char* perDay;
        std::uint32_t used, limit, available;
    };
    const Case cases[] = {
        {1, 0, "2", 1, 2, 1},  // one use today of two
        {2, 1, "2", 1, 2, 1},  // a use given back counts no more
        {1, 3, "2", 0, 2, 2},  // more given back than used: none used
        {3, 0, "2", 3, 2, 0},  // over the limit (another desk): nothing left, never negative
        {0, 0, "", 0, 0, 0},   // no limit configured
        {0, 0, "3x", 0, 3, 3}, // the leading number of the setting
        {0, 0, "-1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DistrictCardAllowance allowance = CountDistrictCardAllowance(c.uses, c.givenBack, c.perDay);
        EXPECT_EQ(allowance.used, c.used) << c.uses << "/" << c.givenBack << "/" << c.perDay;
        EXPECT_EQ(allowance.perDay, c.limit) << c.perDay;
        EXPECT_EQ(allowance.available, c.available) << c.uses << "/" << c.givenBack << "/" << c.perDay;
    }
}

CGuestFeeRow Guest(std::uint32_t id, std::int32_t unitPrice) {
    CGuestFeeRow guest;
    guest.guestId = id;
    guest.doorGroupId = 3;
    guest.unitPrice = unitPrice;
    guest.baseUnits = 1;
    return guest;
}

TEST(DistrictCardCandidates, OnlyUnpaidUndiscountedGuestsDearestFirst) {
    std::vector<CGuestFeeRow> ticket = {Guest(1, 1000), Guest(2, 3000), Guest(3, 2000), Guest(4, 3000),
                                        Guest(5, 5000), Guest(6, 5000), Guest(7, 5000), Guest(8, 5000),
                                        Guest(9, 5000), Guest(10, 0)};
    ticket[4].basePaid = true;           // paid
    ticket[5].baseDiscountPercent = 10;  // a base discount step
    ticket[6].extraDiscountPercent = 20; // an extra discount (a card used before)
    ticket[7].basePaymentPending = true; // a payment on its way
    ticket[8].doorGroupId = 0;           // removed from the ticket
    // guest 10 costs nothing: its state reads as free
    const auto ids = [](const std::vector<DistrictCardCandidate>& candidates) {
        std::vector<std::uint32_t> found;
        for (const DistrictCardCandidate& candidate : candidates)
            found.push_back(candidate.guestId);
        return found;
    };
    EXPECT_EQ(ids(ChooseDistrictCardCandidates(ticket, 10)), (std::vector<std::uint32_t>{2, 4, 3, 1}));
    EXPECT_EQ(ids(ChooseDistrictCardCandidates(ticket, 1)), (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(ChooseDistrictCardCandidates(ticket, 0).empty());
    EXPECT_EQ(ChooseDistrictCardCandidates(ticket, 1)[0].baseFee, 3000);
}

std::string Card(const std::string& status, const std::string& name, const std::string& id,
                 const std::string& session) {
    return "<BervarService_Card><status>" + status + "</status><name>" + name + "</name><id>" + id +
           "</id><session>" + session + "</session></BervarService_Card>";
}

std::string Envelope(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>" +
           inner + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST(DistrictCardAnswers, CardQueryAnswers) {
    struct Case {
        const char* what;
        std::string body;
        bool refused;
        std::vector<std::vector<std::string>> holders; // name, id, session
    };
    const Case cases[] = {
        {"a holder named with \"id\" inside the name",
         Envelope("<ns1:cardQueryResponse><return>" + Card("true", "Kovács Dávid", "D-1", "S-1") +
                  "</return></ns1:cardQueryResponse>"),
         false,
         {{"Kovács Dávid", "D-1", "S-1"}}},
        {"status false is skipped, the others keep their order",
         Envelope(Card("true", "Szőke Őrs", "D-2", "S-2") + Card("false", "Lejárt", "D-3", "S-3") +
                  Card("true", "Kiss &amp; Fia &lt;Bt.&gt;", "D-4", "S&amp;4")),
         false,
         {{"Szőke Őrs", "D-2", "S-2"}, {"Kiss & Fia <Bt.>", "D-4", "S&4"}}},
        {"only a false status", Envelope(Card("false", "Lejárt", "D-3", "S-3")), false, {}},
        {"a card without a session is no holder",
         Envelope(
             "<BervarService_Card><status>true</status><name>Név</name><id>D-5</id></BervarService_Card>"),
         false,
         {}},
        {"a status that only starts with true", Envelope(Card("trueish", "Név", "D-6", "S-6")), false, {}},
        {"prefixed elements",
         Envelope("<m:BervarService_Card><m:status>true</m:status><m:name>Név</m:name>"
                  "<m:id>D-7</m:id><m:session>S-7</m:session></m:BervarService_Card>"),
         false,
         {{"Név", "D-7", "S-7"}}},
        {"a fault",
         Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode></SOAP-ENV:Fault>"),
         true,
         {}},
        {"no cards", Envelope("<ns1:cardQueryResponse/>"), false, {}},
        {"not XML at all", "Service Unavailable", false, {}},
    };
    for (const Case& c : cases) {
        const DistrictCardQueryAnswer answer = ParseCardQueryAnswer(c.body);
        EXPECT_EQ(answer.refused, c.refused) << c.what;
        std::vector<std::vector<std::string>> holders;
        for (const DistrictCardHolder& holder : answer.holders)
            holders.push_back({holder.name, holder.id, holder.session});
        EXPECT_EQ(holders, c.holders) << c.what;
    }
}

TEST(DistrictCardAnswers, CardUseIsAcceptedOnlyByAWholeTrueResult) {
    EXPECT_TRUE(IsCardUseAccepted(Envelope("<ns1:cardUseResponse><cardUseResult>true</cardUseResult>"
                                           "</ns1:cardUseResponse>")));
    EXPECT_FALSE(IsCardUseAccepted(Envelope("<cardUseResult>false</cardUseResult>")));
    EXPECT_FALSE(IsCardUseAccepted(Envelope("<cardUseResultCode>true</cardUseResultCode>")));
    EXPECT_FALSE(IsCardUseAccepted(Envelope("<note>cardUseResult true</note>")));
    EXPECT_FALSE(IsCardUseAccepted(""));
}

TEST(DistrictCardNames, LegacyFormOfHolderNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Kovács Dávid", "Kovács Dávid"}, // Windows-1252 holds these letters as Windows-1250 reads them
        {"Szőke Őrs", "Szoke Ors"},       // best fit: the letter without its accent
        {"Kűrti Ügyes", "Kurti Ügyes"},   {"Šimon Žofia", "Šimon Žofia"}, // the same bytes in both code pages
        {"Kiss & Fia", "Kiss & Fia"},     {"Иван", "????"},               // nothing near it
    };
    for (const auto& [name, legacy] : cases)
        EXPECT_EQ(LegacyHolderName(name), legacy) << name;
}

TEST(DistrictCardStatements, CountFindsBothNameFormsAndEscapesWildcards) {
    EXPECT_EQ(
        DistrictCardEventCountStatement(81, "1234", "Kovács Dávid"),
        "SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=81 AND `note` LIKE "
        "'%: 1234/Kovács Dávid;%'");
    EXPECT_EQ(
        DistrictCardEventCountStatement(82, "1234", "Szőke Őrs"),
        "SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=82 AND (`note` LIKE "
        "'%: 1234/Szőke Őrs;%' OR `note` LIKE '%: 1234/Szoke Ors;%')");
    EXPECT_EQ(
        DistrictCardEventCountStatement(81, "1_%", "O'Neil 50% \\"),
        "SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=81 AND `note` LIKE "
        "'%: 1\\\\_\\\\%/O\\'Neil 50\\\\% \\\\\\\\;%'");
    EXPECT_EQ(DistrictCardGuestUpdate(7, "20", "O'Neil"),
              "UPDATE `guests` SET `preferenceInPercent`='20', `name`='O\\'Neil' WHERE `id`='7'");
    EXPECT_EQ(DistrictCardUseEvent(251, 7, "1234", "Kiss & Fia", "20"),
              "INSERT INTO `eventlist` (`time`, `userId`, `event`, `note`, `guestId`) VALUES (NOW(), '251', "
              "'81', 'Kártyaszám/név: 1234/Kiss & Fia; Kedvezmény: 20%', '7')");
}

TEST(DistrictCardSettings, EndpointCarriesTheLogin) {
    const auto endpoint = [](const char* url, const char* login, const char* password) {
        DistrictCardSettings settings;
        settings.serviceUrl = url;
        settings.loginName = login;
        settings.password = password;
        return CardServiceEndpoint(settings);
    };
    EXPECT_EQ(endpoint("http://cards.example:8089/api/", "park", "p@ss"),
              "http://park:p@ss@cards.example:8089/api/");
    EXPECT_EQ(endpoint("https://cards.example/api/", "park", "x"), "https://park:x@cards.example/api/");
    EXPECT_EQ(endpoint("cards.example/api/", "park", "x"), "http://park:x@cards.example/api/");
    EXPECT_EQ(endpoint("http://cards.example/api/", "", ""), "http://cards.example/api/");
}

} // namespace
