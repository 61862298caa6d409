#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An HTTP answer read piece by piece: it knows when the answer is complete by its own account (the
// Content-Length, the last chunk of a chunked body, or the end of the stream when it announces
// neither) and gives the body without its transfer coding. The status is not judged: a SOAP fault
// arrives with status 500 and is an answer all the same.
class CHttpAnswer {
public:
    enum class Progress { Incomplete, Complete, Failed };
    // A chunk that announces more is refused: no answer the program reads comes near it.
    static constexpr std::size_t kMaxChunkBytes = std::size_t{16} << 20;

    // Adds received bytes.
    void Add(std::string_view bytes);
    // The server closed the connection or the wait ran out: what has arrived is all there is.
    void EndOfStream();

    Progress State() const { return m_state; }
    std::size_t ReceivedBytes() const { return m_received.size(); }
    // The header lines, without the blank line after them; empty before they are complete.
    std::string_view Headers() const;
    // The body once the answer is complete.
    const std::string& Body() const { return m_body; }

private:
    enum class Framing { Unknown, Length, Chunked, UntilClose };

    void ReadHeaders();
    void Update();
    void DecodeChunks();

    std::string m_received;
    std::size_t m_bodyStart = 0; // 0 until the header end has arrived
    Framing m_framing = Framing::Unknown;
    std::size_t m_contentLength = 0;
    std::size_t m_headerSearchFrom = 0;
    // Chunked body: where the next size line (or trailer line) starts in the received bytes.
    std::size_t m_chunkAt = 0;
    bool m_inTrailer = false;
    Progress m_state = Progress::Incomplete;
    std::string m_body;
};
