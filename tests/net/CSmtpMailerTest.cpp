#include "net/CSmtpMailer.h"

#include "common/Base64.h"
#include "tests/net/ScriptedPeer.h"
#include "tests/net/SmtpPeer.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClock.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace {

constexpr const char* kMailerName = "Korvanta Mailer";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// "now" and the time zone fixed, so the Date header is known.
class FixedTime {
public:
    FixedTime() : m_zone("TZ", "UTC"), m_clock(1'700'000'000) { tzset(); }
    ~FixedTime() { tzset(); }
    static constexpr const char* kDateHeader = "Date: Tue, 14 Nov 2023 22:13:20 +0000\r\n";

private:
    ScopedEnvironment m_zone;
    TestClock m_clock;
};

TEST(CSmtpMailer, SendsTheMessageToTheAcceptedRecipients) {
    FixedTime time;
    SmtpPeer peer({"--refuse", "bela@y.hu"});
    CSmtpMailer mailer("127.0.0.1", false, "", "", peer.Port(), kMailerName);
    ASSERT_TRUE(mailer.Send("korvanta@site.hu", " <anna@x.hu>, bela@y.hu;; cecil@z.hu ", "Változások",
                            "<p>Kovács Ödön</p>\n.\n..rejtett\r\nvége", "hu", true))
        << mailer.GetLastError();

    EXPECT_EQ(peer.Message(1), std::string("From: <korvanta@site.hu>\r\n"
                                           "To: <anna@x.hu>, <cecil@z.hu>\r\n"
                                           "Subject: =?utf-8?B?") +
                                   Base64Encode("Változások") + "?=\r\n" + FixedTime::kDateHeader +
                                   "MIME-Version: 1.0\r\n"
                                   "Content-Type: text/html; charset=utf-8\r\n"
                                   "X-Mailer: Korvanta Mailer\r\n"
                                   "Content-Language: hu\r\n"
                                   "\r\n"
                                   "<p>Kovács Ödön</p>\r\n.\r\n..rejtett\r\nvége\r\n");
    EXPECT_EQ(peer.Facts(1), R"({"helo": "Korvanta Mailer", "extended": true, "tls": false, "login": null, )"
                             R"("mail_from": "korvanta@site.hu", "rcpt_tos": ["anna@x.hu", "cecil@z.hu"]})");
    const std::string transcript = mailer.GetLastError();
    EXPECT_EQ(transcript.rfind("220 ", 0), 0u) << transcript;
    EXPECT_TRUE(Contains(transcript, "RCPT TO: <bela@y.hu>\r\n550 ")) << transcript;
    EXPECT_FALSE(Contains(transcript, "AUTH LOGIN\r\n")) << transcript;
    EXPECT_TRUE(Contains(transcript, "QUIT\r\n221 ")) << transcript;

    // Plain text, and a second mail through the same mailer.
    ASSERT_TRUE(mailer.Send("korvanta@site.hu", "anna@x.hu", "Report", "line", "en", false));
    EXPECT_TRUE(Contains(peer.Message(2), "Subject: Report\r\n"));
    EXPECT_TRUE(Contains(peer.Message(2), "Content-Type: text/plain; charset=utf-8\r\n"));
    EXPECT_TRUE(Contains(peer.Message(2), "Content-Language: en\r\n\r\nline\r\n"));
}

// The login goes over TLS to a verified server, and the password stays out of the transcript. A
// server whose certificate does not verify never sees the login.
TEST(CSmtpMailer, LogsInOnlyOverTlsToAVerifiedServer) {
    TestCertificateAuthority authority;
    const TestKeyPair serverKeys = authority.IssueForLoopback();
    // The peer refuses every command but EHLO and STARTTLS until TLS is up.
    SmtpPeer peer({"--login", "mailer:s3cret"}, &serverKeys);
    TemporaryDirectory trust;
    WriteTextFile(trust.FilePath("ca.pem"), authority.CertificatePem());

    CSmtpMailer mailer("127.0.0.1", true, "mailer", "s3cret", peer.Port(), kMailerName);
    mailer.SetTrustedCaFile(trust.FilePath("ca.pem"));
    ASSERT_TRUE(mailer.Send("korvanta@site.hu", "anna@x.hu", "Subject", "Body", "hu", true))
        << mailer.GetLastError();
    EXPECT_TRUE(Contains(peer.Facts(1), R"("tls": true, "login": "mailer")")) << peer.Facts(1);
    const std::string transcript = mailer.GetLastError();
    for (const std::string part : {"EHLO Korvanta Mailer\r\n", "STARTTLS\r\n220", "AUTH LOGIN\r\n334 ",
                                   "bWFpbGVy\r\n334 ", "235 ", "MAIL FROM: <korvanta@site.hu>\r\n250",
                                   "RCPT TO: <anna@x.hu>\r\n250", "DATA\r\n354", "QUIT\r\n221"})
        EXPECT_TRUE(Contains(transcript, part)) << part << " in\n" << transcript;
    EXPECT_FALSE(Contains(transcript, Base64Encode("s3cret"))) << transcript;
    EXPECT_FALSE(Contains(transcript, "s3cret")) << transcript;
    EXPECT_FALSE(Contains(transcript, "could not be verified")) << transcript;

    // A refused login sends no mail: the dialogue goes straight to QUIT.
    CSmtpMailer wrong("127.0.0.1", true, "mailer", "wrong", peer.Port(), kMailerName);
    wrong.SetTrustedCaFile(trust.FilePath("ca.pem"));
    EXPECT_FALSE(wrong.Send("korvanta@site.hu", "anna@x.hu", "Subject", "Body", "hu", true));
    EXPECT_TRUE(Contains(wrong.GetLastError(), "535 ")) << wrong.GetLastError();
    EXPECT_FALSE(Contains(wrong.GetLastError(), "MAIL FROM")) << wrong.GetLastError();

    TestCertificateAuthority stranger("Stranger CA");
    WriteTextFile(trust.FilePath("stranger.pem"), stranger.CertificatePem());
    CSmtpMailer doubting("127.0.0.1", true, "mailer", "s3cret", peer.Port(), kMailerName);
    doubting.SetTrustedCaFile(trust.FilePath("stranger.pem"));
    EXPECT_FALSE(doubting.Send("korvanta@site.hu", "anna@x.hu", "Subject", "Body", "hu", true));
    EXPECT_TRUE(Contains(doubting.GetLastError(), "TLS handshake failed!")) << doubting.GetLastError();
    EXPECT_FALSE(Contains(doubting.GetLastError(), "AUTH LOGIN\r\n")) << doubting.GetLastError();
    EXPECT_FALSE(peer.HasMessage(2));
}

// A relay that offers no STARTTLS (its own choice, or someone in between removed the offer) gets no
// login, though it offers AUTH in clear; the transcript says why the mail was not sent.
TEST(CSmtpMailer, SendsNoLoginOverAPlainLink) {
    SmtpPeer relay({"--login", "mailer:s3cret"});
    CSmtpMailer mailer("127.0.0.1", true, "mailer", "s3cret", relay.Port(), kMailerName);
    EXPECT_FALSE(mailer.Send("korvanta@site.hu", "anna@x.hu", "Subject", "Body", "hu", true));
    const std::string transcript = mailer.GetLastError();
    EXPECT_TRUE(Contains(transcript, "250-AUTH LOGIN")) << transcript; // offered in clear
    EXPECT_TRUE(Contains(transcript, "The server offers no STARTTLS: the SMTP login is not sent"))
        << transcript;
    EXPECT_FALSE(Contains(transcript, "AUTH LOGIN\r\n")) << transcript;
    EXPECT_FALSE(Contains(transcript, "MAIL FROM")) << transcript;
    EXPECT_TRUE(Contains(transcript, "QUIT\r\n221")) << transcript;
    EXPECT_FALSE(relay.HasMessage(1));

    // The same with the offer stripped from a relay's answer, byte for byte on the wire.
    ScriptedPeer stripped([](PeerLink& link, int) {
        link.Send("220 ready\r\n");
        link.ReadUntil("\r\n");
        link.Send("250-mail.site.hu\r\n250 AUTH LOGIN PLAIN\r\n");
        link.ReadUntil("\r\n");
        link.Send("221 bye\r\n");
        link.WaitForClose();
    });
    CSmtpMailer strippedMailer("127.0.0.1", true, "mailer", "s3cret", stripped.Port(), kMailerName);
    EXPECT_FALSE(strippedMailer.Send("a@site.hu", "b@site.hu", "S", "B", "hu", false));
    const std::vector<std::string> transcripts = stripped.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], "EHLO Korvanta Mailer\r\nQUIT\r\n");
}

