#pragma once

#include "guest/issuing/CGuestDoorGroup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ISqlSession;

// "[%010u] %s": how the panel lists a group, a program or a door, the id readable from characters
// 2 to 11.
std::string BracketedIdText(std::uint32_t id, const std::string& text);
// The id of such a text (characters 2 to 11), 0 when there is none.
std::uint32_t BracketedId(const std::string& text);

// The manual-entry line, always first among the issuer doors.
inline constexpr const char* kManualIssuerLabel = "Kézi bevitel / HID módos olvasó";

// The groups the issuing panel offers now. Equal names come in id order, so that the number telling
// them apart stays with the same group from one reload to the next.
std::string SelectableGuestGroupsStatement(bool everyNtakState);
inline constexpr const char* kTicketTitleRowsStatement =
    "SELECT (SELECT `value` FROM `config` WHERE `name`='ticketTitleRow1' LIMIT 1), "
    "(SELECT `value` FROM `config` WHERE `name`='ticketTitleRow2' LIMIT 1), "
    "(SELECT `value` FROM `config` WHERE `name`='ticketTitleRow3' LIMIT 1)";
inline constexpr const char* kNtakProgramsStatement =
    "SELECT `id`, `name`, `active` FROM `ts_programs` WHERE TSIsTicketProgramNtakReady(`id`) "
    "ORDER BY `active` DESC, `name` ASC";
inline constexpr const char* kIssuerDoorsStatement =
    "select id, name from doors where guestEntry>0 order by id asc";

// What the panel reads when it reloads its lists.
struct IssuingLists {
    std::vector<CGuestDoorGroup> groups; // names made unique
    std::optional<std::array<std::string, 3>> titleRows;
    std::vector<std::string> programChoices;
    // The issuer entries, the manual-entry line first; nothing when the server could not be reached
    // (the combo stays as it was).
    std::optional<std::vector<std::string>> issuerChoices;
    // What went wrong, in order, for the operator.
    std::vector<std::string> failures;
};

struct IssuingListsSource {
    // Every group passes the tourism data check (the operator never gets the payment popup).
    bool everyNtakState = false;
    // Whether the operator may issue at a door; empty: every door.
    std::function<bool(std::uint32_t doorId)> mayUseDoor;
};

// The groups the registration panel offers now (id, name and valid days only; equal names in id order),
// read on the session's open slot; a failed read is noted in `failures`.
inline constexpr const char* kGuestCardGroupsStatement =
    "select id, name, guestValidForDays from doorgroups where guestSelectableFrom<=time(now()) and "
    "guestSelectableTo>=time(now()) and ((guestSelectableOnDays >> (dayofweek(now())-1)) & 1) "
    "order by name asc, id asc";
std::vector<CGuestDoorGroup> ReadGuestCardGroups(ISqlSession& session, std::vector<std::string>& failures);

// The issuer doors ("[%010u] %s") the operator may use, read on the session's open slot; a failed
// read is noted in `failures`.
std::vector<std::string> ReadIssuerDoors(ISqlSession& session,
                                         const std::function<bool(std::uint32_t doorId)>& mayUseDoor,
                                         std::vector<std::string>& failures);

// Reads the four lists on the session's slot and closes it.
IssuingLists ReadIssuingLists(ISqlSession& session, const IssuingListsSource& source);
