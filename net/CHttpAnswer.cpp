#include "net/CHttpAnswer.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of the first header line with that name.
std::optional<std::string_view> HeaderValue(std::string_view headers, std::string_view name) {
    while (!headers.empty()) {
        const auto lineEnd = headers.find("\r\n");
        const std::string_view line = headers.substr(0, lineEnd);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(Trim(line.substr(0, colon)), name))
            return Trim(line.substr(colon + 1));
        if (lineEnd == std::string_view::npos)
            break;
        headers.remove_prefix(lineEnd + 2);
    }
    return std::nullopt;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char x, char y) { return LowerAscii(x) == LowerAscii(y); }) != text.end();
}

enum class ChunkResult { Complete, Incomplete, Malformed };

// Decodes a chunked body: hexadecimal size lines (extensions after ';' ignored), the data with its
// CR LF, the last chunk of size 0 and the trailer up to the empty line.
ChunkResult DecodeChunked(std::string_view raw, std::string& body) {
    body.clear();
    std::size_t at = 0;
    for (;;) {
        const auto lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string_view::npos)
            return ChunkResult::Incomplete;
        std::string_view sizeText = raw.substr(at, lineEnd - at);
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        std::size_t size = 0;
        const auto [end, error] =
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (sizeText.empty() || error != std::errc() || end != sizeText.data() + sizeText.size())
            return ChunkResult::Malformed;
        at = lineEnd + 2;
        if (size == 0) {
            // Trailer lines, if any, then the empty line.
            for (;;) {
                const auto trailerEnd = raw.find("\r\n", at);
                if (trailerEnd == std::string_view::npos)
                    return ChunkResult::Incomplete;
                if (trailerEnd == at)
                    return ChunkResult::Complete;
                at = trailerEnd + 2;
            }
        }
        if (raw.size() - at < size + 2)
            return ChunkResult::Incomplete;
        if (raw.substr(at + size, 2) != "\r\n")
            return ChunkResult::Malformed;
        body.append(raw.substr(at, size));
        at += size + 2;
    }
}

} // namespace

void CHttpAnswer::Add(std::string_view bytes) {
    if (m_state != Progress::Incomplete)
        return;
    m_received.append(bytes);
    if (m_bodyStart == 0)
        ReadHeaders();
    Update();
}

void CHttpAnswer::EndOfStream() {
    if (m_state != Progress::Incomplete)
        return;
    if (m_framing == Framing::UntilClose) {
        m_body = m_received.substr(m_bodyStart);
        m_state = Progress::Complete;
    } else {
        m_state = Progress::Failed; // no header end, or a body cut short
    }
}

std::string_view CHttpAnswer::Headers() const {
    return m_bodyStart == 0 ? std::string_view() : std::string_view(m_received).substr(0, m_bodyStart - 2);
}

void CHttpAnswer::ReadHeaders() {
    const auto headerEnd = m_received.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        if (m_received.size() >= 5 && !m_received.starts_with("HTTP/"))
            m_state = Progress::Failed;
        return;
    }
    if (!m_received.starts_with("HTTP/")) {
        m_state = Progress::Failed;
        return;
    }
    m_bodyStart = headerEnd + 4;
    const std::string_view headers = Headers();
    if (const auto coding = HeaderValue(headers, "Transfer-Encoding");
        coding && ContainsIgnoringCase(*coding, "chunked")) {
        m_framing = Framing::Chunked;
    } else if (const auto length = HeaderValue(headers, "Content-Length")) {
        const auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), m_contentLength);
        if (length->empty() || error != std::errc() || end != length->data() + length->size()) {
            m_state = Progress::Failed;
            return;
        }
        m_framing = Framing::Length;
    } else {
        m_framing = Framing::UntilClose;
    }
}

void CHttpAnswer::Update() {
    if (m_state != Progress::Incomplete || m_bodyStart == 0)
        return;
    const std::string_view raw = std::string_view(m_received).substr(m_bodyStart);
    if (m_framing == Framing::Length && raw.size() >= m_contentLength) {
        m_body = std::string(raw.substr(0, m_contentLength));
        m_state = Progress::Complete;
    } else if (m_framing == Framing::Chunked) {
        const ChunkResult result = DecodeChunked(raw, m_body);
        if (result != ChunkResult::Incomplete)
            m_state = result == ChunkResult::Complete ? Progress::Complete : Progress::Failed;
    }
}
