/*
 * Sets up OpenSSL contexts and sessions over the non-blocking sockets and runs their handshakes. A
 * client handshake frees any previous pair, builds a fresh context and session, binds the expected
 * host to certificate verification and runs SSL_connect through RunHandshake. The server side
 * borrows a context built once from PEM texts and makes only a new session per socket. Release
 * functions set their pointers to null.
 */
#include "net/Tls.h"

#include "net/NetworkStartup.h"
#include "net/TcpSocket.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

// Non-blocking sockets need writes that may end part-way and may be retried from a moved buffer.
void UseNonBlockingModes(SSL_CTX* context) {
    // ACCEPT_MOVING_WRITE_BUFFER lets a retry after WANT_WRITE pass the same bytes from another
    // address.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

bool BindHostToVerification(SSL* session, const std::string& host) {
    if (host.empty())
        return false;
    // An address literal is matched against the certificate's IP address entries, not its names.
    if (IsIpAddressText(host))
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str()) == 1;
    // Server name indication is sent for names only; an address literal must not be sent as one.
    SSL_set_hostflags(session, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // With the flag set above, a wildcard matches only as the whole leftmost label. Both calls
    // must succeed, or the handshake does not start.
    return SSL_set_tlsext_host_name(session, host.c_str()) == 1 && SSL_set1_host(session, host.c_str()) == 1;
}

// Repeats a handshake step until it succeeds, waiting for the socket as the session asks.
template <typename Step>
bool RunHandshake(int socket, SSL* session, int waitMs, Step step) {
    for (;;) {
        ERR_clear_error();
        const int result = step(session);
        if (result == 1)
            return true;
        // Only WANT_READ and WANT_WRITE lead to another try; any other reason leaves ready at 0
        // and fails. Each wait gets the full waitMs, so the whole handshake may take longer.
        const int reason = SSL_get_error(session, result);
        int ready = 0;
        if (reason == SSL_ERROR_WANT_READ)
            ready = WaitReadable(socket, waitMs);
        else if (reason == SSL_ERROR_WANT_WRITE)
            ready = WaitWritable(socket, waitMs);
        if (ready <= 0) {
            ERR_clear_error();
            return false;
        }
    }
}

} // namespace

SSL_CTX* TlsCreateClientContext(const std::string& trustedCaFile) {
    EnsureNetworkStartup();
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr)
        return nullptr;
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // The system's default store is always trusted. A given CA file is trusted in addition, and
    // one that cannot be loaded fails the whole context.
    SSL_CTX_set_default_verify_paths(context);
    if (!trustedCaFile.empty() &&
        SSL_CTX_load_verify_locations(context, trustedCaFile.c_str(), nullptr) != 1) {
        SSL_CTX_free(context);
        ERR_clear_error();
        return nullptr;
    }
    UseNonBlockingModes(context);
    ERR_clear_error();
    return context;
}

SSL_CTX* TlsCreateServerContext(std::string_view certificatePem, std::string_view privateKeyPem) {
    EnsureNetworkStartup();
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr)
        return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    UseNonBlockingModes(context);
    bool loaded = true;
    // With both texts empty, the context carries no certificate. With only one of them given,
    // loading fails.
    if (!certificatePem.empty() || !privateKeyPem.empty()) {
        BIO* certificates = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
        BIO* key = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
        X509* leaf = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr);
        EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
        loaded = leaf != nullptr && privateKey != nullptr && SSL_CTX_use_certificate(context, leaf) == 1 &&
                 SSL_CTX_use_PrivateKey(context, privateKey) == 1 && SSL_CTX_check_private_key(context) == 1;
        // Certificates after the first in the PEM text become the chain sent with the leaf, in
        // their order.
        while (loaded) {
            X509* chained = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr);
            if (chained == nullptr)
                break;
            // On success add0 takes ownership of the certificate, so it is freed here only when
            // adding fails.
            if (SSL_CTX_add0_chain_cert(context, chained) != 1) {
                X509_free(chained);
                loaded = false;
            }
        }
        // The context holds its own references to the leaf and the key, so these copies are
        // released here either way.
        X509_free(leaf);
        EVP_PKEY_free(privateKey);
        BIO_free(certificates);
        BIO_free(key);
    }
    ERR_clear_error();
    if (!loaded) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

SSL* TlsCreateSession(SSL_CTX* context, int socket) {
    if (context == nullptr || socket < 0)
        return nullptr;
    SSL* session = SSL_new(context);
    if (session != nullptr && SSL_set_fd(session, socket) != 1) {
        SSL_free(session);
        session = nullptr;
    }
    ERR_clear_error();
    return session;
}

void TlsFreeSession(SSL*& session) {
    if (session == nullptr)
        return;
    // After a fatal error the session may not send its closing alert; trying would only add errors.
    if (SSL_is_init_finished(session) == 1)
        SSL_shutdown(session);
    SSL_free(session);
    ERR_clear_error();
    session = nullptr;
}

void TlsDropSession(SSL*& session) {
    if (session == nullptr)
        return;
    // Unlike TlsFreeSession, no closing alert is attempted: quiet shutdown marks the session as
    // already shut down.
    SSL_set_quiet_shutdown(session, 1);
    SSL_free(session);
    ERR_clear_error();
    session = nullptr;
}

void TlsFreeContext(SSL_CTX*& context) {
    SSL_CTX_free(context);
    context = nullptr;
}

void TlsRelease(SSL_CTX*& context, SSL*& session) {
    TlsFreeSession(session);
    TlsFreeContext(context);
}

bool TlsClientHandshake(int socket, const std::string& host, const std::string& trustedCaFile,
                        SSL_CTX*& context, SSL*& session, int waitMs, TlsPeerCheck check, bool* verified) {
    if (verified != nullptr)
        *verified = false;
    // Any earlier context and session held in these variables are freed first, so a repeated
    // handshake starts fresh.
    TlsRelease(context, session);
    context = TlsCreateClientContext(trustedCaFile);
    session = TlsCreateSession(context, socket);
    // Reporting only, the chain and the host name are still checked; the result is read afterwards
    // instead of ending the handshake.
    if (session != nullptr && check == TlsPeerCheck::ReportOnly)
        SSL_set_verify(session, SSL_VERIFY_NONE, nullptr);
    bool connected = session != nullptr && BindHostToVerification(session, host) &&
                     RunHandshake(socket, session, waitMs, [](SSL* s) { return SSL_connect(s); });
    // verified requires a presented certificate whose chain and host check passed. With ReportOnly
    // this is the only place a bad certificate shows.
    if (connected && verified != nullptr)
        *verified =
            SSL_get0_peer_certificate(session) != nullptr && SSL_get_verify_result(session) == X509_V_OK;
    if (!connected) {
        // After a failure both pointers end null, and the session is dropped without an alert.
        TlsDropSession(session);
        TlsFreeContext(context);
    }
    ERR_clear_error();
    return connected;
}

bool TlsServerHandshake(int socket, SSL_CTX* context, SSL*& session, int waitMs) {
    // The context is borrowed: only the session is replaced and freed here.
    TlsDropSession(session);
    session = TlsCreateSession(context, socket);
    const bool accepted =
        session != nullptr && RunHandshake(socket, session, waitMs, [](SSL* s) { return SSL_accept(s); });
    if (!accepted)
        TlsDropSession(session);
    ERR_clear_error();
    return accepted;
}
