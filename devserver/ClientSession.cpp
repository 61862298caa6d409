/*
 * Serves one client connection from greeting to disconnect. Run calls Converse, which sends the
 * greeting, performs the TLS handshake when a TLS context is set and reads the login. It then
 * reads one command byte at a time and dispatches it through Serve until a handler returns false
 * or the server stops. m_state moves from WaitingForLogin to Checking once the login fields are
 * read, or to GaveWay if GiveWay claims it first; a compare-exchange decides which side wins. Bus
 * requests are read off the wire and forwarded to the environment's buses object, whose result is
 * written back.
 */
#include "devserver/ClientSession.h"

#include "devserver/LoginThrottle.h"
#include "devserver/PasswordChecker.h"
#include "devserver/ServerLog.h"

#include <algorithm>
#include <openssl/rand.h>
#include <thread>
#include <utility>

namespace {

constexpr const char* kLoginAccepted = "+OK\r\n";
constexpr const char* kLoginRefused = "-ERR Access denied\r\n";
constexpr const char* kLoginThrottled = "-ERR Too many login attempts, try again later\r\n";
constexpr const char* kLoginBusy = "-ERR Server busy, try again later\r\n";
constexpr const char* kDatabaseUnavailable = "-ERR Server database unavailable\r\n";

// "_TLS" at the end tells the client that a TLS handshake follows right after the greeting.
std::string Greeting(bool offersTls) {
    return offersTls ? "+OK KORVANTA_SERVER V5.1.3 _TLS\r\n" : "+OK KORVANTA_SERVER V5.1.3\r\n";
}

} // namespace

// The channel's stall time-out is the request time-out, and the archive store is bounded by
// maxUnfetchedResults.
ClientSession::ClientSession(int socket, std::string peerAddress, std::uint64_t connectionId,
                             const SessionEnvironment& environment)
    : m_environment(environment), m_started(std::chrono::steady_clock::now()),
      m_peerAddress(std::move(peerAddress)), m_connectionId(connectionId),
      m_channel(socket, environment.options.requestTimeoutMs),
      m_archives(environment.files, static_cast<std::size_t>(environment.options.maxUnfetchedResults)) {}

ClientSession::~ClientSession() {
    Finish();
}

void ClientSession::Run() {
    Converse();
    Finish();
}

// Runs from both Run and the destructor. The second time, the channel is already closed and every
// slot is empty. The channel closes before statements are ended, so the client gets nothing
// further.
void ClientSession::Finish() {
    m_channel.Close();
    // Nobody waits for a statement any more: end it on the database rather than let it run on.
    for (auto& slot : m_slots)
        if (slot)
            EndStatement(*slot);
    for (auto& slot : m_slots)
        slot.reset();
    m_archives.RemoveAll();
}

// Works only while the login is still awaited: it switches to GaveWay and interrupts the channel
// so that the blocked login read fails. Returns true as well if it had already given way, and
// false once the login is being checked or has succeeded.
bool ClientSession::GiveWay() {
    auto waiting = State::WaitingForLogin;
    if (!m_state.compare_exchange_strong(waiting, State::GaveWay))
        return waiting == State::GaveWay;
    m_channel.Interrupt();
    return true;
}

void ClientSession::Log(const std::string& text) const {
    m_environment.log.Write("connection " + std::to_string(m_connectionId) + " (" + m_peerAddress +
                            "): " + text);
}

void ClientSession::Converse() {
    const bool offersTls = m_environment.tls != nullptr;
    if (!m_channel.WriteAll(Greeting(offersTls)))
        return;
    // Counted from construction, not from now, so sending the greeting uses up part of the
    // handshake time; the login deadline is counted the same way.
    const auto handshakeDeadline =
        Deadline::At(m_started + std::chrono::milliseconds(m_environment.options.handshakeTimeoutMs));
    if (offersTls && !m_channel.StartTls(m_environment.tls, handshakeDeadline))
        return;
    if (!LogIn())
        return;
    // The wait for a command byte uses Deadline(), while the command's own fields get
    // requestTimeoutMs from the moment its byte arrived.
    while (!m_environment.stopping) {
        std::uint8_t command = 0;
        if (!m_channel.ReadByte(command, Deadline()))
            return;
        if (!Serve(static_cast<wire::Command>(command),
                   Deadline::After(m_environment.options.requestTimeoutMs)))
            return;
    }
}

