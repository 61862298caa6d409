// The district resident card against the stand-in server and the card service's stand-in, each on a
// loopback port of the test's own: a query and a use give the discount and the use rows; a silent
// service, a closed port, a refusal and an untrusted certificate end with their messages; and the
// service itself refuses a request that is wrong in any one field.
#include "guest/districtcard/DistrictCard.h"
#include "guest/districtcard/DistrictCardSettings.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/CTcpClient.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/net/PeerProcess.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/FileContents.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/TemporaryDirectory.h"
#include "views/frame/CServerSqlSession.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr const char* kNamespace = "urn:test-cards";
constexpr const char* kLogin = "park";
constexpr const char* kPassword = "s3cret:pass";
constexpr const char* kFacility = "FURDO";
constexpr const char* kConsumer = "desk";

// The card service's stand-in with the demo's fixtures, on a free loopback port.
class CardService {
public:
    explicit CardService(const TestKeyPair* tls = nullptr) : m_process(Start(m_folder, tls)) {}
    std::uint16_t Port() const { return m_process.Port(); }
    std::string Url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(Port()) + "/api/";
    }

private:
    static PeerProcess Start(const TemporaryDirectory& folder, const TestKeyPair* tls) {
        WriteTextFile(folder.FilePath("password"), kPassword);
        std::vector<std::string> arguments = {"--fixtures",      KORVANTA_CARD_SERVICE_DIR "/cards.json",
                                              "--login",         kLogin,
                                              "--password-file", folder.FilePath("password"),
                                              "--namespace",     kNamespace,
                                              "--facility",      kFacility,
                                              "--consumer",      kConsumer};
        if (tls != nullptr) {
            WriteTextFile(folder.FilePath("service.crt"), tls->certificatePem);
            WriteTextFile(folder.FilePath("service.key"), tls->privateKeyPem);
            arguments.insert(arguments.end(), {"--cert", folder.FilePath("service.crt"), "--key",
                                               folder.FilePath("service.key")});
        }
        return PeerProcess(KORVANTA_CARD_SERVICE_DIR "/card_service.py", arguments);
    }

    TemporaryDirectory m_folder;
    PeerProcess m_process;
};

// The stand-in's session, with the card settings of the test instead of the site's shared `config`.
class SettingsSession final : public ISqlSession {
public:
    SettingsSession(ISqlSession& inner, std::vector<std::string> settings)
        : m_inner(inner), m_settings(std::move(settings)) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override { return m_inner.Execute(statement); }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        if (statement == DistrictCardSettingsStatement()) {
            onRow(ResultRow(m_settings));
            return ReadResult::kRead;
        }
        return m_inner.Read(statement, onRow);
    }

private:
    ISqlSession& m_inner;
    std::vector<std::string> m_settings;
};

std::vector<std::string> Settings(const std::string& url, const std::string& password = kPassword) {
    return {kLogin, password, kFacility, kConsumer, "20", "2", url, kNamespace};
}

// Two guests of one group and one of a dearer group on one ticket, none paid.
class DistrictCardOnTheStandIn : public testing::Test {
protected:
    void SetUp() override {
        for (const char* price : {"1000", "2500"})
            m_groups.push_back(Insert(
                "INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, `guestMaxUnits`, "
                "`guestMinGroupMembers`) VALUES ('" +
                DevServerDatabase::UniqueName("Kártya") + "', " + price + ", 1, 3, 1)"));
        std::string previous = "0";
        for (const std::string& group : {m_groups[0], m_groups[1], m_groups[0]}) {
            m_users.push_back(Insert(
                "INSERT INTO `users` (`name`, `guest`, `doorGroupId`) VALUES ('Vendég', 1, " + group + ")"));
            // A guest with a user keeps a program while on the ticket.
            previous =
                Insert("INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `linkTo`, "
                       "`programId`) VALUES (NOW(), " +
                       m_users.back() + ", 'Vendég', " + group + ", NOW(), " + previous + ", 1)");
            m_guests.push_back(previous);
        }
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
        ForgetCardUses();
    }

