/*
 * Rebuilds the issuer door combo from the list just read, finding the previous choice by its
 * bracketed id rather than by its position.
 */
#include "guest/issuing/IssuerDoorChoices.h"

#include "guest/issuing/IssuingLists.h"

#include <QComboBox>
#include <QSignalBlocker>

void RefillIssuerDoorChoices(QComboBox& combo, const std::vector<std::string>& issuers) {
    const std::uint32_t chosenDoor = BracketedId(combo.currentText().toStdString());
    const QSignalBlocker quiet(&combo);
    combo.clear();
    // With no match the first entry is chosen, and none when the list is empty; a previous choice
    // with id 0 is never matched.
    int keep = issuers.empty() ? -1 : 0;
    for (const std::string& issuer : issuers) {
        if (chosenDoor != 0 && BracketedId(issuer) == chosenDoor)
            keep = combo.count();
        combo.addItem(QString::fromStdString(issuer));
    }
    combo.setCurrentIndex(keep);
}