bool ClientSession::LogIn() {
    const auto deadline =
        Deadline::At(m_started + std::chrono::milliseconds(m_environment.options.loginTimeoutMs));
    const std::size_t capacity = m_environment.options.maxLoginFieldBytes;
    // A login name is text: a control byte first means the peer sent a command before logging in.
    std::uint8_t first = 0;
    // The first byte is read alone to tell an empty login (a NUL) from a command byte (1..0x1F).
    if (!m_channel.ReadByte(first, deadline) || (first != 0 && first < 0x20))
        return false;
    std::string login;
    std::string password;
    if (first != 0) {
        // The first byte already counts toward the login, so with maxLoginFieldBytes 32 at most 31
        // more bytes may follow before the NUL.
        if (m_channel.ReadText(login, capacity - 1, false, deadline) != ClientChannel::TextResult::Complete)
            return false;
        login.insert(login.begin(), static_cast<char>(first));
    }
    if (m_channel.ReadText(password, capacity, false, deadline) != ClientChannel::TextResult::Complete)
        return false;

    // From here on the login is answered, whatever it waits for: it no longer gives its place away.
    auto waiting = State::WaitingForLogin;
    // If GiveWay won the race, the session ends without any answer.
    if (!m_state.compare_exchange_strong(waiting, State::Checking))
        return false;
    LoginThrottle& throttle = m_environment.loginThrottle;
    // Admit gets the login deadline and the stop flag. When it refuses, the throttle message goes
    // out and the connection ends without checking the password.
    if (!throttle.Admit(m_peerAddress, deadline, m_environment.stopping)) {
        m_channel.WriteAll(std::string(kLoginThrottled));
        return false;
    }
    const auto checkStarted = std::chrono::steady_clock::now();
    const auto verdict = m_environment.passwords.Check(login, password, deadline);
    using Verdict = PasswordChecker::Verdict;
    // Busy and DatabaseUnavailable count as NotChecked, so only a real check is recorded as
    // accepted or refused for this address.
    throttle.Finish(m_peerAddress, verdict == Verdict::Accepted  ? LoginThrottle::Outcome::Accepted
                                   : verdict == Verdict::Refused ? LoginThrottle::Outcome::Refused
                                                                 : LoginThrottle::Outcome::NotChecked);
    switch (verdict) {
    case Verdict::Accepted:
        m_state = State::LoggedIn;
        return m_channel.WriteAll(std::string(kLoginAccepted));
    case Verdict::Refused:
        AnswerRefusedLogin(checkStarted);
        return false;
    case Verdict::Busy:
        // No password check came free in time: the server's load, not this address's guesses.
        m_channel.WriteAll(std::string(kLoginBusy));
        return false;
    case Verdict::DatabaseUnavailable:
        // Falls through to the database message below, as does any verdict value outside the enum.
        break;
    }
    m_channel.WriteAll(std::string(kDatabaseUnavailable));
    return false;
}

// Example: with loginFailureDelayMs 1000 and a check that took 300 ms, the loop sleeps in slices
// of at most 20 ms for about 700 ms more. A stopping server ends the wait early, and the refusal
// still goes out.
void ClientSession::AnswerRefusedLogin(std::chrono::steady_clock::time_point checkStarted) {
    // Every refusal is answered the same time after its check began, whatever the check cost, and
    // late enough to slow down guessing.
    const auto answerAt = checkStarted + std::chrono::milliseconds(m_environment.options.loginFailureDelayMs);
    while (!m_environment.stopping && std::chrono::steady_clock::now() < answerAt)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            answerAt - std::chrono::steady_clock::now(), std::chrono::milliseconds(20)));
    m_channel.WriteAll(std::string(kLoginRefused));
}

