#pragma once

#include "views/frame/SaveSection.h"

// Saves the ticket tariffs view: a tariff that a time zone rule names is not deleted.
class TicketTariffsSaveSection final : public SaveSection {
public:
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
