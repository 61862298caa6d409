/*
 * Starts a mail peer process whose accepted messages are written as numbered files into a
 * temporary folder this object owns, and reads them back. Start builds the command line and writes
 * any TLS key pair into that folder. Message, Facts and HasMessage map a number to a file name
 * through Path: message 3 becomes message-3.eml and message-3.json.
 */
#include "tests/net/SmtpPeer.h"

#include "tests/net/TestCertificates.h"
#include "tests/support/FileContents.h"

#include <filesystem>

SmtpPeer::SmtpPeer(std::vector<std::string> options, const TestKeyPair* tls)
    : m_process(Start(m_folder, std::move(options), tls)) {}

std::string SmtpPeer::Message(int number) const {
    return ReadFile(Path(number, ".eml"));
}

std::string SmtpPeer::Facts(int number) const {
    return ReadFile(Path(number, ".json"));
}

bool SmtpPeer::HasMessage(int number) const {
    return std::filesystem::exists(Path(number, ".eml"));
}

std::string SmtpPeer::Path(int number, const char* extension) const {
    return m_folder.FilePath("message-" + std::to_string(number) + extension);
}

PeerProcess SmtpPeer::Start(const TemporaryDirectory& folder, std::vector<std::string> options,
                            const TestKeyPair* tls) {
    options.insert(options.begin(), {"--out", folder.Path()});
    if (tls != nullptr) {
        WriteTextFile(folder.FilePath("peer.crt"), tls->certificatePem);
        WriteTextFile(folder.FilePath("peer.key"), tls->privateKeyPem);
        options.insert(options.end(),
                       {"--cert", folder.FilePath("peer.crt"), "--key", folder.FilePath("peer.key")});
    }
    return PeerProcess("smtp_peer.py", options);
}
