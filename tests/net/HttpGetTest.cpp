/*
 * Tests HttpGet against scripted peers that read the request up to its blank line, write a fixed
 * answer in the given pieces and close. They check the request bytes sent, the body returned for
 * length-framed and multipart answers, and that an answer without a length, too large, with too
 * long a header or cut short reads as a failure with an empty body. The HTTPS test issues the
 * peer's key pair either from a CA written to a file or from another CA, and expects the fetch to
 * succeed only when the file's CA issued it.
 */
#include "net/HttpGet.h"

#include "tests/net/ScriptedPeer.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

TEST(HttpGet, ReadsPlainAndMultipartAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> answer; // one write each
        bool read;
        std::string body;
    };
    const std::string multipartHeader =
        "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=\"frame\"\r\n\r\n";
    // "Content-length" in lower case shows header names match regardless of case; the multipart
    // case must return the first part's four bytes, a zero byte among them, and ignore the next
    // part.
    const Case cases[] = {
        {"plain body", {"HTTP/1.1 200 OK\r\nContent-length: 5\r\n\r\nJPEG!extra"}, true, "JPEG!"},
        {"body in several writes",
         {"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n", "\r\nab", "cd", "ef"},
         true,
         "abcdef"},
        {"first part of a multipart answer",
         {multipartHeader + "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 4\r\n\r\n",
          "\xFF\xD8\0\xD9"s
          "\r\n--frame\r\nContent-Length: 4\r\n\r\nnext"},
         true,
         "\xFF\xD8\0\xD9"s},
        {"no length", {"HTTP/1.1 200 OK\r\n\r\nbody"}, false, ""},
        {"body beyond 2 MB", {"HTTP/1.1 200 OK\r\nContent-Length: 3000000\r\n\r\nx"}, false, ""},
        {"header beyond 4 KB",
         {"HTTP/1.1 200 OK\r\nX-Filler: " + std::string(5000, 'x') + "\r\n\r\n"},
         false,
         ""},
        {"answer cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string request;
        ScriptedPeer peer([&](PeerLink& link, int) {
            request = link.ReadUntil("\r\n\r\n");
            for (const std::string& write : c.answer)
                link.Send(write);
            link.Close();
        });
        // Set beforehand so a failure is seen to clear the body.
        std::string body = "stale";
        const std::string port = std::to_string(peer.Port());
        EXPECT_EQ(HttpGet("http://cam:pw@127.0.0.1:" + port + "/snapshot.jpg", body), c.read);
        EXPECT_EQ(body, c.body);
        peer.Finish();
        // The request sends only the path, and a Host header without the port.
        EXPECT_EQ(request,
                  "GET /snapshot.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic Y2FtOnB3\r\n\r\n");
    }
}

TEST(HttpGet, HttpsVerifiesTheServer) {
    TestCertificateAuthority trusted;
    TestCertificateAuthority stranger("Unknown CA");
    TemporaryDirectory folder;
    WriteTextFile(folder.FilePath("ca.pem"), trusted.CertificatePem());
    for (const bool verified : {true, false}) {
        const TestKeyPair keys = (verified ? trusted : stranger).IssueForLoopback();
        ScriptedPeer peer(
            [](PeerLink& link, int) {
                // A failed handshake, as with the other CA's certificate, ends the peer's script
                // at once.
                if (!link.StartTls())
                    return;
                link.ReadUntil("\r\n\r\n");
                link.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                link.WaitForClose();
            },
            &keys);
        std::string body;
        EXPECT_EQ(HttpGet("https://localhost:" + std::to_string(peer.Port()) + "/", body,
                          folder.FilePath("ca.pem")),
                  verified);
        EXPECT_EQ(body, verified ? "ok" : "");
    }
}

} // namespace
