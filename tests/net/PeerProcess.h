#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// A test peer written in Python (Debian's interpreter, which sees python3-aiosmtpd), started for one
// test. The script listens on a free loopback port and announces it as "PORT <n>" on its first
// output line; the peer is stopped when the object goes.
class PeerProcess {
public:
    // script: a file name under tests/net, or an absolute path; arguments follow it.
    PeerProcess(const std::string& script, const std::vector<std::string>& arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    void Stop();

    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
};
