#pragma once

#include "views/frame/SaveSection.h"

// Saves the time zones view: a zone a door-group rule uses is not deleted; a deleted zone takes its
// daily periods with it.
class TimeZonesSaveSection final : public SaveSection {
public:
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override;
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
