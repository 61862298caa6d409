#include "net/CUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(CUrl, SplitsTheUrlIntoItsParts) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* user;
        const char* password;
        const char* host;
        std::uint16_t port;
        const char* path;
        const char* normalized;
    };
    const Case cases[] = {
        {"http://api.example.hu/api/", "http", "", "", "api.example.hu", 80, "/api/",
         "http://api.example.hu/api/"},
        {"HTTPS://card:s3cret@api.example.hu:8443/api/soap?wsdl", "https", "card", "s3cret", "api.example.hu",
         8443, "/api/soap?wsdl", "https://api.example.hu:8443/api/soap?wsdl"},
        {"https://api.example.hu", "https", "", "", "api.example.hu", 443, "/", "https://api.example.hu/"},
        // No scheme and no port: port 80 and path "/".
        {"example.hu", "", "", "", "example.hu", 80, "/", "://example.hu/"},
        {"rtsp://camera.local/stream", "rtsp", "", "", "camera.local", 554, "/stream",
         "rtsp://camera.local/stream"},
        {"ftp://files.local", "ftp", "", "", "files.local", 21, "/", "ftp://files.local/"},
        {"gopher://old.local", "gopher", "", "", "old.local", 70, "/", "gopher://old.local/"},
        {"ldap://dir.local", "ldap", "", "", "dir.local", 80, "/", "ldap://dir.local/"},
        // A password may hold ':' and '@'; the last '@' ends the user part.
        {"http://u:p:a@ss@127.0.0.1:8080/x", "http", "u", "p:a@ss", "127.0.0.1", 8080, "/x",
         "http://127.0.0.1:8080/x"},
        // A port that is not a number from 1 to 65535 is 0, which nothing connects to.
        {"http://host:99999/", "http", "", "", "host", 0, "/", "http://host:0/"},
        {"http://host:8o/", "http", "", "", "host", 0, "/", "http://host:0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const CUrl url(c.url);
        EXPECT_EQ(url.GetScheme(), c.scheme);
        EXPECT_EQ(url.GetUser(), c.user);
        EXPECT_EQ(url.GetPassword(), c.password);
        EXPECT_EQ(url.GetHost(), c.host);
        EXPECT_EQ(url.GetPort(), c.port);
        EXPECT_EQ(url.GetPortText(), std::to_string(c.port));
        EXPECT_EQ(url.GetPath(), c.path);
        EXPECT_EQ(url.GetNormalizedUrl(), c.normalized);
    }
}

TEST(CUrl, BuildsTheBasicAuthorizationHeaderFromTheUserPart) {
    // "Aladdin:open sesame" and "Aladdin" in Base64.
    EXPECT_EQ(CUrl("http://Aladdin:open sesame@h/").GetAuthorizationHeader(),
              "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n");
    EXPECT_EQ(CUrl("http://Aladdin@h/").GetAuthorizationHeader(), "Authorization: Basic QWxhZGRpbg==\r\n");
    // An empty password is still a password: the colon stays in what is encoded.
    EXPECT_EQ(CUrl("http://Aladdin:@h/").GetAuthorizationHeader(), "Authorization: Basic QWxhZGRpbjo=\r\n");
    EXPECT_EQ(CUrl("http://h/").GetAuthorizationHeader(), "");
}

TEST(CUrl, ParsingAgainForgetsThePreviousUrl) {
    CUrl url("https://user:pw@first.local:444/a/b/report.pdf");
    EXPECT_EQ(url.GetFileName(), "report.pdf");
    url.Parse("second.local");
    EXPECT_EQ(url.GetUser(), "");
    EXPECT_EQ(url.GetAuthorizationHeader(), "");
    EXPECT_EQ(url.GetHost(), "second.local");
    EXPECT_EQ(url.GetPort(), 80);
    EXPECT_EQ(url.GetFileName(), "");
}

} // namespace
