/*
 * Builds the bilingual price note printed on a guest ticket and the tax rate as printed. It also
 * gives the access mode and entry count that a printed ticket's users row takes from its group
 * name.
 */
#include "guest/issuing/IssuedTicketTexts.h"

#include "common/TextFormat.h"
#include "platform/core/NumberText.h"

#include <QString>

std::string TicketPriceNote(const PriceNoteInputs& inputs) {
    std::string note = "Alap ár / Base price:\n" + std::to_string(inputs.price) + " " + inputs.currency +
                       "\n\nÁFA / VAT: " + inputs.taxText;
    if (inputs.baseUnits == 0)
        return note;
    // A group whose base units already reach its maximum, and whose validity is not reset on
    // arrival, shows the fixed end time. Otherwise it shows the duration in minutes, widened to
    // long long before multiplying: 4 base units of 30 minutes print "120 perc".
    if (!inputs.setValidityToBaseTimeOnArriving && inputs.baseUnits >= inputs.maxUnits) {
        note += "\n\nÉrvényességi idő vége:\n" + inputs.validTo;
    } else {
        note += std::string("\n\n") +
                (inputs.arrivingByEnteringIntoAnyArea ? "Belépéstől számított érvényességi idő"
                                                      : "Érvényességi idő") +
                ":\n" + std::to_string(static_cast<long long>(inputs.baseUnits) * inputs.timeUnitInMins) +
                " perc";
        if (inputs.arrivingByEnteringIntoAnyArea)
            note += "\n\nFelhasználható:\n" + inputs.validTo;
    }
    if (inputs.accessCount > 0)
        note += "\n\nBelépésre jogosít:\n" + std::to_string(inputs.accessCount) + " alkalommal";
    return note;
}

std::string TaxRateText(const std::string& rate) {
    return FormatDouble(plat::LeadingDouble(rate), 0, -1, 0, false) + "%";
}

TicketUserAccess TicketUserAccessFor(std::string_view groupName, bool disposableTickets) {
    const QString lower =
        QString::fromUtf8(groupName.data(), static_cast<qsizetype>(groupName.size())).toLower();
    // Matched on the lowered name, so "Retúr" and "RETÚR" count too; a name holding both words is
    // treated as one-way, with 1 entry.
    const bool oneWay = lower.contains(QStringLiteral("egyutas"));
    const bool returnTicket = lower.contains(QString::fromUtf8("retúr"));
    return {disposableTickets || oneWay || returnTicket ? 3 : 1, oneWay ? 1 : (returnTicket ? 2 : 0)};
}
