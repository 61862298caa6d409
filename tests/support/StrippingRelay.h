#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A man in the middle on loopback for the tests: relays every connection it accepts to a port of
// 127.0.0.1. While stripping is on it removes "_TLS" from what the server sends (the offer in the
// greeting) and keeps what the clients send, so that a test can see whether a login went out.
class StrippingRelay {
public:
    explicit StrippingRelay(std::uint16_t targetPort);
    ~StrippingRelay();
    StrippingRelay(const StrippingRelay&) = delete;
    StrippingRelay& operator=(const StrippingRelay&) = delete;

    std::uint16_t Port() const { return m_port; }
    void SetStripping(bool strip) { m_stripping = strip; }
    // Every byte that clients sent through the relay while stripping was on.
    std::string StrippedClientBytes();

private:
    void Accept();
    void Relay(int client);

    std::uint16_t m_targetPort;
    std::uint16_t m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stripping{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_clientBytes;
    std::vector<std::thread> m_relays;
    std::thread m_acceptor;
};
