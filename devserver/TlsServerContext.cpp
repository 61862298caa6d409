/*
 * Builds an OpenSSL server context from a PEM certificate chain and key, with TLS 1.2 as the
 * minimum version. On any failure the context is freed, so Get returns null and `error` holds
 * OpenSSL's error text.
 */
#include "devserver/TlsServerContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

std::string LastTlsError() {
    char text[256] = {};
    // Only the earliest queued error is reported; clearing the queue keeps the rest from showing
    // up in a later message.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

} // namespace

TlsServerContext::~TlsServerContext() {
    SSL_CTX_free(m_context);
}

bool TlsServerContext::Load(const std::string& certificateFile, const std::string& keyFile,
                            std::string& error) {
    // Load may be called again; the previous context is released first, and SSL_CTX_free accepts
    // null.
    SSL_CTX_free(m_context);
    m_context = SSL_CTX_new(TLS_server_method());
    if (m_context == nullptr) {
        error = "cannot create a TLS context: " + LastTlsError();
        return false;
    }
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(m_context, certificateFile.c_str()) != 1) {
        error = "cannot read the certificate " + certificateFile + ": " + LastTlsError();
    } else if (SSL_CTX_use_PrivateKey_file(m_context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        error = "cannot read the key " + keyFile + ": " + LastTlsError();
    } else if (SSL_CTX_check_private_key(m_context) != 1) {
        // A key that does not match its certificate fails here, when the context is loaded.
        error = "the key does not belong to the certificate: " + LastTlsError();
    } else {
        return true;
    }
    // The context is freed and reset to null, so Get never hands out a half-configured context.
    SSL_CTX_free(m_context);
    m_context = nullptr;
    return false;
}
