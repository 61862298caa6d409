/*
 * Simulates a site's controller buses for the development server. The bus layout comes from
 * UseSite or from the database, which is read on first use and then reread when bus information is
 * asked for, at most once a second. Each command records what a device took and leaves one pending
 * reply per bus, which ReadReply hands out once and removes. Scripts and queued failures make
 * chosen attempts or bus commands fail, and one mutex guards all the state.
 */
#include "devserver/BusSimulator.h"

#include "devserver/WireProtocol.h"
#include "platform/core/Cp1250.h"

#include <iostream>

namespace {

constexpr auto kSiteRefreshInterval = std::chrono::seconds(1);
constexpr std::uint8_t kShortDataCommand = 0x83;
constexpr std::uint8_t kLongDataCommand = 0x84;
constexpr std::uint8_t kWriteUserCommand = 16;
constexpr std::uint8_t kFollowUpCommand = 2;
constexpr std::uint8_t kRefusedCommand = 15;

// The single byte answered for anything no simulated device serves, and by ReadReply when no reply
// is waiting.
const std::string kErrorByte(1, static_cast<char>(wire::kNotServed));

bool IsFrameType(int type) {
    return type == 16 || (type >= 26 && type <= 30) || type == 33;
}

bool TakesShortData(int type) {
    return type == 2 || type == 3 || type == 15;
}

// A packet answered with its CRC spoilt: what a device that could not take it sends.
std::string WithBadCrc(std::string packet) {
    if (packet.size() >= 4)
        packet[2] = static_cast<char>(packet[2] ^ 0x5A);
    return packet;
}

} // namespace

BusSimulator::BusSimulator(DatabaseSettings settings)
    : m_database(std::make_unique<DatabaseSession>(std::move(settings))) {}

BusSimulator::~BusSimulator() = default;

void BusSimulator::UseSite(const std::vector<SimulatedBus>& buses) {
    std::lock_guard lock(m_mutex);
    m_fixedSite = true;
    m_site.buses.clear();
    for (SimulatedBus bus : buses) {
        // Names arrive in UTF-8 and are kept in CP1250. A later bus with the same number replaces
        // an earlier one.
        bus.name = plat::Utf8ToCp1250(bus.name);
        m_site.buses[bus.number] = bus;
    }
}

void BusSimulator::ScriptReplies(std::uint8_t bus, std::uint8_t device, unsigned first, unsigned count,
                                 ScriptedReply reply) {
    std::lock_guard lock(m_mutex);
    m_scripts.push_back({bus, device, first, count, reply});
}

void BusSimulator::FailBusCommands(std::uint8_t bus, BusCommand command, unsigned count) {
    std::lock_guard lock(m_mutex);
    // Failures add up: two calls asking for two failures each make the next four such commands
    // fail.
    m_busCommandFailures[{bus, command}] += count;
}

// The site layout and its fixed flag stay. Only recorded devices, bus states, pending replies,
// prepare flags, scripts and queued failures are dropped.
void BusSimulator::Reset() {
    std::lock_guard lock(m_mutex);
    m_devices.clear();
    m_busStates.clear();
    m_replies.clear();
    m_packetPrepared.clear();
    m_scripts.clear();
    m_busCommandFailures.clear();
}

std::map<std::uint8_t, SimulatedDevice> BusSimulator::Devices(std::uint8_t bus) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_devices.find(bus);
    return found != m_devices.end() ? found->second : std::map<std::uint8_t, SimulatedDevice>{};
}

SimulatedBusState BusSimulator::BusState(std::uint8_t bus) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_busStates.find(bus);
    return found != m_busStates.end() ? found->second : SimulatedBusState{};
}

std::string BusSimulator::BusInformation(std::uint8_t bus) {
    std::lock_guard lock(m_mutex);
    if (TakeBusCommandFailure(bus, BusCommand::Information))
        return {};
    CurrentBus(bus, true);
    return m_site.BusInformation(bus);
}

