#include "net/CUrl.h"

#include "common/Base64.h"

#include <algorithm>
#include <charconv>

namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return lower;
}

std::uint16_t DefaultPort(const std::string& scheme) {
    if (scheme == "https")
        return 443;
    if (scheme == "ftp")
        return 21;
    if (scheme == "gopher")
        return 70;
    if (scheme == "rtsp")
        return 554;
    return 80;
}

// A port must be all digits and within 1..65535; anything else is 0, which no connection accepts.
std::uint16_t ParsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return 0;
    return static_cast<std::uint16_t>(value);
}

} // namespace

void CUrl::Clear() {
    *this = CUrl();
}

void CUrl::Parse(std::string_view url) {
    Clear();
    std::string_view rest = url;
    if (const auto separator = rest.find("://"); separator != std::string_view::npos) {
        m_scheme = Lowercase(rest.substr(0, separator));
        rest.remove_prefix(separator + 3);
    }
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        m_path = std::string(rest.substr(slash));
        rest = rest.substr(0, slash);
    } else {
        m_path = "/";
    }
    // The last '@' ends the user part, so a password may contain one.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        SplitUserPart(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    SplitHostAndPort(rest);

    m_normalizedUrl = m_scheme + "://" + m_host;
    if (rest.find(':') != std::string_view::npos)
        m_normalizedUrl += ":" + m_portText;
    m_normalizedUrl += m_path;
}

void CUrl::SplitUserPart(std::string_view userPart) {
    if (const auto colon = userPart.find(':'); colon != std::string_view::npos) {
        m_user = std::string(userPart.substr(0, colon));
        m_password = std::string(userPart.substr(colon + 1));
    } else {
        m_user = std::string(userPart);
    }
    const std::string credentials =
        userPart.find(':') != std::string_view::npos ? m_user + ":" + m_password : m_user;
    m_authorizationHeader = "Authorization: Basic " + Base64Encode(credentials) + "\r\n";
}

void CUrl::SplitHostAndPort(std::string_view authority) {
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        m_host = std::string(authority.substr(0, colon));
        m_port = ParsePort(authority.substr(colon + 1));
    } else {
        m_host = std::string(authority);
        m_port = DefaultPort(m_scheme);
    }
    m_portText = std::to_string(m_port);
}

std::string CUrl::GetFileName() const {
    const auto slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}
