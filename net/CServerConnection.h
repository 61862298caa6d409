#pragma once

#include "net/CQuerySlot.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <openssl/types.h>
#include <string>
#include <string_view>
#include <vector>

class CSqlRow;
class IConnectionLogSink;

// Result of the last CServerConnection::Connect.
enum ConnectionStatus : int {
    kStatusConnected = 0,
    kStatusDisconnected = 1,
    kStatusServerUnreachable = 2,
    kStatusProxyUnreachable = 3,
    kStatusProxyRefused = 4,
    kStatusNotAValidServer = 5,
    kStatusLoginFailed = 6,
    kStatusTlsFailed = 7,
};

// Every wait of a connection. The defaults are the program's; tests shorten them.
struct ServerConnectionWaits {
    int connectMs = 15000;
    // Each wait for the socket before a receive and between partial sends.
    int ioMs = 15000;
    int tlsHandshakeMs = 3000;
    // The whole wait for a zipped result to appear in the file store.
    int extendedResultMs = 60000;
};

// The client's one road to the system's server: TCP (directly or through an HTTP CONNECT proxy),
// the greeting, TLS when the greeting offers it (or always, when required), the operator's login, then
// one-byte commands for statements on four query slots, the file store and the controller buses. Every
// operation starts with Connect, which costs one ping while the link is alive and rebuilds the whole link,
// login included, when it is dead.
//
// Texts are UTF-8 here and Windows-1250 on the wire; byte limits count the encoded form.
// No lock inside: one instance serves one thread at a time.
class CServerConnection {
public:
    static constexpr int kSlotCount = 4;
    static constexpr std::size_t kBusInfoSize = 1286;
    // The legacy road refuses a statement whose bytes and closing NUL exceed this.
    static constexpr std::size_t kMaxLegacyStatementBytes = 4096;

    CServerConnection();
    ~CServerConnection();
    CServerConnection(const CServerConnection&) = delete;
    CServerConnection& operator=(const CServerConnection&) = delete;

    // Settings; each text is cut to its capacity less one byte. Takes effect at the next rebuild.
    void SetParameters(const std::string& host, std::uint16_t port, const std::string& login,
                       const std::string& password, bool useProxy, const std::string& proxyHost,
                       std::uint16_t proxyPort, const std::string& proxyUser,
                       const std::string& proxyPassword);
    // A CA certificate file trusted besides the system's store when the link switches to TLS.
    void SetTrustedCaFile(const std::string& path) { m_trustedCaFile = path; }
    // The link must be encrypted: a greeting that does not offer TLS fails as a TLS failure before
    // anything is sent. Without it TLS is taken when offered, and a server that offers none is
    // spoken to in plain text; but once a handshake has succeeded, rebuilds of the link to the same
    // server require TLS as well (someone who strips the offer from the greeting gets nothing).
    void SetTlsRequired(bool required) { m_tlsRequired = required; }
    bool IsTlsRequired() const { return m_tlsRequired || m_tlsSeen; }
    // A handshake with the server the settings name has succeeded (the login may still have failed).
    bool HasSeenTls() const { return m_tlsSeen; }
    void SetWaits(const ServerConnectionWaits& waits) { m_waits = waits; }
    // Log lines go here while a sink is set (the login console); none drops them.
    void SetLogSink(IConnectionLogSink* sink) { m_logSink = sink; }
    // Shows the message box a proxy without answer calls for. Set it on the UI thread's connection
    // only: another thread's connection must not open windows.
    void SetMessageBoxHandler(std::function<void(const std::string& text)> handler) {
        m_messageBox = std::move(handler);
    }

    bool Connect();
    int GetStatus() const { return m_status; }
    void Disconnect();
    bool Ping();

    // All bytes, through TLS when the link has it; waits between partial writes. Returns the count
    // written, negative when nothing could be. The ping alone sends quietly (no log line).
    int SendData(const void* bytes, std::size_t length, bool quiet);
    // One receive of at most capacity bytes: the count (at least 1), or 0 / negative on failure,
    // in which case the socket has been closed.
    int ReceiveData(void* buffer, std::size_t capacity);
    // Receives until count bytes have arrived or a receive fails; returns the count received.
    int ReceiveExact(void* buffer, std::size_t count);
    void Log(std::string_view text, bool withTimestamp);

