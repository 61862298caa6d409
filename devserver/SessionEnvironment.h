#pragma once

#include "devserver/BusSimulator.h"
#include "devserver/DatabaseSession.h"
#include "devserver/FileStore.h"
#include "devserver/ServerOptions.h"

#include <atomic>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// What every client connection shares with the server that accepted it.
struct SessionEnvironment {
    const ServerOptions& options;
    DatabaseSettings database;
    const FileStore& files;
    SSL_CTX* tls = nullptr; // TLS is offered when set
    // Distinguishes this process's result archives from those of another server on the same store.
    std::string archiveToken;
    const std::atomic<bool>& stopping;
    // The controller buses, shared by every connection.
    BusSimulator& buses;
};