// Without a login the mail goes over TLS whenever the relay offers it, also to a relay whose
// certificate does not verify (a site relay with a certificate of its own); the transcript says so.
TEST(CSmtpMailer, WithoutALoginGoesOverTlsToAnUnverifiedRelay) {
    TestCertificateAuthority siteAuthority("Site CA");
    const TestKeyPair relayKeys = siteAuthority.IssueForLoopback();
    SmtpPeer relay({}, &relayKeys);
    CSmtpMailer mailer("127.0.0.1", false, "", "", relay.Port(), kMailerName);
    ASSERT_TRUE(mailer.Send("korvanta@site.hu", "anna@x.hu", "Változások", "Body", "hu", true))
        << mailer.GetLastError();
    EXPECT_TRUE(Contains(relay.Facts(1), R"("tls": true)")) << relay.Facts(1);
    EXPECT_TRUE(Contains(mailer.GetLastError(), "STARTTLS\r\n220")) << mailer.GetLastError();
    EXPECT_TRUE(Contains(mailer.GetLastError(), "TLS: the server's certificate could not be verified"))
        << mailer.GetLastError();
}

TEST(CSmtpMailer, NoLineBreakFromTheCallerReachesTheHeadersOrTheCommands) {
    SmtpPeer peer;
    CSmtpMailer mailer("127.0.0.1", false, "", "", peer.Port(), "Korvanta\r\nX-Evil: 1");
    ASSERT_TRUE(mailer.Send("korvanta@site.hu", "anna@x.hu\r\nRCPT TO: <evil@x.hu>; cecil@z.hu\r\n",
                            "Hello\r\nBcc: victim@x.hu", "Body", "hu\r\nX-Evil: 2", false))
        << mailer.GetLastError();
    const std::string message = peer.Message(1);
    const std::string header = message.substr(0, message.find("\r\n\r\n") + 2);
    EXPECT_EQ(header.find("\r\nBcc:"), std::string::npos) << header;
    EXPECT_EQ(header.find("\r\nX-Evil:"), std::string::npos) << header;
    EXPECT_TRUE(Contains(header, "Subject: Hello  Bcc: victim@x.hu\r\n")) << header;
    EXPECT_TRUE(Contains(peer.Facts(1), R"("rcpt_tos": ["cecil@z.hu"])")) << peer.Facts(1);

    // A sender address cannot smuggle in a command either; the server refuses what is left of it.
    EXPECT_FALSE(mailer.Send("korvanta@site.hu>\r\nRCPT TO: <evil@x.hu", "anna@x.hu", "S", "B", "hu", false));
    EXPECT_FALSE(Contains(mailer.GetLastError(), "\r\nRCPT TO: <evil@x.hu")) << mailer.GetLastError();
    EXPECT_FALSE(peer.HasMessage(2));
}

