// korvanta-cash-register-peer: stands in for the cash-register server of the operator's machine in
// the demo. It takes the client's records and writes what arrived into its log; it never answers.
//   korvanta-cash-register-peer [--listen ADDR] [--port N] [--port-file F] [--log F]

#include "devserver/CashRegisterPeer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

constexpr const char* kName = "korvanta-cash-register-peer";

struct Options {
    std::string listen = "127.0.0.1";
    std::uint16_t port = 0;
    std::string portFile;
    std::string logFile;
};

// Options come in name/value pairs. An unknown name, a port above 65535 or a trailing name without
// a value gives false. std::stoul throws on a non-numeric port, which main catches and reports
// separately.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--listen")
            options.listen = value;
        else if (name == "--port" && std::stoul(value) <= 65535)
            options.port = static_cast<std::uint16_t>(std::stoul(value));
        else if (name == "--port-file")
            options.portFile = value;
        else if (name == "--log")
            options.logFile = value;
        else
            return false;
    }
    return argc % 2 == 1;
}

// Each byte becomes a space and two upper-case hex digits, so 0x0A 0xFF gives " 0A FF". The array
// `digits` holds three characters plus the terminator.
std::string Hex(std::string_view bytes) {
    std::string text;
    char digits[4];
    for (const char byte : bytes) {
        std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!ParseOptions(argc, argv, options)) {
            std::cerr << "usage: " << kName << " [--listen ADDR] [--port N] [--port-file F] [--log F]\n";
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << kName << ": the port must be a number\n";
        return 2;
    }
    // The signals are blocked before the peer's thread exists, so that thread inherits the mask.
    // SIGTERM and SIGINT then wait for sigwait in the main thread instead of ending the process.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::ofstream logFile;
    if (!options.logFile.empty())
        logFile.open(options.logFile, std::ios::app);
    // Falls back to standard error when no log file was given or it could not be opened.
    std::ostream& log = logFile.is_open() ? logFile : std::cerr;
    CashRegisterPeer peer;
    // Used only inside the observer on the peer's thread, so it needs no lock. It gathers each
    // connection's bytes so the whole record can be described at close.
    std::vector<std::string> received;
    peer.SetObserver([&](std::size_t connection, std::string_view bytes, bool closed) {
        if (received.size() <= connection)
            received.resize(connection + 1);
        received[connection].append(bytes);
        log << "connection " << connection + 1;
        if (closed)
            log << " closed: " << DescribeCashRegisterBytes(received[connection]) << std::endl;
        else
            log << ":" << Hex(bytes) << std::endl;
    });
    std::string error;
    if (!peer.Start(options.listen, options.port, error)) {
        std::cerr << kName << ": " << error << '\n';
        return 1;
    }
    // Written after Start so it holds the port actually bound, including one the kernel chose for
    // port 0.
    if (!options.portFile.empty())
        std::ofstream(options.portFile) << peer.Port() << '\n';
    log << kName << ": listening on " << options.listen << ':' << peer.Port() << std::endl;
    int signal = 0;
    // Blocks until SIGTERM or SIGINT arrives, then stops the peer and exits with 0.
    sigwait(&stopSignals, &signal);
    peer.Stop();
    return 0;
}