    void TearDown() override {
        m_connection.Disconnect();
        ForgetCardUses();
        const std::string guests = m_guests[0] + ", " + m_guests[1] + ", " + m_guests[2];
        m_database.Execute("DELETE FROM `eventlist` WHERE `guestId` IN (" + guests + ")");
        m_database.Execute("DELETE FROM `guests` WHERE `id` IN (" + guests + ")");
        m_database.Execute("DELETE FROM `users` WHERE `id` IN (" + m_users[0] + ", " + m_users[1] + ", " +
                           m_users[2] + ")");
        m_database.Execute("DELETE FROM `doorgroups` WHERE `id` IN (" + m_groups[0] + ", " + m_groups[1] +
                           ")");
    }

    // Use rows of the fixtures' cards come only from this suite.
    void ForgetCardUses() {
        m_database.Execute(
            "DELETE FROM `eventlist` WHERE `event` IN (81, 82) AND `note` LIKE '%: 1111000_/%'");
    }

    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }

    std::vector<CGuestFeeRow> Ticket() {
        CServerRowSource rows(m_connection, 0, CServerRowSource::SlotAfterSelect::kClosed);
        const auto root = static_cast<std::uint32_t>(std::stoul(m_guests[0]));
        return ReadGuestTicketRows(rows, root, ReadGuestTicketContext(rows, root));
    }

    DistrictCardQuery Query(const std::vector<std::string>& settings, const std::string& number,
                            const std::string& trustedCa = {}) {
        CServerSqlSession inner(m_connection, 3);
        SettingsSession session(inner, settings);
        return QueryDistrictCard(nullptr, session, {trustedCa}, number);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::MessageRequest& request : m_boxes.Shown())
            texts.push_back(request.text);
        return texts;
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    plat::ScriptedMessageBox m_boxes;
    std::vector<std::string> m_groups, m_users, m_guests;
};

TEST_F(DistrictCardOnTheStandIn, QueryAndUseDiscountTheDearestGuestWithinTodaysLimit) {
    CardService service;
    const DistrictCardQuery query = Query(Settings(service.Url()), "11110002");
    ASSERT_EQ(query.holders.size(), 2U) << testing::PrintToString(Shown());
    EXPECT_EQ(query.holders[0].name, "Szőke Őrs");
    EXPECT_EQ(query.holders[1].name, "Kiss & Fia Bt.");
    EXPECT_TRUE(Shown().empty());

    // Today: two uses (one written by an older desk under the accentless name) and one given back.
    for (const auto& [event, name] :
         std::vector<std::pair<int, std::string>>{{81, "Szőke Őrs"}, {81, "Szoke Ors"}, {82, "Szőke Őrs"}})
        m_database.Execute(
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), " +
            std::to_string(event) + ", " + m_users[0] + ", " + m_guests[0] + ", 'Kártyaszám/név: 11110002/" +
            name + "; Kedvezmény: 20%')");

    const std::vector<CGuestFeeRow> ticket = Ticket();
    ASSERT_EQ(ticket.size(), 3U);
    m_boxes.QueueAnswer(plat::MessageAnswer::Yes);
    CServerSqlSession session(m_connection, 3);
    ASSERT_TRUE(ApplyDistrictCardDiscount(nullptr, session, {}, query, query.holders[0], ticket));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A mai napon már igénybevett kedvezmények száma:\t1/2\n"
                                                 "Igénybe vehető kedvezmények száma: 1\n\n"
                                                 "Kíványja igénybe venni a kedvezményt?"}));
    EXPECT_EQ(m_database.Query("SELECT `id`, `preferenceInPercent`, `name` FROM `guests` WHERE `id` IN (" +
                               m_guests[0] + ", " + m_guests[1] + ", " + m_guests[2] + ") ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{m_guests[0], "0", "Vendég"},
                                                     {m_guests[1], "20", "Szőke Őrs"},
                                                     {m_guests[2], "0", "Vendég"}}));
    EXPECT_EQ(m_database.Query("SELECT `userId`, `note` FROM `eventlist` WHERE `event`=81 AND `guestId`=" +
                               m_guests[1]),
              (std::vector<std::vector<std::string>>{
                  {m_users[1], "Kártyaszám/név: 11110002/Szőke Őrs; Kedvezmény: 20%"}}));

    // That was the last use of the day: the next one is refused before anything is asked.
    ASSERT_FALSE(ApplyDistrictCardDiscount(nullptr, session, {}, query, query.holders[0], Ticket()));
    EXPECT_EQ(Shown().back(), "A mai napon már igénybevett kedvezmények száma:\t2/2\n\n"
                              "A mai napon már nem vehető igénybe több kedvezmény!");
}