// Exact bytes on the wire against a scripted server: a greeting of several lines, a server that does
// not know EHLO, and the body's transparency dots.
TEST(CSmtpMailer, ReadsWholeMultiLineRepliesAndFallsBackToHelo) {
    FixedTime time;
    ScriptedPeer peer([](PeerLink& link, int) {
        link.Send("220-mail.site.hu ESMTP\r\n220-no spam please\r\n220 ready\r\n");
        if (link.ReadUntil("\r\n") != "EHLO Korvanta Mailer\r\n")
            return;
        link.Send("502 5.5.1 EHLO not implemented\r\n");
        for (const char* reply : {"250-mail.site.hu\r\n250 hello\r\n", "250 sender ok\r\n",
                                  "250 recipient ok\r\n", "354 go ahead\r\n"}) {
            link.ReadUntil("\r\n");
            link.Send(reply);
        }
        link.ReadUntil("\r\n.\r\n");
        link.Send("250 queued\r\n");
        link.ReadUntil("\r\n");
        link.Send("221 bye\r\n");
        link.WaitForClose();
    });
    CSmtpMailer mailer("127.0.0.1", false, "", "", peer.Port(), kMailerName);
    ASSERT_TRUE(mailer.Send("a@site.hu", "b@site.hu", "S", ".\nx", "hu", false)) << mailer.GetLastError();
    const std::vector<std::string> transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], std::string("EHLO Korvanta Mailer\r\n"
                                          "HELO Korvanta Mailer\r\n"
                                          "MAIL FROM: <a@site.hu>\r\n"
                                          "RCPT TO: <b@site.hu>\r\n"
                                          "DATA\r\n"
                                          "From: <a@site.hu>\r\nTo: <b@site.hu>\r\nSubject: S\r\n") +
                                  FixedTime::kDateHeader +
                                  "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
                                  "X-Mailer: Korvanta Mailer\r\nContent-Language: hu\r\n\r\n"
                                  "..\r\nx\r\n.\r\n"
                                  "QUIT\r\n");
    EXPECT_EQ(mailer.GetLastError().rfind("220-mail.site.hu ESMTP\r\n220-no spam please\r\n220 ready\r\n", 0),
              0u);
}

