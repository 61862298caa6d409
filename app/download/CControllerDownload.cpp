/*
 * Writes the chosen users into the access controllers at the ticked nodes of every present bus,
 * reporting progress, errors or an abort through the face. Run connects and reads every bus
 * record; then, for each present bus, DownloadBus unlocks it, writes each ticked downloadable node
 * user by user, and locks it again. The node's family picks the writer: framed device commands,
 * controller packets after a bus clear-all, or long or short node commands. Every write goes
 * through WriteWithTries, which repeats rounds of attempts and asks the operator after each failed
 * round. The Flow value each step returns decides whether the next user, the next node or nothing
 * follows, while m_withErrors gathers failures that do not stop the run.
 */
#include "app/download/CControllerDownload.h"

#include "app/download/CControllerClient.h"
#include "common/CLanguageTable.h"
#include "common/DeviceTypeNames.h"
#include "common/DoorAddress.h"

#include <algorithm>

namespace {

// Buses 0 to 254 are read; nodes 1 to 254 of a bus are written.
constexpr unsigned kLastBus = 254;
constexpr unsigned kFirstNode = 1;
constexpr unsigned kLastNode = 254;
// Reply buffers: 256 bytes for device frames and node commands, 4096 for packet replies.
constexpr std::size_t kDeviceReplyCapacity = 256;
constexpr std::size_t kPacketReplyCapacity = 4096;
// The packet controller's doors are the doors at nodes 1 to 4 of its bus.
constexpr unsigned kPacketDoorCount = 4;
// After a written frame user whose id is a multiple of this, a follow-up frame is sent.
constexpr std::uint32_t kFollowUpEveryUsers = 4;

constexpr const char* kCannotUnlock = "Cannot unlock BUS!";
constexpr const char* kClearAllFailed = "Download error on [ClarAll]!";
constexpr const char* kAbortedByUser = "Download aborted by user!";
constexpr const char* kDownloadError = "Download error!";
constexpr const char* kSucceeded = "Download succeeded!";
constexpr const char* kCompletedWithErrors = "Download completed with errors!";

// The packet family's second form of a card code: site x 100000 + card number, in 32 bits.
std::uint32_t DecimalCardCode(std::uint32_t cardCode) {
    // For example 0x00123039 is site 18 and card 12345, giving 18 × 100000 + 12345 = 1812345.
    return (cardCode >> 16) * 100000u + (cardCode & 0xFFFFu);
}

} // namespace

// Only references are kept: the link, user source, face and texts must outlive the object.
CControllerDownload::CControllerDownload(IDownloadBusLink& link, IDownloadUserSource& users,
                                         IDownloadFace& face, const CLanguageTable& texts)
    : m_link(link), m_users(users), m_face(face), m_texts(texts) {}

// The two vectors are held by address for this call only, so they must stay alive and unchanged
// until Run returns. A failed first connect shows an error and returns a default result without
// Begin, Finish or End; after Begin, every path calls Finish and then End.
DownloadResult CControllerDownload::Run(const std::vector<std::uint32_t>& userIds,
                                        const std::vector<DownloadNode>& tickedNodes) {
    m_userIds = &userIds;
    m_tickedNodes = &tickedNodes;
    m_unlockedBus = -1;
    m_withErrors = false;
    if (!m_link.Connect()) {
        m_face.ShowError(m_texts.GetText("message_errorConnect"));
        return {};
    }
    m_face.Begin();
    const std::optional<std::vector<CBusInfo>> present = ReadPresentBuses();
    if (!present) {
        EndWithError(m_texts.GetText("message_errorConnect"));
        m_users.Finish();
        m_face.End();
        return {DownloadResult::Ending::Ended, false};
    }
    const std::vector<CBusInfo>& buses = *present;
    Flow flow = Flow::NextUser;
    // Buses are numbered one-based among the present ones for the progress text; a Stop from any
    // bus ends the loop.
    for (std::size_t index = 0; index < buses.size() && flow != Flow::Stop; ++index)
        flow =
            DownloadBus(buses[index], static_cast<unsigned>(index + 1), static_cast<unsigned>(buses.size()));
    // Locks a bus that a stopped DownloadBus left unlocked; after a normal end none is left and
    // this does nothing.
    LockLeftBus();
    DownloadResult result;
    // A stopped run has already shown its own error, so no summary follows and withErrors stays
    // false.
    if (flow == Flow::Stop) {
        result.ending = DownloadResult::Ending::Ended;
    } else {
        result.ending = DownloadResult::Ending::Completed;
        result.withErrors = m_withErrors;
        if (m_withErrors)
            m_face.ShowError(kCompletedWithErrors);
        else
            m_face.ShowNotice(kSucceeded);
    }
    m_users.Finish();
    m_face.End();
    return result;
}

