#include "net/CSoapClient.h"

#include "tests/net/PeerProcess.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

// The SOAP test peer with the answers under tests/data/soap; what it received lands in a folder of
// the test's own.
class SoapPeer {
public:
    explicit SoapPeer(const TestKeyPair* tls = nullptr) : m_process(StartPeer(m_folder, tls)) {}

    std::string Url(const std::string& userPart, const std::string& mode, const char* scheme = "http") const {
        return std::string(scheme) + "://" + userPart + "127.0.0.1:" + std::to_string(m_process.Port()) +
               "/" + mode + "/";
    }
    std::string Request(int number) const {
        return ReadFile(m_folder.FilePath("request-" + std::to_string(number) + ".txt"));
    }

private:
    static PeerProcess StartPeer(const TemporaryDirectory& folder, const TestKeyPair* tls) {
        std::vector<std::string> arguments = {"--answers", TestDataPath("soap"), "--out", folder.Path()};
        if (tls != nullptr) {
            WriteTextFile(folder.FilePath("peer.crt"), tls->certificatePem);
            WriteTextFile(folder.FilePath("peer.key"), tls->privateKeyPem);
            arguments.insert(arguments.end(),
                             {"--cert", folder.FilePath("peer.crt"), "--key", folder.FilePath("peer.key")});
        }
        return PeerProcess("soap_peer.py", arguments);
    }

    TemporaryDirectory m_folder;
    PeerProcess m_process;
};

TEST(CSoapClient, PostsTheEnvelopeWithTheLoginAndTheEscapedParameters) {
    SoapPeer peer;
    CSoapClient client;
    client.SetEndpoint(peer.Url("card:pass@", "api"), "urn:cardservice");
    client.AddParameter("number", "12<34&5>");
    client.AddParameter("facility", "Fürdő 1");
    client.AddParameter("consumer", "K7");
    ASSERT_TRUE(client.Call("cardQuery"));

    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:m=\"urn:cardservice\">\r\n"
        "  <SOAP-ENV:Body>\r\n"
        "    <m:cardQuery>\r\n"
        "      <params>\r\n"
        "        <number>12&lt;34&amp;5&gt;</number>\r\n"
        "        <facility>Fürdő 1</facility>\r\n"
        "        <consumer>K7</consumer>\r\n"
        "      </params>\r\n"
        "    </m:cardQuery>\r\n"
        "  </SOAP-ENV:Body>\r\n"
        "</SOAP-ENV:Envelope>\r\n";
    EXPECT_EQ(peer.Request(1), "POST " + peer.Url("", "api") +
                                   " HTTP/1.1\r\n"
                                   "Host: 127.0.0.1\r\n"
                                   "Authorization: Basic Y2FyZDpwYXNz\r\n" // card:pass
                                   "SOAPAction: \"urn:cardservice#cardQuery\"\r\n"
                                   "Content-Type: text/xml; charset=utf-8\r\n"
                                   "Content-Length: " +
                                   std::to_string(envelope.size()) + "\r\n\r\n" + envelope);

    // The parameters stay for the next call until they are cleared; a new endpoint clears them.
    client.ClearParameters();
    client.AddParameter("id", "1042");
    ASSERT_TRUE(client.Call("cardUse"));
    EXPECT_NE(peer.Request(2).find("      <params>\r\n        <id>1042</id>\r\n      </params>\r\n"),
              std::string::npos);
    client.SetEndpoint(peer.Url("", "api"), "urn:cardservice");
    ASSERT_TRUE(client.Call("cardUse"));
    EXPECT_NE(peer.Request(3).find("      <params>\r\n      </params>\r\n"), std::string::npos);
    EXPECT_EQ(peer.Request(3).find("Authorization:"), std::string::npos);
}

// The walk the resident-card query makes: every card in turn, and its fields inside it.
TEST(CSoapClient, FindsElementsByTheirWholeNameAndDecodesTheirTexts) {
    SoapPeer peer;
    CSoapClient client;
    client.SetEndpoint(peer.Url("", "api"), "urn:cardservice");
    ASSERT_TRUE(client.Call("cardQuery"));

    struct Card {
        std::string status, name, id, session;
    };
    std::vector<Card> cards;
    CSoapElement card;
    for (std::size_t start = 0; client.FindElement(nullptr, start, "BervarService_Card", card);
         start = card.position + card.length) {
        CSoapElement status, name, id, session;
        ASSERT_TRUE(client.FindElement(&card, 0, "status", status));
        ASSERT_TRUE(client.FindElement(&card, 0, "name", name));
        ASSERT_TRUE(client.FindElement(&card, 0, "id", id));
        ASSERT_TRUE(client.FindElement(&card, 0, "session", session));
        cards.push_back({status.text, name.text, id.text, session.text});
    }
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].status, "true");
    EXPECT_EQ(cards[0].name, "Kovács & Fiai <Bt.> Őrs Űrhajós");
    EXPECT_EQ(cards[0].id, "1042");
    EXPECT_EQ(cards[0].session, "a<b>&c");
    EXPECT_EQ(cards[1].status, "false");
    EXPECT_EQ(cards[1].id, "1043");

    // A name that is the start of another element's name, or that appears in a text, is no match.
    ASSERT_TRUE(client.Call("cardUse"));
    CSoapElement result;
    ASSERT_TRUE(client.FindElement(nullptr, 0, "cardUseResult", result));
    EXPECT_EQ(result.name, "m:cardUseResult");
    EXPECT_EQ(result.text, "true");
    EXPECT_FALSE(client.FindElement(nullptr, 0, "faultcode", result));
}

