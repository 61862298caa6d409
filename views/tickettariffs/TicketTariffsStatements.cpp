/*
 * Builds the SQL for the ticket tariffs view: the ordered select, the search of time zone rules
 * that still name a tariff, and the by-id delete, insert and update with quoted values.
 */
#include "views/tickettariffs/TicketTariffsStatements.h"

#include "views/frame/SqlValues.h"

namespace {

// The time zone rules name a tariff in columns `ticketTariffId1` through `ticketTariffId10`.
constexpr int kDailyPeriods = 10;

} // namespace

std::string BuildTicketTariffsSelect() {
    return "SELECT DISTINCT `id`, `name`, `oneUnitPrice` FROM `tickettariffs` ORDER BY `id` ASC";
}

// For id 5 this gives `ticketTariffId1`=QuotedNumber(5) OR ... OR
// `ticketTariffId10`=QuotedNumber(5). LIMIT 1 is enough, because a single matching rule blocks the
// delete.
std::string BuildTicketTariffReferenceCheck(std::uint32_t id) {
    std::string condition;
    for (int period = 1; period <= kDailyPeriods; ++period) {
        condition += (period == 1 ? "`ticketTariffId" : " OR `ticketTariffId") + std::to_string(period) +
                     "`=" + QuotedNumber(id);
    }
    return "SELECT * FROM `timezonerules` WHERE " + condition + " LIMIT 1";
}

std::string BuildTicketTariffDelete(std::uint32_t id) {
    return "DELETE FROM `tickettariffs` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildTicketTariffInsert(const std::string& name, const std::string& price) {
    // The insert names no id column, so the new row's id comes from the table itself.
    return "INSERT INTO `tickettariffs` (`name`, `oneUnitPrice`) VALUES (" + QuotedText(name) + ", " +
           QuotedText(price) + ")";
}

std::string BuildTicketTariffUpdate(const std::string& name, const std::string& price, std::uint32_t id) {
    return "UPDATE `tickettariffs` SET `name`=" + QuotedText(name) + ", `oneUnitPrice`=" + QuotedText(price) +
           " WHERE `id`=" + QuotedNumber(id);
}