// NoLink ends the whole read with nothing; an unreadable bus is skipped but marks the download as
// having errors; a bus whose present flag is clear is dropped without notice.
std::optional<std::vector<CBusInfo>> CControllerDownload::ReadPresentBuses() {
    std::vector<CBusInfo> buses;
    std::array<std::uint8_t, IDownloadBusLink::kBusInfoSize> record{};
    for (unsigned bus = 0; bus <= kLastBus; ++bus) {
        switch (ReadBusRecord(static_cast<std::uint8_t>(bus), record)) {
        case BusRead::Read:
            break;
        case BusRead::Unreadable:
            // Its controllers, if it has any, keep what they held: the download is not a success.
            m_withErrors = true;
            continue;
        case BusRead::NoLink:
            return std::nullopt;
        }
        if (auto info = CBusInfo::FromRecord(static_cast<std::uint8_t>(bus), record))
            buses.push_back(std::move(*info));
    }
    return buses;
}

CControllerDownload::BusRead
CControllerDownload::ReadBusRecord(std::uint8_t bus,
                                   std::array<std::uint8_t, IDownloadBusLink::kBusInfoSize>& record) {
    // An absent bus answers with its present flag clear; no answer is a broken link, which is made
    // again for one more read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_link.IsOpen() && !m_link.Connect())
            return BusRead::NoLink;
        if (m_link.ReadBusInfo(bus, record))
            return BusRead::Read;
    }
    return BusRead::Unreadable;
}

CControllerDownload::Flow CControllerDownload::DownloadBus(const CBusInfo& bus, unsigned position,
                                                           unsigned count) {
    // A bus command on a link that an earlier failure closed would fail for that alone.
    if (!m_link.IsOpen())
        m_link.Connect();
    // Failing to unlock stops the whole download, not just this bus.
    if (!m_link.UnlockBus(bus.busNumber)) {
        EndWithError(kCannotUnlock);
        return Flow::Stop;
    }
    // Recorded so that LockLeftBus can lock the bus again even when a node write stops the run
    // midway.
    m_unlockedBus = bus.busNumber;
    int nodePosition = 0;
    for (unsigned node = kFirstNode; node <= kLastNode; ++node) {
        const DownloadNode* ticked = FindTickedNode(bus, node);
        if (ticked == nullptr)
            continue;
        const int type = bus.NodeType(node);
        const DownloadFamily family = DownloadFamilyOf(type);
        if (family == DownloadFamily::None)
            continue;
        // nodePosition counts the ticked, downloadable nodes reached so far on this bus.
        const NodeJob job{&bus, position, count, node, type, family, ++nodePosition, ticked->rowText};
        // NextNode and NextUser both lead to the next node here; only Stop ends the bus and the
        // run.
        if (DownloadToNode(job) == Flow::Stop)
            return Flow::Stop;
    }
    LockLeftBus();
    return Flow::NextUser;
}

const DownloadNode* CControllerDownload::FindTickedNode(const CBusInfo& bus, unsigned node) const {
    // A ticked row matches when its address is the node's packed id with channel 0; the first
    // match is used.
    const std::uint32_t address = PackDoorId(node, 0, bus.busNumber, 0);
    const auto found =
        std::find_if(m_tickedNodes->begin(), m_tickedNodes->end(),
                     [address](const DownloadNode& ticked) { return ticked.address == address; });
    return found != m_tickedNodes->end() ? &*found : nullptr;
}

