#pragma once

#include "app/panels/ServerWrite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CServerConnection;

// A door opened by hand from the door opening panel: the door's address read back from its row, the
// open request the door's controller understands, and the door-opened event with the operator's note.

// The address of a row "[bbbb/nnn/cc] name" (bus, node, channel); nothing for a text that does not
// start with such a bracket or names a door outside the address ranges.
std::optional<std::uint32_t> DoorAddressFromRowText(std::string_view text);

// Controllers of this type carry two doors; the second channel's door is opened through the first
// channel's row.
inline constexpr unsigned kTwoDoorControllerType = 16;
inline constexpr std::uint32_t kSecondChannelBit = 0x100;

std::string DoorTypeStatement(std::uint32_t doorId);
std::string OpenRequestStatement(std::uint32_t doorId, unsigned doorType);
std::string DoorOpenedEventStatement(std::uint32_t doorId, std::string_view person, std::string_view note);

// The door's type, the open request and, once the server took the request, the event; on slot 3.
ServerWrite OpenDoorByHand(CServerConnection& connection, std::uint32_t doorId, std::string_view person,
                           std::string_view note);

// The operator's note into the event log (event 37), on slot 0.
std::string OperatorNoteStatement(std::string_view person, std::string_view note);
ServerWrite WriteOperatorNote(CServerConnection& connection, std::string_view person, std::string_view note);