TEST(CSoapClient, AFaultIsAnAnswerThatCarriesItsFaultCode) {
    SoapPeer peer;
    CSoapClient client;
    client.SetEndpoint(peer.Url("", "api"), "urn:cardservice");
    ASSERT_TRUE(client.Call("cardQueryFault"));
    CSoapElement fault;
    ASSERT_TRUE(client.FindElement(nullptr, 0, "faultcode", fault));
    EXPECT_EQ(fault.text, "SOAP-ENV:Client");
    EXPECT_FALSE(client.FindElement(nullptr, 0, "BervarService_Card", fault));
}

TEST(CSoapClient, ReadsTheWholeBodyHoweverItTravelsAndFailsOnACutOrMissingOne) {
    SoapPeer peer;
    const std::string expected = ReadFile(TestDataPath("soap/cardQuery.xml"));
    struct Case {
        const char* mode;
        bool answered;
    };
    // The wait is 3000 ms per receive: a service that sends its answer in pieces may take longer in
    // all, one that stays silent is given up after one wait. The call ends long before the whole
    // answer's bound of 30 s, which a client that kept waiting would reach (a bound far from what a
    // busy machine adds).
    const Case cases[] = {{"api", true},   {"split", true},  {"chunked", true}, {"slow", true},
                          {"close", true}, {"short", false}, {"silent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CSoapClient client;
        client.SetEndpoint(peer.Url("", c.mode), "urn:cardservice");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(client.Call("cardQuery"), c.answered);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_FALSE(client.IsOpen());
        if (c.answered) {
            ASSERT_TRUE(client.AnswerBody().has_value());
            EXPECT_EQ(*client.AnswerBody(), expected);
        } else {
            CSoapElement card;
            EXPECT_FALSE(client.FindElement(nullptr, 0, "BervarService_Card", card));
        }
    }
}

TEST(CSoapClient, RefusesEndpointsItCannotPostToWithoutSendingAnything) {
    SoapPeer peer;
    CSoapClient client;
    const std::string good = peer.Url("", "api");
    const std::string endpoints[] = {
        good.substr(0, good.size() - 1) + "\r\nX-Injected: 1/", // a line break would end the request line
        "ftp://127.0.0.1:" + good.substr(good.rfind(':') + 1),
        "http:///api/",
    };
    for (const std::string& endpoint : endpoints) {
        client.SetEndpoint(endpoint, "urn:cardservice");
        EXPECT_FALSE(client.Call("cardQuery")) << endpoint;
    }
    client.SetEndpoint(good, "urn:cardservice\r\nX-Injected: 1");
    EXPECT_FALSE(client.Call("cardQuery"));
    client.SetEndpoint(good, "urn:cardservice");
    EXPECT_FALSE(client.Call("cardQuery\r\n"));
    EXPECT_TRUE(peer.Request(1).empty());
}

TEST(CSoapClient, HttpsEndpointsGoOverTlsWithTheServerCertificateVerified) {
    TestCertificateAuthority authority;
    const TestKeyPair serverKeys = authority.IssueForLoopback();
    SoapPeer peer(&serverKeys);
    TemporaryDirectory trust;
    WriteTextFile(trust.FilePath("ca.pem"), authority.CertificatePem());

    CSoapClient client;
    client.SetTrustedCaFile(trust.FilePath("ca.pem"));
    client.SetEndpoint(peer.Url("card:pass@", "api", "https"), "urn:cardservice");
    ASSERT_TRUE(client.Call("cardUse"));
    CSoapElement result;
    EXPECT_TRUE(client.FindElement(nullptr, 0, "cardUseResult", result));
    EXPECT_NE(peer.Request(1).find("Authorization: Basic Y2FyZDpwYXNz\r\n"), std::string::npos);

    // A certificate from an authority the client does not trust ends the call before any request.
    TestCertificateAuthority stranger("Stranger CA");
    WriteTextFile(trust.FilePath("stranger.pem"), stranger.CertificatePem());
    CSoapClient doubting;
    doubting.SetTrustedCaFile(trust.FilePath("stranger.pem"));
    doubting.SetEndpoint(peer.Url("card:pass@", "api", "https"), "urn:cardservice");
    EXPECT_FALSE(doubting.Call("cardUse"));
    EXPECT_TRUE(peer.Request(2).empty());
}

} // namespace
