#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// The server side of TLS: a certificate chain and its private key from PEM files, TLS 1.2 or later.
class TlsServerContext {
public:
    TlsServerContext() = default;
    ~TlsServerContext();
    TlsServerContext(const TlsServerContext&) = delete;
    TlsServerContext& operator=(const TlsServerContext&) = delete;

    // False with a reason in `error` when the files cannot be used.
    bool Load(const std::string& certificateFile, const std::string& keyFile, std::string& error);
    SSL_CTX* Get() const { return m_context; }

private:
    SSL_CTX* m_context = nullptr;
};
