#pragma once

#include "common/CDoorAccessRule.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What the controller download works through, so that it runs without widgets: the server's bus
// commands, the users and their door rules, and a small face towards the operator.

// The bus commands of the server link, with the link's own Connect (a ping while alive, a rebuild
// when dead). The reply reads take the buffer's capacity in `length` and give back the count
// received (0 or less when the receive failed).
class IDownloadBusLink {
public:
    static constexpr std::size_t kBusInfoSize = 1286;

    virtual ~IDownloadBusLink() = default;
    virtual bool Connect() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record) = 0;
    virtual bool UnlockBus(std::uint8_t bus) = 0;
    virtual bool LockBus(std::uint8_t bus) = 0;
    virtual bool BusClearAll(std::uint8_t bus) = 0;
    virtual bool SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                 std::uint8_t length, const std::uint8_t* data) = 0;
    virtual bool ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length) = 0;
    virtual bool SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length) = 0;
    virtual bool ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length) = 0;
    virtual bool ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length) = 0;
};

// A user's access data as the download reads it.
struct DownloadUser {
    std::string name;
    std::uint32_t doorGroupId = 0;
    std::uint32_t cardCode = 0; // upper 16 bits site, lower 16 bits card number
    std::uint32_t pinCode = 0;
};

enum class UserLookup {
    Active,
    Inactive, // no row: access off or outside its validity
    ConnectFailed,
    SlotFailed,
    QueryFailed,
    ResultFailed,
};

class IDownloadUserSource {
public:
    virtual ~IDownloadUserSource() = default;
    virtual UserLookup ReadUser(std::uint32_t userId, DownloadUser& user) = 0;
    // The first rule of the group's tree for the door, or four zeros when it has none.
    virtual CDoorAccessRule FirstRule(std::uint32_t doorGroupId, std::uint32_t doorId) = 0;
    // Ends the user reads (their slot is closed).
    virtual void Finish() = 0;
};

enum class FailureChoice { Abort, Retry, Ignore };

// Everything the operator sees of a running download.
class IDownloadFace {
public:
    virtual ~IDownloadFace() = default;
    // The window's controls off, the abort menu on, the running flag set and the abort flag cleared.
    virtual void Begin() = 0;
    // The window and its menu as they were, the running flag cleared.
    virtual void End() = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // Lets the window handle what is pending (painting, the abort command) and tells whether the
    // operator asked to abort.
    virtual bool AbortRequested() = 0;
    // Asks what to do after a write failed ten times.
    virtual FailureChoice AskAfterFailures() = 0;
};