CControllerDownload::Flow CControllerDownload::DownloadToNode(const NodeJob& job) {
    switch (job.family) {
    case DownloadFamily::Frame:
        return ForEachUser(job,
                           [this](const NodeJob& node, UserJob& user) { return WriteFrameUser(node, user); });
    case DownloadFamily::Packet: {
        if (!m_link.IsOpen())
            m_link.Connect();
        // The clear-all is asked for the whole bus, before any user of this node is written.
        if (!m_link.BusClearAll(job.bus->busNumber)) {
            // The node is written all the same, but users it had before may still be in it.
            m_face.ShowError(kClearAllFailed);
            m_withErrors = true;
        }
        // One client per node, carrying the bus's controller id.
        CControllerClient client(job.bus->controllerId);
        return ForEachUser(job, [this, &client](const NodeJob& node, UserJob& user) {
            return WritePacketUser(node, user, client);
        });
    }
    case DownloadFamily::LongData:
    case DownloadFamily::ShortData:
        return ForEachUser(
            job, [this](const NodeJob& node, UserJob& user) { return WriteNodeCommandUser(node, user); });
    case DownloadFamily::None:
        break;
    }
    return Flow::NextUser;
}

CControllerDownload::Flow CControllerDownload::ForEachUser(const NodeJob& job, const UserWriter& writeUser) {
    // Only the first tableSize ids of the list are taken, and of those any id of tableSize or more
    // is skipped; the progress's userCount is the number taken.
    const std::uint32_t tableSize = UserTableSize(job.family);
    const std::size_t taken = std::min<std::size_t>(m_userIds->size(), tableSize);
    for (std::size_t index = 0; index < taken; ++index) {
        UserJob user;
        user.userId = (*m_userIds)[index];
        // Ids beyond the node's user table have no place in it.
        if (user.userId >= tableSize)
            continue;
        // The abort request is checked once per user, before its record is read, so a write under
        // way is finished first.
        if (m_face.AbortRequested()) {
            EndWithError(kAbortedByUser);
            return Flow::Stop;
        }
        // Each database failure ends the run with its own text; an inactive user is still handed
        // to the writer.
        switch (m_users.ReadUser(user.userId, user.user)) {
        case UserLookup::Active:
            user.active = true;
            break;
        case UserLookup::Inactive:
            break;
        case UserLookup::ConnectFailed:
            EndWithError(m_texts.GetText("message_errorConnect"));
            return Flow::Stop;
        case UserLookup::SlotFailed:
            EndWithError(m_texts.GetText("message_errorSQLConnect"));
            return Flow::Stop;
        case UserLookup::QueryFailed:
            EndWithError(m_texts.GetText("message_errorSQLQuery"));
            return Flow::Stop;
        case UserLookup::ResultFailed:
            EndWithError(m_texts.GetText("message_errorSQLGetResult"));
            return Flow::Stop;
        }
        user.position.userPosition = static_cast<unsigned>(index + 1);
        user.position.userCount = static_cast<unsigned>(taken);
        ShowProgress(job, user);
        const Flow flow = writeUser(job, user);
        if (flow != Flow::NextUser)
            return flow;
    }
    return Flow::NextUser;
}

// Copies the user's position and adds the bus and node fields before one of three texts is chosen.
void CControllerDownload::ShowProgress(const NodeJob& job, const UserJob& user) {
    DownloadPosition position = user.position;
    position.bus = job.bus->busNumber;
    position.busName = job.bus->busName;
    position.busPosition = job.busPosition;
    position.busCount = job.busCount;
    position.node = job.node;
    position.deviceName = GetDeviceTypeName(job.type);
    position.nodePosition = job.nodePosition;
    position.nodeCount = job.bus->downloadableNodeCount;
    position.nodeRowText = job.rowText;
    position.userId = user.userId;
    position.userName = user.user.name;
    if (!user.active)
        m_face.ShowNotice(FormatInactiveUserProgress(position));
    else if (job.family == DownloadFamily::Frame)
        m_face.ShowNotice(FormatFrameUserProgress(position));
    else
        m_face.ShowNotice(FormatUserProgress(position));
}

