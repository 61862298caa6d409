#pragma once

#include "tests/net/PeerProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <string>
#include <vector>

struct TestKeyPair;

// aiosmtpd on a free loopback port; the messages it accepts land in a folder of the test's own.
// options go to smtp_peer.py; with tls the peer speaks STARTTLS with that key pair.
class SmtpPeer {
public:
    explicit SmtpPeer(std::vector<std::string> options = {}, const TestKeyPair* tls = nullptr);

    std::uint16_t Port() const { return m_process.Port(); }
    // The numbered message (from 1) as received.
    std::string Message(int number) const;
    // Envelope and session facts as the peer recorded them (JSON).
    std::string Facts(int number) const;
    bool HasMessage(int number) const;

private:
    std::string Path(int number, const char* extension) const;
    static PeerProcess Start(const TemporaryDirectory& folder, std::vector<std::string> options,
                             const TestKeyPair* tls);

    TemporaryDirectory m_folder;
    PeerProcess m_process;
};
