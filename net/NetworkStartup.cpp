/*
 * Runs the process-wide network setup once, whichever thread asks first; WinSockStartup only
 * forwards to it and always reports success.
 */
#include "net/NetworkStartup.h"

#include "platform/core/ProcessSetup.h"

#include <mutex>
#include <openssl/ssl.h>

void EnsureNetworkStartup() {
    static std::once_flag once;
    std::call_once(once, [] {
        plat::IgnoreSigpipe();
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    });
}

bool WinSockStartup() {
    EnsureNetworkStartup();
    return true;
}

void WinSockCleanup() {}
