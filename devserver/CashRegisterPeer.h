#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A stand-in for the cash-register server on the operator's machine, for the tests and the demo. It
// listens, keeps every connection's bytes as they arrive, in the order the connections were
// accepted, and never sends anything.
class CashRegisterPeer {
public:
    struct Connection {
        std::string bytes;
        bool closed = false;
    };
    // Told of every piece of a connection that arrives and of its end, on the peer's thread.
    using Observer = std::function<void(std::size_t connection, std::string_view bytes, bool closed)>;

    CashRegisterPeer();
    ~CashRegisterPeer();
    CashRegisterPeer(const CashRegisterPeer&) = delete;
    CashRegisterPeer& operator=(const CashRegisterPeer&) = delete;

    // Set before Start.
    void SetObserver(Observer observer) { m_observer = std::move(observer); }
    // Listens on the numeric address and port (0 picks a free one); false with the reason otherwise.
    bool Start(const std::string& address, std::uint16_t port, std::string& error);
    void Stop();
    std::uint16_t Port() const { return m_port; }

    std::vector<Connection> Connections() const;
    // Waits at most waitMs until the condition holds for the connections; true when it came to hold.
    bool WaitUntil(const std::function<bool(const std::vector<Connection>&)>& condition, int waitMs) const;

private:
    void Serve();
    void Accept(std::vector<int>& sockets);
    // False once the connection has ended.
    bool ReadFrom(int socket, std::size_t connection);

    Observer m_observer;
    int m_listenSocket = -1;
    int m_wakeUp = -1; // ends the peer's thread
    std::uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Connection> m_connections;
};

// A connection's bytes in words, for the demo's log: the record's PLU, amount, type and article text,
// "no bytes" or "not a record".
std::string DescribeCashRegisterBytes(std::string_view bytes);
