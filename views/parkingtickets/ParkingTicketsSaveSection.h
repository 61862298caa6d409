#pragma once

#include "views/frame/SaveSection.h"

// Saves the parking tickets view: a ticket is deleted, or its free units changed, by its barcode and
// issuing server; the audit table records the form that names the executing server instead. The
// event of the change (34 deleted, 36 units given) follows the stored change in the same
// transaction, so a failed change records none.
class ParkingTicketsSaveSection final : public SaveSection {
public:
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
