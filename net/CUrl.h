#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A URL split into its parts: scheme://user:password@host:port/path. The user part becomes the
// HTTP basic authorization header line. A missing port follows the scheme (http 80, https 443,
// ftp 21, gopher 70, rtsp 554, anything else 80); a missing path is "/".
class CUrl {
public:
    CUrl() = default;
    explicit CUrl(std::string_view url) { Parse(url); }

    void Parse(std::string_view url);

    const std::string& GetScheme() const { return m_scheme; }
    const std::string& GetUser() const { return m_user; }
    const std::string& GetPassword() const { return m_password; }
    const std::string& GetHost() const { return m_host; }
    const std::string& GetPortText() const { return m_portText; }
    // 0 when the URL names a port that is not a number from 1 to 65535.
    std::uint16_t GetPort() const { return m_port; }
    const std::string& GetPath() const { return m_path; }
    // scheme://host[:port]/path, the port only when the URL names one; without the user part.
    const std::string& GetNormalizedUrl() const { return m_normalizedUrl; }
    // "Authorization: Basic <Base64 of user[:password]>\r\n", or empty without a user part.
    const std::string& GetAuthorizationHeader() const { return m_authorizationHeader; }
    // The path after its last "/".
    std::string GetFileName() const;

private:
    void Clear();
    void SplitUserPart(std::string_view userPart);
    void SplitHostAndPort(std::string_view authority);

    std::string m_scheme;
    std::string m_user;
    std::string m_password;
    std::string m_host;
    std::string m_portText;
    std::uint16_t m_port = 0;
    std::string m_path;
    std::string m_normalizedUrl;
    std::string m_authorizationHeader;
};
