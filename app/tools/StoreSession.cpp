// Stores a session for the login dialog, as its Save button does, and makes it the one the next
// start shows: korvanta-store-session --name N --host H --port P --login L [--ca FILE] with the
// password on the first line of the standard input (never on the command line). --ca names a CA
// certificate trusted for this session alone.
#include "app/login/CStoredSession.h"
#include "common/StoredValues.h"
#include "platform/core/NumberText.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

int Usage() {
    std::cerr
        << "usage: korvanta-store-session --name N --host H --port P --login L [--ca FILE] < password\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !options.contains("--name") || !options.contains("--host") ||
        !options.contains("--port") || !options.contains("--login"))
        return Usage();
    const auto port = plat::ParseUint64(options["--port"]);
    if (!port || *port > 0xFFFF)
        return Usage();

    CStoredSession session;
    session.host = options["--host"];
    session.port = static_cast<std::uint32_t>(*port);
    session.login = options["--login"];
    std::getline(std::cin, session.password);

    const std::string& name = options["--name"];
    bool stored = session.Write(name) && session.WriteToMainKey() && WriteStored(stored::kTemplate, name);
    if (options.contains("--ca"))
        stored = stored && CStoredSession::SetTrustedCaFile(name, options["--ca"]);
    if (!stored) {
        std::cerr << "korvanta-store-session: the session could not be stored\n";
        return 1;
    }
    return 0;
}