TEST_F(DistrictCardOnTheStandIn, HolderNamedWithIdIsUsedByItsOwnId) {
    CardService service;
    const DistrictCardQuery query = Query(Settings(service.Url()), "11110001");
    ASSERT_EQ(query.holders.size(), 1U);
    EXPECT_EQ(query.holders[0].id, "D-1001");
    m_boxes.QueueAnswer(plat::MessageAnswer::Yes);
    CServerSqlSession session(m_connection, 3);
    EXPECT_TRUE(ApplyDistrictCardDiscount(nullptr, session, {}, query, query.holders[0], Ticket()));
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=81 AND `note` LIKE "
                                    "'Kártyaszám/név: 11110001/Kovács Dávid;%'"),
              "2");
}

TEST_F(DistrictCardOnTheStandIn, FailuresEndWithTheirMessages) {
    CardService service;
    const std::string noHolder = kNoValidHolderMessage;
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        const char* number;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"a card of no valid holder", Settings(service.Url()), "11110003", {noHolder}},
        {"a refusal", Settings(service.Url()), "11110004", {kCardServiceRefusedMessage, noHolder}},
        {"a wrong password",
         Settings(service.Url(), "other"),
         "11110001",
         {kCardServiceRefusedMessage, noHolder}},
        {"a silent service", Settings(service.Url()), "11110005", {kCardServiceUnreachableMessage, noHolder}},
        {"a closed port",
         Settings("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/api/"),
         "11110001",
         {kCardServiceUnreachableMessage, noHolder}},
        {"no address configured", Settings(""), "11110001", {kCardServiceUnreachableMessage, noHolder}},
    };
    for (const Case& c : cases) {
        plat::ScriptedMessageBox boxes;
        CServerSqlSession inner(m_connection, 3);
        SettingsSession session(inner, c.settings);
        EXPECT_TRUE(QueryDistrictCard(nullptr, session, {}, c.number).holders.empty()) << c.what;
        std::vector<std::string> shown;
        for (const plat::MessageRequest& request : boxes.Shown())
            shown.push_back(request.text);
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(DistrictCardOnTheStandIn, OverTlsTheCertificateMustVerify) {
    const TestKeyPair trusted{ReadFile(m_info.cert), ReadFile(m_info.key)};
    const TestKeyPair untrusted{ReadFile(m_info.untrustedCert), ReadFile(m_info.untrustedKey)};
    {
        CardService service(&trusted);
        EXPECT_EQ(Query(Settings(service.Url("https")), "11110001", m_info.ca).holders.size(), 1U);
        EXPECT_TRUE(Shown().empty());
    }
    CardService service(&untrusted);
    EXPECT_TRUE(Query(Settings(service.Url("https")), "11110001", m_info.ca).holders.empty());
    EXPECT_EQ(Shown().front(), kCardServiceUnreachableMessage);
}

// One request as the client sends it, then each field broken in turn: the service names the field.
TEST(CardServiceStandIn, RefusesARequestWrongInAnyField) {
    CardService service;
    const auto envelope = [](const std::string& ns, const std::string& method, const std::string& params) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:m=\"" +
               ns + "\">\r\n  <SOAP-ENV:Body>\r\n    <m:" + method + ">\r\n      <params>\r\n" + params +
               "      </params>\r\n    </m:" + method + ">\r\n  </SOAP-ENV:Body>\r\n</SOAP-ENV:Envelope>\r\n";
    };
    const std::string query = "        <number>11110001</number>\r\n        <facility>FURDO</facility>\r\n"
                              "        <consumer>desk</consumer>\r\n";
    struct Request {
        std::string line = "POST http://127.0.0.1:PORT/api/ HTTP/1.1";
        std::string host = "127.0.0.1";
        std::string authorization = "Basic cGFyazpzM2NyZXQ6cGFzcw=="; // park:s3cret:pass
        std::string action = "\"urn:test-cards#cardQuery\"";
        std::string type = "text/xml; charset=utf-8";
        std::string body;
    };
    const auto send = [&](Request request) {
        if (const auto port = request.line.find("PORT"); port != std::string::npos)
            request.line.replace(port, 4, std::to_string(service.Port()));
        const std::string text =
            request.line + "\r\nHost: " + request.host + "\r\nAuthorization: " + request.authorization +
            "\r\nSOAPAction: " + request.action + "\r\nContent-Type: " + request.type +
            "\r\nContent-Length: " + std::to_string(request.body.size()) + "\r\n\r\n" + request.body;
        CTcpClient client;
        std::string answer;
        if (client.Connect("127.0.0.1", service.Port(), 3000) && client.SendText(text, 3000) == text.size())
            while (client.Receive(0, true, 3000, 0))
                answer = client.ReceiveBuffer();
        return answer;
    };
    Request valid;
    valid.body = envelope(kNamespace, "cardQuery", query);
    ASSERT_NE(send(valid).find("<id>D-1001</id>"), std::string::npos);
    Request originForm = valid;
    originForm.line = "POST /api/ HTTP/1.1";
    EXPECT_NE(send(originForm).find("<id>D-1001</id>"), std::string::npos);

    struct Broken {
        const char* field;
        std::function<void(Request&)> change;
    };
    const Broken broken[] = {
        {"request line", [](Request& r) { r.line = "GET http://127.0.0.1:PORT/api/ HTTP/1.1"; }},
        {"request line", [](Request& r) { r.line = "POST http://127.0.0.1:PORT/api/ HTTP/1.0"; }},
        {"request target", [](Request& r) { r.line = "POST http://127.0.0.1:PORT/other/ HTTP/1.1"; }},
        {"request target", [](Request& r) { r.line = "POST http://park:x@127.0.0.1:PORT/api/ HTTP/1.1"; }},
        {"Host", [](Request& r) { r.host = "cards.example"; }},
        {"Authorization", [](Request& r) { r.authorization = "Basic cGFyazpvdGhlcg=="; }},
        {"SOAPAction", [](Request& r) { r.action = "urn:test-cards#cardQuery"; }},
        {"SOAPAction", [](Request& r) { r.action = "\"urn:other#cardQuery\""; }},
        {"Content-Type", [](Request& r) { r.type = "text/plain"; }},
        {"envelope", [](Request& r) { r.body.replace(r.body.find("schemas.xmlsoap.org"), 7, "example"); }},
        {"envelope", [](Request& r) { r.body.resize(r.body.size() - 10); }},
        {"method", [&](Request& r) { r.body = envelope("urn:other", "cardQuery", query); }},
        {"parameters",
         [&](Request& r) {
             r.body = envelope(kNamespace, "cardQuery",
                               "        <facility>FURDO</facility>\r\n        <number>1</number>\r\n"
                               "        <consumer>desk</consumer>\r\n");
         }},
        {"facility", [&](Request& r) { r.body.replace(r.body.find("FURDO"), 5, "OTHER"); }},
        {"consumer", [&](Request& r) { r.body.replace(r.body.find(">desk<"), 6, ">else<"); }},
        {"discount",
         [&](Request& r) {
             r.action = "\"urn:test-cards#cardUse\"";
             r.body = envelope(kNamespace, "cardUse",
                               "        <id>D-1001</id>\r\n        <session>S-1001</session>\r\n"
                               "        <discount>false</discount>\r\n");
         }},
    };
    for (const Broken& b : broken) {
        Request request = valid;
        b.change(request);
        const std::string answer = send(request);
        EXPECT_NE(answer.find(std::string("<faultstring>invalid ") + b.field + "</faultstring>"),
                  std::string::npos)
            << b.field << "\n"
            << answer;
    }
}

} // namespace