CControllerDownload::Flow CControllerDownload::WriteFrameUser(const NodeJob& job, UserJob& user) {
    const std::uint8_t bus = job.bus->busNumber;
    const auto node = static_cast<std::uint8_t>(job.node);
    const std::size_t length = FramePayloadLength(job.type);
    std::vector<std::uint8_t> userFrame;
    // An inactive user has no user frame; only the clearing frame is sent for it.
    if (user.active)
        userFrame = BuildDeviceFrame(node, kFrameCommandWriteUser,
                                     BuildUserPayload(user.userId, FrameAccess(job, user.user),
                                                      user.user.cardCode, user.user.pinCode, length));
    const std::vector<std::uint8_t> clearingFrame =
        BuildDeviceFrame(node, kFrameCommandWriteUser, BuildClearingPayload(user.userId, length));
    // The follow-up goes only after a frame that went in, only when the id is a multiple of 4 (id
    // 0 included) and the link is open; its reply is read but not checked.
    const auto followUp = [this, bus, node, &user] {
        if (user.userId % kFollowUpEveryUsers == 0 && m_link.IsOpen())
            ExchangeFrame(bus, BuildDeviceFrame(node, kFrameCommandFollowUp, {}), false);
    };
    return WriteOrClear([&] { return LinkReady() && ExchangeFrame(bus, userFrame, true); },
                        [&] { return LinkReady() && ExchangeFrame(bus, clearingFrame, true); }, user.active,
                        followUp);
}

CControllerDownload::Flow CControllerDownload::WritePacketUser(const NodeJob& job, UserJob& user,
                                                               CControllerClient& client) {
    // On a packet node an inactive user gets nothing written, not even a clearing record.
    if (!user.active)
        return Flow::NextUser;
    const std::uint8_t bus = job.bus->busNumber;
    const std::uint8_t doorBits = PacketDoorBits(job, user.user);
    const std::uint32_t card = user.user.cardCode;
    const std::uint32_t pin = user.user.pinCode;
    // Each attempt starts again from the first packet, so a retry resends every packet of the
    // user.
    const auto attempt = [&] {
        if (!LinkReady())
            return false;
        client.SetDoorBits(doorBits);
        client.SetCard(card, pin);
        // With no door allowed, one no-doors packet is the whole write.
        if (doorBits == 0)
            return ExchangePacket(bus, client.BuildPacket(CControllerClient::kCardNoDoors));
        if (!ExchangePacket(bus, client.BuildPacket(CControllerClient::kPrepare)) ||
            !ExchangePacket(bus, client.BuildPacket(CControllerClient::kWriteCard)))
            return false;
        // The same card is written a second time in its decimal form, each write preceded by a
        // prepare packet.
        client.SetCard(DecimalCardCode(card), pin);
        return ExchangePacket(bus, client.BuildPacket(CControllerClient::kPrepare)) &&
               ExchangePacket(bus, client.BuildPacket(CControllerClient::kWriteCard));
    };
    // Ignoring a failed user skips the rest of this node and marks the download as having errors.
    switch (WriteWithTries(attempt)) {
    case WriteOutcome::Written:
        return Flow::NextUser;
    case WriteOutcome::Ignored:
        m_withErrors = true;
        return Flow::NextNode;
    case WriteOutcome::Aborted:
        break;
    }
    return Flow::Stop;
}