TEST(CSmtpMailer, ReportsServersThatCannotBeReachedOrDoNotSpeakSmtp) {
    struct Case {
        const char* greeting; // nullptr: the server says nothing
        const char* error;
    };
    const Case cases[] = {
        {"421 4.3.2 Service not available\r\n", "Server is busy or not SMTP server!"},
        {"HTTP/1.1 400 Bad Request\r\n\r\n", "Server is busy or not SMTP server!"},
        {nullptr, "Connection estabilished but no any answer!"},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer([&c](PeerLink& link, int) {
            if (c.greeting != nullptr)
                link.Send(c.greeting);
            link.WaitForClose();
        });
        CSmtpMailer mailer("127.0.0.1", false, "", "", peer.Port(), kMailerName);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(mailer.Send("a@site.hu", "b@site.hu", "S", "B", "hu", false));
        // One wait for the greeting, then given up: far below what waiting on would take.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(mailer.GetLastError(), c.error);
        // Nothing was said to a server that did not greet properly.
        const std::vector<std::string> transcripts = peer.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        EXPECT_EQ(transcripts[0], "");
    }
    CSmtpMailer nowhere("127.0.0.1", false, "", "", UnusedLoopbackPort(), kMailerName);
    EXPECT_FALSE(nowhere.Send("a@site.hu", "b@site.hu", "S", "B", "hu", false));
    EXPECT_EQ(nowhere.GetLastError(), "Cannot connect to host!");
}

TEST(CSmtpMailer, RefusesToGoOnWhenBytesArriveBeforeTheTlsHandshake) {
    TestCertificateAuthority authority;
    const TestKeyPair serverKeys = authority.IssueForLoopback();
    ScriptedPeer peer(
        [](PeerLink& link, int) {
            link.Send("220 ready\r\n");
            link.ReadUntil("\r\n");
            link.Send("250-mail.site.hu\r\n250 STARTTLS\r\n");
            link.ReadUntil("\r\n");
            // An answer planted behind the go-ahead would be taken as a reply after the handshake.
            link.Send("220 go ahead\r\n235 planted\r\n");
            link.WaitForClose();
        },
        &serverKeys);
    TemporaryDirectory trust;
    WriteTextFile(trust.FilePath("ca.pem"), authority.CertificatePem());
    CSmtpMailer mailer("127.0.0.1", true, "mailer", "s3cret", peer.Port(), kMailerName);
    mailer.SetTrustedCaFile(trust.FilePath("ca.pem"));
    EXPECT_FALSE(mailer.Send("a@site.hu", "b@site.hu", "S", "B", "hu", false));
    EXPECT_TRUE(Contains(mailer.GetLastError(), "TLS handshake failed!"));
    const std::vector<std::string> transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], "EHLO Korvanta Mailer\r\nSTARTTLS\r\n");
}

} // namespace