bool ClientSession::Serve(wire::Command command, const Deadline& deadline) {
    using wire::Command;
    switch (command) {
    case Command::Ping:
        return Reply(wire::kAckSuccess);
    case Command::SessionId: {
        // The id is sent as kSessionIdSize raw bytes with no acknowledgement byte.
        unsigned char id[wire::kSessionIdSize] = {};
        RAND_bytes(id, sizeof id);
        return m_channel.WriteAll(id, sizeof id);
    }
    case Command::SqlConnect:
        return ServeSqlConnect(deadline);
    case Command::SqlClose:
        return ServeSqlClose(deadline);
    case Command::SqlQuery:
        return ServeSqlQuery(deadline);
    case Command::SqlGetResult:
        return ServeSqlGetResult(deadline);
    case Command::SqlFetchRow:
        return ServeSqlFetchRow(deadline);
    case Command::SqlQueryExtended:
        return ServeSqlQueryExtended(deadline);
    case Command::DownloadFile:
        return ServeDownload(deadline);
    case Command::UploadFile:
        return ServeUpload(deadline);
    case Command::DeleteFile:
        return ServeDelete(deadline);
    // Reads no fields and is only acknowledged.
    case Command::ShareSettingsChanged:
        return Reply(wire::kAckSuccess);
    case Command::LockBus:
    case Command::UnlockBus:
    case Command::BusClearAll:
        return ServeBusAck(command, deadline);
    case Command::ReadBusInfo:
        return ServeBusInfo(deadline);
    case Command::SendNodeCommand:
        return ServeNodeCommand(deadline);
    case Command::SendBusFrame:
        return ServeBusFrame(deadline);
    case Command::ReadNodeReply:
    case Command::ReadBusFrameReply:
    case Command::ReadBusPacketReply:
        return ServeBusRead(deadline);
    }
    // An unknown command cannot be framed, so nothing after it can be read reliably.
    Reply(wire::kAckFailure);
    return false;
}

// Reads the bus byte and replies with the byte the buses object returns. The default branch is
// reached only by BusClearAll.
bool ClientSession::ServeBusAck(wire::Command command, const Deadline& deadline) {
    std::uint8_t bus = 0;
    if (!m_channel.ReadByte(bus, deadline))
        return false;
    switch (command) {
    case wire::Command::LockBus:
        return Reply(m_environment.buses.Lock(bus));
    case wire::Command::UnlockBus:
        return Reply(m_environment.buses.Unlock(bus));
    default:
        return Reply(m_environment.buses.ClearAll(bus));
    }
}

bool ClientSession::ServeBusInfo(const Deadline& deadline) {
    std::uint8_t bus = 0;
    if (!m_channel.ReadByte(bus, deadline))
        return false;
    // Without the information the link breaks, as the server's does when it cannot read the bus.
    const std::string information = m_environment.buses.BusInformation(bus);
    return !information.empty() && m_channel.WriteAll(information);
}

// The data area is always read at its full size to keep the stream framed, then cut to the
// declared length. A length beyond the area pads the data with NUL bytes.
bool ClientSession::ServeNodeCommand(const Deadline& deadline) {
    unsigned char header[4] = {}; // bus, node, command, length
    std::string area(wire::kNodeCommandDataArea, '\0');
    if (!m_channel.ReadExact(header, sizeof header, deadline) ||
        !m_channel.ReadExact(area.data(), area.size(), deadline))
        return false;
    area.resize(header[3]);
    return Reply(m_environment.buses.SendNodeCommand(header[0], header[1], header[2], area));
}

bool ClientSession::ServeBusFrame(const Deadline& deadline) {
    unsigned char header[2] = {}; // bus, length
    if (!m_channel.ReadExact(header, sizeof header, deadline))
        return false;
    // The length byte limits a frame to 255 bytes; a length of 0 sends an empty frame.
    std::string frame(header[1], '\0');
    if (!m_channel.ReadExact(frame.data(), frame.size(), deadline))
        return false;
    return Reply(m_environment.buses.SendFrame(header[0], frame));
}

// Node, frame and packet reply reads all return the bus's latest reply, written exactly as
// ReadReply gives it.
bool ClientSession::ServeBusRead(const Deadline& deadline) {
    std::uint8_t bus = 0;
    return m_channel.ReadByte(bus, deadline) && m_channel.WriteAll(m_environment.buses.ReadReply(bus));
}
