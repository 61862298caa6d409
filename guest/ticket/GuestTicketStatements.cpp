#include "guest/ticket/GuestTicketStatements.h"

#include "common/SqlText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace {

const char* const kZeroDateTime = "0000-00-00 00:00:00";

// Seconds of the stay: from arrival to leaving, or to now while the guest is inside. A guest who has
// not arrived, or whose leaving is recorded before the arrival, has stayed no time at all; each
// column computes it from the row itself, since MariaDB does not promise in which order the
// columns of one statement are evaluated.
const char* const kStaySeconds =
    "IF(g.arrived='0000-00-00 00:00:00', 0, GREATEST(IFNULL(TIMESTAMPDIFF(SECOND, g.arrived, "
    "IF(g.leaved='0000-00-00 00:00:00', NOW(), g.leaved)), 0), 0))";

// Field positions in the root statement; the follower statement lacks the root time, so its fields
// from kExtraDiscount on sit one lower.
enum Field : std::size_t {
    kId = 0,
    kUserId = 1,
    kName = 2,
    kDoorGroup = 3,
    kDoorGroupName = 4,
    kArrived = 5,
    kLeaved = 6,
    kStay = 7,
    kUnitPrice = 8,
    kBaseUnits = 9,
    kMaxUnits = 10,
    kMinGroupMembers = 11,
    kBaseDiscount = 12,
    kReachedDiscount = 13,
    kBasePaid = 14,
    kOverPaid = 15,
    kCardCode = 16,
    kRootTime = 17,
    kExtraDiscount = 18,
    kUserValidTo = 19,
    kProgramId = 20,
    kProgramName = 21,
    kAccessRights = 22,
    kDiscountItem = 23,
    kIsTicket = 24,
};

std::string SelectColumns(TicketStatement statement) {
    std::string columns =
        "SELECT g.id, g.userId, g.name, g.doorGroup, IFNULL(dg.name, ''), g.arrived, g.leaved, ";
    columns += kStaySeconds;
    columns +=
        ", IFNULL(dg.guestUnitPrice, 0), IFNULL(dg.guestBaseUnits, 0), IFNULL(dg.guestMaxUnits, 0), "
        "IFNULL(dg.guestMinGroupMembers, 0), "
        "IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup "
        "AND r.preferenceAfterMinutes=0 LIMIT 1), 0), "
        "IFNULL((SELECT r.preferenceInPercent FROM `doorgroupguestrules` r WHERE r.groupId=g.doorGroup "
        "AND r.preferenceAfterMinutes<=(";
    columns += kStaySeconds;
    columns += ") DIV 60 ORDER BY r.preferenceAfterMinutes DESC LIMIT 1), 0), "
               "g.basePayed, g.payed, IFNULL(u.cardCode, 0), ";
    if (statement == TicketStatement::kRoot)
        columns += "g.time, ";
    columns += "g.preferenceInPercent, g.userValidTo, g.programId, IFNULL(p.name, ''), g.numAccessRights, "
               "(SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.doorGroupId=g.doorGroup AND "
               "a.attributeId=6 AND a.value='KEDVEZMENY'), IFNULL(u.isTicket, 0) "
               "FROM `guests` g LEFT JOIN `doorgroups` dg ON dg.id=g.doorGroup "
               "LEFT JOIN `users` u ON u.id=g.userId LEFT JOIN `ts_programs` p ON p.id=g.programId WHERE ";
    return columns;
}

// A guest removed together with a user has left the ticket.
const char* const kStillOnTicket = " AND !(g.userId AND !g.programId)";

const std::string& FieldAt(const std::vector<std::string>& fields, std::size_t index) {
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}

std::uint32_t UnsignedAt(const std::vector<std::string>& fields, std::size_t index) {
    return plat::LeadingUint32(FieldAt(fields, index));
}

// Prices and unit counts are unsigned on the server and signed in the arithmetic.
std::int32_t UnsignedAsSignedAt(const std::vector<std::string>& fields, std::size_t index) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(UnsignedAt(fields, index), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SignedAt(const std::vector<std::string>& fields, std::size_t index) {
    return plat::LeadingInt32(FieldAt(fields, index));
}

// A discount is 0 to 100 percent, whatever the column holds.
std::int32_t PercentAt(const std::vector<std::string>& fields, std::size_t index) {
    return std::clamp(SignedAt(fields, index), 0, 100);
}

std::string DateTimeAt(const std::vector<std::string>& fields, std::size_t index) {
    const std::string& text = FieldAt(fields, index);
    return text == kZeroDateTime ? std::string() : text;
}

std::string DisplayName(const std::string& name, std::uint32_t cardCode) {
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "%010u", static_cast<unsigned>(cardCode));
    return name + " (" + code.data() + ")";
}

} // namespace

