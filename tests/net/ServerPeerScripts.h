#pragma once

#include "net/CServerConnection.h"
#include "net/IConnectionLogSink.h"
#include "tests/net/ScriptedPeer.h"

#include <string>
#include <utility>
#include <vector>

// The server's side of the protocol steps that scripted peers repeat, so that each test script
// shows only what it is about.

inline const std::string kPlainGreeting = "+OK KORVANTA_SERVER V5.1.3\r\n";
inline const std::string kTlsGreeting = "+OK KORVANTA_SERVER V5.1.3 _TLS\r\n";
inline const std::string kSessionId = "\x3F\x91\x0C\x7A\x55\xE2\x01\xBC";

// Reads the login frame (name, NUL, password, NUL) and answers it.
std::string ServeLoginFrame(PeerLink& link, bool accept = true);
// The session id request and the extended query test, answered as a server without command 24.
void ServeSessionAndLegacyTest(PeerLink& link);
// Greeting, login, session id, and "not supported" for the extended test.
void ServeLegacyLink(PeerLink& link);
// The same, with the extended test answered by a result archive: the extended road.
void ServeExtendedLink(PeerLink& link);
// Reads a command byte followed by one byte and a NUL-terminated text (queries) or by a text alone.
std::string ReadTextCommand(PeerLink& link, bool withSlot);
// Answers command 24 with the name, then the download of that name with the archive.
void ServeExtendedResult(PeerLink& link, const std::string& name, const std::string& archive);
// Answers pings until the client sends something else or closes.
void ServePings(PeerLink& link);

// A zip archive in memory with the entries in order (deflated).
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries);
// The archive of a successful statement with the given column names and rows.
std::string MakeResultArchive(const std::vector<std::string>& fieldNames,
                              const std::vector<std::vector<std::string>>& rows);

// Records the log lines; "[t]" stands for each time stamp.
class RecordingLogSink final : public IConnectionLogSink {
public:
    void AppendTimestamp() override { text += "[t]"; }
    void AppendText(std::string_view line) override { text += line; }
    std::string text;
};

// Short waits for the tests: answers arrive at once, silence is found out quickly.
ServerConnectionWaits TestWaits(int ioMs = 5000);
