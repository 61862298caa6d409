// korvanta-devserver: the stand-in for the system's server (see --help).

#include "devserver/DevServer.h"
#include "devserver/ServerOptions.h"
#include "platform/core/ProcessSetup.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <string>
#include <vector>

// Parses the arguments after the program name. The help request is checked before the parse
// result, so --help prints the usage and exits 0 even alongside a bad option.
int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpRequested) {
        std::cout << ServerUsageText();
        return 0;
    }
    if (!parsed.ok) {
        // A bad command line exits with 2 and the usage text; a server that fails to start exits
        // with 1.
        std::cerr << "korvanta-devserver: " << parsed.error << "\n\n" << ServerUsageText();
        return 2;
    }
    plat::IgnoreSigpipe();
    // Every thread inherits the blocked stop signals; only the main thread takes them, below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before Start, so any thread the server creates inherits the mask and sigwait below
    // is the one place these signals are taken instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevServer server(parsed.options);
    std::string error;
    if (!server.Start(error)) {
        std::cerr << "korvanta-devserver: " << error << '\n';
        return 1;
    }
    std::cerr << "korvanta-devserver: listening on " << parsed.options.listenAddress << ':' << server.Port()
              << (parsed.options.certificateFile.empty() ? "" : " (TLS offered)") << '\n';
    int received = 0;
    // Blocks the main thread until SIGTERM or SIGINT arrives; the server stops only after that.
    sigwait(&stopSignals, &received);
    std::cerr << "korvanta-devserver: stopping\n";
    server.Stop();
    return 0;
}