std::string BuildTicketRootStatement(std::uint32_t rootId) {
    return SelectColumns(TicketStatement::kRoot) + "g.id='" + std::to_string(rootId) + "'" + kStillOnTicket +
           " LIMIT 1";
}

std::string BuildTicketFollowersStatement(std::string_view rootTime, std::uint32_t previousId) {
    // A removed guest sorts last, so that the guests behind it on the ticket are never hidden by it.
    return SelectColumns(TicketStatement::kFollowers) + "g.time>='" + EscapeSqlString(rootTime) +
           "' AND g.linkTo='" + std::to_string(previousId) + "'" + kStillOnTicket +
           " ORDER BY (g.doorGroup=0), g.id";
}

std::string BuildGuestLinkStatement(std::uint32_t guestId) {
    return "SELECT `id`, `linkTo` FROM `guests` WHERE `id`='" + std::to_string(guestId) + "' LIMIT 1";
}

std::string BuildTimeUnitStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='timeUnitInMins' LIMIT 1";
}

std::string BuildLeavingDelayStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='leavingDelayInMins' LIMIT 1";
}

std::string BuildPendingPaymentCountStatement(std::uint32_t ticketId, bool overPay) {
    return "SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='" + std::to_string(ticketId) +
           "' AND `isOverPay`" + (overPay ? "!=0" : "=0");
}

CGuestFeeRow GuestFeeRowFromFields(const std::vector<std::string>& fields, TicketStatement statement,
                                   const GuestTicketContext& context) {
    // Fields from the extra discount on sit one lower in the follower statement.
    const std::size_t shift = statement == TicketStatement::kRoot ? 0 : 1;
    const auto late = [shift](Field field) { return static_cast<std::size_t>(field) - shift; };

    CGuestFeeRow row;
    row.guestId = UnsignedAt(fields, kId);
    row.userId = UnsignedAt(fields, kUserId);
    row.displayName = DisplayName(FieldAt(fields, kName), UnsignedAt(fields, kCardCode));
    row.doorGroupId = UnsignedAt(fields, kDoorGroup);
    row.doorGroupName = FieldAt(fields, kDoorGroupName);
    row.arrived = DateTimeAt(fields, kArrived);
    row.leaved = DateTimeAt(fields, kLeaved);
    row.elapsedMinutes = static_cast<std::int32_t>(UnsignedAt(fields, kStay) / 60);
    row.unitPrice = UnsignedAsSignedAt(fields, kUnitPrice);
    if (UnsignedAt(fields, late(kDiscountItem)) != 0)
        row.unitPrice = -row.unitPrice;
    row.baseUnits = UnsignedAsSignedAt(fields, kBaseUnits);
    row.maxUnits = UnsignedAsSignedAt(fields, kMaxUnits);
    row.minGroupMembers = UnsignedAt(fields, kMinGroupMembers);
    row.baseDiscountPercent = PercentAt(fields, kBaseDiscount);
    row.reachedDiscountPercent = PercentAt(fields, kReachedDiscount);
    row.basePaymentPending = context.basePaymentPending;
    row.basePaid = SignedAt(fields, kBasePaid) != 0;
    row.overPaymentPending = context.overPaymentPending;
    row.overPaid = SignedAt(fields, kOverPaid) != 0;
    row.extraDiscountPercent = PercentAt(fields, late(kExtraDiscount));
    row.timeUnitMinutes = context.timeUnitMinutes;
    row.leavingDelayMinutes = context.leavingDelayMinutes;
    row.userValidTo = FieldAt(fields, late(kUserValidTo));
    row.numAccessRights = UnsignedAt(fields, late(kAccessRights));
    row.programId = UnsignedAt(fields, late(kProgramId));
    row.programName = row.programId == 0 ? context.noProgramName : FieldAt(fields, late(kProgramName));
    row.isTicket = SignedAt(fields, late(kIsTicket)) != 0;
    return row;
}

std::string RootTimeFromFields(const std::vector<std::string>& fields) {
    return FieldAt(fields, kRootTime);
}
