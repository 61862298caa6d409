#pragma once

#include "guest/supervisor/SupervisorCheck.h"

#include <cstdint>
#include <string>

// The supervisor's login on a link of its own to the operator's server, so that the operator's session
// stays as it is; the link ends with the check.
class CServerSupervisorLogin final : public ISupervisorLogin {
public:
    struct Link {
        std::string host;
        std::uint16_t port = 0;
        bool useProxy = false;
        std::string proxyHost;
        std::uint16_t proxyPort = 0;
        std::string proxyUser;
        std::string proxyPassword;
        std::string trustedCaFile;
        bool tlsRequired = false;
    };

    explicit CServerSupervisorLogin(Link link) : m_link(std::move(link)) {}
    bool LogsIn(const std::string& name, const std::string& password) override;

private:
    Link m_link;
};
