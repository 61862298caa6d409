#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// A client of the server's byte protocol written from the protocol alone, for the stand-in's tests.
// Like the program's client, it takes each reply whose length it does not know with one receive.
class WireClient {
public:
    // Far below the client's 15 s, far above anything the stand-in needs on loopback.
    static constexpr int kReplyWaitMs = 10000;

    WireClient() = default;
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    // How a wait for bytes ended.
    enum class Received { Data, Closed, TimedOut };

    // Connects and reads the greeting, waiting at most `waitMs` for it. With `sourceAddress`
    // (another loopback address such as 127.0.0.2) the connection comes from there.
    bool Connect(const std::string& host, std::uint16_t port, const std::string& sourceAddress = {},
                 int waitMs = kReplyWaitMs);
    // Whether Connect got as far as a TCP connection.
    bool Linked() const { return m_linked; }
    // How the wait for the greeting ended, after Connect.
    Received GreetingReceived() const { return m_greetingReceived; }
    const std::string& Greeting() const { return m_greeting; }
    bool GreetingOffersTls() const { return m_greeting.find("_TLS") != std::string::npos; }
    // The client handshake with the server's chain verified against `caFile` and `expectedHost`
    // (a name or an IP address); each wait for the server at most `waitMs`. After a failure,
    // HandshakeTimedOut tells a server that did not answer in time from one that ended the link.
    bool StartTls(const std::string& caFile, const std::string& expectedHost, int waitMs = kReplyWaitMs);
    bool HandshakeTimedOut() const { return m_handshakeTimedOut; }
    // Sends the login frame; the reply text (empty when the server closed without one).
    std::string LogIn(const std::string& login, const std::string& password);
    // Connect, TLS when offered, login; true when the login was accepted.
    bool Open(const std::string& host, std::uint16_t port, const std::string& caFile,
              const std::string& login, const std::string& password, const std::string& sourceAddress = {});

    bool Send(const std::string& bytes);
    // One receive of at most `capacity` bytes; empty on close, error or time-out.
    std::string ReceiveOnce(std::size_t capacity, int waitMs = kReplyWaitMs);
    // The same, telling how the wait ended.
    Received Receive(std::string& bytes, std::size_t capacity, int waitMs = kReplyWaitMs);
    std::optional<std::string> ReceiveExact(std::size_t count);
    // True when the server has closed the connection (reads end of stream within the wait).
    bool ServerClosed(int waitMs = kReplyWaitMs);
    // Ends the connection at once, without a TLS goodbye.
    void Abandon();

    // Requests with their replies.
    std::optional<std::uint8_t> Command(std::uint8_t command);                 // one-byte reply
    std::optional<std::uint8_t> SlotCommand(std::uint8_t command, int slot);   // 13, 14, 16
    std::optional<std::uint8_t> Query(int slot, const std::string& statement); // 15
    // 17: the fields of the next row, or nothing when the reply ended the rows.
    std::optional<std::string> FetchRowBytes(int slot);
    std::string QueryExtended(int slot, const std::string& statement); // 24: the result name
    // 19: the file bytes; nothing for the length 0 ("not there").
    std::optional<std::string> Download(const std::string& path);
    std::optional<std::uint8_t> Upload(const std::string& name, const std::string& bytes);
    std::optional<std::uint8_t> Delete(const std::string& path);

private:
    int m_socket = -1;
    SSL_CTX* m_context = nullptr;
    SSL* m_tls = nullptr;
    std::string m_greeting;
    bool m_linked = false;
    Received m_greetingReceived = Received::Closed;
    bool m_handshakeTimedOut = false;
};

// The entries of a zip archive held in memory, by name; nothing when it is not a readable archive.
std::optional<std::map<std::string, std::string>> ReadZipEntries(const std::string& archive);
