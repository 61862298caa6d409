/*
 * Fetches one HTTP or HTTPS resource over a CTcpClient and returns its body. HttpGet checks the
 * URL, connects (with TLS for https), sends one GET, then receives into the client's buffer until
 * the header block ends. The helpers keep searching and extending that same buffer, so every
 * offset they pass around (bodyStart, partStart, partBody) indexes it. A multipart Content-Type
 * hands control to ReadFirstPart; otherwise the reply's Content-Length decides how many bytes
 * become the body.
 */
#include "net/HttpGet.h"

#include "net/CTcpClient.h"
#include "net/CUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace {

constexpr int kWaitMs = 3000;
constexpr std::size_t kMaxHeaderBytes = 4096;
// 2 << 20 is 2,097,152 bytes, the largest length ParseLength accepts.
constexpr std::size_t kMaxBodyBytes = std::size_t{2} << 20;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The value of a header line ("Content-Length"), searched without regard to case; empty if absent.
std::string HeaderValue(std::string_view headers, std::string_view name) {
    // Only the search runs on the lowercased copy. The value is cut from the original text, which
    // has the same length, so the positions carry over.
    const std::string lower = Lowercase(headers);
    const std::string wanted = "\n" + Lowercase(name) + ":";
    // The leading "\n" lets the first line match and makes every match start a line, so
    // "X-Content-Length:" does not count. Because of that extra byte, the found index equals the
    // name's index in the original, and adding wanted.size() - 1 points just past the colon.
    std::size_t position = ("\n" + lower).find(wanted);
    if (position == std::string::npos)
        return {};
    position += wanted.size() - 1;
    const std::size_t end = headers.find("\r\n", position);
    std::string_view value = headers.substr(position, end == std::string_view::npos ? end : end - position);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    return std::string(value);
}

bool ParseLength(const std::string& text, std::size_t& length) {
    // Parsing starts at the first character. An empty text or a sign fails, text after the digits
    // is ignored, and an overflow or a length above kMaxBodyBytes fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error == std::errc() && end != text.data() && length <= kMaxBodyBytes;
}

// The boundary parameter of a multipart content type, without quotes; empty when there is none.
std::string Boundary(const std::string& contentType) {
    const std::size_t position = Lowercase(contentType).find("boundary=");
    if (position == std::string::npos)
        return {};
    // 9 is the length of "boundary=". The lowercased copy has the same length, so its index fits
    // the original.
    std::string boundary = contentType.substr(position + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    return boundary;
}

// Receives until the buffer holds `needed` bytes from `start`, or the limit or a wait runs out.
bool ReceiveUntilSize(CTcpClient& client, std::size_t needed) {
    while (client.ReceiveBuffer().size() < needed) {
        if (!client.Receive(0, true, kWaitMs, needed))
            return false;
    }
    return true;
}

bool ReceiveUntilText(CTcpClient& client, std::string_view text, std::size_t from, std::size_t limit) {
    // Searching from `from` keeps an earlier occurrence from counting. The size limit stops a peer
    // that never sends the text.
    while (client.ReceiveBuffer().find(text, from) == std::string::npos) {
        if (client.ReceiveBuffer().size() >= limit || !client.Receive(0, true, kWaitMs, limit))
            return false;
    }
    return true;
}

// The first part of a multipart body: after "--" and the boundary, its own header lines with a
// Content-Length, then that many bytes.
bool ReadFirstPart(CTcpClient& client, std::size_t bodyStart, const std::string& boundary,
                   std::string& body) {
    const std::string opener = "--" + boundary;
    const std::size_t limit = bodyStart + kMaxHeaderBytes + kMaxBodyBytes;
    if (!ReceiveUntilText(client, opener, bodyStart, bodyStart + kMaxHeaderBytes))
        return false;
    const std::size_t partStart = client.ReceiveBuffer().find(opener, bodyStart);
    if (!ReceiveUntilText(client, "\r\n\r\n", partStart, partStart + kMaxHeaderBytes))
        return false;
    // Adding 4 skips the empty line. The part's own header lines then span partStart to partBody,
    // and only their Content-Length is read.
    const std::size_t partBody = client.ReceiveBuffer().find("\r\n\r\n", partStart) + 4;
    std::size_t length = 0;
    const std::string_view buffer = client.ReceiveBuffer();
    if (!ParseLength(HeaderValue(buffer.substr(partStart, partBody - partStart), "Content-Length"), length) ||
        partBody + length > limit || !ReceiveUntilSize(client, partBody + length))
        return false;
    // For example, partBody 300 and length 5000 make bytes 300 to 5299 the body. Anything after
    // them, such as the closing boundary, stays unread.
    body = client.ReceiveBuffer().substr(partBody, length);
    return true;
}

} // namespace

bool HttpGet(const std::string& url, std::string& body, const std::string& trustedCaFile) {
    body.clear();
    const CUrl endpoint(url);
    const bool secure = endpoint.GetScheme() == "https";
    if ((endpoint.GetScheme() != "http" && !secure) || endpoint.GetHost().empty() || endpoint.GetPort() == 0)
        return false;
    CTcpClient client;
    client.SetTrustedCaFile(trustedCaFile);
    if (!client.Connect(endpoint.GetHost(), endpoint.GetPort(), kWaitMs) ||
        (secure && !client.StartTls(kWaitMs)))
        return false;
    const std::string request = "GET " + endpoint.GetPath() + " HTTP/1.1\r\nHost: " + endpoint.GetHost() +
                                "\r\n" + endpoint.GetAuthorizationHeader() + "\r\n";
    if (client.SendText(request, kWaitMs) != request.size())
        return false;
    // The reply must start at offset 0 of the buffer, because the header search and bodyStart
    // count from there.
    client.ClearReceiveBuffer();
    if (!ReceiveUntilText(client, "\r\n\r\n", 0, kMaxHeaderBytes))
        return false;
    const std::size_t bodyStart = client.FindHeaderEnd();
    const std::string headers = client.GetHeaderText();
    const std::string boundary = Boundary(HeaderValue(headers, "Content-Type"));
    if (!boundary.empty())
        return ReadFirstPart(client, bodyStart, boundary, body);
    std::size_t length = 0;
    // A reply without Content-Length gives an empty value, which ParseLength refuses, so such a
    // reply ends in false.
    if (!ParseLength(HeaderValue(headers, "Content-Length"), length) ||
        !ReceiveUntilSize(client, bodyStart + length))
        return false;
    body = client.ReceiveBuffer().substr(bodyStart, length);
    return true;
}