std::uint8_t BusSimulator::Lock(std::uint8_t bus) {
    std::lock_guard lock(m_mutex);
    if (TakeBusCommandFailure(bus, BusCommand::Lock))
        return wire::kAckFailure;
    SimulatedBusState& state = m_busStates[bus];
    state.unlocked = false;
    ++state.locks;
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::Unlock(std::uint8_t bus) {
    std::lock_guard lock(m_mutex);
    if (TakeBusCommandFailure(bus, BusCommand::Unlock))
        return wire::kAckFailure;
    SimulatedBusState& state = m_busStates[bus];
    state.unlocked = true;
    ++state.unlocks;
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::ClearAll(std::uint8_t bus) {
    std::lock_guard lock(m_mutex);
    if (TakeBusCommandFailure(bus, BusCommand::ClearAll))
        return wire::kAckFailure;
    // Counted before the controller is looked for, so a clear on a bus with no recorded controller
    // still counts.
    ++m_busStates[bus].clears;
    // The packet controller empties its card table; the other devices keep theirs.
    if (const auto devices = m_devices.find(bus); devices != m_devices.end()) {
        if (const auto controller = devices->second.find(kPacketController);
            controller != devices->second.end())
            controller->second.users.clear();
    }
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                           const std::string& data) {
    std::lock_guard lock(m_mutex);
    const SimulatedBus* site = CurrentBus(bus, false);
    if (site == nullptr)
        return wire::kAckFailure;
    const int type = SimulatedSite::NodeType(*site, node);
    // A node of any other type gets the error byte as its reply, yet the command itself is
    // acknowledged.
    if (!TakesShortData(type) && type != 31) {
        m_replies[bus] = kErrorByte;
        return wire::kAckSuccess;
    }
    SimulatedDevice& device = Device(bus, node, type);
    // Every command to the device uses up one attempt number, whether or not it is taken.
    const std::optional<ScriptedReply> scripted = NextAttempt(bus, node, device);
    std::optional<RecordedUser> user;
    if (command == kShortDataCommand && TakesShortData(type))
        user = DecodeShortNodeData(data);
    else if (command == kLongDataCommand && type == 31)
        user = DecodeLongNodeData(data);
    // A user is stored only when no script applies and the data decoded under the command matching
    // the node's type. A 0x83 to a type 31 node, or a 0x84 to type 2, 3 or 15, counts as refused.
    if (!scripted && user)
        device.users[user->userId] = *user;
    else
        ++device.refused;
    // Unscripted, the reply tells whether the data decoded; a scripted Short answer keeps the
    // first three bytes of that same reply.
    Answer(bus, NodeReply(node, user.has_value()), scripted, NodeReply(node, false));
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::SendFrame(std::uint8_t bus, const std::string& frame) {
    std::lock_guard lock(m_mutex);
    const SimulatedBus* site = CurrentBus(bus, false);
    if (site == nullptr)
        return wire::kAckFailure;
    if (LooksLikeDeviceFrame(frame))
        HandleDeviceFrame(*site, frame);
    else
        HandlePacket(*site, frame);
    return wire::kAckSuccess;
}

std::string BusSimulator::ReadReply(std::uint8_t bus) {
    std::lock_guard lock(m_mutex);
    const auto found = m_replies.find(bus);
    if (found == m_replies.end())
        return kErrorByte;
    std::string reply = std::move(found->second);
    m_replies.erase(found);
    return reply;
}

void BusSimulator::HandleDeviceFrame(const SimulatedBus& bus, const std::string& frame) {
    // The node number is byte 4, so a frame of four bytes or fewer is treated as addressed to node
    // 0.
    const std::uint8_t node = frame.size() > 4 ? static_cast<std::uint8_t>(frame[4]) : 0;
    const int type = SimulatedSite::NodeType(bus, node);
    if (!IsFrameType(type)) {
        m_replies[bus.number] = kErrorByte;
        return;
    }
    SimulatedDevice& device = Device(bus.number, node, type);
    const std::optional<ScriptedReply> scripted = NextAttempt(bus.number, node, device);
    const DecodedFrame decoded = DecodeDeviceFrame(frame, type);
    // A follow-up must be exactly nine bytes long. A well-formed command 2 of another length that
    // carries no user is refused.
    const bool followUp = decoded.wellFormed && decoded.command == kFollowUpCommand && frame.size() == 9;
    const bool userWrite = decoded.wellFormed && decoded.user.has_value();
    std::uint8_t answer = kRefusedCommand;
    if (scripted || (!followUp && !userWrite)) {
        ++device.refused;
    } else if (followUp) {
        ++device.followUps;
        answer = kFollowUpCommand;
    } else {
        device.users[decoded.user->userId] = *decoded.user;
        answer = kWriteUserCommand;
    }
    Answer(bus.number, DeviceFrameReply(node, answer), scripted, DeviceFrameReply(node, kRefusedCommand));
}

void BusSimulator::HandlePacket(const SimulatedBus& bus, const std::string& packet) {
    const DecodedPacket decoded = DecodePacket(packet);
    // Only the controller with the packet's id answers it.
    if (!SimulatedSite::HasPacketController(bus) || decoded.controllerId != bus.controllerId) {
        m_replies[bus.number] = kErrorByte;
        return;
    }
    SimulatedDevice& device = Device(bus.number, kPacketController, SimulatedSite::kPacketControllerType);
    const std::optional<ScriptedReply> scripted = NextAttempt(bus.number, kPacketController, device);
    // The flag persists per bus between packets. A prepare sets it, and a refused or stored card
    // clears it, so each card needs its own prepare.
    bool& prepared = m_packetPrepared[bus.number];
    bool taken = !scripted && decoded.kind != DecodedPacket::Kind::Malformed;
    // A card is taken only right after a prepare packet.
    if (taken && decoded.kind == DecodedPacket::Kind::CardWithDoors && !prepared)
        taken = false;
    if (!taken) {
        ++device.refused;
        prepared = false;
    } else if (decoded.kind == DecodedPacket::Kind::Prepare) {
        prepared = true;
    } else {
        // Cards are keyed by card code, so a card with a code already stored replaces the earlier
        // one.
        device.users[decoded.card.cardCode] = decoded.card;
        prepared = false;
    }
    // A refused packet is echoed with a spoilt CRC; a taken one is echoed unchanged.
    Answer(bus.number, taken ? packet : WithBadCrc(packet), scripted, WithBadCrc(packet));
}

const SimulatedBus* BusSimulator::CurrentBus(std::uint8_t bus, bool refresh) {
    if (!m_fixedSite && m_database) {
        const auto now = std::chrono::steady_clock::now();
        // A default time point means the site was never loaded, so the first call of any kind
        // loads it. After that, only a refreshing call rereads, once the interval has passed.
        const bool neverRead = m_siteRead == std::chrono::steady_clock::time_point{};
        if (neverRead || (refresh && now - m_siteRead >= kSiteRefreshInterval))
            LoadSiteFromDatabase();
    }
    return m_site.Find(bus);
}

void BusSimulator::LoadSiteFromDatabase() {
    std::string error;
    if (!SimulatedSite::Load(*m_database, m_site, error) && !m_reportedSiteFailure) {
        std::cerr << "korvanta-devserver: cannot read the controller buses: " << error << '\n';
        m_reportedSiteFailure = true;
    }
    // The time is set even after a failed load, so a failing database is retried at most once an
    // interval. The error is printed only the first time.
    m_siteRead = std::chrono::steady_clock::now();
}

bool BusSimulator::TakeBusCommandFailure(std::uint8_t bus, BusCommand command) {
    const auto found = m_busCommandFailures.find({bus, command});
    if (found == m_busCommandFailures.end() || found->second == 0)
        return false;
    --found->second;
    return true;
}

SimulatedDevice& BusSimulator::Device(std::uint8_t bus, std::uint8_t device, int type) {
    SimulatedDevice& state = m_devices[bus][device];
    // The type is set again on every call, so a device follows a change of its node's type in the
    // site.
    state.type = type;
    return state;
}

std::optional<ScriptedReply> BusSimulator::NextAttempt(std::uint8_t bus, std::uint8_t device,
                                                       SimulatedDevice& state) {
    // Attempts are numbered from 0, and the earliest added script that matches wins. A script with
    // first 2 and count 3 covers attempts 2 to 4, the third to fifth writes.
    const unsigned attempt = state.writes++;
    for (const Script& script : m_scripts) {
        if (script.bus == bus && script.device == device && attempt >= script.first &&
            attempt - script.first < script.count)
            return script.reply;
    }
    return std::nullopt;
}

void BusSimulator::Answer(std::uint8_t bus, const std::string& reply,
                          const std::optional<ScriptedReply>& scripted, const std::string& refusal) {
    if (!scripted) {
        m_replies[bus] = reply;
        return;
    }
    switch (*scripted) {
    case ScriptedReply::Refuse:
        m_replies[bus] = refusal;
        break;
    case ScriptedReply::ErrorByte:
        m_replies[bus] = kErrorByte;
        break;
    case ScriptedReply::Short:
        // Keeps only the first three bytes of the normal reply.
        m_replies[bus] = reply.substr(0, 3);
        break;
    }
}