CControllerDownload::Flow CControllerDownload::WriteNodeCommandUser(const NodeJob& job, UserJob& user) {
    const std::uint8_t bus = job.bus->busNumber;
    const auto node = static_cast<std::uint8_t>(job.node);
    const bool longData = job.family == DownloadFamily::LongData;
    const std::uint8_t command = longData ? kNodeCommandLongData : kNodeCommandShortData;
    std::vector<std::uint8_t> userData;
    if (user.active) {
        // The rule is looked up at channel 0 of this node.
        const CDoorAccessRule rule =
            m_users.FirstRule(user.user.doorGroupId, PackDoorId(job.node, 0, bus, 0));
        const DownloadUser& data = user.user;
        userData = longData ? BuildLongNodeData(user.userId, data.cardCode, data.pinCode,
                                                LongDataAccess(rule.accessMaskOr, rule.accessMaskAnd))
                            : BuildShortNodeData(user.userId, data.cardCode, data.pinCode,
                                                 ShortDataAccess(rule.accessMaskOr, rule.accessMaskAnd));
    }
    const std::vector<std::uint8_t> clearingData =
        longData ? BuildLongNodeClearing(user.userId) : BuildShortNodeClearing(user.userId);
    // Node commands have no follow-up step.
    return WriteOrClear([&] { return LinkReady() && ExchangeNodeCommand(bus, node, command, userData); },
                        [&] { return LinkReady() && ExchangeNodeCommand(bus, node, command, clearingData); },
                        user.active, [] {});
}

CControllerDownload::Flow CControllerDownload::WriteOrClear(const std::function<bool()>& writeUser,
                                                            const std::function<bool()>& writeClearing,
                                                            bool active,
                                                            const std::function<void()>& afterWritten) {
    bool userIgnored = false;
    // Trace: an active user that goes in moves on to the next user; an ignored one is then cleared
    // and the node is left with errors; an inactive one is only cleared.
    if (active) {
        switch (WriteWithTries(writeUser)) {
        case WriteOutcome::Written:
            afterWritten();
            return Flow::NextUser;
        case WriteOutcome::Aborted:
            return Flow::Stop;
        case WriteOutcome::Ignored:
            userIgnored = true;
            break;
        }
    }
    // An inactive user, or one whose data did not go in, must not keep an old place in the node.
    const WriteOutcome clearing = WriteWithTries(writeClearing);
    // An abort at either stage stops the whole download.
    if (clearing == WriteOutcome::Aborted)
        return Flow::Stop;
    // afterWritten runs after a clearing that went in as well.
    if (clearing == WriteOutcome::Written)
        afterWritten();
    if (userIgnored || clearing == WriteOutcome::Ignored) {
        m_withErrors = true;
        return Flow::NextNode;
    }
    return Flow::NextUser;
}

// Each round makes kTriesPerRound attempts; after a failed round the operator chooses, and the
// link is made again whatever the choice. Any choice other than Abort or Ignore starts a new
// round, which also lets LinkReady try to reconnect again.
CControllerDownload::WriteOutcome CControllerDownload::WriteWithTries(const std::function<bool()>& attempt) {
    for (;;) {
        m_reconnectFailed = false;
        for (int tryNumber = 0; tryNumber < kTriesPerRound; ++tryNumber) {
            if (attempt())
                return WriteOutcome::Written;
        }
        const FailureChoice choice = m_face.AskAfterFailures();
        m_link.Connect();
        if (choice == FailureChoice::Abort) {
            EndWithError(kDownloadError);
            return WriteOutcome::Aborted;
        }
        if (choice == FailureChoice::Ignore)
            return WriteOutcome::Ignored;
    }
}

bool CControllerDownload::LinkReady() {
    // An error byte from a device closes the link; the next try makes it again rather than failing
    // on the closed socket, but a link that cannot be made is not tried again within the round.
    if (m_link.IsOpen())
        return true;
    if (m_reconnectFailed)
        return false;
    if (m_link.Connect())
        return true;
    m_reconnectFailed = true;
    return false;
}

