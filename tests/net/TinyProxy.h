#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

// A real HTTP proxy for the tests: tinyproxy on a free loopback port, allowing CONNECT to one port
// only, asking for Basic credentials when they are given. Stopped when the object goes.
class TinyProxy {
public:
    TinyProxy(std::uint16_t allowedPort, const std::string& user = {}, const std::string& password = {});
    ~TinyProxy();
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    bool Start(std::uint16_t allowedPort, const std::string& user, const std::string& password);
    void Stop();

    TemporaryDirectory m_folder;
    pid_t m_process = -1;
    std::uint16_t m_port = 0;
};
