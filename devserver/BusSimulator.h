#pragma once

#include "devserver/ControllerDecoding.h"
#include "devserver/DatabaseSession.h"
#include "devserver/SimulatedSite.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What a scripted write gets instead of the device's normal answer.
enum class ScriptedReply {
    Refuse,    // the device refuses (frame command 15, node reply byte 3 not 4, packet with a bad CRC)
    ErrorByte, // no device answers: the server's error byte 1
    Short,     // the device's answer cut after 3 bytes
};

// Information: the bus's information cannot be read (the link to the server breaks meanwhile).
enum class BusCommand { Unlock, Lock, ClearAll, Information };

// What one device of a bus has recorded.
struct SimulatedDevice {
    int type = 0;
    // By user id; the packet controller's table by card code.
    std::map<std::uint32_t, RecordedUser> users;
    unsigned writes = 0;    // frames, packets or node commands it received: the attempt counter
    unsigned refused = 0;   // writes it refused, scripted or not taken
    unsigned followUps = 0; // frames of command 2
};

struct SimulatedBusState {
    bool unlocked = false;
    unsigned unlocks = 0;
    unsigned locks = 0;
    unsigned clears = 0;
};

// The controller buses behind the server, shared by every client connection (a download goes on over
// a new connection after a reconnect). The site comes from the database (`srv_buses` and the doors
// on channel 0, read again at a bus information request once a second has passed) unless a test
// gives one. Every write is decoded as the device would read it and kept in the device's user table;
// each is answered as the device answers, once, to the next reply read on the bus. Failures can be
// scripted per bus, device and attempt. A bus's packet controller (type-21 nodes, or node 1 of a
// kind-9 bus) takes the packets of the whole bus and is kept as device 0. Lock, unlock and clear
// are acknowledged for any bus unless a failure is scripted; a bus without devices has nothing to do.
class BusSimulator {
public:
    static constexpr std::uint8_t kPacketController = 0;

    // Without settings there is no database: no bus until a site is given.
    BusSimulator() = default;
    explicit BusSimulator(DatabaseSettings settings);
    ~BusSimulator();
    BusSimulator(const BusSimulator&) = delete;
    BusSimulator& operator=(const BusSimulator&) = delete;

    // A fixed site in place of the database's; names in UTF-8.
    void UseSite(const std::vector<SimulatedBus>& buses);
    // The writes from attempt `first` (0 = the device's first write) on, `count` of them, get the reply.
    void ScriptReplies(std::uint8_t bus, std::uint8_t device, unsigned first, unsigned count,
                       ScriptedReply reply);
    // The next `count` such commands on the bus are refused.
    void FailBusCommands(std::uint8_t bus, BusCommand command, unsigned count);
    // Forgets what was recorded and scripted.
    void Reset();

    std::map<std::uint8_t, SimulatedDevice> Devices(std::uint8_t bus) const;
    SimulatedBusState BusState(std::uint8_t bus) const;

    // The server side of the bus commands. The information is empty when a failure is scripted.
    std::string BusInformation(std::uint8_t bus);
    std::uint8_t Lock(std::uint8_t bus);
    std::uint8_t Unlock(std::uint8_t bus);
    std::uint8_t ClearAll(std::uint8_t bus);
    std::uint8_t SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                 const std::string& data);
    std::uint8_t SendFrame(std::uint8_t bus, const std::string& frame);
    // The answer to the last node command, frame or packet on the bus; the error byte when there is
    // none (nothing was sent, or nothing answered).
    std::string ReadReply(std::uint8_t bus);

private:
    struct Script {
        std::uint8_t bus;
        std::uint8_t device;
        unsigned first;
        unsigned count;
        ScriptedReply reply;
    };

    const SimulatedBus* CurrentBus(std::uint8_t bus, bool refresh);
    void LoadSiteFromDatabase();
    bool TakeBusCommandFailure(std::uint8_t bus, BusCommand command);
    SimulatedDevice& Device(std::uint8_t bus, std::uint8_t device, int type);
    // Counts the write and gives its scripted reply, if any.
    std::optional<ScriptedReply> NextAttempt(std::uint8_t bus, std::uint8_t device, SimulatedDevice& state);
    void Answer(std::uint8_t bus, const std::string& reply, const std::optional<ScriptedReply>& scripted,
                const std::string& refusal);
    void HandleDeviceFrame(const SimulatedBus& bus, const std::string& frame);
    void HandlePacket(const SimulatedBus& bus, const std::string& packet);

    mutable std::mutex m_mutex;
    std::unique_ptr<DatabaseSession> m_database;
    bool m_fixedSite = false;
    SimulatedSite m_site;
    std::chrono::steady_clock::time_point m_siteRead{};
    bool m_reportedSiteFailure = false;
    std::map<std::uint8_t, std::map<std::uint8_t, SimulatedDevice>> m_devices;
    std::map<std::uint8_t, SimulatedBusState> m_busStates;
    std::map<std::uint8_t, std::string> m_replies;
    std::map<std::uint8_t, bool> m_packetPrepared;
    std::vector<Script> m_scripts;
    std::map<std::pair<std::uint8_t, BusCommand>, unsigned> m_busCommandFailures;
};
