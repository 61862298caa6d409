#pragma once

#include <cstdint>
#include <openssl/types.h>
#include <string>
#include <string_view>

class CTcpClient;

// A listening TCP socket with optional server-side TLS. The program itself only connects out; test
// peers and tools listen with this.
class CTcpServer {
public:
    CTcpServer() = default;
    ~CTcpServer();
    CTcpServer(const CTcpServer&) = delete;
    CTcpServer& operator=(const CTcpServer&) = delete;

    // Listens on the port (0 picks a free one, see Port) with address reuse and a backlog of 257.
    // The address is a literal to bind to; empty means every local address.
    bool Listen(std::uint16_t port, const std::string& address = {});
    std::uint16_t Port() const { return m_port; }
    bool IsListening() const { return m_socket >= 0; }
    bool CreateTlsContext(std::string_view certificatePem, std::string_view privateKeyPem);
    // Accepts a waiting connection into the client object (non-blocking), waiting at most waitMs.
    bool Accept(CTcpClient& client, int waitMs = 0);
    // The server side of the TLS handshake on an accepted client; failure closes the client.
    bool TlsHandshake(CTcpClient& client, int waitMs);
    void Close();

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
    SSL_CTX* m_tlsContext = nullptr;
};