    bool IsOpen() const { return m_socket >= 0; }
    // From another thread, while this one may be waiting on the link: ends the link's traffic at
    // once, so that a send or receive under way fails now instead of at its time-out. Frees nothing;
    // the owning thread's next step finds the link dead.
    void ShutdownLink();
    bool IsTls() const { return m_tlsSession != nullptr; }
    // The server answered the extended query test: statements take the zipped-result road.
    bool IsExtendedProtocol() const { return m_extendedProtocol; }
    int GetLastExtendedRowCount() const { return m_lastExtendedRowCount; }
    const std::array<std::uint8_t, 8>& SessionId() const { return m_sessionId; }

    // Statements. A sequence owns its slot from SqlConnect to SqlClose.
    bool SqlConnect(int slot);
    bool SqlQuery(int slot, std::string_view statement);
    bool SqlGetResult(int slot);
    // The next row; without a row (extended road) the slot's CurrentRow receives the fields.
    bool SqlFetchRow(int slot, CSqlRow* row);
    bool SqlFetchRow(int slot, CSqlRow& row) { return SqlFetchRow(slot, &row); }
    // Whether the last SqlFetchRow that gave no row did so because the result has no more rows, not
    // because the link broke, a row did not hold its fields or the archive held fewer rows than it
    // announced.
    bool RowsEnded() const { return m_rowsEnded; }
    bool SqlClose(int slot);
    // Sends the statement with the extended query command and returns the result's name; a name
    // starting with '-' means the server refused it ("-NOTSUPPORTED" when it does not know the command).
    std::string SqlQueryExtended(int slot, std::string_view statement);
    // Polls the file store for the named result and loads it into the slot.
    bool FetchExtendedResult(const std::string& resultName, int slot, int limitMs);
    const CQuerySlot& Slot(int slot) const { return m_slots.at(static_cast<std::size_t>(slot)); }

    // File store. A download is true only for a complete, non-empty file; incomplete tells a
    // transfer that broke off from a file that is not there, and received how many of the file's
    // bytes arrived (all of them, those before the break, or 0 when no file came).
    bool DownloadServerFile(const std::string& path, std::vector<std::uint8_t>& data,
                            bool* incomplete = nullptr, std::size_t* received = nullptr);
    bool UploadServerFile(const std::string& localPath, const std::string& remoteName);
    bool DeleteServerFile(const std::string& path);
    bool NotifyShareSettingsChanged();

    // Controller buses. The reply reads take the buffer's capacity in length and give back the
    // count received (0 or less when the receive failed, which still returns true).
    bool BusClearAll(std::uint8_t bus);
    bool UnlockBus(std::uint8_t bus);
    bool LockBus(std::uint8_t bus);
    bool ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record);
    bool SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command, std::uint8_t length,
                         const std::uint8_t* data);
    bool ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length);
    bool SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length);
    bool ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length);
    bool ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length);

private:
    bool OpenLink();
    bool OpenProxyTunnel(std::string& greetingStart);
    bool CheckGreeting(const std::string& greetingStart, bool& offersTls);
    bool StartTls();
    void FailTls();
    bool LogIn();
    void RequestSessionId();
    void TestExtendedProtocol();
    void CloseSocket();
    void PublishSocket(int socket);
    bool SendCommand(std::initializer_list<std::uint8_t> bytes, bool quiet = false);
    // The one-byte acknowledgement: true for 0. With disconnectOnFailure a failed or non-zero one
    // ends the link, so that the next Connect rebuilds it.
    bool ReadAcknowledgement(bool disconnectOnFailure);
    bool ReadDeviceReply(std::uint8_t command, std::uint8_t bus, std::uint8_t* buffer, int& length);
    bool FetchLegacyRow(int slot, CSqlRow& row);

    int m_status = kStatusDisconnected;
    std::string m_host;
    std::uint16_t m_port = 0;
    bool m_useProxy = false;
    std::string m_proxyHost;
    std::uint16_t m_proxyPort = 0;
    std::string m_login;
    std::string m_password;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    std::array<CQuerySlot, kSlotCount> m_slots;
    SSL_CTX* m_tlsContext = nullptr;
    SSL* m_tlsSession = nullptr;
    int m_socket = -1;
    // The socket as ShutdownLink may see it: published when open, withdrawn before it closes.
    std::mutex m_shutdownMutex;
    int m_shutdownSocket = -1;
    std::array<std::uint8_t, 8> m_sessionId{};
    bool m_extendedProtocol = false;
    int m_lastExtendedRowCount = 0;
    bool m_rowsEnded = false;

    std::string m_trustedCaFile;
    bool m_tlsRequired = false;
    // A handshake with this host and port has succeeded since the settings named them.
    bool m_tlsSeen = false;
    ServerConnectionWaits m_waits;
    std::atomic<IConnectionLogSink*> m_logSink{nullptr};
    std::function<void(const std::string&)> m_messageBox;
};
