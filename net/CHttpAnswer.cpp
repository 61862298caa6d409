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

// Longest size line of a chunk (with its extensions) or trailer line taken before the answer is
// refused as malformed. Bounding the lines also bounds each search for their end.
constexpr std::size_t kMaxChunkLineBytes = 8192;

// Where the line that starts at `at` ends (its CR LF), npos while it has not arrived whole. A line
// longer than the bound makes `tooLong` true.
std::size_t FindLineEnd(std::string_view raw, std::size_t at, bool& tooLong) {
    const std::size_t end = raw.substr(at, kMaxChunkLineBytes + 2).find("\r\n");
    tooLong = end == std::string_view::npos && raw.size() - at >= kMaxChunkLineBytes + 2;
    return end == std::string_view::npos ? end : at + end;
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
    // Only the bytes that arrived since the last look can complete the blank line.
    const auto headerEnd = m_received.find("\r\n\r\n", m_headerSearchFrom);
    if (headerEnd == std::string::npos) {
        m_headerSearchFrom = m_received.size() < 3 ? 0 : m_received.size() - 3;
        if (m_received.size() >= 5 && !m_received.starts_with("HTTP/"))
            m_state = Progress::Failed;
        return;
    }
    if (!m_received.starts_with("HTTP/")) {
        m_state = Progress::Failed;
        return;
    }
    m_bodyStart = headerEnd + 4;
    m_chunkAt = m_bodyStart;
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
    if (m_framing == Framing::Length && m_received.size() - m_bodyStart >= m_contentLength) {
        m_body = m_received.substr(m_bodyStart, m_contentLength);
        m_state = Progress::Complete;
    } else if (m_framing == Framing::Chunked) {
        DecodeChunks();
    }
}

// Decodes the chunks that have arrived whole since the last call: hexadecimal size lines (extensions
// after ';' ignored), the data with its CR LF, the last chunk of size 0 and the trailer up to the
// empty line. Each byte is decoded once, however many pieces the answer comes in.
void CHttpAnswer::DecodeChunks() {
    const std::string_view raw = m_received;
    for (;;) {
        bool tooLong = false;
        const std::size_t lineEnd = FindLineEnd(raw, m_chunkAt, tooLong);
        if (lineEnd == std::string_view::npos) {
            if (tooLong)
                m_state = Progress::Failed;
            return;
        }
        if (m_inTrailer) {
            if (lineEnd == m_chunkAt)
                m_state = Progress::Complete;
            m_chunkAt = lineEnd + 2;
            if (m_state == Progress::Complete)
                return;
            continue;
        }
        std::string_view sizeText = raw.substr(m_chunkAt, lineEnd - m_chunkAt);
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        std::size_t size = 0;
        const auto [end, error] =
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (sizeText.empty() || error != std::errc() || end != sizeText.data() + sizeText.size() ||
            size > kMaxChunkBytes) {
            m_state = Progress::Failed;
            return;
        }
        const std::size_t dataStart = lineEnd + 2;
        if (size == 0) {
            m_inTrailer = true;
            m_chunkAt = dataStart;
            continue;
        }
        const std::size_t available = raw.size() - dataStart;
        if (available < size || available - size < 2)
            return;
        if (raw.substr(dataStart + size, 2) != "\r\n") {
            m_state = Progress::Failed;
            return;
        }
        m_body.append(raw.substr(dataStart, size));
        m_chunkAt = dataStart + size + 2;
    }
}
