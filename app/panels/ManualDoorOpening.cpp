/*
 * Turns a door list row into a packed door id and writes a hand-opened door to the server.
 * OpenDoorByHand reads the door's type on slot 3, sends the open request shaped for that type,
 * then logs the door-opened event with the operator's name and note. WriteOperatorNote logs a free
 * note on slot 0. Both run through OnSlot, which stops at the first failing stage and reports it
 * as a ServerWrite. Each statement comes from its own builder, which escapes the texts.
 */
#include "app/panels/ManualDoorOpening.h"

#include "app/shell/EventCodes.h"
#include "common/DoorAddress.h"
#include "common/SqlText.h"
#include "net/CQuerySequence.h"
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"

#include <cctype>

namespace {

constexpr int kDoorSlot = 3;
constexpr int kNoteSlot = 0;
constexpr unsigned kMaxBus = 0x3FF;
constexpr unsigned kMaxNode = 0xFF;
constexpr unsigned kMaxChannel = 0xF;

// Precondition: text holds at least from + count characters; the caller checks the length first,
// because nothing is bounds-checked here.
bool DigitsAt(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t at = from; at < from + count; ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0)
            return false;
    }
    return true;
}

// Call this only after DigitsAt has passed; a field of at most four digits gives at most 9999, so
// the value cannot overflow.
unsigned NumberAt(std::string_view text, std::size_t from, std::size_t count) {
    unsigned value = 0;
    for (std::size_t at = from; at < from + count; ++at)
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
    return value;
}

// Runs the steps on a connected link and an open slot; the slot is closed on every path.
template <typename Steps>
ServerWrite OnSlot(CServerConnection& connection, int slot, Steps steps) {
    if (!connection.Connect())
        return ServerWrite::ConnectFailed;
    CQuerySequence sequence(connection, slot);
    if (!sequence.OpenSlot())
        return ServerWrite::SlotFailed;
    return steps(sequence);
}

} // namespace

std::optional<std::uint32_t> DoorAddressFromRowText(std::string_view text) {
    // "[bbbb/nnn/cc]": the fixed places of the row form.
    constexpr std::size_t kBracketLength = 13;
    // For example, "[0012/034/05] Gate" has '[' at 0, '/' at 5 and 9, ']' at 12 and digits in
    // between; anything after the bracket is ignored.
    if (text.size() < kBracketLength || text[0] != '[' || text[5] != '/' || text[9] != '/' ||
        text[12] != ']' || !DigitsAt(text, 1, 4) || !DigitsAt(text, 6, 3) || !DigitsAt(text, 10, 2))
        return std::nullopt;
    const unsigned bus = NumberAt(text, 1, 4);
    const unsigned node = NumberAt(text, 6, 3);
    const unsigned channel = NumberAt(text, 10, 2);
    // "0012" gives bus 12. A bus of 1024 is above 0x3FF (1023) and is refused, as is a node above
    // 255 or a channel above 15.
    if (bus > kMaxBus || node > kMaxNode || channel > kMaxChannel)
        return std::nullopt;
    // Note the argument order: node, channel, bus, then 0.
    return PackDoorId(node, channel, bus, 0);
}

std::string DoorTypeStatement(std::uint32_t doorId) {
    // The type is looked up without the second-channel bit: an id of 0x1234 asks for row 0x1034.
    return "select `type` from `doors` where `id`='" + std::to_string(doorId & ~kSecondChannelBit) +
           "' LIMIT 1";
}

std::string OpenRequestStatement(std::uint32_t doorId, unsigned doorType) {
    if (doorType == kTwoDoorControllerType) {
        // On a two-door controller, a door with bit 0x100 asks for openRequest 2 on the first
        // channel's row, and one without it asks for 1. Every other type gets 1 on its own
        // unchanged id.
        const unsigned request = (doorId & kSecondChannelBit) != 0 ? 2 : 1;
        return "update `doors` set `openRequest`=" + std::to_string(request) +
               ", `openRequestAfter`=now() where `id`=" + std::to_string(doorId & ~kSecondChannelBit);
    }
    return "update `doors` set `openRequest`=1, `openRequestAfter`=now() where `id`=" +
           std::to_string(doorId);
}

std::string DoorOpenedEventStatement(std::uint32_t doorId, std::string_view person, std::string_view note) {
    // The event keeps the full door id, second-channel bit included, although the request went to
    // the first channel's row.
    return "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(doorId) + "', '" + std::to_string(EVENT_USER_OPEN) +
           "', 'Nyitott: " + EscapeSqlString(person) + "; Megjegyzés: " + EscapeSqlString(note) + "')";
}

ServerWrite OpenDoorByHand(CServerConnection& connection, std::uint32_t doorId, std::string_view person,
                           std::string_view note) {
    return OnSlot(connection, kDoorSlot, [&](CQuerySequence& sequence) {
        if (!sequence.Read(DoorTypeStatement(doorId)))
            return ServerWrite::StatementFailed;
        unsigned type = 0;
        CSqlRow row;
        // When no type row is found, type stays 0, so the door gets the plain open request on its
        // own id.
        if (sequence.FetchRow(row))
            type = row.Unsigned(0);
        while (sequence.FetchRow(row)) {
        }
        // The event tells of an opened door only when the server took the request.
        if (!sequence.Query(OpenRequestStatement(doorId, type)) ||
            !sequence.Query(DoorOpenedEventStatement(doorId, person, note)))
            return ServerWrite::StatementFailed;
        return ServerWrite::Done;
    });
}

std::string OperatorNoteStatement(std::string_view person, std::string_view note) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(EVENT_MESSAGE) + "', 'Rögzítette: " + EscapeSqlString(person) +
           "; Üzenet: " + EscapeSqlString(note) + "')";
}

ServerWrite WriteOperatorNote(CServerConnection& connection, std::string_view person, std::string_view note) {
    // The note has no door and its own slot, so it never touches the door slot used by
    // OpenDoorByHand.
    return OnSlot(connection, kNoteSlot, [&](CQuerySequence& sequence) {
        return sequence.Query(OperatorNoteStatement(person, note)) ? ServerWrite::Done
                                                                   : ServerWrite::StatementFailed;
    });
}
