/*
 * Builds the SQL texts the bonus terminal sends about one parking ticket. The overstay and
 * discount-end queries share a prefix that assigns the user variable @d in the select list: the
 * later of start time and paid-until time, moved on by the time unit in minutes times the free
 * units. Later columns of the same row then read @d. Ticket numbers and issuers are escaped, and
 * inside LIKE patterns they are escaped for LIKE as well.
 */
#include "guest/bonus/BonusTerminalStatements.h"

#include "common/SqlText.h"
#include "platform/core/NumberText.h"

namespace {

constexpr const char* kTimeUnitInMins = "(select `value` from `config` where name='timeUnitInMins' limit 1)";
constexpr const char* kTimeUnitInMinsValue = "(select value from config where name='timeUnitInMins' limit 1)";
constexpr const char* kFreeTimeStart = "@d:=date_add(greatest(`startTime`, `payedUntil`), interval ";

std::string TicketCondition(const std::string& ticketNumber) {
    return " from `parkingtickets` where `barcode`='" + EscapeSqlString(ticketNumber) + "'";
}

} // namespace

std::string BonusTicketLookup(const std::string& ticketNumber) {
    return "SELECT NOW(), (SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='" +
           EscapeSqlString(ticketNumber) + "' LIMIT 1)";
}

std::string BonusGrantsToday(const std::string& issuer, const std::string& ticketNumber) {
    // In BonusGrantEvent's note, the ticket number is followed by "; Kiállító" and the issuer by
    // "; Egységek", so both patterns end in ';'. LIKE escaping makes a '%' or '_' in either text
    // match only itself.
    return "SELECT COUNT(*) FROM `eventlist` WHERE `event`='" + std::to_string(kBonusGrantedEvent) +
           "' AND DATE(`time`)=DATE(NOW()) AND `note` LIKE '%Jegy száma: " + EscapeSqlLikeText(ticketNumber) +
           ";%' AND `note` LIKE '%Kiállító: " + EscapeSqlLikeText(issuer) + ";%'";
}

std::string BonusOverstayUnits(const std::string& ticketNumber) {
    // The second column is the whole minutes from @d to now divided by the time unit. With
    // 60-minute units, 90 minutes past gives 1.5; the value is negative while the car is still
    // within its time.
    return std::string("select ") + kFreeTimeStart + kTimeUnitInMins +
           " * freeUnits minute), floor(time_to_sec(timediff(now(), @d)) / 60) / " + kTimeUnitInMinsValue +
           TicketCondition(ticketNumber);
}

std::string BonusDiscountEnd(std::uint32_t grantedUnits, const std::string& ticketNumber) {
    // The end also adds the leaving delay in minutes. The third column, @d minus now, is negative
    // once that end has passed.
    return std::string("select `startTime`, ") + kFreeTimeStart + kTimeUnitInMins + " * (freeUnits + " +
           std::to_string(grantedUnits) +
           ") + (select value from config where name='leavingDelayInMins' limit 1) minute), timediff(@d, "
           "now())" +
           TicketCondition(ticketNumber);
}

std::string BonusFreeUnitsUpdate(double freeUnits, const std::string& ticketNumber) {
    // Six fixed decimals, so 5.5 is written as "5.500000".
    return "UPDATE `parkingtickets` SET `freeUnits`='" + plat::FormatFixed(freeUnits, 6) +
           "' WHERE `barcode`='" + EscapeSqlString(ticketNumber) + "'";
}

std::string BonusGrantEvent(const std::string& ticketNumber, const std::string& issuer, std::uint32_t units) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(kBonusGrantedEvent) + "', 'Jegy száma: " + EscapeSqlString(ticketNumber) +
           "; Kiállító: " + EscapeSqlString(issuer) + "; Egységek: " + std::to_string(units) + "')";
}
