#pragma once

#include "app/download/CBusInfo.h"
#include "app/download/ControllerFamily.h"
#include "app/download/ControllerFrames.h"
#include "app/download/DownloadInterfaces.h"
#include "app/download/DownloadProgressText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CLanguageTable;
class CControllerClient;

// A ticked row of the node list: the node's door address (channel 0) and the row's text.
struct DownloadNode {
    std::uint32_t address = 0;
    std::string rowText;
};

struct DownloadResult {
    enum class Ending {
        NotStarted, // the link could not be made; nothing was touched
        Completed,  // every present bus was done
        Ended,      // an abort or an error ended it early
    };
    Ending ending = Ending::NotStarted;
    // Completed, but some user or node could not be written as asked (skipped after the operator's
    // Ignore, a clearing of the user table that failed, a bus whose information could not be read,
    // a bus that could not be locked again).
    bool withErrors = false;
};

// The download of users' access data into the controllers, without widgets: every present bus of
// 0-254 (a bus whose information cannot be read is no absent bus, but an error) is unlocked, each ticked node
// of a downloadable type gets the users in its family's format with ten tries per write, and the bus is
// locked again. A bus left early (abort, an error) is locked again too, reconnecting first when the link
// dropped.
class CControllerDownload {
public:
    static constexpr int kTriesPerRound = 10;

    CControllerDownload(IDownloadBusLink& link, IDownloadUserSource& users, IDownloadFace& face,
                        const CLanguageTable& texts);

    DownloadResult Run(const std::vector<std::uint32_t>& userIds,
                       const std::vector<DownloadNode>& tickedNodes);

private:
    // What comes after a user: the next user, the next node (the rest of this node's users are
    // skipped), or the end of the download.
    enum class Flow { NextUser, NextNode, Stop };
    enum class WriteOutcome { Written, Ignored, Aborted };

    struct NodeJob {
        const CBusInfo* bus = nullptr;
        unsigned busPosition = 0;
        unsigned busCount = 0;
        unsigned node = 0;
        int type = 0;
        DownloadFamily family = DownloadFamily::None;
        int nodePosition = 0;
        std::string rowText;
    };
    struct UserJob {
        std::uint32_t userId = 0;
        bool active = false;
        DownloadUser user;
        DownloadPosition position;
    };
    using UserWriter = std::function<Flow(const NodeJob&, UserJob&)>;

    enum class BusRead { Read, Unreadable, NoLink };
    // The present buses; none when the link, broken while a bus was read, cannot be made again.
    std::optional<std::vector<CBusInfo>> ReadPresentBuses();
    BusRead ReadBusRecord(std::uint8_t bus, std::array<std::uint8_t, IDownloadBusLink::kBusInfoSize>& record);
    Flow DownloadBus(const CBusInfo& bus, unsigned position, unsigned count);
    const DownloadNode* FindTickedNode(const CBusInfo& bus, unsigned node) const;
    Flow DownloadToNode(const NodeJob& job);
    Flow ForEachUser(const NodeJob& job, const UserWriter& writeUser);
    void ShowProgress(const NodeJob& job, const UserJob& user);

    Flow WriteFrameUser(const NodeJob& job, UserJob& user);
    Flow WritePacketUser(const NodeJob& job, UserJob& user, CControllerClient& client);
    Flow WriteNodeCommandUser(const NodeJob& job, UserJob& user);
    // The user's write, then (when it was not written, or the user is inactive) the clearing write,
    // each with its own tries and question.
    Flow WriteOrClear(const std::function<bool()>& writeUser, const std::function<bool()>& writeClearing,
                      bool active, const std::function<void()>& afterWritten);

    WriteOutcome WriteWithTries(const std::function<bool()>& attempt);
    bool LinkReady();
    bool ExchangeFrame(std::uint8_t bus, const std::vector<std::uint8_t>& frame, bool checkReply);
    bool ExchangePacket(std::uint8_t bus, const std::vector<std::uint8_t>& packet);
    bool ExchangeNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                             const std::vector<std::uint8_t>& data);

    ChannelAccess FrameAccess(const NodeJob& job, const DownloadUser& user);
    std::uint8_t PacketDoorBits(const NodeJob& job, const DownloadUser& user);

    void LockLeftBus();
    void EndWithError(const std::string& text);

    IDownloadBusLink& m_link;
    IDownloadUserSource& m_users;
    IDownloadFace& m_face;
    const CLanguageTable& m_texts;
    const std::vector<std::uint32_t>* m_userIds = nullptr;
    const std::vector<DownloadNode>* m_tickedNodes = nullptr;
    // The bus between its unlock and its lock, if any.
    int m_unlockedBus = -1;
    bool m_withErrors = false;
    // Within one round of tries a dropped link is made again, until making it fails once.
    bool m_reconnectFailed = false;
};