bool CControllerDownload::ExchangeFrame(std::uint8_t bus, const std::vector<std::uint8_t>& frame,
                                        bool checkReply) {
    // An empty frame counts as a failed exchange; the frame length goes to the link as one byte.
    if (frame.empty() || !m_link.SendBusFrame(bus, frame.data(), static_cast<std::uint8_t>(frame.size())))
        return false;
    std::array<std::uint8_t, kDeviceReplyCapacity> reply{};
    // length goes in as the buffer's capacity and comes back as the reply's length.
    int length = static_cast<int>(reply.size());
    if (!m_link.ReadBusFrameReply(bus, reply.data(), length))
        return false;
    // An unchecked exchange succeeds as soon as any reply is read.
    if (!checkReply)
        return true;
    // The reply is accepted when CheckDeviceFrameReply reports false.
    return length > 0 && !CheckDeviceFrameReply(reply.data(), static_cast<std::uint8_t>(length));
}

bool CControllerDownload::ExchangePacket(std::uint8_t bus, const std::vector<std::uint8_t>& packet) {
    if (!m_link.SendBusFrame(bus, packet.data(), static_cast<std::uint8_t>(packet.size())))
        return false;
    std::vector<std::uint8_t> reply(kPacketReplyCapacity);
    int length = static_cast<int>(reply.size());
    if (!m_link.ReadBusPacketReply(bus, reply.data(), length))
        return false;
    // A packet reply counts only when its own CRC checks out.
    return length > 0 && CControllerClient::CheckPacketCrc(reply.data(), static_cast<std::size_t>(length));
}

bool CControllerDownload::ExchangeNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                              const std::vector<std::uint8_t>& data) {
    if (!m_link.SendNodeCommand(bus, node, command, static_cast<std::uint8_t>(data.size()), data.data()))
        return false;
    std::array<std::uint8_t, kDeviceReplyCapacity> reply{};
    int length = static_cast<int>(reply.size());
    // The exchange succeeds only when the reply is read and IsNodeReplyAccepted accepts it.
    return m_link.ReadNodeReply(bus, reply.data(), length) && IsNodeReplyAccepted(reply.data(), length);
}

ChannelAccess CControllerDownload::FrameAccess(const NodeJob& job, const DownloadUser& user) {
    ChannelAccess access{};
    // Each of the node's channels gets the access value of the first rule for that channel's door.
    for (unsigned channel = 0; channel < kChannelsPerNode; ++channel) {
        const CDoorAccessRule rule =
            m_users.FirstRule(user.doorGroupId, PackDoorId(job.node, channel, job.bus->busNumber, 0));
        access[channel] = FrameAccessValue(rule.accessMaskOr, rule.accessMaskAnd);
    }
    return access;
}

std::uint8_t CControllerDownload::PacketDoorBits(const NodeJob& job, const DownloadUser& user) {
    std::uint8_t bits = 0;
    // The controller's doors are checked at nodes 1 to 4, channel 0: rules allowing nodes 1 and 3
    // give bits 0b0101.
    for (unsigned door = 0; door < kPacketDoorCount; ++door) {
        const CDoorAccessRule rule =
            m_users.FirstRule(user.doorGroupId, PackDoorId(door + 1, 0, job.bus->busNumber, 0));
        if (PacketDoorBitSet(rule.accessMaskOr, rule.accessMaskAnd))
            bits |= static_cast<std::uint8_t>(1u << door);
    }
    return bits;
}

void CControllerDownload::LockLeftBus() {
    if (m_unlockedBus < 0)
        return;
    const auto bus = static_cast<std::uint8_t>(m_unlockedBus);
    // Cleared before trying, so a later call does not lock the same bus again, even after a failed
    // lock.
    m_unlockedBus = -1;
    // A failed lock closes the link: make it again once and repeat.
    if ((m_link.IsOpen() || m_link.Connect()) && m_link.LockBus(bus))
        return;
    // Second try on a fresh link; when it fails too, the download reports errors.
    if (m_link.Connect() && m_link.LockBus(bus))
        return;
    m_withErrors = true;
}

// Only shows the text; each caller decides how the run ends.
void CControllerDownload::EndWithError(const std::string& text) {
    m_face.ShowError(text);
}
