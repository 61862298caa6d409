#pragma once

#include "devserver/BusSimulator.h"
#include "devserver/DatabaseSession.h"
#include "devserver/FileStore.h"
#include "devserver/ServerOptions.h"

#include <atomic>

typedef struct ssl_ctx_st SSL_CTX;

class DatabaseSessionBudget;
class LoginThrottle;
class PasswordChecker;
class ServerLog;
class StatementCanceller;

// What every client connection shares with the server that accepted it.
struct SessionEnvironment {
    const ServerOptions& options;
    DatabaseSettings database;
    const FileStore& files;
    SSL_CTX* tls = nullptr; // TLS is offered when set
    const std::atomic<bool>& stopping;
    const ServerLog& log;
    // The database sessions all query slots together may hold.
    DatabaseSessionBudget& sessionBudget;
    StatementCanceller& canceller;
    PasswordChecker& passwords;
    LoginThrottle& loginThrottle;
    // The controller buses, shared by every connection.
    BusSimulator& buses;
};
